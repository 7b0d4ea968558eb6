/*
 * Keeps a separate last-error code for each thread, ERROR_SUCCESS at first.
 */
#include "win32_error.h"

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

extern "C" DWORD GetLastError() {
    return lastError;
}

extern "C" void SetLastError(DWORD code) {
    lastError = code;
}
