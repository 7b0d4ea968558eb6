// The host's text engine as far as the framework calls it: frames and ranges, each a counted reference. Entries 0
// and 1 count and release one reference, entry 2 answers whether a reference designates nothing; every result
// handed out carries one reference for the caller. Positions are UTF-16 units of the frame's text.
#pragma once

#include <cstddef>

#include "HostArtSuites.h"
#include "HostTypes.h"

extern "C" {

typedef struct HostTextRangeOpaque* HostTextRangeRef;

// "ATE TextFrame Suite" 101
struct HostATETextFrameSuite {
    void (*addRef)(HostTextFrameRef frame);
    void (*release)(HostTextFrameRef frame);
    HostBool (*isNull)(HostTextFrameRef frame);
    HOST_UNUSED_ENTRIES(unused3, 1);
    // The range over the frame's whole text.
    HostErr (*getTextRange)(HostTextFrameRef frame, int32_t flag, HostTextRangeRef* range);
};
HOST_SUITE_ENTRY(HostATETextFrameSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATETextFrameSuite, release, 1);
HOST_SUITE_ENTRY(HostATETextFrameSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATETextFrameSuite, getTextRange, 4);

// "ATE TextRange Suite" 1
struct HostATETextRangeSuite {
    void (*addRef)(HostTextRangeRef range);
    void (*release)(HostTextRangeRef range);
    HostBool (*isNull)(HostTextRangeRef range);
    HOST_UNUSED_ENTRIES(unused3, 4);
    HostErr (*getSize)(HostTextRangeRef range, int32_t* size);
    HOST_UNUSED_ENTRIES(unused8, 27);
    // An error when start > end or either lies outside the text.
    HostErr (*setRange)(HostTextRangeRef range, int32_t start, int32_t end);
    HOST_UNUSED_ENTRIES(unused36, 7);
    // Up to `room` units of the range's text; *written says how many.
    HostErr (*getContents)(HostTextRangeRef range, char16_t* buffer, int32_t room, int32_t* written);
};
HOST_SUITE_ENTRY(HostATETextRangeSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATETextRangeSuite, release, 1);
HOST_SUITE_ENTRY(HostATETextRangeSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getSize, 7);
HOST_SUITE_ENTRY(HostATETextRangeSuite, setRange, 35);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getContents, 43);
}
