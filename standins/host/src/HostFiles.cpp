#include "HostFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

} // namespace hostsim
