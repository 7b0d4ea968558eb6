// The platform types the framework's public declarations name, declared without the platform's headers, so that a
// plug-in file including a framework header gets no platform macro (RGB, TRUE, ERROR ...) it did not ask for. Each
// is declared as the platform's headers declare it, so a file that includes those too sees one type.
#pragma once

struct HWND__;
using HWND = HWND__*;
struct HFONT__;
using HFONT = HFONT__*;
struct _TREEITEM;
using HTREEITEM = _TREEITEM*;
struct RECT;
class CWnd;
