#include "vkcplatFiles.h"

#include "vkccoreBuiltinTexts.h"
#include "vkcplatStringUtils.h"

#include <windows.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vkc::plat {

namespace {

constexpr int kOwnerAppDataPermissions = 0770;
constexpr size_t kMaxDescriptorLength = 1023;

bool hasZeroByte(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes, flushes a regular file to disk and closes; the descriptor is closed whatever happens. The data and what
// reading it back needs (its size) are flushed, not the times the file was touched: durable at the least cost.
bool writeSyncClose(int fd, const std::string& text) {
    bool ok = writeAll(fd, text);
    struct stat st {};
    ok = ok && ::fstat(fd, &st) == 0 && (!S_ISREG(st.st_mode) || ::fdatasync(fd) == 0);
    const int error = errno;
    if (::close(fd) != 0) {
        return false;
    }
    errno = error; // why the write failed, not what closing did
    return ok;
}

std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows a chain of symbolic links to the path that is finally written; a dangling link names the file it would
// create. Gives the path itself when it is no link.
std::string followLinks(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return path;
        }
        std::vector<char> buffer(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0 || static_cast<size_t>(n) >= buffer.size()) {
            return path;
        }
        const std::string target(buffer.data(), static_cast<size_t>(n));
        path = (target.empty() || target[0] == '/') ? target : directoryOf(path) + "/" + target;
    }
    return path;
}

// A fresh file in the target's folder, created exclusively, or -1. Its name is short and independent of the
// target's own name (a fixed prefix, the process id and a counter), so a target whose name is as long as the
// system allows still gets one.
constexpr char kSiblingPrefix[] = ".vkc-";
constexpr char kSiblingSuffix[] = ".tmp";

// The process that made a sibling, from its name ".vkc-PID-N.tmp"; 0 for any other name.
pid_t siblingOwner(std::string_view name) {
    const std::string_view prefix = kSiblingPrefix, suffix = kSiblingSuffix;
    if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix) {
        return 0;
    }
    const std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const size_t dash = middle.find('-');
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string_view::npos || !digits(middle.substr(0, dash)) || !digits(middle.substr(dash + 1)) ||
        dash > 9) {
        return 0;
    }
    return static_cast<pid_t>(std::stol(std::string(middle.substr(0, dash))));
}

// A write killed part-way leaves its sibling behind for good: the next write in the folder removes those whose
// process is gone. One still being written by a live process is left alone.
void removeStaleSiblings(const std::string& dir) {
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) {
        return;
    }
    while (const dirent* entry = ::readdir(folder)) {
        const pid_t owner = siblingOwner(entry->d_name);
        if (owner > 0 && ::kill(owner, 0) != 0 && errno == ESRCH) {
            ::unlinkat(::dirfd(folder), entry->d_name, 0);
        }
    }
    ::closedir(folder);
}

int createSibling(const std::string& target, std::string& siblingPath) {
    static std::atomic<unsigned> counter{0};
    const std::string dir = directoryOf(target);
    removeStaleSiblings(dir);
    for (int attempt = 0; attempt < 100; ++attempt) {
        siblingPath =
            dir + "/" + kSiblingPrefix + std::to_string(::getpid()) + "-" + std::to_string(counter++) + kSiblingSuffix;
        // 0666 under the umask, as a new file would get.
        const int fd = openRetrying(siblingPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// The path as the wide text that the system's wide calls take. Only folder creation needs one: it goes through
// the call that applies an access-control list. False for a path whose bytes are not UTF-8 (or hold a zero byte):
// the wide form would put U+FFFD in place of the bad bytes and so name another file.
bool widePath(const std::string& path, std::wstring& wide) {
    wide.clear();
    if (path.empty() || hasZeroByte(path) || path.size() > static_cast<size_t>(INT_MAX)) {
        return false;
    }
    const int bytes = static_cast<int>(path.size());
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), bytes, nullptr, 0);
    if (units <= 0) {
        return false;
    }
    wide.resize(static_cast<size_t>(units));
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), bytes, wide.data(), units) != units) {
        wide.clear();
        return false;
    }
    return true;
}

