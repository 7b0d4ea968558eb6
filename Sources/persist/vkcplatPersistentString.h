// A string value.
#pragma once

#include "vkcplatPersistentData.h"

namespace vkc::plat {

class PersistentString : public PersistentData {
public:
    explicit PersistentString(json::Node* node);
    PersistentString(const std::string& value, const std::string& key);

    // The node's text form: a string node's value, "" for containers and null.
    virtual std::string value() const;
    virtual bool setValue(const std::string& value);
};

} // namespace vkc::plat
