// Drag and drop, as tests see it. Framework code never includes this header.
#pragma once

#include "ole2.h"

#include <string>
#include <vector>

namespace win32sim {

// One format of a data object and its bytes, exactly as the block holds them.
struct ClipData {
    CLIPFORMAT format = 0;
    std::vector<BYTE> bytes;
};
// CF_UNICODETEXT: the UTF-8 text as UTF-16 with its terminating zero.
ClipData unicodeText(const std::string& utf8);
// CF_UNICODETEXT: exactly these units, no terminator added.
ClipData unicodeUnits(const std::u16string& units);
// CF_HDROP: a file list (a DROPFILES header and the wide paths, each ending in a zero, then one more zero).
ClipData fileList(const std::vector<std::string>& utf8Paths);

// A data object as another application offers it, with one reference for the caller.
IDataObject* foreignDataObject(const std::vector<ClipData>& formats);

// A drag from another application over the client point of `hwnd`, through the same target calls as the drag
// loop: DragEnter and DragOver at that point, then Drop when the last answer was not DROPEFFECT_NONE, else
// DragLeave. The target is that of `hwnd` or of its nearest ancestor that has one; the pointer does not move.
struct DragIntoResult {
    bool targetFound = false;
    DROPEFFECT enterEffect = DROPEFFECT_NONE;
    DROPEFFECT overEffect = DROPEFFECT_NONE;
    bool dropCalled = false;
    DROPEFFECT effect = DROPEFFECT_NONE; // Drop's answer; DROPEFFECT_NONE without a drop
};
DragIntoResult dragInto(HWND hwnd, POINT clientPoint, const std::vector<ClipData>& formats,
                        DWORD allowedEffects = DROPEFFECT_COPY, DWORD keyState = MK_LBUTTON);

// Each DoDragDrop of the process, in call order.
enum class DragEnd { Dropped, Released, Cancelled };
struct DragRecord {
    std::vector<CLIPFORMAT> formats; // the standard formats (1 to 17) offered, ascending
    std::string text;                // the CF_UNICODETEXT text as UTF-8, up to its first zero; "" without
    DROPEFFECT allowedEffects = DROPEFFECT_NONE;
    DragEnd end = DragEnd::Released; // Released: the drag ended with no target taking the drop
    HWND dropWindow = nullptr;       // the window whose target got Drop
    DROPEFFECT effect = DROPEFFECT_NONE;
};
std::vector<DragRecord> drags();
void clearDrags();

// Data objects alive (the framework's data sources and foreign ones), and windows with a registered target.
size_t liveDataObjects();
size_t registeredDropTargets();

} // namespace win32sim
