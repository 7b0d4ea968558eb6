// The preferences document: the "Prefs" object of the preferences file's tree, with its save counter
// ("SaveCount") and version members, and the file's root kept alive beside it.
#pragma once

#include "vkcplatPersistentArray.h"
#include "vkcplatPersistentBool.h"
#include "vkcplatPersistentDictionary.h"
#include "vkcplatPersistentNumber.h"
#include "vkcplatPersistentString.h"
#include "vkcplatPersistentVersionedData.h"
#include "vkcplat__PersistentTypedPairs.h"

#include <cstddef>

namespace vkc::plat {

// The most bytes a preferences file may hold, as the host's own preferences file may: the loader reads no larger
// file, and a save whose text would be larger fails (errno EFBIG), so every file saved can be read again. Reading
// costs memory in proportion to the file (each JSON value is a node of some hundred bytes, and at most one value is
// made per two bytes of text), which this bounds.
constexpr size_t kMaxPreferencesFileBytes = size_t{16} << 20;

class Preferences : public PersistentVersionedData, public __PersistentTypedPairs<Preferences, const std::string&> {
public:
    // Over a "Prefs" node whose parent is the file's root: the caller's references to both pass to the document.
    // Adds "SaveCount" 0 when missing (after "__vn" and "__vs"); members already there are kept as they are.
    explicit Preferences(json::Node* prefs);
    ~Preferences() override;

    // Raises "SaveCount" and writes the whole file. The root is the one taken at construction and is written only
    // while it still holds this document under "Prefs". A save fails (false, nothing thrown) when the file cannot
    // be written, when no file can be made beside it (the text-file writer never writes in place), or when the
    // tree's text cannot be made or would pass kMaxPreferencesFileBytes in both layouts (pretty, else compact: the
    // loader measures a file's bytes, so what it read can be written back). A failed save leaves the file byte for
    // byte as it was; "SaveCount" stays raised, so the next save that succeeds counts this one too. A file the user
    // may not write that already holds this very text but for its count (the settings an administrator fixed) is
    // left as it is, the count taken back to the file's, and the save answers true, at every save of a run: nothing
    // the user chose is lost.
    virtual bool save(const std::string& path);
    // "SaveCount" rounded to an integer; 0 without it.
    virtual int64_t saveCount() const;
    virtual bool add(PersistentData* value);
    virtual PersistentData* get(const std::string& key);
    // Takes the value's node out of "Prefs" when it is the very member filed under its key.
    virtual bool remove(PersistentData* value);

    // Internal, for the loader: the "Prefs" node of a file's text, as a new reference whose root reference goes
    // with it to the document built over it. A text that gives no object with a "Prefs" member gives a fresh root
    // holding an empty "Prefs".
    static json::Node* __prefsNodeFromText(const std::string& text);
    // The same, telling whether the text gave the node (false: the fresh root was made).
    static json::Node* __prefsNodeFromText(const std::string& text, bool& fromText);
    // Internal: the file's text of a root, made as every save makes it, so the loader measures what a save would
    // write (json::tryWriteJSONWithin with kMaxPreferencesFileBytes). False, errno EFBIG when it would pass the
    // limit, ENOMEM when it cannot be made.
    static bool __fileText(const json::Node* root, std::string& text);

private:
    // Whether the file at `path` holds exactly this document's text but for "SaveCount", whose stored value goes to
    // `storedCount`.
    bool onlyTheCountWouldChange(const std::string& path, int64_t& storedCount);

    json::Node* root_ = nullptr;
};

} // namespace vkc::plat
