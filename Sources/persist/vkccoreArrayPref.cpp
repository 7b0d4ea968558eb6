/*
 * Presents a persistent array through a preference handle. The element operations first ask
 * `__typedReceiver` for the array and answer false, or a count of 0, when the handle holds none.
 * Elements going out are wrapped by makePref and placed in the caller's slot; values coming in are
 * taken from the other handle with handleImpl.
 */
#include "vkccoreArrayPref.h"

#include "vkcaipPersistentArray.h"
#include "vkccoreMakePref.h"
#include "vkccore__PrefRegistry.h"

namespace vkc::core {

ArrayPref::ArrayPref() = default;

ArrayPref::ArrayPref(const ArrayPref& other) : PrefData(other), __TypedPrefOps(other) {}

// The kind is not checked here: over a record holding a number, say, `__typedReceiver` gives null
// and `count` answers 0.
ArrayPref::ArrayPref(const PrefData& other) : PrefData(other) {}

ArrayPref::ArrayPref(const PrefItems* items, const std::string& key) {
    if (!__prefRegistry())
        return;
    __PersistentItemsOf list(items);
    auto* array = new aip::PersistentArray(list.get(), key);
    __fillPrefRecord(*this, array->node(), array);
}

ArrayPref::~ArrayPref() = default;

PrefData* ArrayPref::clone() const {
    // Copies the handle, not the array: both share one record, so elements added through one show
    // in the other. The caller owns the new handle.
    return new ArrayPref(*this);
}

ArrayPref& ArrayPref::operator=(const ArrayPref& other) {
    PrefData::operator=(other);
    return *this;
}

aip::PersistentArray* ArrayPref::__typedReceiver() const {
    return __heldAs<aip::PersistentArray>(*this);
}

void ArrayPref::__attachStyle(aip::PersistentArray* array, uint32_t index, plat::PersistentData* value) {
    array->insert(index, value);
}

uint32_t ArrayPref::count() const {
    const aip::PersistentArray* array = __typedReceiver();
    return array ? array->count() : 0;
}

bool ArrayPref::get(uint32_t index, std::unique_ptr<PrefData>& slot) {
    aip::PersistentArray* array = __typedReceiver();
    // The unique_ptr owns the fetched wrapper at once, so it is freed even if no preference comes
    // of it.
    return array && __intoSlot(makePref(std::unique_ptr<plat::PersistentData>(array->get(index))), slot);
}

bool ArrayPref::append(const PrefData& value) {
    aip::PersistentArray* array = __typedReceiver();
    return array && array->append(handleImpl(value));
}

bool ArrayPref::removeLast(std::unique_ptr<PrefData>& slot) {
    aip::PersistentArray* array = __typedReceiver();
    return array && __intoSlot(makePref(std::unique_ptr<plat::PersistentData>(array->removeLast())), slot);
}

bool ArrayPref::insert(uint32_t index, const PrefData& value) {
    aip::PersistentArray* array = __typedReceiver();
    plat::PersistentData* held = handleImpl(value);
    // An empty handle has no value to file, hence the test of `held` before the insert.
    return array && held && array->insert(index, held);
}

bool ArrayPref::removeAt(uint32_t index, std::unique_ptr<PrefData>& slot) {
    aip::PersistentArray* array = __typedReceiver();
    return array && __intoSlot(makePref(std::unique_ptr<plat::PersistentData>(array->removeAt(index))), slot);
}

void ArrayPref::clear() {
    if (aip::PersistentArray* array = __typedReceiver())
        array->clear();
}

} // namespace vkc::core
