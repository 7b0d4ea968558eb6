// Resources of a module, read from the table the module exports for the host (HostResources.h), the dialog template
// layout and dialog units.
#pragma once

#include "win32_types.h"

#include <cstdint>

VKC_DECLARE_HANDLE(HRSRC);

#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#endif

// Numeric resource types.
#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_RCDATA MAKEINTRESOURCEW(10)

#ifndef ERROR_RESOURCE_DATA_NOT_FOUND
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#endif

// A dialog template's header, as stored (packed, little-endian). Menu, class, title and, with DS_SETFONT, the point
// size and face follow it as UTF-16 words.
#pragma pack(push, 2)
struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
};
#pragma pack(pop)
using LPCDLGTEMPLATEW = const DLGTEMPLATE*;
using LPCDLGTEMPLATE = LPCDLGTEMPLATEW;
static_assert(sizeof(DLGTEMPLATE) == 18, "a dialog template's header is 18 bytes");

#ifndef DS_SETFONT
#define DS_SETFONT 0x40L
#endif

extern "C" {
// The resource of `name` and `type` in the module (null: the program). A name or type is a number
// (MAKEINTRESOURCEW, or text "#123") or text; a text type of up to four characters is the code the resource list
// gives it (shorter ones padded with spaces). Null with ERROR_RESOURCE_TYPE_NOT_FOUND or
// ERROR_RESOURCE_NAME_NOT_FOUND when the module has no such resource, ERROR_RESOURCE_DATA_NOT_FOUND when it exports no
// table, ERROR_MOD_NOT_FOUND for an address that is no module.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
// The resource's bytes; they live as long as the module. Null (ERROR_INVALID_HANDLE) for a handle the module did not
// give out.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);

// Dialog units to pixels. The stand-in has one fixed pair of base units for every dialog and font (6 x 13 pixels:
// a horizontal unit is a quarter of 6, a vertical one an eighth of 13), so a null window maps too; a dead window fails.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The base units as MAKELONG(x, y).
LONG GetDialogBaseUnits();
}
