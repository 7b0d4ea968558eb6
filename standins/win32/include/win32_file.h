// Folder creation and the C runtime's wide stat, over the POSIX calls.
#pragma once

#include "win32_security.h"
#include "win32_types.h"

#include <cstdint>

#ifndef ERROR_PATH_NOT_FOUND
#define ERROR_PATH_NOT_FOUND 3L
#endif

// The fields of the C runtime's stat record that callers here read.
struct _stat {
    uint32_t st_dev;
    uint64_t st_ino;
    uint16_t st_mode;
    int16_t st_nlink;
    int16_t st_uid;
    int16_t st_gid;
    int64_t st_size;
};

extern "C" {
// Makes the last component only: ERROR_ALREADY_EXISTS (183) when it exists, ERROR_PATH_NOT_FOUND (3) when the
// parent is missing. With a descriptor the folder gets exactly the descriptor's mode whatever the umask, and never
// more at any moment; without one, 0777 under the umask.
BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES attributes);
// stat on the path as UTF-8: 0, or -1 with errno set.
int _wstat(const wchar_t* path, struct _stat* buffer);
}
