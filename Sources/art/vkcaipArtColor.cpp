/*
 * Holds one colour in whichever model it was given and works out its values in the other models on
 * demand. The kind in the host record decides where values come from; the Lab and HSB caches count
 * only while that kind is kHostNoColor, with Lab asked first. Each value reader picks its source
 * with sourceOf, then returns stored numbers, asks the host's conversion suite, or passes the
 * question to another ArtColor: the definition of a spot colour, or the RGB form of an HSB colour.
 * Constructors acquire the two colour suites, and later code tests the shared suite pointers
 * before it calls through them.
 */
#include "vkcaipArtColor.h"

#include "vkcaiError.h"
#include "vkcaiUnicodeString.h"
#include "vkcaipColor.h"
#include "vkcaipDocumentScale.h"
#include "vkcaipGradient.h"
#include "vkcaipPattern.h"
#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__HostText.h"
#include "vkcmath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace vkc::aip {

namespace {

// Values agree when they differ by less than this.
constexpr double kValueTolerance = 1e-6;

// Names of the host's process inks and of its built-in swatches; a custom colour may not take them.
constexpr const char* kReservedSpotNames[] = {"All", "None", "Cyan", "Magenta", "Yellow", "Black"};

// The options word of a conversion from a gray colour to RGB or Lab; every other conversion passes 0.
constexpr int32_t kGrayConversionOptions = 1;

// Every ArtColor constructor runs this, so the methods can go straight to testing the suite
// pointers. A pointer may still be null afterwards, which is why convert, readCustom and makeSpot
// check it.
void acquireColorSuites() {
    acquireSuite(sAICustomColor);
    acquireSuite(sAIColorConversion);
}

// One sample converted by the host; zeros when the host cannot be asked or writes nothing.
template <size_t N> std::array<float, N> convert(int32_t from, const float* values, int32_t to, int32_t options = 0) {
    std::array<float, N> out{};
    if (sAIColorConversion) {
        int32_t flag = 0;
        // The host writes through a bare pointer, so N must be the channel count of the target
        // space: 1 for gray, 3 for RGB and Lab, 4 for CMYK. A smaller N would let it write past
        // the array.
        sAIColorConversion->convertSample(from, values, to, out.data(), &options, &flag);
    }
    return out;
}

// Splits the hue circle into six sectors of 60 degrees. With hue 30 degrees, saturation 0.5 and
// brightness 0.8, h is 0.5 and i is 0, so c = 0.4, x = 0.2 and m = 0.4, giving (0.8, 0.6, 0.4).
std::array<float, 3> hsbToRgb(const std::array<float, 3>& hsb) {
    const double s = hsb[1];
    const double v = hsb[2];
    // Without saturation the hue has no effect, and all three channels equal the brightness.
    if (s <= 0)
        return {float(v), float(v), float(v)};
    const double h = vkc::geo::Angle(hsb[0], vkc::geo::Angle::Radians).normalized().degrees() / 60.0;
    const int i = int(h);
    const double c = float(v * s);
    // (h - i) + (i % 2) is h modulo 2, so x rises from 0 to c across even sectors and falls back
    // to 0 across odd ones. That keeps the colour continuous where two sectors meet.
    const double x = c * (1 - std::fabs((h - i) + (i % 2) - 1));
    const double m = v - c;
    double r = 0, g = 0, b = 0;
    switch (i) {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    return {float(r + m), float(g + m), float(b + m)};
}

// The inverse of hsbToRgb, with the hue in radians. For (0.4, 0.6, 0.8) delta is 0.4 and blue is
// largest, so sixths = -0.5 + 4 = 3.5, which is 210 degrees; saturation is 0.5 and brightness 0.8.
std::array<float, 3> rgbToHsb(const std::array<float, 3>& rgb) {
    const double r = rgb[0], g = rgb[1], b = rgb[2];
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;
    // A gray has no hue, so hue and saturation are set to 0. Leaving here also avoids dividing by
    // a zero delta, and the negated test sends a NaN delta the same way.
    if (!(delta > 0))
        return {0.0f, 0.0f, float(max)};
    double sixths;
    if (r >= max)
        sixths = (g - b) / delta;
    else if (g >= max)
        sixths = (b - r) / delta + 2;
    else
        sixths = (r - g) / delta + 4;
    // The red branch can give a negative angle: (1, 0, 0.5) gives sixths = -0.5, or -30 degrees.
    // It has to be normalized before it is stored as a hue.
    const double hue = vkc::geo::Angle(sixths * 60.0, vkc::geo::Angle::Degrees).normalized().radians();
    return {float(hue), float(delta / max), float(max)};
}

// Each channel has to agree by itself; differences are not added up across channels.
template <size_t N> bool within(const std::array<float, N>& a, const std::array<float, N>& b) {
    for (size_t i = 0; i < N; ++i) {
        if (!vkc::math::approxEqual(a[i], b[i], kValueTolerance))
            return false;
    }
    return true;
}

// Gives the channels in the order the conversion suite gets them. Callers pass data() of the
// returned temporary directly to convert, where it lives until the full expression ends; a pointer
// kept any longer would dangle.
std::array<float, 4> cmykOf(const HostColor& host) {
    return {host.cmyk.cyan, host.cmyk.magenta, host.cmyk.yellow, host.cmyk.black};
}

std::array<float, 3> rgbOf(const HostColor& host) {
    return {host.rgb.red, host.rgb.green, host.rgb.blue};
}

vkc::geo::Angle degrees(float value) {
    return vkc::geo::Angle(value, vkc::geo::Angle::Degrees);
}

// Where a colour's values come from.
enum class Source { Gray, CMYK, RGB, Spot, Lab, HSB, Fixed };

} // namespace

// ---- styles

ArtColor::GradientStyle::GradientStyle() = default;

// The gradient is held by unique_ptr, so a copy needs a clone of its own; a style without a
// gradient stays without one.
ArtColor::GradientStyle::GradientStyle(const GradientStyle& other)
    : gradient(other.gradient ? other.gradient->clone() : nullptr), origin(other.origin), angle(other.angle),
      length(other.length), matrix(other.matrix), highlightAngle(other.highlightAngle),
      highlightLength(other.highlightLength) {}

ArtColor::GradientStyle& ArtColor::GradientStyle::operator=(const GradientStyle& other) {
    if (this == &other)
        return *this;
    // The clone is made before reset deletes the old gradient, so an exception from clone leaves
    // this style as it was.
    gradient.reset(other.gradient ? other.gradient->clone() : nullptr);
    origin = other.origin;
    angle = other.angle;
    length = other.length;
    matrix = other.matrix;
    highlightAngle = other.highlightAngle;
    highlightLength = other.highlightLength;
    return *this;
}

// Defined here because the header only forward-declares Gradient, and unique_ptr needs the
// complete type to delete it.
ArtColor::GradientStyle::~GradientStyle() = default;

ArtColor::PatternStyle::PatternStyle() = default;

// Follows the same ownership rule as the gradient style. A field added to the class must also be
// added here and in operator=, since both list the members by hand.
ArtColor::PatternStyle::PatternStyle(const PatternStyle& other)
    : pattern(other.pattern ? other.pattern->clone() : nullptr), shiftDistance(other.shiftDistance),
      shiftAngle(other.shiftAngle), scale(other.scale), rotation(other.rotation), reflect(other.reflect),
      reflectAngle(other.reflectAngle), shearAngle(other.shearAngle), shearAxis(other.shearAxis), matrix(other.matrix) {
}

ArtColor::PatternStyle& ArtColor::PatternStyle::operator=(const PatternStyle& other) {
    if (this == &other)
        return *this;
    pattern.reset(other.pattern ? other.pattern->clone() : nullptr);
    shiftDistance = other.shiftDistance;
    shiftAngle = other.shiftAngle;
    scale = other.scale;
    rotation = other.rotation;
    reflect = other.reflect;
    reflectAngle = other.reflectAngle;
    shearAngle = other.shearAngle;
    shearAxis = other.shearAxis;
    matrix = other.matrix;
    return *this;
}

// Must stay in a source file that includes vkcaipPattern.h, because deleting the pattern needs its
// complete type.
ArtColor::PatternStyle::~PatternStyle() = default;

// ---- construction

ArtColor::ArtColor() {
    acquireColorSuites();
    // Set explicitly, so that the none colour does not depend on which kind a zeroed record stands
    // for.
    host_.kind = kHostNoColor;
}

ArtColor::ArtColor(const HostColor& host) : host_(host) {
    acquireColorSuites();
}

ArtColor::ArtColor(const ArtColor& other)
    : host_(other.host_), hasLab_(other.hasLab_), lab_(other.lab_), hasHSB_(other.hasHSB_), hsb_(other.hsb_) {
    acquireColorSuites();
}

// The level is an amount of ink, so larger is darker; grayValue returns the same scale.
ArtColor::ArtColor(double gray) {
    acquireColorSuites();
    host_.kind = kHostGrayColor;
    host_.gray.gray = float(gray);
}

ArtColor::ArtColor(double cyan, double magenta, double yellow, double black) {
    acquireColorSuites();
    host_.kind = kHostFourColor;
    host_.cmyk = {float(cyan), float(magenta), float(yellow), float(black)};
}

ArtColor ArtColor::fromRGB(double red, double green, double blue) {
    ArtColor color;
    color.host_.kind = kHostThreeColor;
    color.host_.rgb = {float(red), float(green), float(blue)};
    return color;
}

// The host record keeps the none kind set by the default constructor. Giving it any of the host's
// own colour kinds would hide the cache from colorType and sourceOf.
ArtColor ArtColor::fromLab(double l, double a, double b) {
    ArtColor color;
    color.hasLab_ = true;
    color.lab_ = {float(l), float(a), float(b)};
    return color;
}

ArtColor ArtColor::fromHSB(double hue, double saturation, double brightness) {
    ArtColor color;
    color.hasHSB_ = true;
    color.hsb_ = {float(hue), float(saturation), float(brightness)};
    return color;
}

ArtColor ArtColor::none() {
    return ArtColor();
}

ArtColor ArtColor::black() {
    return ArtColor(1.0);
}

// The cache flags must travel with the record. If host_ alone were copied, assigning the none
// colour to a Lab colour would leave it reading as Lab.
void ArtColor::assign(const ArtColor& other) {
    host_ = other.host_;
    hasLab_ = other.hasLab_;
    lab_ = other.lab_;
    hasHSB_ = other.hasHSB_;
    hsb_ = other.hsb_;
}

ArtColor& ArtColor::operator=(const ArtColor& other) {
    assign(other);
    return *this;
}

ArtColor::~ArtColor() = default;

// ---- type

int32_t ArtColor::colorType() const {
    switch (host_.kind) {
    case kHostGrayColor:
        return TypeGray;
    case kHostFourColor:
        return TypeCMYK;
    case kHostThreeColor:
        return TypeRGB;
    case kHostPatternColor:
        return TypePattern;
    case kHostGradientColor:
        return TypeGradient;
    // The model of a spot colour is known only to the host, so each call for such a colour reads
    // the custom colour again. One that cannot be read, or is of some other kind, counts as
    // TypeNone.
    case kHostCustomColor: {
        HostCustomColorRecord record{};
        if (!readCustom(record))
            return TypeNone;
        switch (record.kind) {
        case kHostCustomFourColor:
            return TypeSpotCMYK;
        case kHostCustomThreeColor:
            return TypeSpotRGB;
        case kHostCustomLabColor:
            return TypeSpotLab;
        default:
            return TypeNone;
        }
    }
    default:
        return hasLab_ ? TypeLab : hasHSB_ ? TypeHSB : TypeNone;
    }
}

bool ArtColor::readCustom(HostCustomColorRecord& record) const {
    record = HostCustomColorRecord{};
    if (host_.kind != kHostCustomColor || !sAICustomColor)
        return false;
    if (sAICustomColor->getCustomColor(host_.custom.color, &record) == kHostNoErr)
        return true;
    // Cleared a second time because a failed call may have filled part of the record.
    record = HostCustomColorRecord{};
    return false;
}

// The result is a CMYK, RGB, Lab or none colour, never a spot colour, so a value reader that calls
// itself on it goes one level deep and stops. The values are those of the definition, without the
// colour's tint.
ArtColor ArtColor::definition() const {
    HostCustomColorRecord record{};
    if (!readCustom(record))
        return ArtColor();
    switch (record.kind) {
    case kHostCustomFourColor:
        return ArtColor(record.cmyk.cyan, record.cmyk.magenta, record.cmyk.yellow, record.cmyk.black);
    case kHostCustomThreeColor:
        return fromRGB(record.rgb.red, record.rgb.green, record.rgb.blue);
    case kHostCustomLabColor:
        return fromLab(record.lab.l, record.lab.a, record.lab.b);
    default:
        return ArtColor();
    }
}

// A spot type from colorType means readCustom has just succeeded, so sAICustomColor is not null
// when it is used below.
std::string ArtColor::spotName() const {
    const int32_t type = colorType();
    if (type != TypeSpotRGB && type != TypeSpotCMYK && type != TypeSpotLab)
        return std::string();
    // The constructors do not acquire this suite, so it is fetched here when a name is wanted.
    acquireSuite(sAIUnicodeString);
    HostUnicodeStringRef text = nullptr;
    if (!sAIUnicodeString || sAICustomColor->getCustomColorName(host_.custom.color, &text) != kHostNoErr || !text)
        return std::string();
    return __takeHostText(text);
}

// The conversion happens in a temporary colour. This object keeps its own model, and colorType
// still answers TypeLab or TypeHSB afterwards.
HostColor ArtColor::hostColor() const {
    if (host_.kind == kHostNoColor && hasLab_)
        return toCMYK().host_;
    if (host_.kind == kHostNoColor && hasHSB_)
        return toRGB().host_;
    return host_;
}

// ---- values

namespace {

// Takes the bare fields because a free function cannot reach the private members. Pattern and
// gradient colours share Fixed with the none colour, so each reader answers them with a constant.
Source sourceOf(int32_t kind, bool lab, bool hsb) {
    switch (kind) {
    case kHostGrayColor:
        return Source::Gray;
    case kHostFourColor:
        return Source::CMYK;
    case kHostThreeColor:
        return Source::RGB;
    case kHostCustomColor:
        return Source::Spot;
    case kHostNoColor:
        return lab ? Source::Lab : hsb ? Source::HSB : Source::Fixed;
    default:
        return Source::Fixed;
    }
}

} // namespace

// The host's gray space counts light while this class counts ink, hence the subtraction from 1: a
// host answer of 0.25 becomes 0.75. If the host cannot be asked, convert gives 0 and the result is
// 1, full black.
float ArtColor::grayValue() const {
    switch (sourceOf(host_.kind, hasLab_, hasHSB_)) {
    case Source::Gray:
        return host_.gray.gray;
    case Source::CMYK:
        return 1.0f - convert<1>(kHostCMYKSpace, cmykOf(host_).data(), kHostGraySpace)[0];
    case Source::RGB:
        return 1.0f - convert<1>(kHostRGBSpace, rgbOf(host_).data(), kHostGraySpace)[0];
    case Source::Spot:
        return definition().grayValue();
    case Source::Lab:
        return 1.0f - convert<1>(kHostLabSpace, lab_.data(), kHostGraySpace)[0];
    case Source::HSB:
        return toRGB().grayValue();
    case Source::Fixed:
        break;
    }
    // Colours without values of their own read as black in every model: 1 here, zeros for RGB and
    // Lab, and (0, 0, 0, 1) for CMYK. Changing one of these constants would make the readers
    // disagree.
    return 1.0f;
}

std::array<float, 3> ArtColor::rgbValues() const {
    switch (sourceOf(host_.kind, hasLab_, hasHSB_)) {
    // A gray goes to the host as CMYK with black ink only: level 0.5 is sent as (0, 0, 0, 0.5).
    case Source::Gray: {
        const float ink[4] = {0, 0, 0, host_.gray.gray};
        return convert<3>(kHostCMYKSpace, ink, kHostRGBSpace, kGrayConversionOptions);
    }
    case Source::CMYK:
        return convert<3>(kHostCMYKSpace, cmykOf(host_).data(), kHostRGBSpace);
    case Source::RGB:
        return rgbOf(host_);
    case Source::Spot:
        return definition().rgbValues();
    case Source::Lab:
        return convert<3>(kHostLabSpace, lab_.data(), kHostRGBSpace);
    case Source::HSB:
        return hsbToRgb(hsb_);
    case Source::Fixed:
        break;
    }
    return {};
}

std::array<float, 3> ArtColor::labValues() const {
    switch (sourceOf(host_.kind, hasLab_, hasHSB_)) {
    case Source::Gray: {
        const float ink[4] = {0, 0, 0, host_.gray.gray};
        return convert<3>(kHostCMYKSpace, ink, kHostLabSpace, kGrayConversionOptions);
    }
    case Source::CMYK:
        return convert<3>(kHostCMYKSpace, cmykOf(host_).data(), kHostLabSpace);
    case Source::RGB:
        return convert<3>(kHostRGBSpace, rgbOf(host_).data(), kHostLabSpace);
    case Source::Spot:
        return definition().labValues();
    case Source::Lab:
        return lab_;
    // Takes two steps, HSB to RGB by hsbToRgb and then RGB to Lab by the host.
    case Source::HSB:
        return toRGB().labValues();
    case Source::Fixed:
        break;
    }
    return {};
}

// An HSB colour returns its stored values untouched. A trip through RGB would lose the hue of an
// unsaturated colour, since rgbToHsb reports 0 for it. Every other source is first resolved by
// rgbValues.
std::array<float, 3> ArtColor::hsbValues() const {
    if (sourceOf(host_.kind, hasLab_, hasHSB_) == Source::HSB)
        return hsb_;
    return rgbToHsb(rgbValues());
}

std::array<float, 4> ArtColor::cmykValues() const {
    switch (sourceOf(host_.kind, hasLab_, hasHSB_)) {
    case Source::Gray: {
        const float ink[4] = {0, 0, 0, host_.gray.gray};
        // Even a black-only colour goes through the host's CMYK to CMYK conversion, so the result
        // is what the host answers rather than necessarily the ink given.
        return convert<4>(kHostCMYKSpace, ink, kHostCMYKSpace);
    }
    case Source::CMYK:
        return cmykOf(host_);
    case Source::RGB:
        return convert<4>(kHostRGBSpace, rgbOf(host_).data(), kHostCMYKSpace);
    case Source::Spot:
        return definition().cmykValues();
    case Source::Lab:
        return convert<4>(kHostLabSpace, lab_.data(), kHostCMYKSpace);
    case Source::HSB:
        return toRGB().cmykValues();
    case Source::Fixed:
        break;
    }
    return {0, 0, 0, 1};
}

ArtColor ArtColor::toGray() const {
    return ArtColor(grayValue());
}

// The result is a plain RGB colour: a spot colour loses its name and its link to the host's custom
// colour. The other conversions below behave alike.
ArtColor ArtColor::toRGB() const {
    const auto v = rgbValues();
    return fromRGB(v[0], v[1], v[2]);
}

ArtColor ArtColor::toLab() const {
    const auto v = labValues();
    return fromLab(v[0], v[1], v[2]);
}

ArtColor ArtColor::toHSB() const {
    const auto v = hsbValues();
    return fromHSB(v[0], v[1], v[2]);
}

ArtColor ArtColor::toCMYK() const {
    const auto v = cmykValues();
    return ArtColor(v[0], v[1], v[2], v[3]);
}

// ---- styles

ArtColor::GradientStyle ArtColor::gradientStyle() const {
    GradientStyle style;
    // colorType is virtual, so a derived class that reports another type also gets the empty
    // style, even if the record is a gradient.
    if (host_.kind != kHostGradientColor || colorType() != TypeGradient)
        return style;
    const HostGradientColor& g = host_.gradient;
    style.gradient = std::make_unique<aip::Gradient>(&g.gradient);
    const double scale = documentScale();
    const ArtboardPoint origin(g.origin);
    // Host coordinates are multiplied by the document scale: with scale 10, an origin of (5, 7)
    // becomes (50, 70).
    style.origin = ArtboardPoint(origin.x * scale, origin.y * scale);
    style.angle = degrees(g.angle);
    style.length = g.length;
    style.matrix = TransformMatrix(g.matrix);
    style.highlightAngle = degrees(g.highlightAngle);
    style.highlightLength = g.highlightLength;
    return style;
}

ArtColor::PatternStyle ArtColor::patternStyle() const {
    PatternStyle style;
    if (host_.kind != kHostPatternColor || colorType() != TypePattern)
        return style;
    const HostPatternColor& p = host_.pattern;
    style.pattern = std::make_unique<aip::Pattern>(p.pattern);
    style.shiftDistance = p.shiftDistance;
    style.shiftAngle = degrees(p.shiftAngle);
    // The record holds percentages, so 150 becomes 1.5.
    style.scale = Size(p.scaleH / 100.0, p.scaleV / 100.0);
    style.rotation = degrees(p.rotation);
    style.reflect = p.reflect;
    style.reflectAngle = degrees(p.reflectAngle);
    style.shearAngle = degrees(p.shearAngle);
    style.shearAxis = degrees(p.shearAxis);
    style.matrix = TransformMatrix(p.matrix);
    return style;
}

// ---- spot colours

bool ArtColor::makeSpot(const std::string& name, double tint, int32_t flags) {
    const int32_t type = colorType();
    // Only colours with values of their own can become a spot colour; one that already is a spot
    // colour, a pattern, a gradient or none is refused.
    if (type != TypeGray && type != TypeRGB && type != TypeCMYK && type != TypeLab && type != TypeHSB)
        return false;
    if (name.empty() ||
        std::find(std::begin(kReservedSpotNames), std::end(kReservedSpotNames), name) != std::end(kReservedSpotNames))
        return false;
    if (!sAICustomColor)
        return false;

    HostCustomColorRecord record{};
    record.flags = int16_t(flags);
    switch (type) {
    // The ink level is turned into equal RGB channels without asking the host: gray 0.25 becomes
    // 0.75 in each. The finished colour therefore reports TypeSpotRGB.
    case TypeGray:
        record.kind = kHostCustomThreeColor;
        record.rgb = {1.0f - host_.gray.gray, 1.0f - host_.gray.gray, 1.0f - host_.gray.gray};
        break;
    case TypeRGB:
        record.kind = kHostCustomThreeColor;
        record.rgb = host_.rgb;
        break;
    case TypeCMYK:
        record.kind = kHostCustomFourColor;
        record.cmyk = host_.cmyk;
        break;
    case TypeLab:
        record.kind = kHostCustomLabColor;
        record.lab = {lab_[0], lab_[1], lab_[2]};
        break;
    // Only HSB gets here, since the check at the top let five types through and four have their
    // own case.
    default: {
        const auto rgb = rgbValues();
        record.kind = kHostCustomThreeColor;
        record.rgb = {rgb[0], rgb[1], rgb[2]};
        break;
    }
    }

    HostCustomColorHandle custom = nullptr;
    try {
        const ai::UnicodeString hostName = utf8ToUnicodeString(name);
        if (sAICustomColor->newCustomColor(&record, hostName.ref(), &custom) != kHostNoErr || !custom)
            return false;
    } catch (const ai::Error&) {
        return false;
    }
    // Nothing in this object changes before this point, which is what keeps the colour intact on
    // every false return. The old values must already be in the record, because the caches and
    // host_ are now replaced.
    hasLab_ = false;
    hasHSB_ = false;
    host_ = HostColor{};
    host_.kind = kHostCustomColor;
    host_.custom = {custom, float(tint)};
    return true;
}

int16_t ArtColor::spotKindFlags() const {
    HostCustomColorRecord record{};
    return readCustom(record) ? record.flags : int16_t(0);
}

uint32_t ArtColor::toColorRef() const {
    // Each channel is held to 0..255 as the Windows colour packing does everywhere: a channel past either end
    // (a colour well given "RGB(300,0,0)") must not wrap to the other end.
    std::array<float, 3> rgb{};
    switch (colorType()) {
    // Uses 1 minus the ink directly, unlike rgbValues, which asks the host. Gray 0.25 gives 0.75
    // in each channel whether or not the conversion suite is there.
    case TypeGray: {
        const double v = 1.0 - host_.gray.gray;
        return Color(v, v, v, 1.0).toCOLORREF();
    }
    case TypeRGB:
        rgb = rgbOf(host_);
        break;
    case TypeCMYK:
    case TypeLab:
    case TypeHSB:
    case TypeSpotRGB:
    case TypeSpotCMYK:
    case TypeSpotLab:
        rgb = rgbValues();
        break;
    default:
        return 0;
    }
    return Color(rgb[0], rgb[1], rgb[2], 1.0).toCOLORREF();
}

// ---- equality

bool ArtColor::operator==(const ArtColor& other) const {
    // Types are compared before values, so an RGB and a CMYK colour are unequal even if they look
    // the same.
    const int32_t type = colorType();
    if (type != other.colorType())
        return false;
    switch (type) {
    case TypeNone:
        return true;
    case TypeGray:
        return vkc::math::approxEqual(grayValue(), other.grayValue(), kValueTolerance);
    case TypeRGB:
    case TypeSpotRGB:
        // A plain RGB colour has an empty spot name on both sides, so it can share this case with
        // spot colours, whose names must match too.
        return within(rgbValues(), other.rgbValues()) && spotName() == other.spotName();
    case TypeCMYK:
    case TypeSpotCMYK:
        return within(cmykValues(), other.cmykValues()) && spotName() == other.spotName();
    case TypeLab:
    case TypeSpotLab:
        return within(labValues(), other.labValues()) && spotName() == other.spotName();
    case TypeHSB:
        return within(hsbValues(), other.hsbValues());
    case TypePattern:
        // Patterns and gradients are equal when they refer to the same host object; angles, scales
        // and matrices take no part.
        return host_.pattern.pattern == other.host_.pattern.pattern;
    case TypeGradient:
        return host_.gradient.gradient == other.host_.gradient.gradient;
    default:
        return false;
    }
}

bool ArtColor::operator!=(const ArtColor& other) const {
    return !(*this == other);
}

} // namespace vkc::aip
