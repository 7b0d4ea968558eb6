// The common controls of the Windows stand-in: custom draw, trackbar, list view with its header, tree view. Each
// class keeps its messages, styles and records in a topic header of its own; this header gathers those present.
#pragma once

#include "windows.h"

#if __has_include("win32_customdraw.h")
#include "win32_customdraw.h"
#endif
#if __has_include("win32_trackbar.h")
#include "win32_trackbar.h"
#endif
#if __has_include("win32_header.h")
#include "win32_header.h"
#endif
#if __has_include("win32_listview.h")
#include "win32_listview.h"
#endif
#if __has_include("win32_treeview.h")
#include "win32_treeview.h"
#endif
