#include "HostsimFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "HostFiles.h"
#include "vkcjsonNode.h"
#include "vkcjsonText.h"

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

// The most a plug-in's JSON file may hold, as the framework's loader reads it.
constexpr size_t kMaxPluginFileBytes = size_t(16) << 20;

// Holds one reference to a node for as long as it lives.
struct Held {
    vkc::json::Node* node;
    explicit Held(vkc::json::Node* n) : node(n) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { vkc::json::releaseNodeRef(node); }
};

// VALUE as the framework reads it; a text it does not read as JSON is the string itself.
vkc::json::Node* valueNode(const std::string& name, const std::string& value) {
    vkc::json::Node* parsed = vkc::json::parseJSON(value);
    if (!parsed)
        return vkc::json::newStringNode(name, value);
    parsed->setKey(name);
    return parsed;
}

} // namespace

bool presetPreference(const std::string& base, const std::string& file, const std::string& key,
                      const std::string& value, std::string* error) {
    const std::string path = base + "/" + file;
    if (!makeFolder(base, 0700, error) || !makeFolder(path.substr(0, path.find_last_of('/')), 0700, error))
        return false;
    struct stat info {};
    const bool fresh = stat(path.c_str(), &info) != 0 && errno == ENOENT;
    Held root(nullptr);
    if (fresh) {
        root.node = vkc::json::newNode(vkc::json::ObjectType, "");
    } else {
        std::string text, reason;
        if (!hostsim::readRegularFile(path, kMaxPluginFileBytes, &text, &reason)) {
            *error = path + ": " + reason;
            return false;
        }
        // Read as the plug-in reads it, and written back by the same writer: only the member named changes.
        root.node = vkc::json::parseJSON(text);
        if (!root.node) {
            *error = path + ": not JSON";
            return false;
        }
    }
    // A member the file has not got is made only in a file hostsim makes: in the user's file, the objects on the way
    // are the file's own, and a file without them is not the one the caller meant.
    Held at(vkc::json::retain(root.node));
    std::string walked;
    for (size_t start = 0;;) {
        const size_t slash = key.find('/', start);
        const std::string name = key.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (at.node->type() != vkc::json::ObjectType) {
            *error = path + ": no object " + (walked.empty() ? std::string("at the top") : "\"" + walked + "\"");
            return false;
        }
        if (slash == std::string::npos) {
            if (vkc::json::Node* old = at.node->member(name)) {
                at.node->removeMember(old);
                old->release();
            }
            Held made(valueNode(name, value));
            at.node->insert(made.node);
            break;
        }
        vkc::json::Node* next = at.node->member(name);
        if (!next && fresh) {
            next = vkc::json::newNode(vkc::json::ObjectType, name);
            at.node->insert(next);
        }
        walked += (walked.empty() ? "" : "/") + name;
        if (!next) {
            *error = path + ": no object \"" + walked + "\"";
            return false;
        }
        vkc::json::releaseNodeRef(at.node);
        at.node = next;
        start = slash + 1;
    }
    std::string text;
    if (!vkc::json::tryWriteJSONWithin(root.node, kMaxPluginFileBytes, text)) {
        *error = path + ": the file would be larger than " + hostsim::limitText(kMaxPluginFileBytes) +
                 ", more than a plug-in reads; it is left as it was";
        return false;
    }
    std::string reason;
    if (!hostsim::replaceFile(path, text, &reason)) {
        *error = path + ": " + reason;
        return false;
    }
    return true;
}

} // namespace hostsim::cli
