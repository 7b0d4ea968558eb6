// Dialog windows made from templates, inside the window system.
#pragma once

#include "win32_controls.h"

#include <cstddef>
#include <string>

namespace win32impl {

// A plain (not extended) dialog template as stored: header, menu, class, title and, with DS_SETFONT, the font.
struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    WORD items = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    bool hasMenu = false;
    std::wstring className; // empty: the dialog class
    WORD classAtom = 0;
    std::wstring title;
    WORD pointSize = 0;
    std::wstring face;
};

// False for a template that is cut short, extended, or names what the stand-in does not make (items, a menu).
bool parseDialogTemplate(const void* data, size_t size, DialogTemplate& out);

// Creates the dialog hidden unless the template has WS_VISIBLE: its client area is the template's size in dialog
// units, its font the template's, and it gets WM_SETFONT then WM_INITDIALOG (with `param`). Null when the template
// is unusable, the parent is dead or the window refuses to be made.
HWND createDialog(HINSTANCE instance, const void* data, size_t size, HWND parent, DLGPROC proc, LPARAM param);

} // namespace win32impl
