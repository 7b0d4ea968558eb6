// A preference for a rectangle in artboard coordinates.
#pragma once

#include "vkccoreArtboardRect.h"
#include "vkccorePrefData.h"

namespace vkc::core {

class ArtboardRectPref : public PrefData {
public:
    ArtboardRectPref();
    ArtboardRectPref(const ArtboardRectPref& other);
    using PrefData::operator=;
    PrefData* clone() const override;
    virtual ArtboardRectPref& operator=(const ArtboardRectPref& other);

    // All zero when the handle holds no artboard rectangle.
    virtual ArtboardRect value() const;
    virtual bool setValue(const ArtboardRect& value);
};

} // namespace vkc::core
