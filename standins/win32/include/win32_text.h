// Text conversion between UTF-8 and UTF-16. Only code page 65001 is served; any other code page fails with
// ERROR_INVALID_PARAMETER.
#pragma once

#include "win32_types.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001

#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_ERR_INVALID_CHARS 0x00000080

extern "C" {
// Without MB_ERR_INVALID_CHARS / WC_ERR_INVALID_CHARS, every maximal ill-formed subsequence becomes one U+FFFD.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst, int dstLen);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLen, LPSTR dst, int dstLen,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar);
}
