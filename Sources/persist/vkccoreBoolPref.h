// A yes-or-no preference.
#pragma once

#include "vkccorePrefData.h"

namespace vkc::core {

class BoolPref : public PrefData {
public:
    BoolPref();
    BoolPref(const BoolPref& other);
    using PrefData::operator=;
    PrefData* clone() const override;
    virtual BoolPref& operator=(const BoolPref& other);

    // False when the handle holds no boolean.
    virtual bool value() const;
    virtual bool setValue(bool value);
};

} // namespace vkc::core
