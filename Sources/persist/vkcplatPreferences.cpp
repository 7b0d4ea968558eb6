#include "vkcplatPreferences.h"

#include "vkcjsonText.h"
#include "vkcplatFiles.h"
#include "vkcplatPersistentDictionary.h"

#include <windows.h>

#include <cerrno>
#include <limits>
#include <new>
#include <string>

namespace vkc::plat {

namespace {

const char* const PrefsKey = "Prefs";
const char* const SaveCountKey = "SaveCount";

} // namespace

json::Node* Preferences::__prefsNodeFromText(const std::string& text) {
    bool fromText = false;
    return __prefsNodeFromText(text, fromText);
}

json::Node* Preferences::__prefsNodeFromText(const std::string& text, bool& fromText) {
    json::Node* root = json::parseJSON(text);
    json::Node* prefs = root ? root->member(PrefsKey) : nullptr;
    fromText = prefs != nullptr;
    if (!prefs) {
        json::releaseNodeRef(root);
        root = json::newNode(json::ObjectType, "");
        prefs = json::newNode(json::ObjectType, PrefsKey);
        root->insert(prefs);
    }
    return prefs; // the root's creation reference travels with it
}

Preferences::Preferences(json::Node* prefs) : PersistentVersionedData(prefs, VersionedDataType) {
    __ensureMember(prefs, json::newIntegerNode(SaveCountKey, 0));
    // Kept in a field: the parent link moves when the node is added to another container.
    root_ = prefs ? prefs->parent() : nullptr;
    if (root_) {
        root_->release(); // the reference we own is the one the caller handed over
    }
}

Preferences::~Preferences() {
    json::releaseNodeRef(root_);
}

bool Preferences::save(const std::string& path) {
    json::Node* prefs = __nodePtr();
    if (!root_ || !prefs) {
        return false;
    }
    json::Node* filed = root_->member(PrefsKey);
    bool ours = filed == prefs;
    json::releaseNodeRef(filed);
    if (!ours) {
        return false;
    }
    json::Node* counter = prefs->member(SaveCountKey);
    int64_t count = saveCount();
    if (counter) {
        counter->setInteger(count < std::numeric_limits<int64_t>::max() ? count + 1 : count);
    }
    json::releaseNodeRef(counter);
    // A tree whose text cannot be made (a pretty layout over its limit, or memory running out), or whose file the
    // loader would not read again, fails the save like a file that cannot be written: the old file stays.
    try {
        std::string text;
        if (!json::tryWriteJSON(root_, true, text)) {
            errno = ENOMEM;
            return false;
        }
        if (text.size() > kMaxPreferencesFileBytes) {
            errno = EFBIG;
            return false;
        }
        if (writeTextFile(path, text)) {
            return true;
        }
        const int error = errno;
        if ((error == EACCES || error == EPERM || error == EROFS) && onlyTheCountWouldChange(path, count)) {
            // Settings an administrator fixed in a file the user may not write: they are all there already.
            OutputDebugStringA(("Preferences file " + path +
                                " may not be written and holds every setting already; it was left as it is\n")
                                   .c_str());
            return true;
        }
        errno = error;
        return false;
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        return false;
    }
}

bool Preferences::onlyTheCountWouldChange(const std::string& path, int64_t count) {
    json::Node* counter = __nodePtr()->member(SaveCountKey);
    if (!counter) {
        return false;
    }
    const int64_t raised = counter->__rawInteger();
    counter->setInteger(count);
    std::string unraised;
    const bool written = json::tryWriteJSON(root_, true, unraised);
    counter->setInteger(raised);
    json::releaseNodeRef(counter);
    std::string stored;
    return written && __readFileBytes(path, stored, nullptr, kMaxPreferencesFileBytes) == __ReadOutcome::read &&
           stored == unraised;
}

int64_t Preferences::saveCount() const {
    json::Node* counter = __nodePtr() ? __nodePtr()->member(SaveCountKey) : nullptr;
    int64_t count = counter ? counter->integerValue() : 0;
    json::releaseNodeRef(counter);
    return count;
}

bool Preferences::add(PersistentData* value) {
    return PersistentDictionary::__addMember(__nodePtr(), value);
}

PersistentData* Preferences::get(const std::string& key) {
    return PersistentDictionary::__getMember(__nodePtr(), key);
}

bool Preferences::remove(PersistentData* value) {
    return value && __nodePtr() && __nodePtr()->removeMember(value->__nodePtr());
}

} // namespace vkc::plat
