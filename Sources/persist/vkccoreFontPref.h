// A font preference: the font, kept by name, and a size in points.
#pragma once

#include "vkccoreFont.h"
#include "vkccorePrefData.h"

#include <memory>

namespace vkc::core {

class FontPref : public PrefData {
public:
    FontPref();
    FontPref(const FontPref& other);
    using PrefData::operator=;
    PrefData* clone() const override;
    virtual FontPref& operator=(const FontPref& other);

    // A new handle on the held font; none when the handle holds no font value or the value holds no font.
    virtual std::unique_ptr<Font> font() const;
    // Stores the font's name; false for an empty font or a handle without a font value.
    virtual bool setFont(const Font& font);
    // 0 when the handle holds no font value.
    virtual double size() const;
    virtual bool setSize(double size);
};

} // namespace vkc::core
