// A number preference: a 64-bit integer or a double, whichever setter ran last.
#pragma once

#include "vkccorePrefData.h"

#include <cstdint>

namespace vkc::core {

class NumberPref : public PrefData {
public:
    NumberPref();
    NumberPref(const NumberPref& other);
    using PrefData::operator=;
    PrefData* clone() const override;
    virtual NumberPref& operator=(const NumberPref& other);

    // A stored double rounded half away from zero; 0 when the handle holds no number.
    virtual int64_t intValue() const;
    virtual bool setIntValue(int64_t value);
    virtual double floatValue() const;
    // NaN is stored as 0, the infinities as the largest finite double with their sign.
    virtual bool setFloatValue(double value);
};

} // namespace vkc::core
