/*
 * Creates directories and reads file status through the POSIX calls, taking wide-character paths.
 * Both entry points turn the path into UTF-8 first; CreateDirectoryW reports failure through
 * SetLastError, _wstat through errno. A new directory's permissions come from the security
 * descriptor when the caller gives one.
 */
#include "win32_file.h"

#include "win32_error.h"
#include "win32_text.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The UTF-16 path as UTF-8; false for a null path or one holding ill-formed text.
bool toUtf8(const wchar_t* path, std::string& out) {
    if (!path) {
        return false;
    }
    // The first call just sizes the buffer. Length -1 makes the count include the terminator,
    // which is where the assign below stops.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, path, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) {
        return false;
    }
    std::vector<char> buffer(static_cast<size_t>(bytes));
    if (WideCharToMultiByte(CP_UTF8, 0, path, -1, buffer.data(), bytes, nullptr, nullptr) != bytes) {
        return false;
    }
    out.assign(buffer.data());
    return true;
}

DWORD errorOf(int err) {
    switch (err) {
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOENT:
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_ACCESS_DENIED;
    }
}

} // namespace

extern "C" {

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES attributes) {
    std::string target;
    if (!toUtf8(path, target) || target.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    int mode = -1;
    if (attributes && attributes->lpSecurityDescriptor) {
        mode = win32sim::securityDescriptorMode(attributes->lpSecurityDescriptor);
        if (mode < 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    }
    // With a descriptor the directory starts as 0700, closed to group and others until chmod sets
    // the final mode. The chmod is needed because the umask cuts the mode given to mkdir.
    if (::mkdir(target.c_str(), mode < 0 ? 0777 : 0700) != 0) {
        SetLastError(errorOf(errno));
        return FALSE;
    }
    if (mode >= 0 && ::chmod(target.c_str(), static_cast<mode_t>(mode)) != 0) {
        // rmdir may overwrite errno, so chmod's error is saved first.
        const int err = errno;
        ::rmdir(target.c_str());
        SetLastError(errorOf(err));
        return FALSE;
    }
    return TRUE;
}

int _wstat(const wchar_t* path, struct _stat* buffer) {
    std::string target;
    if (!buffer || !toUtf8(path, target)) {
        errno = EINVAL;
        return -1;
    }
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        return -1;
    }
    buffer->st_dev = static_cast<uint32_t>(st.st_dev);
    buffer->st_ino = st.st_ino;
    buffer->st_mode = static_cast<uint16_t>(st.st_mode);
    buffer->st_nlink = static_cast<int16_t>(st.st_nlink);
    buffer->st_uid = static_cast<int16_t>(st.st_uid);
    buffer->st_gid = static_cast<int16_t>(st.st_gid);
    buffer->st_size = st.st_size;
    return 0;
}
}
