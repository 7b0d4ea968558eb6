// An art colour kept as its kind ("__type": the host record's kind, or 64217 for Lab and 64231 for HSB), up to four
// channels ("__c1" to "__c4") and, for spot colours, the custom colour's name, tint, flags and kind.
#pragma once

#include "vkcaip__HostMembers.h"
#include "vkcplatPersistentData.h"

#include <memory>
#include <string>

namespace vkc::aip {

class ArtColor;

class PersistentArtColor : public plat::PersistentData {
public:
    // Takes over a reference the caller holds; missing members are created with their defaults.
    explicit PersistentArtColor(json::Node* node);
    // A new object under `key` holding the value.
    PersistentArtColor(const ArtColor& value, const std::string& key);
    ~PersistentArtColor() override;

    // Built from the members again only when they read differently from the last build (whichever value over the
    // object wrote them), so that reading a spot colour makes its host custom colour once, not on every read.
    virtual ArtColor value() const;
    // True when the last write of each of the nine members reached the object.
    virtual bool setValue(const ArtColor& value);

private:
    __HostMembers members_;
    mutable std::unique_ptr<ArtColor> cache_;
    // The members' snapshot the cache was built from.
    mutable std::string cachedFrom_;
};

} // namespace vkc::aip
