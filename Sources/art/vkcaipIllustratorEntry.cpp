#include "vkcaipIllustratorEntry.h"

#include "vkcaipArt.h"
#include "vkcaipIllustratorArray.h"
#include "vkcaipIllustratorDictionary.h"
#include "vkcaipSuites.h"
#include "vkcaipUID.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__ContainerValues.h"
#include "vkcaip__HostFailures.h"
#include "vkcaip__SharedTable.h"

namespace vkc::aip {

namespace {

using Table = __SharedTable<IllustratorEntry, HostEntryRef, &__PluginGlobals::entryTable>;
using ArrayTable = __SharedTable<IllustratorArray, HostArrayRef, &__PluginGlobals::arrayTable>;
using DictionaryTable = __SharedTable<IllustratorDictionary, HostDictionaryRef, &__PluginGlobals::dictionaryTable>;

void giveBackReference(HostUIDReferenceRef reference) {
    if (reference && sAIUIDREF)
        sAIUIDREF->release(reference);
}

// One conversion of the entry. The host consumes one reference of the entry for it, so one is added first, and
// given back when the host converted nothing.
// A failure is counted; a value of another kind is an answer.
template <class Call> bool convert(HostEntryRef entry, Call&& call) {
    if (!sAIEntry || __noteHostFailure(sAIEntry->addRef(entry)) != kHostNoErr)
        return false;
    const HostErr e = call();
    if (e == kHostNoErr)
        return true;
    if (e != kHostWrongEntryTypeErr)
        __noteHostFailure(e);
    sAIEntry->release(entry);
    return false;
}

} // namespace

IllustratorEntry::IllustratorEntry(HostEntryRef entry) {
    acquireSuite(sAIEntry);
    entry_ = entry;
    Table::enter(this);
}

IllustratorEntry* IllustratorEntry::findOrCreate(HostEntryRef entry) {
    return Table::findOrCreate(entry);
}

IllustratorEntry* IllustratorEntry::fromUID(const UID* uid) {
    if (!uid || !acquireSuite(sAIEntry))
        return nullptr;
    const HostUIDReferenceRef reference = uid->newUIDRef();
    if (!reference)
        return nullptr;
    const HostEntryRef made = sAIEntry->fromUIDREF(reference);
    IllustratorEntry* entry = findOrCreate(made);
    // Without the globals record no wrapper could take the new entry.
    if (made && !entry)
        sAIEntry->release(made);
    giveBackReference(reference);
    return entry;
}

IllustratorEntry* IllustratorEntry::fromArt(const Art* art) {
    if (!art)
        return nullptr;
    __Held<UID> uid(art->uid());
    return fromUID(uid.get());
}

void IllustratorEntry::release() {
    if (--refCount > 0)
        return;
    if (entry_) {
        acquireSuite(sAIArray);
        acquireSuite(sAIDictionary);
        acquireSuite(sAIRuntime);
        acquireDocumentSuite();
        acquireSuite(sAIUID);
        acquireSuite(sAIUIDREF);
        acquireSuite(sAIUIDUtils);
        acquireSuite(sAIUIDPool);
        Table::leave(this);
        if (__documentIsCurrent() && sAIEntry) {
            // What the entry holds is taken out and given back before the entry itself; only through a suite that
            // can give it back, else what was taken out would stay held.
            switch (sAIEntry->getType(entry_)) {
            case kHostDictionaryEntryType: {
                HostDictionaryRef dictionary = nullptr;
                if (sAIDictionary && convert(entry_, [&] { return sAIEntry->toDict(entry_, &dictionary); }) &&
                    dictionary)
                    __giveBackDictionary(dictionary);
                break;
            }
            case kHostArrayEntryType: {
                HostArrayRef array = nullptr;
                if (sAIArray && convert(entry_, [&] { return sAIEntry->toArray(entry_, &array); }) && array)
                    __giveBackArray(array);
                break;
            }
            case kHostUIDREFEntryType: {
                HostUIDReferenceRef reference = nullptr;
                if (sAIUIDREF && convert(entry_, [&] { return sAIEntry->toUIDREF(entry_, &reference); }))
                    giveBackReference(reference);
                break;
            }
            default:
                break;
            }
            sAIEntry->release(entry_);
        }
        entry_ = nullptr;
    }
    delete this;
}

int32_t IllustratorEntry::type() const {
    if (!sAIEntry) {
        __noteHostFailure(kHostSuiteNotFoundErr);
        return 0;
    }
    // An entry held here is alive: the host answers the dead entry's type only when it failed to say.
    const int32_t answered = sAIEntry->getType(entry_);
    if (answered == kHostUnknownEntryType)
        __noteHostFailure(kHostGaveNoValueErr);
    return answered;
}

bool IllustratorEntry::asBool(bool& out) const {
    HostBool value = 0;
    if (type() != kHostBooleanEntryType || !convert(entry_, [&] { return sAIEntry->toBoolean(entry_, &value); }))
        return false;
    out = value != 0;
    return true;
}

bool IllustratorEntry::asInteger(int64_t& out) const {
    int32_t value = 0;
    if (type() != kHostIntegerEntryType || !convert(entry_, [&] { return sAIEntry->toInteger(entry_, &value); }))
        return false;
    out = value;
    return true;
}

bool IllustratorEntry::asReal(double& out) const {
    float value = 0.0f;
    if (type() != kHostRealEntryType || !convert(entry_, [&] { return sAIEntry->toReal(entry_, &value); }))
        return false;
    out = value;
    return true;
}

bool IllustratorEntry::asString(std::string& out) const {
    switch (type()) {
    case kHostStringEntryType: {
        const char* bytes = nullptr;
        if (!convert(entry_, [&] { return sAIEntry->toString(entry_, &bytes); }))
            return false;
        out = bytes ? std::string(bytes) : std::string();
        return true;
    }
    case kHostUnicodeStringEntryType: {
        // Made before the conversion, so that a string the host cannot make costs the entry nothing.
        const ai::UnicodeString text = utf8ToUnicodeString(std::string());
        HostUnicodeStringRef ref = text.ref();
        if (!convert(entry_, [&] { return sAIEntry->toUnicodeString(entry_, &ref); }))
            return false;
        out = unicodeStringToUtf8(text);
        return true;
    }
    default:
        return false;
    }
}

IllustratorDictionary* IllustratorEntry::asDictionary() const {
    acquireSuite(sAIDictionary);
    if (!sAIDictionary) {
        __noteHostFailure(kHostSuiteNotFoundErr);
        return nullptr;
    }
    HostDictionaryRef dictionary = nullptr;
    if (type() != kHostDictionaryEntryType || !convert(entry_, [&] { return sAIEntry->toDict(entry_, &dictionary); }))
        return nullptr;
    return DictionaryTable::adopt(dictionary, __giveBackDictionary);
}

IllustratorArray* IllustratorEntry::asArray() const {
    // Without the array suite the array the conversion gives could never go back: none is taken.
    acquireSuite(sAIArray);
    if (!sAIArray) {
        __noteHostFailure(kHostSuiteNotFoundErr);
        return nullptr;
    }
    HostArrayRef array = nullptr;
    if (type() != kHostArrayEntryType || !convert(entry_, [&] { return sAIEntry->toArray(entry_, &array); }))
        return nullptr;
    return ArrayTable::adopt(array, __giveBackArray);
}

UID* IllustratorEntry::asUID() const {
    HostUIDReferenceRef reference = nullptr;
    if (type() != kHostUIDREFEntryType || !convert(entry_, [&] { return sAIEntry->toUIDREF(entry_, &reference); }) ||
        !reference)
        return nullptr;
    UID* uid = UID::fromUIDRef(reference);
    // The UID is held on its own now; the reference the conversion gave goes back as a dying entry's does.
    acquireSuite(sAIUIDREF);
    giveBackReference(reference);
    return uid;
}

Art* IllustratorEntry::asArt() const {
    __Held<UID> uid(asUID());
    return uid ? uid->art() : nullptr;
}

} // namespace vkc::aip
