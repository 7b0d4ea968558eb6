// A preference for a point in artboard coordinates.
#pragma once

#include "vkccoreArtboardPoint.h"
#include "vkccorePrefData.h"

namespace vkc::core {

class ArtboardPointPref : public PrefData {
public:
    ArtboardPointPref();
    ArtboardPointPref(const ArtboardPointPref& other);
    using PrefData::operator=;
    PrefData* clone() const override;
    virtual ArtboardPointPref& operator=(const ArtboardPointPref& other);

    // (0, 0) when the handle holds no artboard point.
    virtual ArtboardPoint value() const;
    virtual bool setValue(const ArtboardPoint& value);
};

} // namespace vkc::core
