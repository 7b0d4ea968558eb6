// The preferences file as the application sees it: loaded from a path, read and changed through typed preference
// handles, saved. Copies share one record holding the loaded document; loading gives this handle a new one.
#pragma once

#include "vkccore__PrefMemberIterator.h"
#include "vkccore__TypedPrefOps.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::aip {
class Preferences;
}

namespace vkc::core {

class PrefData;
class __IntPrefsData;

class Preferences : public __TypedPrefOps<Preferences, const std::string&> {
public:
    // Visits the members of "Prefs" in key order, "SaveCount", "__vn" and "__vs" among them.
    using Iterator = __PrefMemberIterator;

    // An empty handle: no document until a load succeeds.
    Preferences();
    Preferences(const Preferences& other);
    ~Preferences() override;
    // Shares the other's record. Nothing happens for the handle itself, without a plug-in object or its registry,
    // or when either handle has no record.
    virtual Preferences& operator=(const Preferences& other);

    virtual bool isEmpty() const;
    // Replaces what this handle held by the file's document (fresh when the file is missing or unusable); copies
    // made before keep the old one. False, with nothing changed, without a plug-in object.
    virtual bool load(const std::string& path);
    // What to tell the user when the loaded file's settings could not be used and the document started from
    // defaults: why, and where the old file is (kept as a copy, or left alone and never saved over). Empty when the
    // file was used, missing or blank, and without a document.
    virtual std::string resetNotice() const;
    // Whether the loaded file could be neither used nor kept as a copy, so saves over it are refused: the reset
    // notice has told the user so, and a refused save is no news. False without a document.
    virtual bool savesRefused() const;
    // False without a document, touching no file.
    virtual bool save(const std::string& path);
    virtual int64_t saveCount() const;
    // Files the value's node under its own key; false without a document or a value, or when the key is taken.
    virtual bool add(const PrefData& value);
    virtual bool get(const std::string& key, std::unique_ptr<PrefData>& slot);
    // Takes the value's node out when it is the very member filed under its key.
    virtual bool remove(const PrefData& value);
    virtual Iterator iterator() const;

    virtual int32_t versionNumber() const;
    virtual bool setVersionNumber(int32_t number);
    virtual std::string versionString() const;
    virtual bool setVersionString(const std::string& text);

    // Internal, for the typed operations: the document, or null.
    aip::Preferences* __typedReceiver() const;
    static const std::string& __styleKey(const std::string& key) { return key; }
    static void __attachStyle(aip::Preferences* document, const std::string& key, plat::PersistentData* value);

    // Internal: the shared record, or null.
    __IntPrefsData* __data() const { return data_; }

private:
    void releaseRecord();

    __IntPrefsData* data_ = nullptr;
};

// Does what `prefs.load(path)` does; the application calls this one.
bool loadPreferencesFile(const std::string& path, Preferences& prefs);

} // namespace vkc::core
