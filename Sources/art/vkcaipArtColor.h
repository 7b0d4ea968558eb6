// The host-side art colour: the host's colour record plus the Lab or HSB values of the two models the record does
// not have (such a colour is of host kind none with its cache present). A plain value; it talks to "AI Custom Color
// Suite" 7 for spot colours and "AI Color Conversion Suite" 9 for every other model. Without those suites (before
// start-up, after shutdown) host reads give zeroed values and spot colours read as none.
#pragma once

#include "HostColorSuites.h"
#include "vkcaipArtboardPoint.h"
#include "vkcaipSize.h"
#include "vkcaipTransformMatrix.h"
#include "vkcgeoAngle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace vkc::aip {

class Gradient;
class Pattern;

class ArtColor {
public:
    // The colour type: a power of two, so groups can be tested with masks.
    enum Type : int32_t {
        TypeNone = 0,
        TypeGray = 1,
        TypeRGB = 2,
        TypeCMYK = 4,
        TypeLab = 8,
        TypeHSB = 16,
        TypeSpotRGB = 1024,
        TypeSpotCMYK = 2048,
        TypeSpotLab = 4096,
        TypePattern = 0x100000,
        TypeGradient = 0x200000,
    };

    // What a gradient colour holds beside its gradient; the empty style has no gradient, zeros and the identity.
    class GradientStyle {
    public:
        GradientStyle();
        // Each copy holds its own host-side gradient for the same host gradient.
        GradientStyle(const GradientStyle& other);
        GradientStyle& operator=(const GradientStyle& other);
        virtual ~GradientStyle();

        std::unique_ptr<aip::Gradient> gradient;
        ArtboardPoint origin;
        vkc::geo::Angle angle;
        double length = 0;
        TransformMatrix matrix;
        vkc::geo::Angle highlightAngle;
        double highlightLength = 0;
    };

    // What a pattern colour holds beside its pattern; scale 1 is 100 percent.
    class PatternStyle {
    public:
        PatternStyle();
        // Each copy holds its own host-side pattern for the same host pattern.
        PatternStyle(const PatternStyle& other);
        PatternStyle& operator=(const PatternStyle& other);
        virtual ~PatternStyle();

        std::unique_ptr<aip::Pattern> pattern;
        double shiftDistance = 0;
        vkc::geo::Angle shiftAngle;
        Size scale; // width horizontal, height vertical
        vkc::geo::Angle rotation;
        int32_t reflect = 0;
        vkc::geo::Angle reflectAngle;
        vkc::geo::Angle shearAngle;
        vkc::geo::Angle shearAxis;
        TransformMatrix matrix;
    };

    // The none colour.
    ArtColor();
    explicit ArtColor(const HostColor& host);
    ArtColor(const ArtColor& other);
    // Gray ink level: 0 no ink, 1 black.
    explicit ArtColor(double gray);
    ArtColor(double cyan, double magenta, double yellow, double black);

    static ArtColor fromRGB(double red, double green, double blue);
    // Host Lab units.
    static ArtColor fromLab(double l, double a, double b);
    // Hue in radians.
    static ArtColor fromHSB(double hue, double saturation, double brightness);
    static ArtColor none();
    // Gray level 1.
    static ArtColor black();

    // Copies the record and both caches.
    void assign(const ArtColor& other);
    ArtColor& operator=(const ArtColor& other);

    virtual ~ArtColor();
    virtual int32_t colorType() const;
    // UTF-8; empty for a colour that is no spot colour or whose name cannot be read.
    virtual std::string spotName() const;
    // A Lab colour gives its CMYK record, an HSB colour its RGB record.
    virtual HostColor hostColor() const;
    virtual float grayValue() const;
    virtual std::array<float, 3> rgbValues() const;
    // Host Lab units.
    virtual std::array<float, 3> labValues() const;
    // Hue in radians.
    virtual std::array<float, 3> hsbValues() const;
    virtual std::array<float, 4> cmykValues() const;
    virtual ArtColor toGray() const;
    virtual ArtColor toRGB() const;
    virtual ArtColor toLab() const;
    virtual ArtColor toHSB() const;
    virtual ArtColor toCMYK() const;
    virtual GradientStyle gradientStyle() const;
    virtual PatternStyle patternStyle() const;
    // True when the colour became a spot colour of a new host custom colour; false, the colour unchanged, for an
    // empty or reserved name, a colour of another type, or a creation the host refused.
    virtual bool makeSpot(const std::string& name, double tint, int32_t flags);
    // The custom colour's flags word; 0 for a colour that is no spot colour.
    virtual int16_t spotKindFlags() const;
    // 0x00BBGGRR.
    virtual uint32_t toColorRef() const;
    virtual bool operator==(const ArtColor& other) const;
    virtual bool operator!=(const ArtColor& other) const;

private:
    // The custom colour's definition; false, and a zeroed record, for a colour that is no spot colour or whose
    // custom colour cannot be read.
    bool readCustom(HostCustomColorRecord& record) const;
    // The definition's model as a colour of its own, for a spot colour's values.
    ArtColor definition() const;

    HostColor host_{};
    bool hasLab_ = false;
    std::array<float, 3> lab_{};
    bool hasHSB_ = false;
    std::array<float, 3> hsb_{};
};

} // namespace vkc::aip
