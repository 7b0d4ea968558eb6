// A point kept as {"__x", "__y"}.
#pragma once

#include "vkcaipPoint.h"
#include "vkcaip__HostMembers.h"
#include "vkcplatPersistentData.h"

namespace vkc::aip {

class PersistentPoint : public plat::PersistentData {
public:
    // Takes over a reference the caller holds; missing members are created with their defaults.
    explicit PersistentPoint(json::Node* node);
    // A new object under `key` holding the value.
    PersistentPoint(const Point& value, const std::string& key);

    virtual Point value() const;
    // True when every member was written into the object.
    virtual bool setValue(const Point& value);

private:
    __HostMembers members_;
};

} // namespace vkc::aip
