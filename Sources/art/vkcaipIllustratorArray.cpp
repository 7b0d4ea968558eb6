/*
 * Wraps a host array in a shared, counted object and gives indexed access to its elements.
 * Elements that are themselves host objects come back as wrappers from the shared tables. Writes
 * run through two helpers, one for plain values and one for entries that need a reference added;
 * both note a failed host call and answer false. UIDs and art travel inside an entry. Reading an
 * entry, reordering and clearing depend on the count, which keeps an empty array apart from a size
 * the host could not give.
 */
#include "vkcaipIllustratorArray.h"

#include "vkcaipArt.h"
#include "vkcaipIllustratorDictionary.h"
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

using Table = __SharedTable<IllustratorArray, HostArrayRef, &__PluginGlobals::arrayTable>;
using DictionaryTable = __SharedTable<IllustratorDictionary, HostDictionaryRef, &__PluginGlobals::dictionaryTable>;
using EntryTable = __SharedTable<IllustratorEntry, HostEntryRef, &__PluginGlobals::entryTable>;

void acquireSuites() {
    acquireSuite(sAIArray);
    acquireSuite(sAIEntry);
    acquireSuite(sAIRuntime);
    acquireDocumentSuite();
    acquireSuite(sAIUnicodeString);
}

// An index out of range and a value of another kind are answers; any other error is a failed read.
HostErr noteIndexReadFailure(HostErr error) {
    return error == kHostOutOfRangeErr || error == kHostWrongEntryTypeErr ? error : __noteHostFailure(error);
}

} // namespace

IllustratorArray::IllustratorArray() {
    // Comes before create, which already needs the array suite.
    acquireSuites();
    // The creator owns this first reference and ends it with release().
    refCount = 1;
    if (__noteHostFailure(sAIArray ? sAIArray->create(&array_) : kHostSuiteNotFoundErr) != kHostNoErr)
        array_ = nullptr;
    Table::enter(this);
}

IllustratorArray::IllustratorArray(HostArrayRef array) {
    acquireSuites();
    array_ = array;
    Table::enter(this);
}

IllustratorArray* IllustratorArray::findOrCreate(HostArrayRef array) {
    return Table::findOrCreate(array);
}

void IllustratorArray::release() {
    if (--refCount > 0)
        return;
    if (array_) {
        // Done while array_ is still set, because the wrapper stands in the table under that
        // handle.
        Table::leave(this);
        // The host's reference goes back only while __documentIsCurrent() holds; otherwise the
        // handle is dropped without a host call.
        if (__documentIsCurrent() && sAIArray)
            sAIArray->release(array_);
        array_ = nullptr;
    }
    delete this;
}

IllustratorEntry* IllustratorArray::entryAt(int32_t index) const {
    // Without the entry suite the reference the host gives could never go back: none is taken.
    if (!sAIArray || !sAIEntry) {
        __noteHostFailure(kHostSuiteNotFoundErr);
        return nullptr;
    }
    // A null entry is checked against count() only when the index is not negative, so an ordinary
    // read costs no second host call.
    const HostEntryRef entry = sAIArray->get(array_, index);
    // The host gives no entry out of range and for a read it failed: only the second is within the count.
    if (!entry && index >= 0 && index < count())
        __noteHostFailure(kHostGaveNoValueErr);
    return EntryTable::adopt(entry, __giveBackEntry);
}

// A successful store keeps one reference to the entry, so one is added beforehand and the caller's
// wrapper keeps its own. With one reference at the start, addRef makes two; success leaves one
// each for array and wrapper, and failure goes back to one. A null entry is refused without noting
// a host failure.
bool IllustratorArray::storeEntry(IllustratorEntry* entry, const std::function<HostErr(HostEntryRef)>& store) {
    if (!entry)
        return false;
    if (!sAIArray || !sAIEntry) {
        __noteHostFailure(kHostSuiteNotFoundErr);
        return false;
    }
    if (__noteHostFailure(sAIEntry->addRef(entry->handle())) != kHostNoErr)
        return false;
    if (__noteHostFailure(store(entry->handle())) == kHostNoErr)
        return true;
    // The store took nothing: the reference added for it goes back.
    sAIEntry->release(entry->handle());
    return false;
}

bool IllustratorArray::setEntryAt(int32_t index, IllustratorEntry* entry) {
    return storeEntry(entry, [&](HostEntryRef e) { return sAIArray->set(array_, index, e); });
}

bool IllustratorArray::appendEntry(IllustratorEntry* entry) {
    return storeEntry(entry, [&](HostEntryRef e) { return sAIArray->appendEntry(array_, e); });
}

// `call` runs only when the array suite is there, which is why the lambdas passed in use sAIArray
// without a check of their own.
bool IllustratorArray::write(const std::function<HostErr()>& call) {
    return __noteHostFailure(sAIArray ? call() : kHostSuiteNotFoundErr) == kHostNoErr;
}

bool IllustratorArray::remove(int32_t index) {
    return write([&] { return sAIArray->deleteEntry(array_, index); });
}

