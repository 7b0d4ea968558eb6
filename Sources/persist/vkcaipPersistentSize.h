// A size kept as {"__w", "__h"}.
#pragma once

#include "vkcaipSize.h"
#include "vkcaip__HostMembers.h"
#include "vkcplatPersistentData.h"

namespace vkc::aip {

class PersistentSize : public plat::PersistentData {
public:
    // Takes over a reference the caller holds; missing members are created with their defaults.
    explicit PersistentSize(json::Node* node);
    // A new object under `key` holding the value.
    PersistentSize(const Size& value, const std::string& key);

    virtual Size value() const;
    // True when every member was written into the object.
    virtual bool setValue(const Size& value);

private:
    __HostMembers members_;
};

} // namespace vkc::aip
