// Text conversion between UTF-8 and UTF-16, and from the legacy code pages font name tables use (10000, 10007, 932,
// 936, 950, 20949, 1361) to UTF-16. The ANSI code page is UTF-8: CP_ACP and CP_THREAD_ACP mean 65001 when
// decoding (encoding serves 65001 alone). Any other code page fails with ERROR_INVALID_PARAMETER.
#pragma once

#include "win32_types.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_THREAD_ACP 3
#define CP_UTF8 65001

#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_ERR_INVALID_CHARS 0x00000080

extern "C" {
UINT GetACP();
// Without MB_ERR_INVALID_CHARS / WC_ERR_INVALID_CHARS, every maximal ill-formed subsequence becomes one U+FFFD.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst, int dstLen);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLen, LPSTR dst, int dstLen, LPCSTR defaultChar,
                        LPBOOL usedDefaultChar);
}
