// An artboard point kept as {"__abx", "__aby"}.
#pragma once

#include "vkcaipArtboardPoint.h"
#include "vkcaip__HostMembers.h"
#include "vkcplatPersistentData.h"

namespace vkc::aip {

class PersistentArtboardPoint : public plat::PersistentData {
public:
    // Takes over a reference the caller holds; missing members are created with their defaults.
    explicit PersistentArtboardPoint(json::Node* node);
    // A new object under `key` holding the value.
    PersistentArtboardPoint(const ArtboardPoint& value, const std::string& key);

    virtual ArtboardPoint value() const;
    // True when every member was written into the object.
    virtual bool setValue(const ArtboardPoint& value);

private:
    __HostMembers members_;
};

} // namespace vkc::aip
