// A rectangle preference: origin and size.
#pragma once

#include "vkccorePrefData.h"
#include "vkccoreRect.h"

namespace vkc::core {

class RectPref : public PrefData {
public:
    RectPref();
    RectPref(const RectPref& other);
    using PrefData::operator=;
    PrefData* clone() const override;
    virtual RectPref& operator=(const RectPref& other);

    // All zero when the handle holds no rectangle.
    virtual Rect value() const;
    virtual bool setValue(const Rect& value);
};

} // namespace vkc::core
