// The public handle of one host font. Every handle holds its own reference on the one shared host-side wrapper of
// the font's key, so copies compare equal and the wrapper lives while any handle does.
#pragma once

#include "HostFontSuite.h"
#include "vkcaip__SharedRef.h"
#include "vkccore__PlatformTypes.h"

#include <cstdint>
#include <string>

namespace vkc::aip {
class Font;
}

namespace vkc::core {

class Font;
class Typeface;

// Internal: a handle on the shared wrapper of `font`'s key, with a reference of its own; the caller keeps its own.
// A null font gives an empty handle.
Font wrapFont(const aip::Font* font);
// Internal: the shared wrapper a handle holds; null for an empty handle.
aip::Font* directImpl(const Font& font);

class Font {
public:
    // What the host tells of a font, in the framework's codes; all zero when nothing is known.
    class Info {
    public:
        Info() = default;
        Info(const Info& other) = default;
        Info& operator=(const Info& other) = default;
        virtual ~Info();

        int32_t firstCode = 0;  // 10, 20; 0 for a host value it does not know
        int32_t secondCode = 0; // 10, 20, 30
        int32_t scriptCode = 0; // 10 to 140; 0 for a host script it does not know
        bool flag1 = false;
        bool flag2 = false;
        bool flag3 = false;
        bool flag4 = false;
        int32_t fourthCode = 0; // 10 to 40
        bool flag5 = false;
        bool flag6 = false;
        bool flag7 = false;
        bool flag8 = false;
        uint8_t trailing = 0; // always 0
    };

    Font(const Font& other);
    virtual ~Font();

    // Holds the other's wrapper instead of its own; nothing on self-assignment.
    virtual Font& operator=(const Font& other);
    // The same shared wrapper; two empty handles are equal.
    virtual bool operator==(const Font& other) const;
    virtual bool operator!=(const Font& other) const;
    // Null for an empty handle.
    virtual HostFontKey fontKey() const;
    // All zero for an empty handle or when the host cannot say.
    virtual Info info() const;
    // The font's typeface into `typeface` and its index among the typeface's styles into `style`; false (both
    // untouched) for an empty handle, a host error or a font without typeface.
    virtual bool typefaceAndStyle(Typeface& typeface, int32_t& style) const;
    // The full name, the font's identity in lookups and preferences; empty for an empty handle or a host error.
    virtual std::string name() const;
    virtual std::string familyName() const;
    virtual std::string styleName() const;
    // A new Windows font of `size` device units for drawing text in this font, owned by the caller (DeleteObject);
    // null when none can be made.
    virtual HFONT platformFont(double size) const;

private:
    explicit Font(const aip::Font* font);
    friend Font wrapFont(const aip::Font* font);
    friend aip::Font* directImpl(const Font& font);

    aip::__SharedRef<aip::Font> font_;
};

} // namespace vkc::core