int32_t IllustratorArray::count() const {
    if (!sAIArray) {
        __noteHostFailure(kHostSuiteNotFoundErr);
        return kCountUnknown;
    }
    const int32_t size = sAIArray->size(array_);
    if (size > 0)
        return size;
    // The host answers 0 for an empty array and for a size it failed to give: only the second has a first element.
    if (size == 0 && sAIEntry) {
        // The probe's entry comes with a reference, which is given back at once; only its
        // existence matters here.
        if (const HostEntryRef first = sAIArray->get(array_, 0)) {
            __giveBackEntry(first);
            __noteHostFailure(kHostGaveNoValueErr);
            return kCountUnknown;
        }
        return 0;
    }
    // Two cases arrive here: a size of 0 that cannot be probed because the entry suite is missing,
    // and a negative size. Both are unknown, never empty, so clear() cannot take them for success.
    __noteHostFailure(size == 0 ? kHostSuiteNotFoundErr : kHostGaveNoValueErr);
    return kCountUnknown;
}

IllustratorArray* IllustratorArray::arrayAt(int32_t index) const {
    HostArrayRef array = nullptr;
    if (!sAIArray || noteIndexReadFailure(sAIArray->getArrayEntry(array_, index, &array)) != kHostNoErr)
        return nullptr;
    // The host's reference goes to the table together with the function that gives it back, so
    // nothing is left to release here.
    return Table::adopt(array, __giveBackArray);
}

bool IllustratorArray::setArrayAt(int32_t index, IllustratorArray* array) {
    // A null array is refused before the write, so no host failure is noted for it.
    return array && write([&] { return sAIArray->setArrayEntry(array_, index, array->handle()); });
}

IllustratorDictionary* IllustratorArray::dictionaryAt(int32_t index) const {
    HostDictionaryRef dictionary = nullptr;
    if (!sAIArray || noteIndexReadFailure(sAIArray->getDictEntry(array_, index, &dictionary)) != kHostNoErr)
        return nullptr;
    return DictionaryTable::adopt(dictionary, __giveBackDictionary);
}

bool IllustratorArray::setDictionaryAt(int32_t index, IllustratorDictionary* dictionary) {
    return dictionary && write([&] { return sAIArray->setDictEntry(array_, index, dictionary->handle()); });
}

bool IllustratorArray::setBoolAt(int32_t index, bool value) {
    return write([&] { return sAIArray->setBooleanEntry(array_, index, __hostBool(value)); });
}

bool IllustratorArray::setIntegerAt(int32_t index, int64_t value) {
    // The host holds 32 bits: a wider value is refused rather than cut to a different number.
    if (!__fitsHostInteger(value))
        return false;
    // The cast is exact after the check above: 2147483647 is written, while 2147483648 has already
    // answered false.
    return write([&] { return sAIArray->setIntegerEntry(array_, index, int32_t(value)); });
}

bool IllustratorArray::setRealAt(int32_t index, double value) {
    return write([&] { return sAIArray->setRealEntry(array_, index, __hostReal(value)); });
}

bool IllustratorArray::setStringAt(int32_t index, const std::string& value) {
    // Passes an empty function, which write() never calls without the suite; it only notes the
    // failure. The text is not converted in that case.
    if (!sAIArray)
        return write({});
    const ai::UnicodeString text = utf8ToUnicodeString(value);
    return write([&] { return sAIArray->setUnicodeStringEntry(array_, index, text.ref()); });
}

UID* IllustratorArray::uidAt(int32_t index) const {
    __Held<IllustratorEntry> entry(entryAt(index));
    // The type is asked first, so an element of another kind gives null without a conversion being
    // tried.
    return entry && entry->type() == kHostUIDREFEntryType ? entry->asUID() : nullptr;
}

bool IllustratorArray::setUIDAt(int32_t index, const UID* uid) {
    if (!uid)
        return false;
    __Held<IllustratorEntry> entry(IllustratorEntry::fromUID(uid));
    // setEntryAt adds a reference for the array, so the temporary entry can let go of its own on
    // return.
    return entry && setEntryAt(index, entry.get());
}

Art* IllustratorArray::artAt(int32_t index) const {
    __Held<UID> uid(uidAt(index));
    // Inherits the checks of uidAt: an index out of range or an element that is no UID gives null.
    return uid ? uid->art() : nullptr;
}

bool IllustratorArray::setArtAt(int32_t index, const Art* art) {
    if (!art)
        return false;
    __Held<IllustratorEntry> entry(IllustratorEntry::fromArt(art));
    return entry && setEntryAt(index, entry.get());
}

IllustratorArray* IllustratorArray::copy() const {
    HostArrayRef copied = nullptr;
    if (__noteHostFailure(sAIArray ? sAIArray->copy(array_, &copied) : kHostSuiteNotFoundErr) != kHostNoErr)
        return nullptr;
    return findOrCreate(copied);
}

// Equal indices answer false without a host call, so false can also mean that there was nothing to
// move.
bool IllustratorArray::reorderEntries(uint32_t i, uint32_t j) {
    if (i == j || !sAIArray)
        return false;
    const int32_t size = count();
    // The unknown count is ruled out first, so the casts work on a real size. With three elements,
    // 2 is the last index accepted; an empty array refuses all.
    if (size == kCountUnknown || i >= static_cast<uint32_t>(size) || j >= static_cast<uint32_t>(size))
        return false;
    return write([&] { return sAIArray->moveEntry(array_, array_, static_cast<int32_t>(i), static_cast<int32_t>(j)); });
}

bool IllustratorArray::clear() {
    // Removes the first element and counts again each round, so success rests on the host
    // reporting an empty array. If the second of three removals fails, two elements stay and the
    // answer is false.
    while (true) {
        const int32_t size = count();
        if (size == 0)
            return true;
        if (size == kCountUnknown || !remove(0))
            return false;
    }
}

} // namespace vkc::aip