void syncDirectory(const std::string& dir) {
    const int fd = openRetrying(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Allow entry for `trustee` with the rights of one class of bits (read 4, write 2, execute 1), or deny all.
void appendEntry(std::wstring& descriptor, int bits, const std::wstring& trustee) {
    if (bits == 7) {
        descriptor += L"(A;OICI;GA;;;" + trustee + L")";
    } else if (bits == 0) {
        descriptor += L"(D;OICI;GA;;;" + trustee + L")";
    } else {
        descriptor += L"(A;OICI;";
        if (bits & 4) {
            descriptor += L"GR";
        }
        if (bits & 2) {
            descriptor += L"GW";
        }
        if (bits & 1) {
            descriptor += L"GX";
        }
        descriptor += L";;;" + trustee + L")";
    }
}

std::atomic<__FileFault> fileFault{__FileFault::none};

__FileIdentity identityOf(const struct stat& st) {
    return __FileIdentity{true, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

// Reads a regular file whole, with no fault injected.
__ReadOutcome readWhole(const std::string& path, std::string& bytes, __FileIdentity* identity,
                        size_t limit = SIZE_MAX) {
    bytes.clear();
    if (identity) {
        *identity = __fileIdentity(path);
    }
    if (path.empty() || hasZeroByte(path)) {
        return __ReadOutcome::missing;
    }
    // Non-blocking, so that a named pipe cannot hang the open; only regular files are read.
    const int fd = openRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            return __ReadOutcome::missing;
        }
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            return __ReadOutcome::notRegularFile;
        }
        return __ReadOutcome::unreadable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return __ReadOutcome::readFailed;
    }
    if (identity) {
        *identity = identityOf(st);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return __ReadOutcome::notRegularFile;
    }
    if (static_cast<uint64_t>(st.st_size) > limit) {
        ::close(fd);
        return __ReadOutcome::tooLarge;
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        if (bytes.size() > limit) { // it grew while being read
            ::close(fd);
            bytes.clear();
            return __ReadOutcome::tooLarge;
        }
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (!ok) {
        bytes.clear();
        return __ReadOutcome::readFailed;
    }
    return __ReadOutcome::read;
}

// Whether the regular file at `path` holds exactly `bytes`.
bool holdsExactly(const std::string& path, const std::string& bytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) != bytes.size()) {
        return false;
    }
    std::string stored;
    return readWhole(path, stored, nullptr) == __ReadOutcome::read && stored == bytes;
}

std::string copyName(const std::string& path, int number) {
    return number == 1 ? path + ".corrupt" : path + ".corrupt." + std::to_string(number);
}

// Writes a new copy into the created file and closes it; the file is removed unless every byte reached the disk.
bool fillCopy(int fd, const std::string& copyPath, const std::string& bytes, mode_t permissions) {
    bool ok = ::fchmod(fd, permissions) == 0;
    const __FileFault fault = fileFault.load();
    if (fault == __FileFault::copyBreaks) {
        ::close(fd);
        errno = EIO;
        ok = false;
    } else if (fault == __FileFault::copyDies) {
        writeAll(fd, bytes.substr(0, bytes.size() / 2));
        ::_exit(1);
    } else {
        ok = writeSyncClose(fd, bytes) && ok;
    }
    if (!ok) {
        const int error = errno;
        ::unlink(copyPath.c_str());
        errno = error;
    }
    return ok;
}

} // namespace

bool __FileIdentity::sameFile(const __FileIdentity& other) const {
    return known && other.known && device == other.device && inode == other.inode;
}

__FileIdentity __fileIdentity(const std::string& path) {
    struct stat st {};
    if (path.empty() || hasZeroByte(path) || ::stat(path.c_str(), &st) != 0) {
        return __FileIdentity{};
    }
    return identityOf(st);
}

__ReadOutcome __readFileBytes(const std::string& path, std::string& bytes, __FileIdentity* identity, size_t limit) {
    const __ReadOutcome outcome = readWhole(path, bytes, identity, limit);
    const __FileFault fault = fileFault.load();
    if (outcome == __ReadOutcome::read && (fault == __FileFault::readRefused || fault == __FileFault::readBreaks)) {
        bytes.clear();
        return fault == __FileFault::readRefused ? __ReadOutcome::unreadable : __ReadOutcome::readFailed;
    }
    return outcome;
}

std::string __keepCopy(const std::string& path, const std::string& bytes) {
    struct stat kept {};
    if (path.empty() || hasZeroByte(path) || ::stat(path.c_str(), &kept) != 0) {
        return std::string();
    }
    if (fileFault.load() == __FileFault::copyRefused) {
        errno = EACCES;
        return std::string();
    }
    // The copy is written whole under a name of its own, then linked to its name: a process killed part-way leaves
    // no partial copy under a name the user is told of, only a sibling the next write in the folder removes.
    std::string written;
    const int fd = createSibling(path, written);
    if (fd < 0 || !fillCopy(fd, written, bytes, kept.st_mode & 0777)) {
        return std::string();
    }
    std::string result;
    int error = 0;
    for (int number = 1; number <= kKeepCopyNames; ++number) {
        const std::string candidate = copyName(path, number);
        if (::link(written.c_str(), candidate.c_str()) == 0) {
            result = candidate;
            break;
        }
        error = errno;
        if (error != EEXIST) {
            break;
        }
        if (holdsExactly(candidate, bytes)) {
            result = candidate;
            break;
        }
    }
    ::unlink(written.c_str());
    if (result.empty()) {
        errno = error ? error : EEXIST;
        return result;
    }
    syncDirectory(directoryOf(result));
    return result;
}

