// "AI Custom Color Suite" 7 and "AI Color Conversion Suite" 9, with the conversion formulas they publish.
#include <algorithm>
#include <cmath>

#include "HostColorState.h"
#include "HostState.h"

namespace hostsim {

namespace {

// Converts single colour samples between gray, RGB, CMYK and Lab, and keeps custom colours that
// belong to documents. Conversions go through RGB in double precision, except for copies within
// one space and Lab to gray, which have their own shortcuts. Custom colours are stored by handle
// id under the document current at their creation, and the reading entries find them through
// liveCustom, which refuses a colour whose document is no longer open. installColorSuites gives
// both sets of entries to the host.
constexpr const char* kCustomColor = "AI Custom Color Suite";
constexpr int32_t kCustomColorVersion = 7;
constexpr const char* kConversion = "AI Color Conversion Suite";
constexpr int32_t kConversionVersion = 9;

// ---- formulas

// The D65 reference white.
constexpr double kWhiteX = 0.95047;
constexpr double kWhiteY = 1.0;
constexpr double kWhiteZ = 1.08883;
// CIE 1976 L*a*b*: the linear segment below (6/29)^3.
constexpr double kLabDelta = 6.0 / 29.0;

struct Rgb {
    double r, g, b;
};

// NaN needs its own case because std::clamp compares, and comparisons with NaN are false, so it
// would come back unchanged.
double clamp01(double v) {
    return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
}

// Decodes the sRGB curve: 0.5 becomes about 0.214. Negative input takes the linear branch, so pow
// is not given a negative base.
double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double fromLinear(double c) {
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// The two branches meet at the threshold: for t = (6/29)^3 the line gives 2/29 + 4/29 = 6/29,
// which is also the cube root.
double labF(double t) {
    return t > kLabDelta * kLabDelta * kLabDelta ? std::cbrt(t) : t / (3 * kLabDelta * kLabDelta) + 4.0 / 29.0;
}

// The threshold here is 6/29 itself, since that is what labF returns at its own threshold. An
// input of 4/29 gives 0.
double labFInverse(double t) {
    return t > kLabDelta ? t * t * t : 3 * kLabDelta * kLabDelta * (t - 4.0 / 29.0);
}

void rgbToLab(const Rgb& c, double lab[3]) {
    const double r = toLinear(c.r), g = toLinear(c.g), b = toLinear(c.b);
    // Each row of the matrix adds up to about the matching white component, so r = g = b = 1 gives
    // three ratios of about 1, and with them L near 100 and a and b near 0.
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    const double fx = labF(x / kWhiteX), fy = labF(y / kWhiteY), fz = labF(z / kWhiteZ);
    // For black all three f values are 4/29, and 116 * 4/29 - 16 is 0.
    lab[0] = 116 * fy - 16;
    lab[1] = 500 * (fx - fy);
    lab[2] = 200 * (fy - fz);
}

Rgb labToRgb(const double lab[3]) {
    const double fy = (lab[0] + 16) / 116;
    const double fx = fy + lab[1] / 500;
    const double fz = fy - lab[2] / 200;
    const double x = kWhiteX * labFInverse(fx), y = kWhiteY * labFInverse(fy), z = kWhiteZ * labFInverse(fz);
    const double r = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    const double g = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    const double b = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    // Lab can describe colours that RGB cannot hold. Their components are cut to 0..1 here, so
    // such a colour does not survive a round trip unchanged.
    return {clamp01(fromLinear(r)), clamp01(fromLinear(g)), clamp01(fromLinear(b))};
}

// The number of floats in one sample. 0 marks an unknown space, and callers must test for it
// before using the conversions below, whose default branches assume Lab.
int sampleSize(int32_t space) {
    switch (space) {
    case kHostGraySpace:
        return 1;
    case kHostRGBSpace:
    case kHostLabSpace:
        return 3;
    case kHostCMYKSpace:
        return 4;
    default:
        return 0;
    }
}

Rgb toRgb(int32_t from, const double* in) {
    switch (from) {
    case kHostGraySpace:
        return {in[0], in[0], in[0]};
    case kHostRGBSpace:
        return {in[0], in[1], in[2]};
    case kHostCMYKSpace:
        // Black scales what each ink leaves: cyan 0.2 with black 0.5 gives red 0.8 * 0.5 = 0.4.
        return {(1 - in[0]) * (1 - in[3]), (1 - in[1]) * (1 - in[3]), (1 - in[2]) * (1 - in[3])};
    default:
        return labToRgb(in);
    }
}

void fromRgb(const Rgb& c, int32_t to, double* out) {
    switch (to) {
    case kHostGraySpace:
        // The weights add up to 1, so a gray turned into equal r, g and b comes back as the same
        // gray, up to rounding.
        out[0] = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
        return;
    case kHostRGBSpace:
        out[0] = c.r, out[1] = c.g, out[2] = c.b;
        return;
    case kHostCMYKSpace: {
        // As much as possible goes into black. RGB (0.4, 0.2, 0.1) gives k = 0.6, and then cyan 0,
        // magenta 0.2 / 0.4 = 0.5 and yellow 0.3 / 0.4 = 0.75.
        const double k = 1 - std::max({c.r, c.g, c.b});
        // Pure black would divide by 1 - k = 0 below, so it is written as black ink alone.
        if (k == 1) {
            out[0] = out[1] = out[2] = 0, out[3] = 1;
            return;
        }
        out[0] = (1 - c.r - k) / (1 - k);
        out[1] = (1 - c.g - k) / (1 - k);
        out[2] = (1 - c.b - k) / (1 - k);
        out[3] = k;
        return;
    }
    default:
        rgbToLab(c, out);
        return;
    }
}

} // namespace

bool __convertColorSample(int32_t from, const float* source, int32_t to, float* destination) {
    const int inSize = sampleSize(from);
    const int outSize = sampleSize(to);
    if (!inSize || !outSize || !source || !destination)
        return false;
    // Four is the largest sample size. The whole source is read into a local array before anything
    // is written, so source and destination may be the same memory.
    double in[4] = {};
    double out[4] = {};
    std::copy_n(source, inSize, in);
    // A copy within one space skips the formulas, so values outside the usual range pass through
    // unclamped. Lab to gray uses lightness alone: L 50 gives 0.5, whatever a and b are.
    if (from == to)
        std::copy_n(in, inSize, out);
    else if (from == kHostLabSpace && to == kHostGraySpace)
        out[0] = in[0] / 100;
    else
        fromRgb(toRgb(from, in), to, out);
    std::copy_n(out, outSize, destination);
    return true;
}

namespace {

// ---- "AI Color Conversion Suite" 9

HostErr convertSample(int32_t sourceSpace, const float* source, int32_t destinationSpace, float* destination,
                      int32_t* options, int32_t* flag) {
    (void)flag;
    const int32_t word = options ? *options : 0;
    return runEntry(kConversion, kConversionVersion, 2, {sourceSpace, destinationSpace, word},
                    [&](__HostState&) -> HostErr {
                        if (!source || !destination)
                            return kHostBadParameterErr;
                        if (!sampleSize(sourceSpace) || !sampleSize(destinationSpace))
                            return kHostBadColorSpaceErr;
                        // The checks above already cover each case in which this returns false,
                        // and they tell null pointers from unknown spaces by separate error codes.
                        __convertColorSample(sourceSpace, source, destinationSpace, destination);
                        return kHostNoErr;
                    });
}

// ---- "AI Custom Color Suite" 7

// The custom colour of a live handle, null for a dead one (its document closed, or never given out).
__HostCustomColor* liveCustom(__HostState& s, HostCustomColorHandle color) {
    auto it = s.colors.customColors.find(handleId(color));
    if (it == s.colors.customColors.end())
        return nullptr;
    // Being in the map is not enough: the colour's document must still be among the open ones.
    if (std::find(s.app.documents.begin(), s.app.documents.end(), it->second.document) == s.app.documents.end())
        return nullptr;
    return &it->second;
}

HostErr newCustomColor(const HostCustomColorRecord* record, HostUnicodeStringRef name, HostCustomColorHandle* color) {
    return runEntry(kCustomColor, kCustomColorVersion, 0, {name}, [&](__HostState& s) -> HostErr {
        if (!record || !color)
            return kHostBadParameterErr;
        // This range test relies on the accepted kinds being numbered between the two constants.
        if (record->kind < kHostCustomFourColor || record->kind > kHostCustomLabColor)
            return kHostBadParameterErr;
        auto text = s.strings.find(handleId(name));
        if (!name || text == s.strings.end())
            return kHostDeadHandleErr;
        if (!s.app.currentDocument)
            return kHostNoDocumentErr;
        const uint64_t id = newHandleId();
        // Reached only after all checks, so a failed call stores nothing. Record and name are
        // copied, and later changes to the caller's string do not rename the colour.
        s.colors.customColors[id] = __HostCustomColor{s.app.currentDocument, *record, text->second};
        ++s.colors.created;
        *color = handleRef<HostCustomColorHandle>(id);
        return kHostNoErr;
    });
}

HostErr getCustomColor(HostCustomColorHandle color, HostCustomColorRecord* record) {
    return runEntry(kCustomColor, kCustomColorVersion, 2, {color}, [&](__HostState& s) -> HostErr {
        if (!record)
            return kHostBadParameterErr;
        const __HostCustomColor* custom = liveCustom(s, color);
        if (!custom)
            return kHostDeadHandleErr;
        *record = custom->record;
        return kHostNoErr;
    });
}

HostErr getCustomColorName(HostCustomColorHandle color, HostUnicodeStringRef* name) {
    return runEntry(kCustomColor, kCustomColorVersion, 4, {color}, [&](__HostState& s) -> HostErr {
        if (!name)
            return kHostBadParameterErr;
        const __HostCustomColor* custom = liveCustom(s, color);
        if (!custom)
            return kHostDeadHandleErr;
        // A null *name asks for a new string, whose handle is written back. Otherwise the caller's
        // string is overwritten in place and its handle stays the same.
        if (!*name) {
            const uint64_t id = newHandleId();
            s.strings[id] = custom->name;
            *name = handleRef<HostUnicodeStringRef>(id);
            return kHostNoErr;
        }
        auto str = s.strings.find(handleId(*name));
        if (str == s.strings.end())
            return kHostDeadHandleErr;
        str->second = custom->name;
        return kHostNoErr;
    });
}

} // namespace

void installColorSuites(Host& host) {
    HostAICustomColorSuite custom{};
    custom.newCustomColor = &newCustomColor;
    custom.getCustomColor = &getCustomColor;
    custom.getCustomColorName = &getCustomColorName;
    host.installSuite(kCustomColor, kCustomColorVersion, custom);

    HostAIColorConversionSuite conversion{};
    conversion.convertSample = &convertSample;
    host.installSuite(kConversion, kConversionVersion, conversion);
}

} // namespace hostsim
