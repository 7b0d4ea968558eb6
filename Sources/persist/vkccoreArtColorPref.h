// An art colour preference: any colour model, a spot colour kept with its name, tint and flags.
#pragma once

#include "vkccoreArtColor.h"
#include "vkccorePrefData.h"

namespace vkc::core {

class ArtColorPref : public PrefData {
public:
    ArtColorPref();
    ArtColorPref(const ArtColorPref& other);
    using PrefData::operator=;
    PrefData* clone() const override;
    virtual ArtColorPref& operator=(const ArtColorPref& other);

    // A gray of level 0 (not the none colour) when the handle holds no art colour.
    virtual ArtColor value() const;
    virtual bool setValue(const ArtColor& value);
};

} // namespace vkc::core
