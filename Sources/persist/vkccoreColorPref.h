// A colour preference: red, green, blue and opacity.
#pragma once

#include "vkccoreColor.h"
#include "vkccorePrefData.h"

namespace vkc::core {

class ColorPref : public PrefData {
public:
    ColorPref();
    ColorPref(const ColorPref& other);
    using PrefData::operator=;
    PrefData* clone() const override;
    virtual ColorPref& operator=(const ColorPref& other);

    // Opaque black when the handle holds no colour.
    virtual Color value() const;
    virtual bool setValue(const Color& value);
};

} // namespace vkc::core
