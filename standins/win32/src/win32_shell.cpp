#include "win32_shell.h"

#include "win32_text.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

bool absolute(const char* path) {
    return path && path[0] == '/';
}

// Makes every missing folder of the path, each exactly 0700; existing ones are left as they are.
bool makeFolders(const std::string& path) {
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/') {
            continue;
        }
        const std::string part = path.substr(0, pos);
        struct stat st {};
        if (::stat(part.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                return false;
            }
            continue;
        }
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (::chmod(part.c_str(), 0700) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path) {
    if (!path || (folder & ~CSIDL_FLAG_CREATE) != CSIDL_LOCAL_APPDATA) {
        return E_INVALIDARG;
    }
    std::string base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (absolute(dataHome)) {
        base = dataHome;
    } else if (absolute(home)) {
        base = std::string(home) + "/.local/share";
    } else {
        return E_FAIL;
    }
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    // Bytes that are not UTF-8 would come out as U+FFFD, naming another folder than the one made: refused.
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, base.c_str(), -1, nullptr, 0);
    if (units <= 0 || units > MAX_PATH) { // the count includes the terminator
        return E_FAIL;
    }
    if (!makeFolders(base)) {
        return E_FAIL;
    }
    std::vector<WCHAR> wide(static_cast<size_t>(units));
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, base.c_str(), -1, wide.data(), units) != units) {
        return E_FAIL;
    }
    std::copy(wide.begin(), wide.end(), path);
    return S_OK;
}
