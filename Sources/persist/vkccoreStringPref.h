// A text preference (UTF-8).
#pragma once

#include "vkccorePrefData.h"

#include <string>

namespace vkc::core {

class StringPref : public PrefData {
public:
    StringPref();
    StringPref(const StringPref& other);
    using PrefData::operator=;
    PrefData* clone() const override;
    virtual StringPref& operator=(const StringPref& other);

    // Empty when the handle holds no string.
    virtual std::string value() const;
    virtual bool setValue(const std::string& value);
};

} // namespace vkc::core
