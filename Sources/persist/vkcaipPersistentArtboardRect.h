// An artboard rectangle kept as {"__aborigin": artboard point, "__absize": size}.
#pragma once

#include "vkcaipArtboardRect.h"
#include "vkcaip__HostMembers.h"
#include "vkcplatPersistentData.h"

namespace vkc::aip {

class PersistentArtboardRect : public plat::PersistentData {
public:
    // Takes over a reference the caller holds; missing members are created with their defaults.
    explicit PersistentArtboardRect(json::Node* node);
    // A new object under `key` holding the value.
    PersistentArtboardRect(const ArtboardRect& value, const std::string& key);

    virtual ArtboardRect value() const;
    // True when both nested values were written and sit in the object.
    virtual bool setValue(const ArtboardRect& value);

private:
    __HostMembers members_;
};

} // namespace vkc::aip
