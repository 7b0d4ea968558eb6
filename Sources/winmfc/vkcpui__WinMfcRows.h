// What the list and tree controls share about their rows: the colour of a row by its state, the picture an entry
// shows for the interface brightness and scale, the height of a row, and the state of the drawing context a row
// painter changes and gives back. Everything is looked up afresh at every call, so a theme switch shows at the
// next paint.
#pragma once

#include "vkcaipColor.h"
#include "vkcpuiEntryData.h"
#include "vkcpui__RowBackground.h"
#include "windows.h"

#include <cstdint>
#include <span>

namespace vkc::pui {

class ValueChangedWidget;
class Widget;

enum class __RowState {
    plain,
    // The owner's selected row while its control lacks the keyboard focus.
    current,
    // The owner's selected row while its control has the focus.
    focusedCurrent,
};

__RowState __rowState(bool selected, bool focused);

// The background of a row in `state`: the system highlight, the 0.85 grey, or the plain-row colour
// (`__plainRowColor`).
COLORREF __rowColor(const Widget* owner, __RowState state);

// The identifier of the picture an entry shows: from the dark group in a dark interface, else the light group, the
// slot for `scale` (above 2.01 the fourth, above 1.51 the third, above 1.01 the second, else the first), falling back
// to smaller slots while the chosen one is 0. 0: no picture.
uint16_t __entryImageID(const EntryImageIDs& ids, bool dark, double scale);
// The same for the host's current brightness (light without the host facade).
uint16_t __entryImageID(const EntryImageIDs& ids, double scale);

// Draws the plug-in's PNG resource `id` at its own pixel size with its top-left corner at (x, y), decoding it anew.
// False, nothing drawn, when the resource is missing, empty or not an image.
bool __drawEntryImage(HDC dc, uint16_t id, int x, int y);

// The height of a row under `owner`: 17 units in modal and floating dialogs, 14 elsewhere, times the owner's scale
// factor. False, `height` untouched, without an owner or its window.
bool __rowHeight(const Widget* owner, int32_t& height);

// The reflected WM_MEASUREITEM of the owner-drawn lists and trees: the row height into `item`, which stays as it is
// when there is no height to give.
void __measureRow(const Widget* owner, MEASUREITEMSTRUCT* item);

// The reflected LVN_ITEMCHANGED of the lists: a row the user newly selected fires `owner`'s value change; a
// selection made by program, or a change that selects nothing new, fires nothing.
void __listItemChanged(const NMHDR* header, ValueChangedWidget* owner);

// One line of a control's custom-draw table: what the control answers at a draw stage.
struct __DrawStageAnswer {
    DWORD stage;
    LRESULT result;
};

// The table's answer for `stage`; false for a stage it does not list (the result is then left as it is).
bool __drawStageAnswer(std::span<const __DrawStageAnswer> table, DWORD stage, LRESULT& result);

// The text, background colours and background mode of a context, put back when the scope ends.
class __DcColours {
public:
    explicit __DcColours(HDC dc);
    __DcColours(const __DcColours&) = delete;
    __DcColours& operator=(const __DcColours&) = delete;
    ~__DcColours();

private:
    HDC dc_;
    COLORREF text_;
    COLORREF background_;
    int mode_;
};

// Whether the plug-in is in pre-shutdown or shutdown: the rows are then left as the control drew them.
bool __pluginShuttingDown();

} // namespace vkc::pui