void __setFileFault(__FileFault fault) {
    fileFault.store(fault);
}

std::wstring currentUserSidString() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return std::wstring();
    }
    std::wstring result;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size > 0) {
        std::vector<BYTE> record(size, 0);
        if (GetTokenInformation(token, TokenUser, record.data(), size, &size)) {
            const TOKEN_USER* user = reinterpret_cast<const TOKEN_USER*>(record.data());
            LPWSTR text = nullptr;
            if (ConvertSidToStringSidW(user->User.Sid, &text)) {
                result = text;
                LocalFree(text);
            }
        }
    }
    CloseHandle(token);
    return result;
}

bool createFolderWithPermissions(const std::string& path, int32_t permissions) {
    std::wstring wide;
    if (!widePath(path, wide)) {
        return false;
    }
    std::wstring descriptor = L"D:";
    appendEntry(descriptor, (permissions >> 6) & 7, currentUserSidString());
    appendEntry(descriptor, (permissions >> 3) & 7, L"BA");
    appendEntry(descriptor, permissions & 7, L"SY");

    PSECURITY_DESCRIPTOR converted = nullptr;
    const bool haveDescriptor =
        descriptor.size() <= kMaxDescriptorLength &&
        ConvertStringSecurityDescriptorToSecurityDescriptorW(descriptor.c_str(), SDDL_REVISION_1, &converted, nullptr);
    SECURITY_ATTRIBUTES attributes{};
    attributes.nLength = sizeof(attributes);
    attributes.lpSecurityDescriptor = haveDescriptor ? converted : nullptr;
    attributes.bInheritHandle = FALSE;
    // Without a descriptor the folder gets the default security.
    const BOOL made = CreateDirectoryW(wide.c_str(), haveDescriptor ? &attributes : nullptr);
    if (converted) {
        LocalFree(converted);
    }
    return made != FALSE;
}

std::string appDataFolderPath(const std::string& name, bool create) {
    WCHAR folder[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK || !folder[0]) {
        // Joining the name to an empty folder would name a folder at the root.
        return std::string();
    }
    const std::string path = wstringToUTF8(folder) + vkc::core::kPathSeparator + name;
    if (create) {
        createFolderWithPermissions(path, kOwnerAppDataPermissions);
    }
    return path;
}

bool pathExists(const std::string& path) {
    if (path.empty() || hasZeroByte(path)) {
        return false;
    }
    std::string trimmed = path;
    while (trimmed.size() >= 2 && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    struct stat info {};
    return ::stat(trimmed.c_str(), &info) == 0;
}

std::string readTextFile(const std::string& path) {
    std::string bytes;
    if (readWhole(path, bytes, nullptr) != __ReadOutcome::read) {
        return std::string();
    }

    std::string result;
    result.reserve(bytes.size() + bytes.size() / 16 + 2);
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) {
            end = bytes.size();
        }
        for (size_t i = start; i < end; ++i) {
            if (bytes[i] != '\r') {
                result += bytes[i];
            }
        }
        result += vkc::core::kLineEnd;
        start = end + 1;
    }
    return result;
}

bool writeTextFile(const std::string& path, const std::string& text) {
    // On failure errno tells why, for a caller that reports it.
    if (path.empty() || hasZeroByte(path)) {
        errno = EINVAL;
        return false;
    }
    const std::string target = followLinks(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // Only a regular file is replaced; a file we may not write stays as it is, although its folder would let us
    // replace it.
    if (exists && !S_ISREG(existing.st_mode)) {
        errno = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        return false;
    }
    // Never in place: a write that failed partway would leave the old file holding part of the new text. When no
    // file can be made beside the target (the folder is not writable, or full), the write fails and the old file
    // stays as it was.
    std::string sibling;
    const int fd = createSibling(target, sibling);
    if (fd < 0) {
        return false;
    }
    bool ok = !exists || ::fchmod(fd, existing.st_mode & 07777) == 0;
    ok = writeSyncClose(fd, text) && ok;
    ok = ok && ::rename(sibling.c_str(), target.c_str()) == 0;
    if (!ok) {
        const int error = errno;
        ::unlink(sibling.c_str());
        errno = error;
        return false;
    }
    // A new name must reach the disk for the file to be found after a crash. A replaced file needs no more: its
    // data was flushed before the rename, so after a crash the name holds the old file or the new one, whole.
    if (!exists) {
        syncDirectory(directoryOf(target));
    }
    return true;
}

} // namespace vkc::plat
