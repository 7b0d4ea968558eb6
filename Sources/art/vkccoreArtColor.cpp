/*
 * Carries out the public colour's operations on the one host-side colour it owns, and turns the
 * results into public values. Type codes pass through publicType, and channels() then folds them
 * to a process model with channelModel. Gradient and pattern styles are read from the host-side
 * colour, their objects wrapped in public handles by handleFor and duplicated by copyOf when a
 * style is copied. Each colour has its host-side object from construction to destruction, so the
 * methods use it without a null check.
 */
#include "vkccoreArtColor.h"

#include "vkcaipArtColor.h"
#include "vkcaipGradient.h"
#include "vkcaipPattern.h"
#include "vkccoreGradient.h"
#include "vkccorePattern.h"
#include "vkccore__PluginGlobals.h"

namespace vkc::core {

namespace {

using Impl = vkc::aip::ArtColor;

// A public handle for the host-side object, which the handle takes or discards. Only with a registry: a record
// made without one could never be freed.
template <class Handle, class Object> std::unique_ptr<Handle> handleFor(std::unique_ptr<Object> object) {
    // An object refused for want of a registry is still destroyed, because the parameter owns it
    // until release() below.
    if (!object || !__pluginGlobals())
        return nullptr;
    Object* given = object.release();
    // The constructor receives the pointer's address, so it can null the pointer when it takes the
    // object over. Whatever is still in given afterwards is deleted, and deleting null does
    // nothing.
    auto handle = std::make_unique<Handle>(&given);
    delete given;
    return handle;
}

template <class Handle> std::unique_ptr<Handle> copyOf(const std::unique_ptr<Handle>& handle) {
    return handle ? std::make_unique<Handle>(*handle) : nullptr;
}

// Process models are mapped one by one, but spot, pattern and gradient codes are returned as they
// are. That relies on both enums using the same numbers for them; if either changes, those cases
// need a mapping too.
int32_t publicType(int32_t internal) {
    switch (internal) {
    case Impl::TypeGray:
        return kArtColorGray;
    case Impl::TypeRGB:
        return kArtColorRGB;
    case Impl::TypeCMYK:
        return kArtColorCMYK;
    case Impl::TypeLab:
        return kArtColorLab;
    case Impl::TypeHSB:
        return kArtColorHSB;
    case Impl::TypeSpotRGB:
    case Impl::TypeSpotCMYK:
    case Impl::TypeSpotLab:
    case Impl::TypePattern:
    case Impl::TypeGradient:
        return internal;
    default:
        return kArtColorUnknown;
    }
}

// The model a colour of a public type is defined in; 0 for types without channels.
int32_t channelModel(int32_t type) {
    // The none colour keeps its own code 1 rather than 0, so channels() still fills in values for
    // it.
    switch (type) {
    case kArtColorNone:
    case kArtColorGray:
    case kArtColorRGB:
    case kArtColorCMYK:
    case kArtColorLab:
    case kArtColorHSB:
        return type;
    case kArtColorSpotRGB:
        return kArtColorRGB;
    case kArtColorSpotCMYK:
        return kArtColorCMYK;
    case kArtColorSpotLab:
        return kArtColorLab;
    default:
        return 0;
    }
}

// Host Lab units to the normalised channels.
constexpr double kLabLightnessRange = 100.0;
// No clamping follows these divisions: L 50 becomes 0.5 and a -64 becomes -0.5.
constexpr double kLabChromaRange = 128.0;

} // namespace

ArtColor wrapArtColor(const vkc::aip::ArtColor& impl) {
    return ArtColor(impl);
}

// The pointer is lent and writable even though the colour is const: changes made through it show
// in the public colour. It holds until that colour is destroyed, and assigning to the colour does
// not replace the object.
vkc::aip::ArtColor* directImpl(const ArtColor& color) {
    return color.impl_.get();
}

// ---- styles

ArtColor::GradientStyle::GradientStyle() = default;

// Written out because the owned handle cannot be copied by default. A new field must be added both
// here and in the assignment below, or copies silently lose it.
ArtColor::GradientStyle::GradientStyle(const GradientStyle& other)
    : gradient(copyOf(other.gradient)), origin(other.origin), angle(other.angle), length(other.length),
      matrix(other.matrix), highlightAngle(other.highlightAngle), highlightLength(other.highlightLength) {}

ArtColor::GradientStyle& ArtColor::GradientStyle::operator=(const GradientStyle& other) {
    if (this == &other)
        return *this;
    // The new handle is made before the old one is released, and before any other field changes,
    // so an exception while copying leaves the style as it was.
    gradient = copyOf(other.gradient);
    origin = other.origin;
    angle = other.angle;
    length = other.length;
    matrix = other.matrix;
    highlightAngle = other.highlightAngle;
    highlightLength = other.highlightLength;
    return *this;
}

// Defined here, where Gradient is a complete type; the header only declares it, and the owning
// pointer needs the full type to delete it.
ArtColor::GradientStyle::~GradientStyle() = default;

ArtColor::PatternStyle::PatternStyle() = default;

ArtColor::PatternStyle::PatternStyle(const PatternStyle& other)
    : pattern(copyOf(other.pattern)), shiftDistance(other.shiftDistance), shiftAngle(other.shiftAngle),
      scaleX(other.scaleX), scaleY(other.scaleY), rotation(other.rotation), reflect(other.reflect),
      reflectAngle(other.reflectAngle), shearAngle(other.shearAngle), shearAxis(other.shearAxis), matrix(other.matrix) {
}

ArtColor::PatternStyle& ArtColor::PatternStyle::operator=(const PatternStyle& other) {
    if (this == &other)
        return *this;
    // Copied first for the same reason as the gradient; a null pattern stays null.
    pattern = copyOf(other.pattern);
    shiftDistance = other.shiftDistance;
    shiftAngle = other.shiftAngle;
    scaleX = other.scaleX;
    scaleY = other.scaleY;
    rotation = other.rotation;
    reflect = other.reflect;
    reflectAngle = other.reflectAngle;
    shearAngle = other.shearAngle;
    shearAxis = other.shearAxis;
    matrix = other.matrix;
    return *this;
}

ArtColor::PatternStyle::~PatternStyle() = default;

// ---- the colour

ArtColor::ArtColor() : impl_(std::make_unique<Impl>()) {}

ArtColor::ArtColor(double gray) : impl_(std::make_unique<Impl>(gray)) {}

// Declaring the copy operations suppresses the implicit moves, so moving a colour copies it and
// impl_ is never left null.
ArtColor::ArtColor(const ArtColor& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}

ArtColor::ArtColor(const vkc::aip::ArtColor& impl) : impl_(std::make_unique<Impl>(impl)) {}

ArtColor ArtColor::black() {
    return ArtColor(1.0);
}

ArtColor::~ArtColor() = default;

int32_t ArtColor::colorType() const {
    // The host kind is checked first because publicType has no case that yields kArtColorNone.
    if (impl_->hostColor().kind == kHostNoColor)
        return kArtColorNone;
    return publicType(impl_->colorType());
}

std::string ArtColor::spotName() const {
    return impl_->spotName();
}

// Like the other four conversions, wraps the host-side result in a new colour with an object of
// its own.
ArtColor ArtColor::toGray() const {
    return ArtColor(impl_->toGray());
}

ArtColor ArtColor::toRGB() const {
    return ArtColor(impl_->toRGB());
}

ArtColor ArtColor::toLab() const {
    return ArtColor(impl_->toLab());
}

ArtColor ArtColor::toHSB() const {
    return ArtColor(impl_->toHSB());
}

ArtColor ArtColor::toCMYK() const {
    return ArtColor(impl_->toCMYK());
}

ArtColor::Channels ArtColor::channels() const {
    Channels out;
    out.model = channelModel(colorType());
    // Patterns, gradients and unknown types leave with model 0 and zeroed channels, so callers
    // must test model before taking a zero for a real value.
    if (!out.model)
        return out;
    out.gray = impl_->grayValue();
    const auto rgb = impl_->rgbValues();
    out.rgb.red = rgb[0];
    out.rgb.green = rgb[1];
    out.rgb.blue = rgb[2];
    const auto cmyk = impl_->cmykValues();
    out.cmyk.cyan = cmyk[0];
    out.cmyk.magenta = cmyk[1];
    out.cmyk.yellow = cmyk[2];
    out.cmyk.black = cmyk[3];
    const auto lab = impl_->labValues();
    out.lab.l = lab[0] / kLabLightnessRange;
    out.lab.a = lab[1] / kLabChromaRange;
    out.lab.b = lab[2] / kLabChromaRange;
    const auto hsb = impl_->hsbValues();
    // Only the hue needs a unit, as it arrives in radians; saturation and brightness are passed on
    // unscaled.
    out.hsb.hue = Angle(hsb[0], Angle::Radians);
    out.hsb.saturation = hsb[1];
    out.hsb.brightness = hsb[2];
    return out;
}

ArtColor::GradientStyle ArtColor::gradientStyle() const {
    GradientStyle out;
    Impl::GradientStyle style = impl_->gradientStyle();
    out.gradient = handleFor<Gradient>(std::move(style.gradient));
    // Without a handle, whether the gradient or the registry is missing, the whole style stays
    // empty. The remaining values are never returned without their gradient.
    if (!out.gradient)
        return out;
    out.origin = wrapArtboardPoint(style.origin);
    out.angle = wrapAngle(style.angle);
    out.length = style.length;
    out.matrix = wrapTransformMatrix(style.matrix);
    out.highlightAngle = wrapAngle(style.highlightAngle);
    out.highlightLength = style.highlightLength;
    return out;
}

ArtColor::PatternStyle ArtColor::patternStyle() const {
    PatternStyle out;
    Impl::PatternStyle style = impl_->patternStyle();
    // Only the pattern is moved out of the local style; its other fields remain readable below.
    out.pattern = handleFor<Pattern>(std::move(style.pattern));
    if (!out.pattern)
        return out;
    out.shiftDistance = style.shiftDistance;
    out.shiftAngle = wrapAngle(style.shiftAngle);
    out.scaleX = style.scale.width;
    out.scaleY = style.scale.height;
    out.rotation = wrapAngle(style.rotation);
    out.reflect = style.reflect;
    out.reflectAngle = wrapAngle(style.reflectAngle);
    out.shearAngle = wrapAngle(style.shearAngle);
    out.shearAxis = wrapAngle(style.shearAxis);
    out.matrix = wrapTransformMatrix(style.matrix);
    return out;
}

bool ArtColor::makeSpot(const std::string& name, double tint, int32_t flags) {
    // Only process colours go on to the host-side call; a colour that is already a spot colour, a
    // pattern or a gradient is turned away unchanged.
    switch (impl_->colorType()) {
    case Impl::TypeGray:
    case Impl::TypeRGB:
    case Impl::TypeCMYK:
    case Impl::TypeLab:
    case Impl::TypeHSB:
        // Bits outside the mask are dropped before the call: flags 0x7 are passed on as 0x3.
        return impl_->makeSpot(name, tint, flags & kSpotFlagsMask);
    default:
        return false;
    }
}

int32_t ArtColor::spotKindFlags() const {
    return impl_->spotKindFlags() & kSpotFlagsMask;
}

ArtColor& ArtColor::operator=(const ArtColor& other) {
    // Assigns into the existing host-side object instead of replacing it, which keeps pointers
    // from directImpl valid.
    impl_->assign(*other.impl_);
    return *this;
}

bool ArtColor::operator==(const ArtColor& other) const {
    // Compares the host-side colours by value, so two separate objects can be equal.
    return *impl_ == *other.impl_;
}

bool ArtColor::operator!=(const ArtColor& other) const {
    // Defined through ==, so the two operators cannot disagree, even if a derived class overrides
    // ==.
    return !(*this == other);
}

} // namespace vkc::core
