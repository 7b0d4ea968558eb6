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

#include <functional>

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

// A key the host fails to make is counted and goes to no call: every entry taking one answers an error for null.
HostDictKey IllustratorDictionary::keyFor(const std::string& key) const {
    if (!allowed(key))
        return nullptr;
    if (!sAIDictionary) {
        __noteHostFailure(kHostSuiteNotFoundErr);
        return nullptr;
    }
    const HostDictKey made = sAIDictionary->key(key.c_str());
    if (!made)
        __noteHostFailure(kHostGaveNoValueErr);
    return made;
}

IllustratorEntry* IllustratorDictionary::entryUnder(HostDictKey key) const {
    // Without the entry suite the reference the host gives could never go back: none is taken.
    if (!sAIEntry) {
        __noteHostFailure(kHostSuiteNotFoundErr);
        return nullptr;
    }
    const HostEntryRef entry = sAIDictionary->get(dictionary_, key);
    // The host gives no entry for an absent key and for a read it failed: only the second still knows the key.
    if (!entry && sAIDictionary->isKnown(dictionary_, key))
        __noteHostFailure(kHostGaveNoValueErr);
    return EntryTable::adopt(entry, __giveBackEntry);
}

IllustratorEntry* IllustratorDictionary::getEntry(const std::string& key) const {
    const HostDictKey k = keyFor(key);
    return k ? entryUnder(k) : nullptr;
}

bool IllustratorDictionary::replace(const std::string& key, const std::function<HostErr(HostDictKey)>& store) {
    const HostDictKey k = keyFor(key);
    if (!k)
        return false;
    if (!sAIEntry) {
        __noteHostFailure(kHostSuiteNotFoundErr);
        return false;
    }
    // The old value is held (the host's reference, no wrapper) before it goes, so that a store the host refuses
    // leaves the key as it was. A value that cannot be read is not written over.
    const HostEntryRef old = sAIDictionary->get(dictionary_, k);
    if (!old && sAIDictionary->isKnown(dictionary_, k)) {
        __noteHostFailure(kHostGaveNoValueErr);
        return false;
    }
    bool stored = false;
    if (__noteHostFailure(sAIDictionary->deleteEntry(dictionary_, k)) == kHostNoErr) {
        stored = __noteHostFailure(store(k)) == kHostNoErr;
        if (!stored && old && __noteHostFailure(sAIEntry->addRef(old)) == kHostNoErr &&
            __noteHostFailure(sAIDictionary->set(dictionary_, k, old)) != kHostNoErr)
            sAIEntry->release(old);
    }
    if (old)
        sAIEntry->release(old);
    return stored;
}

bool IllustratorDictionary::setEntry(const std::string& key, IllustratorEntry* entry) {
    if (!entry)
        return false;
    return replace(key, [&](HostDictKey k) {
        if (!sAIEntry)
            return kHostSuiteNotFoundErr;
        if (HostErr e = sAIEntry->addRef(entry->handle()))
            return e;
        const HostErr e = sAIDictionary->set(dictionary_, k, entry->handle());
        // The store took nothing: the reference added for it goes back.
        if (e != kHostNoErr)
            sAIEntry->release(entry->handle());
        return e;
    });
}

bool IllustratorDictionary::remove(const std::string& key) {
    const HostDictKey k = keyFor(key);
    return k && __noteHostFailure(sAIDictionary->deleteEntry(dictionary_, k)) == kHostNoErr;
}

bool IllustratorDictionary::contains(const std::string& key) const {
    const HostDictKey k = keyFor(key);
    if (!k)
        return false;
    if (sAIDictionary->isKnown(dictionary_, k))
        return true;
    // The host answers "unknown" for an absent key and for a check it failed: only the second still gives the entry.
    if (!sAIEntry) {
        __noteHostFailure(kHostSuiteNotFoundErr);
        return false;
    }
    if (const HostEntryRef entry = sAIDictionary->get(dictionary_, k)) {
        __noteHostFailure(kHostGaveNoValueErr);
        sAIEntry->release(entry);
    }
    return false;
}

