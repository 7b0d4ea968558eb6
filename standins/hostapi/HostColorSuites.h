// The host's colour record, its custom (spot) colours and its colour conversion: "AI Custom Color Suite" 7 and
// "AI Color Conversion Suite" 9, with the handles of gradients and patterns that colours refer to. Records are read
// by member name; nothing reads them by offset (the union is as large as the compiler makes it).
#pragma once

#include "HostArtSuites.h"
#include "HostGeometry.h"
#include "HostTypes.h"

extern "C" {

typedef struct HostCustomColorOpaque* HostCustomColorHandle;
typedef struct HostGradientOpaque* HostGradientHandle;
// Patterns share their handle with symbols: HostPatternHandle (HostArtSuites.h).

// The kind of a host colour record.
enum : int32_t {
    kHostGrayColor = 0,
    kHostFourColor = 1, // CMYK
    kHostPatternColor = 2,
    kHostCustomColor = 3, // a spot colour: a custom colour and a tint
    kHostGradientColor = 4,
    kHostThreeColor = 5, // RGB
    kHostNoColor = 6,
};

// Ink amount: 0 no ink, 1 black.
typedef struct HostGrayColor {
    float gray;
} HostGrayColor;

// Each 0 to 1.
typedef struct HostFourColor {
    float cyan;
    float magenta;
    float yellow;
    float black;
} HostFourColor;

// Each 0 to 1.
typedef struct HostThreeColor {
    float red;
    float green;
    float blue;
} HostThreeColor;

// L 0 to 100; a and b about -128 to 127.
typedef struct HostLabColor {
    float l;
    float a;
    float b;
} HostLabColor;

typedef struct HostCustomColorUse {
    HostCustomColorHandle color;
    float tint;
} HostCustomColorUse;

// Angles in degrees, scales in percent.
typedef struct HostPatternColor {
    HostPatternHandle pattern;
    float shiftDistance;
    float shiftAngle;
    float scaleH;
    float scaleV;
    float rotation;
    int32_t reflect;
    float reflectAngle;
    float shearAngle;
    float shearAxis;
    HostRealMatrix matrix;
} HostPatternColor;

// Angles in degrees; the origin in artwork coordinates (y up).
typedef struct HostGradientColor {
    HostGradientHandle gradient;
    HostRealPoint origin;
    float angle;
    float length;
    HostRealMatrix matrix;
    float highlightAngle;
    float highlightLength;
} HostGradientColor;

// One colour as the host keeps it: the member named by `kind` holds its values (none for kHostNoColor). The
// largest member comes first, so that `HostColor{}` zeroes the whole union.
typedef struct HostColor {
    int32_t kind;
    union {
        HostPatternColor pattern;
        HostGradientColor gradient;
        HostGrayColor gray;
        HostFourColor cmyk;
        HostThreeColor rgb;
        HostCustomColorUse custom;
    };
} HostColor;
static_assert(sizeof(HostPatternColor) >= sizeof(HostGradientColor), "the first member must be the largest");

// The model a custom colour is defined in.
enum : int32_t {
    kHostCustomFourColor = 0,
    kHostCustomThreeColor = 1,
    kHostCustomLabColor = 2,
};

// Bits of a custom colour's flags word.
enum : int16_t {
    kHostCustomSpotColor = 0x1,
    kHostCustomRegistrationColor = 0x2,
};

// A custom colour's definition: the member named by `kind` holds its values. CMYK, the largest member, comes
// first, so that `HostCustomColorRecord{}` zeroes the whole union.
typedef struct HostCustomColorRecord {
    int32_t kind;
    union {
        HostFourColor cmyk;
        HostThreeColor rgb;
        HostLabColor lab;
    };
    int16_t flags;
} HostCustomColorRecord;

// "AI Custom Color Suite" 7: custom colours belong to the document that was current when they were made and die
// with it; a dead handle answers kHostDeadHandleErr.
struct HostAICustomColorSuite {
    // A new custom colour of the current document (names may repeat); an error without a current document.
    HostErr (*newCustomColor)(const HostCustomColorRecord* record, HostUnicodeStringRef name,
                              HostCustomColorHandle* color);
    HOST_UNUSED_ENTRIES(unused1, 1);
    HostErr (*getCustomColor)(HostCustomColorHandle color, HostCustomColorRecord* record);
    HOST_UNUSED_ENTRIES(unused3, 1);
    // The name into *name (a new host string when *name is null).
    HostErr (*getCustomColorName)(HostCustomColorHandle color, HostUnicodeStringRef* name);
};
HOST_SUITE_ENTRY(HostAICustomColorSuite, newCustomColor, 0);
HOST_SUITE_ENTRY(HostAICustomColorSuite, getCustomColor, 2);
HOST_SUITE_ENTRY(HostAICustomColorSuite, getCustomColorName, 4);

// Colour spaces of the conversion entry, with the number of floats a sample of each holds.
enum : int32_t {
    kHostGraySpace = 1, // one float, intensity: 1 is white
    kHostRGBSpace = 2,  // three floats, 0 to 1
    kHostCMYKSpace = 4, // four floats, 0 to 1
    kHostLabSpace = 7,  // three floats: L, a, b
};

// The error for a colour space the conversion does not know.
constexpr HostErr kHostBadColorSpaceErr = hostErrCode("CSPC");

// "AI Color Conversion Suite" 9. The formulas of this host, computed in double and written as float:
//   CMYK to RGB   ((1 - c)(1 - k), (1 - m)(1 - k), (1 - y)(1 - k))
//   RGB to CMYK   k = 1 - max(r, g, b); k = 1 gives (0, 0, 0, 1), else ((1 - r - k) / (1 - k), (1 - g - k) / (1 - k),
//                 (1 - b - k) / (1 - k), k)
//   RGB to gray   0.299 r + 0.587 g + 0.114 b          gray to RGB   (g, g, g)
//   Lab to gray   L / 100
//   RGB and Lab   sRGB with its standard companding, D65 white (0.95047, 1, 1.08883), CIE 1976 L*a*b*; RGB results
//                 clamped to [0, 1]
// Every other pair goes through RGB; a space to itself copies. The options word is logged and changes nothing.
struct HostAIColorConversionSuite {
    HOST_UNUSED_ENTRIES(unused0, 2);
    // An unknown space (either side) answers kHostBadColorSpaceErr and writes nothing; *flag is left as given.
    HostErr (*convertSample)(int32_t sourceSpace, const float* source, int32_t destinationSpace, float* destination,
                             int32_t* options, int32_t* flag);
};
HOST_SUITE_ENTRY(HostAIColorConversionSuite, convertSample, 2);
}
