// Gradients and patterns of a document: "AI Gradient Suite" 8 and "AI Pattern Suite" 9. Fill patterns, brush patterns
// and symbols share one handle space (HostPatternHandle); the pattern suite takes any of them, the symbol suite
// (HostArtSuites.h) only symbols. Outs are written on success only; a dead or unknown handle answers
// kHostDeadHandleErr and leaves them untouched.
#pragma once

#include "HostArtSuites.h"
#include "HostColorSuites.h"
#include "HostStringSuites.h"
#include "HostTypes.h"

extern "C" {

// One stop of a gradient's ramp: positions in percent (0 to 100), opacity 0 to 1.
typedef struct HostGradientStop {
    float midPoint;
    float rampPoint;
    HostColor color;
    float opacity;
} HostGradientStop;

// Gradient types as the host stores them.
enum : int16_t {
    kHostLinearGradient = 0,
    kHostRadialGradient = 1,
};

// "AI Gradient Suite" 8. Stop indexes count from 0 in the stored order.
//
// The colour at a position (entry 18), this host's formula: stops taken by ramp point; at or before the first, its
// colour; at or after the last, its colour; between two stops of one kind (gray, RGB, CMYK) each component linear in
// the ramp point, midpoints ignored; otherwise the colour of the nearer stop (the earlier one at equal distance).
struct HostAIGradientSuite {
    HOST_UNUSED_ENTRIES(unused0, 1);
    HostErr (*deleteGradient)(HostGradientHandle gradient);
    HOST_UNUSED_ENTRIES(unused2, 3);
    // The name into *name: a new host string when *name is null, the given string changed in place otherwise.
    HostErr (*getGradientName)(HostGradientHandle gradient, HostUnicodeStringRef* name);
    HostErr (*setGradientName)(HostGradientHandle gradient, HostUnicodeStringRef name);
    // As stored, whatever it is.
    HostErr (*getGradientType)(HostGradientHandle gradient, int16_t* type);
    // Linear or radial only.
    HostErr (*setGradientType)(HostGradientHandle gradient, int16_t type);
    HostErr (*getGradientStopCount)(HostGradientHandle gradient, int16_t* count);
    HostErr (*getNthGradientStop)(HostGradientHandle gradient, int16_t index, HostGradientStop* stop);
    HostErr (*setNthGradientStop)(HostGradientHandle gradient, int16_t index, const HostGradientStop* stop);
    // At 0 <= index <= count: a copy of the stop before (of stop 0 when first), its ramp point midway between its
    // new neighbours' (the end stop's own at either end); the new stop is written to *stop.
    HostErr (*insertGradientStop)(HostGradientHandle gradient, int16_t index, HostGradientStop* stop);
    // Writes the removed stop to *stop; refused while two stops or fewer are left.
    HostErr (*deleteGradientStop)(HostGradientHandle gradient, int16_t index, HostGradientStop* stop);
    HOST_UNUSED_ENTRIES(unused14, 3);
    HostBool (*validateGradient)(HostGradientHandle gradient);
    HostErr (*getGradientColorAt)(HostGradientHandle gradient, float percent, HostColor* color);
};
HOST_SUITE_ENTRY(HostAIGradientSuite, deleteGradient, 1);
HOST_SUITE_ENTRY(HostAIGradientSuite, getGradientName, 5);
HOST_SUITE_ENTRY(HostAIGradientSuite, setGradientName, 6);
HOST_SUITE_ENTRY(HostAIGradientSuite, getGradientType, 7);
HOST_SUITE_ENTRY(HostAIGradientSuite, setGradientType, 8);
HOST_SUITE_ENTRY(HostAIGradientSuite, getGradientStopCount, 9);
HOST_SUITE_ENTRY(HostAIGradientSuite, getNthGradientStop, 10);
HOST_SUITE_ENTRY(HostAIGradientSuite, setNthGradientStop, 11);
HOST_SUITE_ENTRY(HostAIGradientSuite, insertGradientStop, 12);
HOST_SUITE_ENTRY(HostAIGradientSuite, deleteGradientStop, 13);
HOST_SUITE_ENTRY(HostAIGradientSuite, validateGradient, 17);
HOST_SUITE_ENTRY(HostAIGradientSuite, getGradientColorAt, 18);

// "AI Pattern Suite" 9: of fill patterns, brush patterns and symbols alike.
struct HostAIPatternSuite {
    HOST_UNUSED_ENTRIES(unused0, 1);
    // Refused (kHostBadParameterErr) for a symbol that has instances.
    HostErr (*deletePattern)(HostPatternHandle pattern);
    HOST_UNUSED_ENTRIES(unused2, 4);
    // The definition art, kept outside the layers.
    HostErr (*getPattern)(HostPatternHandle pattern, HostArtHandle* art);
    // A deep copy of the art becomes the definition; the art stays where it is.
    HostErr (*setPattern)(HostPatternHandle pattern, HostArtHandle art);
    // As the gradient's name entry.
    HostErr (*getPatternName)(HostPatternHandle pattern, HostUnicodeStringRef* name);
    HostErr (*setPatternName)(HostPatternHandle pattern, HostUnicodeStringRef name);
    HOST_UNUSED_ENTRIES(unused10, 3);
    // The stored tile of a fill or brush pattern; the definition's bounds for a symbol (kHostNoGeometryErr when it
    // has none).
    HostErr (*getPatternTileBounds)(HostPatternHandle pattern, HostRealRect* bounds);
    HostBool (*validatePattern)(HostPatternHandle pattern);
    // The pattern becomes the one its document edits.
    HostErr (*enterPatternEditMode)(HostPatternHandle pattern);
    HOST_UNUSED_ENTRIES(unused16, 1);
    // Whether *pattern is being edited; `reserved` must be null.
    HostBool (*isEditingPattern)(const HostPatternHandle* pattern, void* reserved);
};
HOST_SUITE_ENTRY(HostAIPatternSuite, deletePattern, 1);
HOST_SUITE_ENTRY(HostAIPatternSuite, getPattern, 6);
HOST_SUITE_ENTRY(HostAIPatternSuite, setPattern, 7);
HOST_SUITE_ENTRY(HostAIPatternSuite, getPatternName, 8);
HOST_SUITE_ENTRY(HostAIPatternSuite, setPatternName, 9);
HOST_SUITE_ENTRY(HostAIPatternSuite, getPatternTileBounds, 13);
HOST_SUITE_ENTRY(HostAIPatternSuite, validatePattern, 14);
HOST_SUITE_ENTRY(HostAIPatternSuite, enterPatternEditMode, 15);
HOST_SUITE_ENTRY(HostAIPatternSuite, isEditingPattern, 17);
}
