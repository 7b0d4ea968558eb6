// The host's colour picker and the window it is modal to: "AI Paint Style Suite" 8 (only its picker entry is
// written) and "AI Modal Parent Suite" 1.
#pragma once

#include "HostAppSuites.h"
#include "HostColorSuites.h"
#include "HostTypes.h"

extern "C" {

// "AI Paint Style Suite" 8
struct HostAIPaintStyleSuite {
    HOST_UNUSED_ENTRIES(unused0, 19);
    // Runs the picker modally on *color: non-zero when the user chose a colour, which is then written to *color;
    // zero (the record untouched) when the user cancelled or the record is null.
    HostBool (*showColorPicker)(HostColor* color);
};
HOST_SUITE_ENTRY(HostAIPaintStyleSuite, showColorPicker, 19);

// "AI Modal Parent Suite" 1: a plug-in names the window its next modal host dialog is to be modal to, and says when
// that dialog has returned. Both answer 0.
struct HostAIModalParentSuite {
    // *parent is the window (null: the host's main window); a null pointer names no window.
    HostErr (*setModalParent)(HostWindowRef* parent);
    HostErr (*modalParentDone)();
};
HOST_SUITE_ENTRY(HostAIModalParentSuite, setModalParent, 0);
HOST_SUITE_ENTRY(HostAIModalParentSuite, modalParentDone, 1);
}
