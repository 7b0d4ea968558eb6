// A boolean value.
#pragma once

#include "vkcplatPersistentData.h"

namespace vkc::plat {

// Keeps no flag of its own: both accessors go to the node, so wrappers sharing one node agree.
class PersistentBool : public PersistentData {
public:
    explicit PersistentBool(json::Node* node);
    PersistentBool(bool value, const std::string& key);

    virtual bool value() const;
    virtual bool setValue(bool value);
};

} // namespace vkc::plat
