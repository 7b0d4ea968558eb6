// A size preference: width and height.
#pragma once

#include "vkccorePrefData.h"
#include "vkccoreSize.h"

namespace vkc::core {

class SizePref : public PrefData {
public:
    SizePref();
    SizePref(const SizePref& other);
    using PrefData::operator=;
    PrefData* clone() const override;
    virtual SizePref& operator=(const SizePref& other);

    // (0, 0) when the handle holds no size.
    virtual Size value() const;
    virtual bool setValue(const Size& value);
};

} // namespace vkc::core
