#include "vkcaipPreferences.h"

#include "vkcjsonNode.h"
#include "vkcjsonText.h"

#include <windows.h>

#include <algorithm>

namespace vkc::aip {

namespace {

void tell(const std::string& line) {
    OutputDebugStringA(line.c_str());
}

// Why the settings under a "Prefs" node read from a file could never be changed and saved; empty when they can.
std::string unchangeableReason(json::Node* prefs) {
    if (prefs->type() != json::ObjectType) {
        return "\"Prefs\" is not an object; its settings cannot be changed";
    }
    json::Node* root = prefs->parent();
    std::string text;
    const bool writable = json::tryWriteJSON(root, true, text);
    json::releaseNodeRef(root);
    return writable ? std::string() : "its settings are nested too deep to be saved";
}

// Lets go of a "Prefs" node and the file root whose reference travels with it.
void discard(json::Node* prefs) {
    json::Node* root = prefs->parent();
    prefs->release();
    if (root) {
        root->release();
        root->release();
    }
}

bool isBlank(const std::string& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    });
}

} // namespace

Preferences::Preferences(json::Node* prefs) : plat::Preferences(prefs) {}

bool Preferences::save(const std::string& path) {
    if (guarded_) {
        const plat::__FileIdentity target = plat::__fileIdentity(path);
        const bool sameFile = unusableFile_.known ? unusableFile_.sameFile(target) : path == unusablePath_;
        if (sameFile) {
            tell("Preferences not saved: " + path + " holds an unusable file that could not be copied\n");
            return false;
        }
    }
    return plat::Preferences::save(path);
}

plat::PersistentData* Preferences::get(const std::string& key) {
    return PersistentDictionary::__getHostMember(__nodePtr(), key);
}

PersistentArray* Preferences::getArray(const std::string& key) {
    return hostArray(key);
}

PersistentArray* Preferences::getOrCreateArray(const std::string& key, const plat::PersistentItems* items) {
    return hostOrCreateArray(key, items);
}

PersistentDictionary* Preferences::getDictionary(const std::string& key) {
    return hostDictionary(key);
}

PersistentDictionary* Preferences::getOrCreateDictionary(const std::string& key, const plat::PersistentItems* items) {
    return hostOrCreateDictionary(key, items);
}

void Preferences::__refuseSavesOver(const plat::__FileIdentity& file, const std::string& path) {
    unusableFile_ = file;
    unusablePath_ = path;
    guarded_ = true;
}

Preferences* loadPreferences(const std::string& path) {
    std::string bytes;
    plat::__FileIdentity file;
    const plat::__ReadOutcome outcome = plat::__readFileBytes(path, bytes, &file);
    const bool unreadable = outcome == plat::__ReadOutcome::unreadable || outcome == plat::__ReadOutcome::readFailed;

    bool fromText = false;
    json::Node* prefs = plat::Preferences::__prefsNodeFromText(bytes, fromText);
    // A file that reads but whose settings can never be changed or saved would silently lose every choice the
    // user makes: it is set aside like a broken one.
    if (fromText) {
        const std::string reason = unchangeableReason(prefs);
        if (!reason.empty()) {
            tell("Preferences file " + path + ": " + reason + "\n");
            discard(prefs);
            prefs = plat::Preferences::__prefsNodeFromText(std::string(), fromText);
        }
    }
    bool keep = unreadable;
    if (!fromText && !unreadable && !isBlank(bytes)) {
        // A truncated or hand-broken file would be replaced by defaults at the next save: keep its bytes first.
        const std::string copy = plat::__keepCopy(path, bytes);
        if (!copy.empty()) {
            tell("Unusable preferences file " + path + "; kept a copy as " + copy + " and started from defaults\n");
        } else {
            keep = true;
        }
    }
    if (keep) {
        tell("Unusable preferences file " + path +
             "; could not keep a copy, so it will not be overwritten; started from defaults\n");
    }

    Preferences* document = new Preferences(prefs);
    if (keep) {
        document->__refuseSavesOver(file, path);
    }
    return document;
}

} // namespace vkc::aip
