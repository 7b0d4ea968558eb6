// A transformation matrix kept as {"__a", "__b", "__c", "__d", "__tx", "__ty"}, in the host's order and
// signs, the identity by default.
#pragma once

#include "vkcaipTransformMatrix.h"
#include "vkcaip__HostMembers.h"
#include "vkcplatPersistentData.h"

namespace vkc::aip {

class PersistentMatrix : public plat::PersistentData {
public:
    // Takes over a reference the caller holds; missing members are created with their defaults.
    explicit PersistentMatrix(json::Node* node);
    // A new object under `key` holding the value.
    PersistentMatrix(const TransformMatrix& value, const std::string& key);

    virtual TransformMatrix value() const;
    // True when every member was written into the object.
    virtual bool setValue(const TransformMatrix& value);

private:
    __HostMembers members_;
};

} // namespace vkc::aip
