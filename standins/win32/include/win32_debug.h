// Debugger output. The stand-in keeps every call as one entry for tests (win32sim.h), echoes it to stderr when
// the environment sets VKC_DEBUG_ECHO=1 and appends it, one line per call, to the file VKC_DEBUG_LOG names.
#pragma once

#include "win32_types.h"

extern "C" {
void OutputDebugStringA(LPCSTR text);
void OutputDebugStringW(LPCWSTR text);
BOOL IsDebuggerPresent();
}
