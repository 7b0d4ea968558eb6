// The public art colour: a value that owns one host-side colour and forwards every operation to it. Copies are
// deep; nothing is shared or registered. Public type codes differ from the host-side ones for the process models.
#pragma once

#include "vkccoreAngle.h"
#include "vkccoreArtboardPoint.h"
#include "vkccoreTransformMatrix.h"

#include <cstdint>
#include <memory>
#include <string>

// The Windows headers' RGB macro would eat the channel struct's name when they come first.
#pragma push_macro("RGB")
#undef RGB

namespace vkc::aip {
class ArtColor;
}

namespace vkc::core {

class ArtColor;
class Gradient;
class Pattern;

// Internal: a public colour around a copy of the given one.
ArtColor wrapArtColor(const vkc::aip::ArtColor& impl);
// Internal: the colour behind a public colour, still owned by it.
vkc::aip::ArtColor* directImpl(const ArtColor& color);

// Powers of two, so groups can be tested with masks (any spot colour: 1024 | 2048 | 4096). 0 is a type the
// public API has no code for.
enum ArtColorType : int32_t {
    kArtColorUnknown = 0,
    kArtColorNone = 1,
    kArtColorGray = 2,
    kArtColorRGB = 4,
    kArtColorCMYK = 8,
    kArtColorLab = 16,
    kArtColorHSB = 32,
    kArtColorSpotRGB = 1024,
    kArtColorSpotCMYK = 2048,
    kArtColorSpotLab = 4096,
    kArtColorPattern = 0x100000,
    kArtColorGradient = 0x200000,
};

// Bits of a spot colour's kind flags that the public API passes on.
enum ArtColorSpotFlags : int32_t {
    kSpotColorFlag = 0x1,
    kRegistrationColorFlag = 0x2,
    kSpotFlagsMask = 0x3,
};

class ArtColor {
public:
    // One colour in every process model at once.
    class Channels {
    public:
// Windows' RGB macro would take the destructor for a call when this header follows windows.h.
#pragma push_macro("RGB")
#undef RGB
        struct RGB {
            virtual ~RGB() = default;
            double red = 0;
            double green = 0;
            double blue = 0;
        };
#pragma pop_macro("RGB")
        struct CMYK {
            virtual ~CMYK() = default;
            double cyan = 0;
            double magenta = 0;
            double yellow = 0;
            double black = 0;
        };
        // Normalised: L / 100, a / 128, b / 128.
        struct Lab {
            virtual ~Lab() = default;
            double l = 0;
            double a = 0;
            double b = 0;
        };
        struct HSB {
            virtual ~HSB() = default;
            Angle hue;
            double saturation = 0;
            double brightness = 0;
        };

        virtual ~Channels() = default;

        // The public type with spot colours folded to their model (1024 to 4, 2048 to 8, 4096 to 16); 0 for the
        // empty set of a pattern, a gradient or any other type.
        int32_t model = 0;
        double gray = 0;
        RGB rgb;
        CMYK cmyk;
        Lab lab;
        HSB hsb;
    };

    // A gradient colour's values; the empty style has no gradient, zeros and the identity.
    class GradientStyle {
    public:
        GradientStyle();
        // A copy holds its own handle of the same gradient.
        GradientStyle(const GradientStyle& other);
        GradientStyle& operator=(const GradientStyle& other);
        virtual ~GradientStyle();

        std::unique_ptr<Gradient> gradient;
        ArtboardPoint origin;
        Angle angle;
        double length = 0;
        TransformMatrix matrix;
        Angle highlightAngle;
        double highlightLength = 0;
    };

    // A pattern colour's values; scale 1 is 100 percent. The empty style has no pattern, zeros and the identity.
    class PatternStyle {
    public:
        PatternStyle();
        // A copy holds its own handle of the same pattern.
        PatternStyle(const PatternStyle& other);
        PatternStyle& operator=(const PatternStyle& other);
        virtual ~PatternStyle();

        std::unique_ptr<Pattern> pattern;
        double shiftDistance = 0;
        Angle shiftAngle;
        double scaleX = 0;
        double scaleY = 0;
        Angle rotation;
        int32_t reflect = 0;
        Angle reflectAngle;
        Angle shearAngle;
        Angle shearAxis;
        TransformMatrix matrix;
    };

    // The none colour.
    ArtColor();
    // Gray ink level: 0 no ink, 1 black.
    explicit ArtColor(double gray);
    // A copy of a host-side colour.
    explicit ArtColor(const vkc::aip::ArtColor& impl);
    ArtColor(const ArtColor& other);

    // Gray level 1.
    static ArtColor black();

    virtual ~ArtColor();
    // An ArtColorType code.
    virtual int32_t colorType() const;
    // UTF-8; empty for a colour that is no spot colour.
    virtual std::string spotName() const;
    virtual ArtColor toGray() const;
    virtual ArtColor toRGB() const;
    virtual ArtColor toLab() const;
    virtual ArtColor toHSB() const;
    virtual ArtColor toCMYK() const;
    virtual Channels channels() const;
    virtual GradientStyle gradientStyle() const;
    virtual PatternStyle patternStyle() const;
    // Makes a gray, RGB, CMYK, Lab or HSB colour a spot colour of a new host custom colour named `name` (UTF-8),
    // passing the flags' spot bits on. True only when the colour became one; an empty or reserved name ("All",
    // "None", "Cyan", "Magenta", "Yellow", "Black"), any other colour or a refusal of the host leave it unchanged.
    virtual bool makeSpot(const std::string& name, double tint, int32_t flags);
    // The spot bits of the custom colour's flags; 0 for a colour that is no spot colour.
    virtual int32_t spotKindFlags() const;
    virtual ArtColor& operator=(const ArtColor& other);
    virtual bool operator==(const ArtColor& other) const;
    virtual bool operator!=(const ArtColor& other) const;

private:
    friend ArtColor wrapArtColor(const vkc::aip::ArtColor& impl);
    friend vkc::aip::ArtColor* directImpl(const ArtColor& color);

    std::unique_ptr<vkc::aip::ArtColor> impl_;
};

} // namespace vkc::core

#pragma pop_macro("RGB")
