// An RGBA colour kept as {"__r", "__g", "__b", "__o"}, opaque by default.
#pragma once

#include "vkcaipColor.h"
#include "vkcaip__HostMembers.h"
#include "vkcplatPersistentData.h"

namespace vkc::aip {

class PersistentColor : public plat::PersistentData {
public:
    // Takes over a reference the caller holds; missing members are created with their defaults.
    explicit PersistentColor(json::Node* node);
    // A new object under `key` holding the value.
    PersistentColor(const Color& value, const std::string& key);

    virtual Color value() const;
    // True when all four members were written into the object.
    virtual bool setValue(const Color& value);

private:
    // Read on every call: another value over the same node may have written them since.
    __HostMembers members_;
};

} // namespace vkc::aip
