#include "vkcaipPreferences.h"

#include "vkcjsonNode.h"
#include "vkcjsonText.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <new>

namespace vkc::aip {

namespace {

void tell(const std::string& line) {
    OutputDebugStringA(line.c_str());
}

std::string mebibytes() {
    return std::to_string(plat::kMaxPreferencesFileBytes >> 20) + " MiB";
}

// Why the settings under a "Prefs" node read from a file could never be changed and saved; empty when they can.
std::string unchangeableReason(json::Node* prefs) {
    if (prefs->type() != json::ObjectType) {
        return "\"Prefs\" is not an object; its settings cannot be changed";
    }
    json::Node* root = prefs->parent();
    std::string text;
    const bool fits = plat::Preferences::__fileText(root, text);
    json::releaseNodeRef(root);
    return fits ? std::string()
                : "saved, its settings would take more than the " + mebibytes() + " a preferences file may hold";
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
            errno = refusal_;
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

void Preferences::__refuseSavesOver(const plat::__FileIdentity& file, const std::string& path, int error) {
    refusal_ = error;
    unusableFile_ = file;
    unusablePath_ = path;
    guarded_ = true;
}

Preferences* loadPreferences(const std::string& path) {
    std::string bytes;
    plat::__FileIdentity file;
    const plat::__ReadOutcome outcome = plat::__readFileBytes(path, bytes, &file, plat::kMaxPreferencesFileBytes);
    const bool unread = outcome == plat::__ReadOutcome::unreadable || outcome == plat::__ReadOutcome::readFailed ||
                        outcome == plat::__ReadOutcome::tooLarge;
    if (outcome == plat::__ReadOutcome::tooLarge) {
        tell("Preferences file " + path + ": it is larger than the " + mebibytes() +
             " a preferences file may hold, so it was not read\n");
    }

    bool fromText = false;
    json::Node* prefs = nullptr;
    std::string reason;
    try {
        prefs = plat::Preferences::__prefsNodeFromText(bytes, fromText);
        // A file that reads but whose settings can never be changed or saved would silently lose every choice the
        // user makes: it is set aside like a broken one.
        if (fromText) {
            reason = unchangeableReason(prefs);
            if (!reason.empty()) {
                discard(prefs);
                prefs = nullptr;
                fromText = false;
            }
        }
    } catch (const std::bad_alloc&) {
        // Only a tree built in full is handed out, so nothing of it is left to free.
        reason = "reading it would take more memory than is available";
        prefs = nullptr;
        fromText = false;
    }
    if (!reason.empty()) {
        tell("Preferences file " + path + ": " + reason + "\n");
    }
    // The cause in the user's words, for the notice below.
    std::string cause = reason;
    if (outcome == plat::__ReadOutcome::tooLarge) {
        cause = "it is larger than the " + mebibytes() + " a preferences file may hold";
    } else if (outcome == plat::__ReadOutcome::unreadable) {
        cause = "it may not be read";
    } else if (outcome == plat::__ReadOutcome::readFailed) {
        cause = "reading it broke off";
    } else if (cause.empty()) {
        cause = "it holds no settings that can be read";
    }
    if (!prefs) {
        prefs = plat::Preferences::__prefsNodeFromText(std::string(), fromText);
    }
    bool keep = unread;
    // What a refused save tells its caller: the cause that kept the file from being read or copied.
    int error = outcome == plat::__ReadOutcome::tooLarge     ? EFBIG
                : outcome == plat::__ReadOutcome::readFailed ? EIO
                                                             : EACCES;
    const std::string reset = "The settings could not be read from the preferences file " + path + " (" + cause +
                              "), so they were reset to their defaults.";
    std::string notice;
    if (!fromText && !unread && !isBlank(bytes)) {
        // A truncated or hand-broken file would be replaced by defaults at the next save: keep its bytes first.
        errno = 0;
        const std::string copy = plat::__keepCopy(path, bytes);
        error = errno ? errno : EIO;
        if (!copy.empty()) {
            tell("Unusable preferences file " + path + "; kept a copy as " + copy + " and started from defaults\n");
            notice = reset + " The old file is kept as " + copy + ".";
        } else {
            keep = true;
        }
    }
    if (keep) {
        tell("Unusable preferences file " + path +
             "; could not keep a copy, so it will not be overwritten; started from defaults\n");
    }

    if (keep) {
        notice = reset + " The old file is left as it was and will not be overwritten.";
    }

    Preferences* document = new Preferences(prefs);
    document->__setResetNotice(notice);
    if (keep) {
        document->__refuseSavesOver(file, path, error);
    }
    return document;
}

} // namespace vkc::aip
