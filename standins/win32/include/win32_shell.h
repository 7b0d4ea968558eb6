// The shell's special folders: the local application-data folder is the XDG data home.
#pragma once

#include "win32_types.h"

#ifndef MAX_PATH
#define MAX_PATH 260
#endif
#ifndef S_OK
#define S_OK static_cast<HRESULT>(0)
#endif
#ifndef E_FAIL
#define E_FAIL static_cast<HRESULT>(0x80004005u)
#endif
#ifndef E_INVALIDARG
#define E_INVALIDARG static_cast<HRESULT>(0x80070057u)
#endif

#define CSIDL_LOCAL_APPDATA 0x001c
#define CSIDL_FLAG_CREATE 0x8000
#define SHGFP_TYPE_CURRENT 0u

extern "C" {
// CSIDL_LOCAL_APPDATA only: $XDG_DATA_HOME when set, non-empty and absolute, else $HOME/.local/share when HOME is
// absolute. Missing folders on the way are made 0700 (on Windows the folder always exists). S_OK and the path in a
// buffer of MAX_PATH units; E_FAIL, the buffer untouched, when there is no base, it cannot be made or does not fit.
HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);
}
