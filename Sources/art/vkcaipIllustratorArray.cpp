#include "vkcaipIllustratorArray.h"

#include "vkcaipArt.h"
#include "vkcaipIllustratorDictionary.h"
#include "vkcaipIllustratorEntry.h"
#include "vkcaipSuites.h"
#include "vkcaipUID.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__ContainerValues.h"
#include "vkcaip__SharedTable.h"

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

} // namespace

IllustratorArray::IllustratorArray() {
    acquireSuites();
    refCount = 1;
    if (!sAIArray || sAIArray->create(&array_) != kHostNoErr)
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
        Table::leave(this);
        if (__documentIsCurrent() && sAIArray)
            sAIArray->release(array_);
        array_ = nullptr;
    }
    delete this;
}

IllustratorEntry* IllustratorArray::entryAt(int32_t index) const {
    return sAIArray ? EntryTable::adopt(sAIArray->get(array_, index), __giveBackEntry) : nullptr;
}

bool IllustratorArray::setEntryAt(int32_t index, IllustratorEntry* entry) {
    if (!entry || !sAIArray || !sAIEntry || sAIEntry->addRef(entry->handle()) != kHostNoErr)
        return false;
    if (sAIArray->set(array_, index, entry->handle()) == kHostNoErr)
        return true;
    // The store took nothing: the reference added for it goes back.
    sAIEntry->release(entry->handle());
    return false;
}

bool IllustratorArray::appendEntry(IllustratorEntry* entry) {
    if (!entry || !sAIArray || !sAIEntry || sAIEntry->addRef(entry->handle()) != kHostNoErr)
        return false;
    if (sAIArray->appendEntry(array_, entry->handle()) == kHostNoErr)
        return true;
    sAIEntry->release(entry->handle());
    return false;
}

bool IllustratorArray::remove(int32_t index) {
    return sAIArray && sAIArray->deleteEntry(array_, index) == kHostNoErr;
}

int32_t IllustratorArray::count() const {
    return sAIArray ? sAIArray->size(array_) : 0;
}

IllustratorArray* IllustratorArray::arrayAt(int32_t index) const {
    HostArrayRef array = nullptr;
    if (!sAIArray || sAIArray->getArrayEntry(array_, index, &array) != kHostNoErr)
        return nullptr;
    return Table::adopt(array, __giveBackArray);
}

bool IllustratorArray::setArrayAt(int32_t index, IllustratorArray* array) {
    return array && sAIArray && sAIArray->setArrayEntry(array_, index, array->handle()) == kHostNoErr;
}

IllustratorDictionary* IllustratorArray::dictionaryAt(int32_t index) const {
    HostDictionaryRef dictionary = nullptr;
    if (!sAIArray || sAIArray->getDictEntry(array_, index, &dictionary) != kHostNoErr)
        return nullptr;
    return DictionaryTable::adopt(dictionary, __giveBackDictionary);
}

bool IllustratorArray::setDictionaryAt(int32_t index, IllustratorDictionary* dictionary) {
    return dictionary && sAIArray && sAIArray->setDictEntry(array_, index, dictionary->handle()) == kHostNoErr;
}

bool IllustratorArray::setBoolAt(int32_t index, bool value) {
    return sAIArray && sAIArray->setBooleanEntry(array_, index, __hostBool(value)) == kHostNoErr;
}

bool IllustratorArray::setIntegerAt(int32_t index, int64_t value) {
    // The host holds 32 bits: a wider value is refused rather than cut to a different number.
    if (!__fitsHostInteger(value))
        return false;
    return sAIArray && sAIArray->setIntegerEntry(array_, index, int32_t(value)) == kHostNoErr;
}

bool IllustratorArray::setRealAt(int32_t index, double value) {
    return sAIArray && sAIArray->setRealEntry(array_, index, __hostReal(value)) == kHostNoErr;
}

bool IllustratorArray::setStringAt(int32_t index, const std::string& value) {
    if (!sAIArray)
        return false;
    const ai::UnicodeString text = utf8ToUnicodeString(value);
    return sAIArray->setUnicodeStringEntry(array_, index, text.ref()) == kHostNoErr;
}

UID* IllustratorArray::uidAt(int32_t index) const {
    __Held<IllustratorEntry> entry(entryAt(index));
    return entry && entry->type() == kHostUIDREFEntryType ? entry->asUID() : nullptr;
}

bool IllustratorArray::setUIDAt(int32_t index, const UID* uid) {
    if (!uid)
        return false;
    __Held<IllustratorEntry> entry(IllustratorEntry::fromUID(uid));
    return entry && setEntryAt(index, entry.get());
}

Art* IllustratorArray::artAt(int32_t index) const {
    __Held<UID> uid(uidAt(index));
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
    if (!sAIArray || sAIArray->copy(array_, &copied) != kHostNoErr)
        return nullptr;
    return findOrCreate(copied);
}

bool IllustratorArray::reorderEntries(uint32_t i, uint32_t j) {
    if (i == j || !sAIArray)
        return false;
    const auto size = static_cast<uint32_t>(count());
    if (i >= size || j >= size)
        return false;
    return sAIArray->moveEntry(array_, array_, static_cast<int32_t>(i), static_cast<int32_t>(j)) == kHostNoErr;
}

bool IllustratorArray::clear() {
    while (count() > 0) {
        if (!remove(0))
            return false;
    }
    return true;
}

} // namespace vkc::aip
