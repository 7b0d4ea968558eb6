/*
 * Keeps a loaded preferences document in a counted record and passes reads and changes on to it. A
 * handle starts with an empty record; load reads the file first and only then swaps in a new
 * record, so copies go on with the earlier document. The other calls fetch the document through
 * __typedReceiver and fall back to false, zero or an empty string when there is none. Single
 * values cross over as PrefData handles: makePref wraps what the document returns, and handleImpl
 * unwraps what is passed in.
 */
#include "vkccorePreferences.h"

#include "vkcaipPersistentDictionary.h"
#include "vkcaipPreferences.h"
#include "vkccoreDictionaryPref.h"
#include "vkccoreMakePref.h"
#include "vkccorePrefData.h"
#include "vkccore__IntPrefsData.h"
#include "vkccore__PrefMemberWalk.h"
#include "vkccore__PrefRegistry.h"
#include "vkcjsonNode.h"

namespace vkc::core {

__IntPrefsData::~__IntPrefsData() {
    // The document is deleted while the record's own reference still holds the node.
    delete document;
    json::releaseNodeRef(node);
}

namespace {

// The "Prefs" object as a dictionary preference, when the factory sees a plain dictionary in it (a "Prefs" of a
// paint style's shape is not walked).
std::unique_ptr<DictionaryPref> prefsDictionary(const __IntPrefsData* record) {
    if (!record || !record->document || !record->node)
        return nullptr;
    // The temporary dictionary gets its own node reference through retain, so dropping it leaves
    // the record's reference intact.
    std::unique_ptr<PrefData> made = makePref(std::make_unique<aip::PersistentDictionary>(json::retain(record->node)));
    // A dictionary seen as a style reports a style type and gives null here; the static_cast below
    // relies on this check.
    if (!made || made->type() != PrefData::DictionaryType)
        return nullptr;
    return std::unique_ptr<DictionaryPref>(static_cast<DictionaryPref*>(made.release()));
}

} // namespace

Preferences::Preferences() : data_(new __IntPrefsData) {
    // The count is set by hand, and this empty record is not registered; load registers the one it
    // makes.
    data_->refCount = 1;
}

Preferences::Preferences(const Preferences& other) : __TypedPrefOps(other), data_(other.data_) {
    if (data_)
        ++data_->refCount;
}

Preferences::~Preferences() {
    releaseRecord();
}

void Preferences::releaseRecord() {
    __releasePrefRecord(__prefsRegistry(), data_);
}

Preferences& Preferences::operator=(const Preferences& other) {
    if (&other == this || !__prefsRegistry() || !data_ || !other.data_ || data_ == other.data_)
        return *this;
    // Counted before the release, so the shared record cannot drop to zero in between.
    ++other.data_->refCount;
    releaseRecord();
    data_ = other.data_;
    return *this;
}

bool Preferences::isEmpty() const {
    return !data_ || !data_->document;
}

bool Preferences::load(const std::string& path) {
    __PrefsRegistry* registry = __prefsRegistry();
    if (!registry)
        return false;
    std::unique_ptr<aip::Preferences> document(aip::loadPreferences(path));
    json::Node* node = document ? document->node() : nullptr;
    // On failure the reference from node() is given back by hand while the unique_ptr deletes the
    // document; the handle's old record is still in place.
    if (!data_ || !node) {
        json::releaseNodeRef(node);
        return false;
    }
    releaseRecord();
    // A new record is made instead of refilling the old one, since copies may still share that
    // one.
    data_ = new __IntPrefsData(node, document.release());
    data_->refCount = 1;
    __registerPrefRecord(registry, data_);
    return true;
}

bool loadPreferencesFile(const std::string& path, Preferences& prefs) {
    return prefs.load(path);
}

aip::Preferences* Preferences::__typedReceiver() const {
    return data_ ? data_->document : nullptr;
}

void Preferences::__attachStyle(aip::Preferences* document, const std::string&, plat::PersistentData* value) {
    // The key goes unused because add files a value under the key its own node carries.
    document->add(value);
}

std::string Preferences::resetNotice() const {
    const aip::Preferences* document = __typedReceiver();
    return document ? document->__resetNotice() : std::string();
}

bool Preferences::savesRefused() const {
    const aip::Preferences* document = __typedReceiver();
    return document && document->__savesRefused();
}

bool Preferences::save(const std::string& path) {
    aip::Preferences* document = __typedReceiver();
    return document && document->save(path);
}

int64_t Preferences::saveCount() const {
    const aip::Preferences* document = __typedReceiver();
    // A zero can also mean that no document is loaded.
    return document ? document->saveCount() : 0;
}

bool Preferences::add(const PrefData& value) {
    aip::Preferences* document = __typedReceiver();
    plat::PersistentData* held = handleImpl(value);
    return document && held && document->add(held);
}

bool Preferences::get(const std::string& key, std::unique_ptr<PrefData>& slot) {
    aip::Preferences* document = __typedReceiver();
    // Ownership of the returned object passes through the unique_ptr into makePref; without a
    // document the slot is not touched.
    return document && __intoSlot(makePref(std::unique_ptr<plat::PersistentData>(document->get(key))), slot);
}

bool Preferences::remove(const PrefData& value) {
    aip::Preferences* document = __typedReceiver();
    plat::PersistentData* held = handleImpl(value);
    return document && held && document->remove(held);
}

Preferences::Iterator Preferences::iterator() const {
    return Iterator(std::make_unique<__IntPrefsIterData>(prefsDictionary(data_)));
}

int32_t Preferences::versionNumber() const {
    const aip::Preferences* document = __typedReceiver();
    return document ? document->versionNumber() : 0;
}

bool Preferences::setVersionNumber(int32_t number) {
    aip::Preferences* document = __typedReceiver();
    return document && document->setVersionNumber(number);
}

std::string Preferences::versionString() const {
    const aip::Preferences* document = __typedReceiver();
    return document ? document->versionString() : std::string();
}

bool Preferences::setVersionString(const std::string& text) {
    aip::Preferences* document = __typedReceiver();
    return document && document->setVersionString(text);
}

} // namespace vkc::core
