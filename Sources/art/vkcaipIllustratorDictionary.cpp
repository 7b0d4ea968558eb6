#include "vkcaipIllustratorDictionary.h"

#include "vkcaipArt.h"
#include "vkcaipIllustratorArray.h"
#include "vkcaipIllustratorDictionaryIterator.h"
#include "vkcaipIllustratorEntry.h"
#include "vkcaipSuites.h"
#include "vkcaipUID.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__ContainerValues.h"
#include "vkcaip__HostFailures.h"
#include "vkcaip__SharedTable.h"

namespace vkc::aip {

namespace {

using Table = __SharedTable<IllustratorDictionary, HostDictionaryRef, &__PluginGlobals::dictionaryTable>;
using ArrayTable = __SharedTable<IllustratorArray, HostArrayRef, &__PluginGlobals::arrayTable>;
using EntryTable = __SharedTable<IllustratorEntry, HostEntryRef, &__PluginGlobals::entryTable>;

// Keys beginning with "-" are the host's own. The host takes a key as a C string, so one holding a zero byte would
// reach the key it ends at.
bool allowed(const std::string& key) {
    return !key.empty() && key.front() != '-' && key.find('\0') == std::string::npos;
}

HostDictKey hostKey(const std::string& key) {
    return sAIDictionary->key(key.c_str());
}

void acquireSuites() {
    acquireSuite(sAIArray);
    acquireSuite(sAIDictionary);
    acquireSuite(sAIEntry);
    acquireSuite(sAIRuntime);
    acquireDocumentSuite();
    acquireSuite(sAIUnicodeString);
}

} // namespace

IllustratorDictionary::IllustratorDictionary(HostDictionaryRef dictionary) {
    acquireSuites();
    dictionary_ = dictionary;
    Table::enter(this);
}

IllustratorDictionary* IllustratorDictionary::findOrCreate(HostDictionaryRef dictionary) {
    return Table::findOrCreate(dictionary);
}

IllustratorDictionary* IllustratorDictionary::forArt(HostArtHandle art) {
    if (!art || !Table::table())
        return nullptr;
    acquireSuite(sAIArt);
    acquireSuites();
    HostDictionaryRef dictionary = nullptr;
    // A reference taken is given back through the dictionary suite: without it, none is taken. A failure is counted
    // for a command that watches (the host's own error names it to the user).
    if (!sAIArt || !sAIDictionary) {
        __noteHostFailure(kHostSuiteNotFoundErr);
        return nullptr;
    }
    if (__noteHostFailure(sAIArt->getDictionary(art, &dictionary)) != kHostNoErr)
        return nullptr;
    return Table::adopt(dictionary, __giveBackDictionary);
}

void IllustratorDictionary::release() {
    if (--refCount > 0)
        return;
    if (dictionary_) {
        Table::leave(this);
        if (__documentIsCurrent() && sAIDictionary)
            sAIDictionary->release(dictionary_);
        dictionary_ = nullptr;
    }
    delete this;
}

IllustratorEntry* IllustratorDictionary::getEntry(const std::string& key) const {
    if (!allowed(key) || !sAIDictionary)
        return nullptr;
    return EntryTable::adopt(sAIDictionary->get(dictionary_, hostKey(key)), __giveBackEntry);
}

bool IllustratorDictionary::setEntry(const std::string& key, IllustratorEntry* entry) {
    if (!allowed(key) || !entry || !remove(key))
        return false;
    return storeEntry(key, entry);
}

bool IllustratorDictionary::storeEntry(const std::string& key, IllustratorEntry* entry) {
    if (!sAIEntry || sAIEntry->addRef(entry->handle()) != kHostNoErr)
        return false;
    if (sAIDictionary->set(dictionary_, hostKey(key), entry->handle()) == kHostNoErr)
        return true;
    // The store took nothing: the reference added for it goes back.
    sAIEntry->release(entry->handle());
    return false;
}

bool IllustratorDictionary::remove(const std::string& key) {
    return allowed(key) && sAIDictionary &&
           __noteHostFailure(sAIDictionary->deleteEntry(dictionary_, hostKey(key))) == kHostNoErr;
}

bool IllustratorDictionary::contains(const std::string& key) const {
    return allowed(key) && sAIDictionary && sAIDictionary->isKnown(dictionary_, hostKey(key)) != 0;
}

IllustratorArray* IllustratorDictionary::getArray(const std::string& key) const {
    if (!allowed(key) || !sAIDictionary)
        return nullptr;
    HostArrayRef array = nullptr;
    if (sAIDictionary->getArrayEntry(dictionary_, hostKey(key), &array) != kHostNoErr)
        return nullptr;
    return ArrayTable::adopt(array, __giveBackArray);
}

bool IllustratorDictionary::setArray(const std::string& key, IllustratorArray* array) {
    if (!allowed(key) || !array || !remove(key))
        return false;
    return sAIDictionary->setArrayEntry(dictionary_, hostKey(key), array->handle()) == kHostNoErr;
}

IllustratorDictionary* IllustratorDictionary::getDictionary(const std::string& key) const {
    if (!allowed(key) || !sAIDictionary)
        return nullptr;
    // Only the value tells: whatever the host answers, no dictionary came back without one.
    HostDictionaryRef dictionary = nullptr;
    sAIDictionary->getDictEntry(dictionary_, hostKey(key), &dictionary);
    return Table::adopt(dictionary, __giveBackDictionary);
}

bool IllustratorDictionary::setDictionary(const std::string& key, IllustratorDictionary* dictionary) {
    if (!allowed(key) || !dictionary || !remove(key))
        return false;
    return sAIDictionary->setDictEntry(dictionary_, hostKey(key), dictionary->handle()) == kHostNoErr;
}

bool IllustratorDictionary::setBool(const std::string& key, bool value) {
    return remove(key) && __noteHostFailure(sAIDictionary->setBooleanEntry(dictionary_, hostKey(key),
                                                                           __hostBool(value))) == kHostNoErr;
}

bool IllustratorDictionary::setInteger(const std::string& key, int64_t value) {
    // Refused before the old entry goes, so a value the host cannot hold leaves the key as it was.
    if (!__fitsHostInteger(value))
        return false;
    return remove(key) &&
           __noteHostFailure(sAIDictionary->setIntegerEntry(dictionary_, hostKey(key), int32_t(value))) == kHostNoErr;
}

bool IllustratorDictionary::setReal(const std::string& key, double value) {
    return remove(key) &&
           __noteHostFailure(sAIDictionary->setRealEntry(dictionary_, hostKey(key), __hostReal(value))) == kHostNoErr;
}

bool IllustratorDictionary::setString(const std::string& key, const std::string& value) {
    if (!allowed(key) || !sAIDictionary)
        return false;
    // Converted first: text the host refuses throws before anything is removed.
    const ai::UnicodeString text = utf8ToUnicodeString(value);
    return remove(key) &&
           __noteHostFailure(sAIDictionary->setUnicodeStringEntry(dictionary_, hostKey(key), text.ref())) == kHostNoErr;
}

UID* IllustratorDictionary::getUID(const std::string& key) const {
    __Held<IllustratorEntry> entry(getEntry(key));
    return entry && entry->type() == kHostUIDREFEntryType ? entry->asUID() : nullptr;
}

bool IllustratorDictionary::setUID(const std::string& key, UID* uid) {
    if (!allowed(key) || !uid || !remove(key))
        return false;
    __Held<IllustratorEntry> entry(IllustratorEntry::fromUID(uid));
    return entry && setEntry(key, entry.get());
}

Art* IllustratorDictionary::getArt(const std::string& key) const {
    __Held<UID> uid(getUID(key));
    return uid ? uid->art() : nullptr;
}

bool IllustratorDictionary::setArt(const std::string& key, const Art* art) {
    if (!allowed(key) || !art || !remove(key))
        return false;
    __Held<IllustratorEntry> entry(IllustratorEntry::fromArt(art));
    return entry && setEntry(key, entry.get());
}

bool IllustratorDictionary::clear() {
    if (!sAIDictionary)
        return false;
    IllustratorDictionaryIterator keys(this);
    // Without a walk nothing was removed, which is not an empty dictionary.
    if (!keys.isValid())
        return false;
    if (keys.atEnd())
        return true;
    while (true) {
        const std::string key = keys.key();
        keys.next();
        if (!keys.isValid() || !allowed(key) || sAIDictionary->deleteEntry(dictionary_, hostKey(key)) != kHostNoErr)
            return false;
        if (keys.atEnd())
            return true;
    }
}

} // namespace vkc::aip
