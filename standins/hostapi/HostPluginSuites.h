// Suites a plug-in uses about itself: its option word, undo, cursor snapping and its plug-in groups.
#pragma once

#include "HostGeometry.h"
#include "HostTypes.h"

extern "C" {

typedef struct HostDocumentViewOpaque* HostDocumentViewHandle;
typedef struct HostPluginGroupOpaque* HostPluginGroupHandle;
typedef struct HostArtOpaque* HostArtHandle;
struct HostEventRecord;

// "AI Plugin Suite" 4
struct HostAIPluginSuite {
    HostErr (*getPluginOptions)(HostPluginRef plugin, int32_t* options);
    HostErr (*setPluginOptions)(HostPluginRef plugin, int32_t options);
};
HOST_SUITE_ENTRY(HostAIPluginSuite, getPluginOptions, 0);
HOST_SUITE_ENTRY(HostAIPluginSuite, setPluginOptions, 1);

// "AI Undo Suite" 6
struct HostAIUndoSuite {
    HOST_UNUSED_ENTRIES(unused0, 1);
    HostErr (*undoChanges)();
    HOST_UNUSED_ENTRIES(unused2, 3);
    // Kinds 0, 1 and 2; any other is refused.
    HostErr (*setUndoKind)(int32_t kind);
};
HOST_SUITE_ENTRY(HostAIUndoSuite, undoChanges, 1);
HOST_SUITE_ENTRY(HostAIUndoSuite, setUndoKind, 5);

// "AI Cursor Snap Suite" 4
struct HostAICursorSnapSuite {
    HostBool (*viewSnaps)(HostDocumentViewHandle view);
    HOST_UNUSED_ENTRIES(unused1, 3);
    // control: the snap kinds asked for, as letters; *result receives the snapped point.
    HostErr (*trackPoint)(HostDocumentViewHandle view, const HostRealPoint* point, const HostEventRecord* event,
                          const char* control, HostRealPoint* result);
};
HOST_SUITE_ENTRY(HostAICursorSnapSuite, viewSnaps, 0);
HOST_SUITE_ENTRY(HostAICursorSnapSuite, trackPoint, 4);

struct HostPluginGroupData {
    int32_t major;
    int32_t minor;
    const char* description;
};

// "AI Plugin Group Suite" 5
struct HostAIPluginGroupSuite {
    HostErr (*addPluginGroup)(HostPluginRef plugin, const char* name, const HostPluginGroupData* data, int32_t options,
                              HostPluginGroupHandle* group);
    HOST_UNUSED_ENTRIES(unused1, 14);
    // The art a plug-in group shows: a group outside the art tree, owned by the plug-in group art.
    HostErr (*getPluginArtResultArt)(HostArtHandle art, HostArtHandle* result);
};
HOST_SUITE_ENTRY(HostAIPluginGroupSuite, addPluginGroup, 0);
HOST_SUITE_ENTRY(HostAIPluginGroupSuite, getPluginArtResultArt, 15);
}
