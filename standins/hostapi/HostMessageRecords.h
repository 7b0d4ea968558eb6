// The records of the host's messages that the framework copies for the length of a dispatch, one named struct per
// caller. Records of callers whose fields nothing here reads carry the header and their payload as plain words.
#pragma once

#include "HostAnnotatorSuites.h"
#include "HostArtboardSuites.h"
#include "HostGeometry.h"
#include "HostLayerSuites.h"
#include "HostMenuSuite.h"
#include "HostNotifierSuite.h"
#include "HostPluginSuites.h"
#include "HostTimerSuite.h"
#include "HostToolSuite.h"
#include "HostTypes.h"

#include <cstdint>

extern "C" {

// The platform event behind a tool message; modifiers carry the keyboard state.
struct HostEventRecord {
    int32_t what;
    int32_t message;
    uint32_t when; // seconds since 1970
    int16_t whereV;
    int16_t whereH;
    uint16_t modifiers;
};

// The keys an event record's modifiers hold down.
enum : uint16_t {
    kHostControlKeyModifier = 0x100,
    kHostShiftKeyModifier = 0x200,
    kHostAltKeyModifier = 0x800,
};

// Where the tool is, in artboard coordinates.
typedef HostRealPoint HostToolCursor;

// "AI Tool", every selector.
struct HostToolMessage {
    HostMessageData header;
    HostToolHandle tool;
    HostToolCursor cursor;
    int16_t pressure;
    HostEventRecord* event;
    int16_t secondPressure;
    int16_t tilt;
    int16_t bearing;
    int16_t rotation;
};

typedef struct HostPortOpaque* HostPortRef;

// "AI Annotation": "AI Draw" with a port, "AI Invalidate" without one.
struct HostAnnotatorMessage {
    HostMessageData header;
    HostAnnotatorHandle annotator;
    HostDocumentViewHandle view;
    HostPortRef port;
    int32_t flag1;
    int32_t reserved[2];
    int32_t flag2;
    HostRealRect* rects;
    int32_t count;
    HostAnnotatorDrawerHandle drawer;
};

// The data of "AI Art Symbol Set Detailed Change Notifier": two lists of `count` 32-bit values.
struct HostSymbolSetData {
    int32_t word;
    int32_t count;
    int32_t* array8;
    int32_t* array12;
};

// "AI Plugin Group": the group, the plug-in art concerned (null for selectors that name none), the rest opaque.
struct HostPluginGroupMessage {
    HostMessageData header;
    HostPluginGroupHandle group;
    HostArtHandle art;
    int32_t words[25];
};

// "AI File Format", every selector: the format concerned first, the rest opaque.
struct HostFileFormatMessage {
    HostMessageData header;
    HostFileFormatHandle fileFormat;
    int32_t words[8];
};

// Records whose payload is only copied: header and words.
#define HOST_WORD_RECORD(Name, words_)                                                                                 \
    struct Name {                                                                                                      \
        HostMessageData header;                                                                                        \
        int32_t words[words_];                                                                                         \
    }
HOST_WORD_RECORD(HostClipboardMessage, 3);
HOST_WORD_RECORD(HostCommandManagerMessage, 5);
HOST_WORD_RECORD(HostFilterMessage, 2);
HOST_WORD_RECORD(HostLayerListMessage, 2);
HOST_WORD_RECORD(HostLiveEffectMessage, 4);
HOST_WORD_RECORD(HostLiveEffectParametersMessage, 5);
HOST_WORD_RECORD(HostLiveEffectColorMessage, 3);
HOST_WORD_RECORD(HostLiveEffectAdjustMessage, 7);
HOST_WORD_RECORD(HostObjectSetMessage, 8);
HOST_WORD_RECORD(HostToolboxMessage, 7);
HOST_WORD_RECORD(HostWorkspaceMessage, 4);
#undef HOST_WORD_RECORD

// "AI Transform Again": the header alone.
struct HostTransformAgainMessage {
    HostMessageData header;
};
}
