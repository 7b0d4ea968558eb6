// Umbrella header of the Windows stand-in. Framework code includes this (or the afx headers), never the topic
// headers one by one. Topic headers of other areas are picked up when present, so adding one touches no list here.
#pragma once

#include "win32_debug.h"
#include "win32_error.h"
#include "win32_keys.h"
#include "win32_module.h"
#include "win32_text.h"
#include "win32_thread.h"
#include "win32_types.h"
#include "win32_version.h"
#include "win32_window.h"

#if __has_include("win32_time.h")
#include "win32_time.h"
#endif
#if __has_include("win32_shell.h")
#include "win32_shell.h"
#endif
#if __has_include("win32_security.h")
#include "win32_security.h"
#endif
#if __has_include("win32_file.h")
#include "win32_file.h"
#endif
#if __has_include("win32_inet.h")
#include "win32_inet.h"
#endif
#if __has_include("win32_gdi.h")
#include "win32_gdi.h"
#endif
#if __has_include("win32_global.h")
#include "win32_global.h"
#endif
#if __has_include("win32_input.h")
#include "win32_input.h"
#endif
#if __has_include("win32_taskdialog.h")
#include "win32_taskdialog.h"
#endif
#if __has_include("win32_controls.h")
#include "win32_controls.h"
#endif
#if __has_include("win32_edit.h")
#include "win32_edit.h"
#endif
#if __has_include("win32_resource.h")
#include "win32_resource.h"
#endif
#if __has_include("win32_combobox.h")
#include "win32_combobox.h"
#endif
#if __has_include("win32_scroll.h")
#include "win32_scroll.h"
#endif
