// The preferences document seen from the host side: members holding host values come back as those values'
// classes, with a typed pair for each host kind; and its loader, which never fails, but keeps a copy of a file it
// cannot use before starting from defaults.
#pragma once

#include "vkcaipPersistentArray.h"
#include "vkcaipPersistentDictionary.h"
#include "vkcaip__PersistentHostPairs.h"
#include "vkcplatFiles.h"
#include "vkcplatPreferences.h"

#include <string>

namespace vkc::aip {

class Preferences : public plat::Preferences, public __PersistentHostPairs<Preferences, const std::string&> {
public:
    // Over a "Prefs" node whose parent is the file's root; the caller's references to both pass to the document.
    explicit Preferences(json::Node* prefs);

    // Refused (false, nothing written, a line on the debugger output, errno saying why the file was not kept) when
    // the path names the file the loader could neither use nor keep a copy of, by whatever name; saves elsewhere go
    // ahead.
    bool save(const std::string& path) override;
    // Arrays and objects as the host-aware classes, objects of a host kind as that kind's value.
    plat::PersistentData* get(const std::string& key) override;

    PersistentArray* getArray(const std::string& key) override;
    PersistentArray* getOrCreateArray(const std::string& key, const plat::PersistentItems* items = nullptr) override;
    PersistentDictionary* getDictionary(const std::string& key) override;
    PersistentDictionary* getOrCreateDictionary(const std::string& key,
                                                const plat::PersistentItems* items = nullptr) override;

    // Internal, for the loader: from now on saves over this file are refused, with errno set to `error`, why the
    // file could not be kept. `path` names it when its identity could not be read.
    void __refuseSavesOver(const plat::__FileIdentity& file, const std::string& path, int error);
    // Internal: what the loader tells the user when the file's settings could not be used (why, and where the old
    // file is); empty when the file was used, missing or blank.
    const std::string& __resetNotice() const { return resetNotice_; }
    // Internal: whether saves over the loaded file are refused (the reset notice then says it is never overwritten).
    bool __savesRefused() const { return guarded_; }
    void __setResetNotice(const std::string& notice) { resetNotice_ = notice; }

private:
    plat::__FileIdentity unusableFile_;
    std::string unusablePath_;
    bool guarded_ = false;
    int refusal_ = 0;
    std::string resetNotice_;
};

// A new document owned by the caller, never null. The file is read byte for byte, so line breaks inside strings
// survive. A missing, empty or blank file, or anything that is not a regular file, gives a fresh document. A file
// whose text is no object holding "Prefs", or whose settings could never be changed and saved (a "Prefs" that is
// not an object, a tree whose text would pass the limit even without its layout), is first kept as "path.corrupt" (or
// the next free such name), then a fresh document is made; when no copy can be kept, or the file cannot be read, the
// fresh document refuses to save over it, so the file is never lost. Each of these is told on the debugger output.
Preferences* loadPreferences(const std::string& path);

} // namespace vkc::aip
