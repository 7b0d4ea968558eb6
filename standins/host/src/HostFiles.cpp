#include "HostFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace hostsim {

std::string limitText(size_t bytes) {
    constexpr size_t kMiB = size_t(1) << 20;
    return bytes && bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB" : std::to_string(bytes) + " bytes";
}

bool readRegularFile(const std::string& path, size_t maxBytes, std::string* text, std::string* reason) {
    // Opened without waiting, so that opening a pipe does not block before the check can refuse it.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        *reason = "not a regular file";
        return false;
    }
    const auto tooLarge = [&] {
        close(fd);
        *reason = "larger than " + limitText(maxBytes);
        return false;
    };
    if (uint64_t(info.st_size) > maxBytes)
        return tooLarge();
    std::string read;
    read.reserve(size_t(info.st_size));
    char buf[65536];
    ssize_t n;
    // The file may grow while it is read: the limit holds for what is read, not only for what fstat said.
    while ((n = ::read(fd, buf, sizeof(buf))) > 0) {
        if (read.size() + size_t(n) > maxBytes)
            return tooLarge();
        read.append(buf, size_t(n));
    }
    const int readErrno = errno;
    close(fd);
    if (n < 0) {
        *reason = std::strerror(readErrno);
        return false;
    }
    *text = std::move(read);
    return true;
}

// The file a save replaces: the path, or where its symbolic links lead as open() would follow them, so that the links
// stay links. Empty, with `error` set, when they lead nowhere a file can be (a loop).
std::string saveTarget(std::string path, int* error) {
    for (int links = 0; links < 40; ++links) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path; // the file itself, or a new one
        std::string target(size_t(info.st_size > 0 ? info.st_size : 0) + 256, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || size_t(n) >= target.size()) {
            *error = n < 0 ? errno : ENAMETOOLONG;
            return {};
        }
        target.resize(size_t(n));
        const size_t slash = path.rfind('/');
        path = target.front() == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
    }
    *error = ELOOP;
    return {};
}

// A new file beside `target`, named after it but short enough for the folder's file system whatever the target's
// name, made as open() makes files (the umask applies). -1 with errno set when none can be made.
int createBeside(const std::string& target, std::string* temporary) {
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    constexpr size_t kSuffix = 7; // ".XXXXXX"
    const size_t room = (limit > long(kSuffix) ? size_t(limit) : size_t(255)) - kSuffix;
    const std::string stem = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) +
                             base.substr(0, std::min(base.size(), room));
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = stem + ".";
        for (size_t i = 1; i < kSuffix; ++i)
            *temporary += kLetters[random() % (sizeof(kLetters) - 1)];
        const int fd = ::open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Written data reaches the disk before the rename makes it the file, and the rename itself after it.
int syncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // Some file systems cannot sync a folder; the rename stands on them as it can.
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

int keepModeAndOwner(int fd, const std::string& target) {
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode))
        return 0;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)!::fchown(fd, uid_t(-1), old.st_gid);
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

int finishReplacing(int fd, const std::string& temporary, const std::string& target, int error, bool* renamed) {
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && std::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (renamed)
        *renamed = !error;
    if (error)
        ::unlink(temporary.c_str());
    else
        error = syncFolderOf(target);
    return error;
}

bool replaceFile(const std::string& path, const std::string& text, std::string* reason) {
    int error = 0;
    const std::string target = saveTarget(path, &error);
    std::string temporary;
    const int fd = error ? -1 : createBeside(target, &temporary);
    if (fd < 0) {
        *reason = std::strerror(error ? error : errno);
        return false;
    }
    error = keepModeAndOwner(fd, target);
    for (size_t done = 0; !error && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            error = n < 0 ? errno : EIO;
        else
            done += size_t(n);
    }
    error = finishReplacing(fd, temporary, target, error);
    if (error)
        *reason = std::strerror(error);
    return error == 0;
}

} // namespace hostsim
