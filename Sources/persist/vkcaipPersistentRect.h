// A rectangle kept as {"__origin": point, "__size": size}.
#pragma once

#include "vkcaipRect.h"
#include "vkcaip__HostMembers.h"
#include "vkcplatPersistentData.h"

namespace vkc::aip {

class PersistentRect : public plat::PersistentData {
public:
    // Takes over a reference the caller holds; missing members are created with their defaults.
    explicit PersistentRect(json::Node* node);
    // A new object under `key` holding the value.
    PersistentRect(const Rect& value, const std::string& key);

    virtual Rect value() const;
    // True when both nested values were written and sit in the object.
    virtual bool setValue(const Rect& value);

private:
    __HostMembers members_;
};

} // namespace vkc::aip
