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
        *error = path + ": " + std::strerror(saved ? saved : errno);
        ::unlink(temporary.c_str());
    }
    return ok;
}

} // namespace

bool setModeInPreferences(const std::string& base, int32_t mode, std::string* error) {
    const std::string folder = base + "/Quazel/Orthix 16";
    const std::string path = folder + "/Preferences";
    if (!makeFolder(base, 0700, error) || !makeFolder(base + "/Quazel", 0770, error) ||
        !makeFolder(folder, 0770, error))
        return false;
    nlohmann::ordered_json root;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 && errno == ENOENT) {
        root["Prefs"]["Orthix mode"] = mode;
    } else {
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
        if (!root.is_object() || !root.contains("Prefs") || !root["Prefs"].is_object()) {
            *error = path + ": no object \"Prefs\"";
            return false;
        }
        root["Prefs"]["Orthix mode"] = mode;
    }
    return writeWholeFile(path, root.dump(4) + "\n", error);
}


} // namespace hostsim::cli
