// "AI Artboard Suite" 2: the current document's artboards, in order, read and changed through a list and
// properties objects. "AI Artboard Range Suite" 2 and "AI File Format Suite" 12 are only acquired; their handles
// travel in message records.
#pragma once

#include "HostGeometry.h"
#include "HostTypes.h"

extern "C" {

typedef struct HostArtboardListOpaque* HostArtboardListRef;
typedef struct HostArtboardPropertiesOpaque* HostArtboardPropertiesRef;
typedef struct HostFileFormatOpaque* HostFileFormatHandle;

// A list stands for the artboards of the document that was current when it was obtained, as they are at each call.
// A properties object holds a position, ruler origin and name. Once the list has filled it with an artboard's (entry
// 19) it is a live view of that artboard, and so is a clone of it: what is set on it changes the artboard, and after
// the artboard is deleted it answers only disposal. A properties object made new, or cloned from one, is a copy.
struct HostAIArtboardSuite {
    // A new, empty properties object.
    HostErr (*initArtboardProperties)(HostArtboardPropertiesRef* properties);
    // A new properties object holding what `source` holds.
    HostErr (*cloneArtboardProperties)(HostArtboardPropertiesRef* properties, HostArtboardPropertiesRef source);
    HostErr (*disposeArtboardProperties)(HostArtboardPropertiesRef properties);
    // Artwork coordinates, y up.
    HostErr (*getArtboardPosition)(HostArtboardPropertiesRef properties, HostRealRect* position);
    HostErr (*setArtboardPosition)(HostArtboardPropertiesRef properties, const HostRealRect* position);
    HOST_UNUSED_ENTRIES(unused5, 2);
    // The name into *name: a new host string when *name is null, the given string changed in place otherwise.
    HostErr (*getArtboardName)(HostArtboardPropertiesRef properties, HostUnicodeStringRef* name);
    HostErr (*setArtboardName)(HostArtboardPropertiesRef properties, HostUnicodeStringRef name);
    HOST_UNUSED_ENTRIES(unused9, 2);
    // An error without a current document.
    HostErr (*getArtboardList)(HostArtboardListRef* list);
    HostErr (*releaseArtboardList)(HostArtboardListRef list);
    HOST_UNUSED_ENTRIES(unused13, 1);
    // Later artboards move down one index. A document's only artboard is refused (kHostLastArtboardErr).
    HostErr (*deleteArtboard)(HostArtboardListRef list, int32_t index);
    HostErr (*getArtboardCount)(HostArtboardListRef list, int32_t* count);
    // An error when the document has no active artboard.
    HostErr (*getActiveArtboardIndex)(HostArtboardListRef list, int32_t* index);
    HOST_UNUSED_ENTRIES(unused17, 2);
    // Makes an existing properties object a live view of the artboard at `index`; an index outside the list is an
    // error that leaves the object as it was.
    HostErr (*getArtboardProperties)(HostArtboardListRef list, int32_t index, HostArtboardPropertiesRef properties);
    HostErr (*getArtboardRulerOrigin)(HostArtboardPropertiesRef properties, HostRealPoint* origin);
    HostErr (*setArtboardRulerOrigin)(HostArtboardPropertiesRef properties, const HostRealPoint* origin);
};
HOST_SUITE_ENTRY(HostAIArtboardSuite, initArtboardProperties, 0);
HOST_SUITE_ENTRY(HostAIArtboardSuite, cloneArtboardProperties, 1);
HOST_SUITE_ENTRY(HostAIArtboardSuite, disposeArtboardProperties, 2);
HOST_SUITE_ENTRY(HostAIArtboardSuite, getArtboardPosition, 3);
HOST_SUITE_ENTRY(HostAIArtboardSuite, setArtboardPosition, 4);
HOST_SUITE_ENTRY(HostAIArtboardSuite, getArtboardName, 7);
HOST_SUITE_ENTRY(HostAIArtboardSuite, setArtboardName, 8);
HOST_SUITE_ENTRY(HostAIArtboardSuite, getArtboardList, 11);
HOST_SUITE_ENTRY(HostAIArtboardSuite, releaseArtboardList, 12);
HOST_SUITE_ENTRY(HostAIArtboardSuite, deleteArtboard, 14);
HOST_SUITE_ENTRY(HostAIArtboardSuite, getArtboardCount, 15);
HOST_SUITE_ENTRY(HostAIArtboardSuite, getActiveArtboardIndex, 16);
HOST_SUITE_ENTRY(HostAIArtboardSuite, getArtboardProperties, 19);
HOST_SUITE_ENTRY(HostAIArtboardSuite, getArtboardRulerOrigin, 20);
HOST_SUITE_ENTRY(HostAIArtboardSuite, setArtboardRulerOrigin, 21);
}

// The document has no active artboard.
constexpr HostErr kHostNoActiveArtboardErr = hostErrCode("ABD?");
// Deleting the document's only artboard.
constexpr HostErr kHostLastArtboardErr = hostErrCode("ABD1");
