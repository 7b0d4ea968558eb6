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
    // A tree whose text cannot be made (memory running out), or whose file the loader would not read again, fails
    // the save like a file that cannot be written: the old file stays.
    try {
        std::string text;
        if (!__fileText(root_, text)) {
            return false;
        }
        if (writeTextFile(path, text)) {
            return true;
        }
        const int error = errno;
        int64_t stored = 0;
        if ((error == EACCES || error == EPERM || error == EROFS) && onlyTheCountWouldChange(path, stored)) {
            // Settings an administrator fixed in a file the user may not write: they are all there already. The
            // count goes back to the file's, so the next save compares with the file as it is.
            counter = prefs->member(SaveCountKey);
            if (counter) {
                counter->setInteger(stored);
            }
            json::releaseNodeRef(counter);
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

bool Preferences::__fileText(const json::Node* root, std::string& text) {
    bool tooLarge = false;
    if (json::tryWriteJSONWithin(root, kMaxPreferencesFileBytes, text, &tooLarge)) {
        return true;
    }
    errno = tooLarge ? EFBIG : ENOMEM;
    return false;
}

bool Preferences::onlyTheCountWouldChange(const std::string& path, int64_t& storedCount) {
    std::string stored;
    if (__readFileBytes(path, stored, nullptr, kMaxPreferencesFileBytes) != __ReadOutcome::read) {
        return false;
    }
    // The file's own count, whatever earlier saves of this run did to ours.
    json::Node* storedPrefs = __prefsNodeFromText(stored);
    json::Node* storedRoot = storedPrefs->parent();
    json::Node* storedCounter = storedPrefs->member(SaveCountKey);
    const bool counted = storedCounter && storedCounter->type() == json::NumberType && !storedCounter->__holdsDouble();
    storedCount = counted ? storedCounter->__rawInteger() : 0;
    json::releaseNodeRef(storedCounter);
    storedPrefs->release();
    if (storedRoot) {
        storedRoot->release();
        storedRoot->release();
    }
    json::Node* counter = __nodePtr()->member(SaveCountKey);
    if (!counter || !counted) {
        json::releaseNodeRef(counter);
        return false;
    }
    const int64_t ours = counter->__rawInteger();
    counter->setInteger(storedCount);
    std::string unraised;
    const bool written = __fileText(root_, unraised);
    counter->setInteger(ours);
    json::releaseNodeRef(counter);
    return written && stored == unraised;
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
