/*
 * Wraps a persistent dictionary whose members go in and come out as preference handles. Each
 * operation first asks __typedReceiver() for the dictionary and gives up when there is none.
 * Members read or removed pass through makePref(), which picks their handle class, and then
 * through __intoSlot() to the caller.
 */
#include "vkccoreDictionaryPref.h"

#include "vkcaipPersistentDictionary.h"
#include "vkccoreMakePref.h"
#include "vkccore__PrefMemberWalk.h"
#include "vkccore__PrefRegistry.h"

namespace vkc::core {

DictionaryPref::DictionaryPref() = default;

DictionaryPref::DictionaryPref(const DictionaryPref& other) : PrefData(other), __TypedPrefOps(other) {}

DictionaryPref::DictionaryPref(const PrefData& other) : PrefData(other) {}

DictionaryPref::DictionaryPref(const PrefItems* items, const std::string& key) {
    // Tested before anything is allocated, so there is nothing to undo when no registry exists.
    if (!__prefRegistry())
        return;
    __PersistentItemsOf list(items);
    auto* dictionary = new aip::PersistentDictionary(list.get(), key);
    __fillPrefRecord(*this, dictionary->node(), dictionary);
}

DictionaryPref::~DictionaryPref() = default;

PrefData* DictionaryPref::clone() const {
    return new DictionaryPref(*this);
}

DictionaryPref& DictionaryPref::operator=(const DictionaryPref& other) {
    PrefData::operator=(other);
    return *this;
}

aip::PersistentDictionary* DictionaryPref::__typedReceiver() const {
    return __heldAs<aip::PersistentDictionary>(*this);
}

void DictionaryPref::__attachStyle(aip::PersistentDictionary* dictionary, const std::string&,
                                   plat::PersistentData* value) {
    // The key parameter goes unused because add() files the value under the key it already
    // carries.
    dictionary->add(value);
}

bool DictionaryPref::add(const PrefData& value) {
    aip::PersistentDictionary* dictionary = __typedReceiver();
    return dictionary && dictionary->add(handleImpl(value));
}

bool DictionaryPref::get(const std::string& key, std::unique_ptr<PrefData>& slot) {
    aip::PersistentDictionary* dictionary = __typedReceiver();
    // Without a dictionary the && ends the call early and the slot is left untouched.
    return dictionary && __intoSlot(makePref(std::unique_ptr<plat::PersistentData>(dictionary->get(key))), slot);
}

bool DictionaryPref::remove(const std::string& key, std::unique_ptr<PrefData>& slot) {
    aip::PersistentDictionary* dictionary = __typedReceiver();
    // The member has left the dictionary before makePref() runs, so it stays out even if no handle
    // can be made for it.
    return dictionary && __intoSlot(makePref(std::unique_ptr<plat::PersistentData>(dictionary->remove(key))), slot);
}

DictionaryPref::Iterator DictionaryPref::iterator() const {
    // The iterator owns its own handle and does not depend on this object staying alive. With no
    // dictionary held, it walks a new one built from no items.
    auto walked = __typedReceiver() ? std::make_unique<DictionaryPref>(*this)
                                    : std::make_unique<DictionaryPref>(nullptr, std::string());
    return Iterator(std::make_unique<__IntDictPrefIterData>(std::move(walked)));
}

} // namespace vkc::core
