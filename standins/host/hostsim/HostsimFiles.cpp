#include "HostsimFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace hostsim::cli {

bool makeFolder(const std::string& path, mode_t permissions, std::string* error) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return true;
        *error = path + ": not a folder";
        return false;
    }
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeFolder(path.substr(0, slash), permissions, error))
        return false;
    // mkdir's mode passes through the umask: the permissions asked for are set after.
    if ((mkdir(path.c_str(), permissions) != 0 && errno != EEXIST) || chmod(path.c_str(), permissions) != 0) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
namespace {

bool readWholeFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *text = buffer.str();
    return !in.bad();
}

// Written beside the file and renamed over it, so a failed write leaves the old file whole.
bool writeWholeFile(const std::string& path, const std::string& text, std::string* error) {
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = fchmod(fd, 0644) == 0;
    for (size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        ok = n > 0;
        done += ok ? size_t(n) : 0;
    }
    int saved = errno;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        const int why = saved ? saved : errno;
        ::unlink(temporary.c_str()); // before the message, whose text may not find the memory
        *error = path + ": " + std::strerror(why);
    }
    return ok;
}

} // namespace

bool presetPreference(const std::string& base, const std::string& file, const std::string& key,
                      const std::string& value, std::string* error) {
    const std::string path = base + "/" + file;
    if (!makeFolder(base, 0700, error) || !makeFolder(path.substr(0, path.find_last_of('/')), 0700, error))
        return false;
    nlohmann::ordered_json root;
    struct stat info {};
    const bool fresh = stat(path.c_str(), &info) != 0 && errno == ENOENT;
    if (!fresh) {
        std::string text;
        if (!readWholeFile(path, &text)) {
            *error = path + ": cannot be read";
            return false;
        }
        root = nlohmann::ordered_json::parse(text, nullptr, false);
        if (root.is_discarded()) {
            *error = path + ": not JSON";
            return false;
        }
    }
    // A member the file has not got is made only in a file hostsim makes: in the user's file, the objects on the way
    // are the file's own, and a file without them is not the one the caller meant.
    nlohmann::ordered_json* at = &root;
    std::string walked;
    for (size_t start = 0;;) {
        const size_t slash = key.find('/', start);
        const std::string name = key.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!fresh && !at->is_object()) {
            *error = path + ": no object " + (walked.empty() ? std::string("at the top") : "\"" + walked + "\"");
            return false;
        }
        at = &(*at)[name];
        if (slash == std::string::npos)
            break;
        walked += (walked.empty() ? "" : "/") + name;
        start = slash + 1;
    }
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(value, nullptr, false);
    *at = parsed.is_discarded() ? nlohmann::ordered_json(value) : parsed;
    return writeWholeFile(path, root.dump(4) + "\n", error);
}

} // namespace hostsim::cli