namespace {

// An absent key and a value of another kind are answers; any other error is a failed read.
HostErr noteKeyReadFailure(HostErr error) {
    return error == kHostNoSuchKeyErr || error == kHostWrongEntryTypeErr ? error : __noteHostFailure(error);
}

} // namespace

IllustratorArray* IllustratorDictionary::getArray(const std::string& key) const {
    // Without the array suite the array the host gives could never go back: none is taken.
    if (allowed(key) && !sAIArray) {
        __noteHostFailure(kHostSuiteNotFoundErr);
        return nullptr;
    }
    const HostDictKey k = keyFor(key);
    HostArrayRef array = nullptr;
    if (!k || noteKeyReadFailure(sAIDictionary->getArrayEntry(dictionary_, k, &array)) != kHostNoErr)
        return nullptr;
    return ArrayTable::adopt(array, __giveBackArray);
}

bool IllustratorDictionary::setArray(const std::string& key, IllustratorArray* array) {
    return array &&
           replace(key, [&](HostDictKey k) { return sAIDictionary->setArrayEntry(dictionary_, k, array->handle()); });
}

IllustratorDictionary* IllustratorDictionary::getDictionary(const std::string& key) const {
    const HostDictKey k = keyFor(key);
    if (!k)
        return nullptr;
    // Only the value tells what came back: whatever the host answers, no dictionary came back without one.
    HostDictionaryRef dictionary = nullptr;
    noteKeyReadFailure(sAIDictionary->getDictEntry(dictionary_, k, &dictionary));
    return Table::adopt(dictionary, __giveBackDictionary);
}

bool IllustratorDictionary::setDictionary(const std::string& key, IllustratorDictionary* dictionary) {
    return dictionary && replace(key, [&](HostDictKey k) {
               return sAIDictionary->setDictEntry(dictionary_, k, dictionary->handle());
           });
}

bool IllustratorDictionary::setBool(const std::string& key, bool value) {
    return replace(key,
                   [&](HostDictKey k) { return sAIDictionary->setBooleanEntry(dictionary_, k, __hostBool(value)); });
}

bool IllustratorDictionary::setInteger(const std::string& key, int64_t value) {
    // Refused before the old entry goes, so a value the host cannot hold leaves the key as it was.
    return __fitsHostInteger(value) &&
           replace(key, [&](HostDictKey k) { return sAIDictionary->setIntegerEntry(dictionary_, k, int32_t(value)); });
}

bool IllustratorDictionary::setReal(const std::string& key, double value) {
    return replace(key, [&](HostDictKey k) { return sAIDictionary->setRealEntry(dictionary_, k, __hostReal(value)); });
}

bool IllustratorDictionary::setString(const std::string& key, const std::string& value) {
    if (!allowed(key) || !sAIDictionary)
        return false;
    // Converted first: text the host refuses throws before anything is removed.
    const ai::UnicodeString text = utf8ToUnicodeString(value);
    return replace(key,
                   [&](HostDictKey k) { return sAIDictionary->setUnicodeStringEntry(dictionary_, k, text.ref()); });
}

UID* IllustratorDictionary::getUID(const std::string& key) const {
    __Held<IllustratorEntry> entry(getEntry(key));
    return entry && entry->type() == kHostUIDREFEntryType ? entry->asUID() : nullptr;
}

bool IllustratorDictionary::setUID(const std::string& key, UID* uid) {
    if (!allowed(key) || !uid)
        return false;
    __Held<IllustratorEntry> entry(IllustratorEntry::fromUID(uid));
    return entry && setEntry(key, entry.get());
}

Art* IllustratorDictionary::getArt(const std::string& key) const {
    __Held<UID> uid(getUID(key));
    return uid ? uid->art() : nullptr;
}

bool IllustratorDictionary::setArt(const std::string& key, const Art* art) {
    if (!allowed(key) || !art)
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
        if (!keys.isValid() || !remove(key))
            return false;
        if (keys.atEnd())
            return true;
    }
}

} // namespace vkc::aip
