/*
 * Reads the single typed value of a host entry through a shared wrapper, after checking its kind.
 * type() maps the host's type number to a public EntryType, and each typed read compares against
 * that first. An empty handle has type kEntryTypeNone, so the same comparison also keeps the reads
 * from using a null wrapper. Plain values are written by the wrapper, while arrays, dictionaries,
 * UIDs and art are fetched, wrapped and assigned to the caller's handle.
 */
#include "vkccoreEntry.h"

#include "vkcaipArt.h"
#include "vkcaipIllustratorArray.h"
#include "vkcaipIllustratorDictionary.h"
#include "vkcaipIllustratorEntry.h"
#include "vkcaipUID.h"
#include "vkcaip__SharedTable.h"
#include "vkccoreArray.h"
#include "vkccoreArt.h"
#include "vkccoreDictionary.h"
#include "vkccoreUID.h"

namespace vkc::core {

std::unique_ptr<ai::Entry> wrapEntry(const aip::IllustratorEntry* impl) {
    return impl ? std::unique_ptr<ai::Entry>(new ai::Entry(impl)) : nullptr;
}

aip::IllustratorEntry* directImpl(const ai::Entry& entry) {
    return entry.impl_.get();
}

namespace ai {

// Several host types share a public one: 4 and 26 both become kEntryTypeString, 17 and 18 both
// kEntryTypeUID. A number not listed becomes kEntryTypeNone, which every typed read refuses. A
// handle can therefore be non-empty and still have that type, so test for emptiness with
// isEmpty().
EntryType entryTypeFromHost(int32_t hostType) {
    switch (hostType) {
    case 2:
        return kEntryTypeBool;
    case 1:
        return kEntryTypeInteger;
    case 3:
        return kEntryTypeReal;
    case 4:
    case 26:
        return kEntryTypeString;
    case 7:
        return kEntryTypeHost7;
    case 5:
        return kEntryTypeDictionary;
    case 6:
        return kEntryTypeArray;
    case 21:
        return kEntryTypeHost21;
    case 17:
    case 18:
        return kEntryTypeUID;
    default:
        return kEntryTypeNone;
    }
}

Entry::Entry() = default;

Entry::Entry(const aip::IllustratorEntry* impl)
    : impl_(impl ? aip::IllustratorEntry::findOrCreate(impl->handle()) : nullptr) {}

Entry::Entry(const Entry& other) = default;

Entry::~Entry() = default;

Entry& Entry::operator=(const Entry& other) = default;

bool Entry::operator==(const Entry& other) const {
    return impl_ == other.impl_;
}

bool Entry::operator!=(const Entry& other) const {
    return !(*this == other);
}

bool Entry::isEmpty() const {
    return !impl_;
}

HostEntryRef Entry::handle() const {
    return impl_ ? impl_->handle() : nullptr;
}

EntryType Entry::type() const {
    return impl_ ? entryTypeFromHost(impl_->type()) : kEntryTypeNone;
}

bool Entry::asArray(Array& out) const {
    if (type() != kEntryTypeArray)
        return false;
    // The result arrives with a count of its own, which the holder releases on either return
    // below. The handle assigned to `out` keeps a separate count.
    aip::__Held<aip::IllustratorArray> array(impl_->asArray());
    if (!array)
        return false;
    out = *wrapArray(array.get());
    return true;
}

bool Entry::asBool(bool& out) const {
    // The kinds must match exactly: an integer entry holding 1 has type 20, not 10, so this gives
    // false and leaves `out` alone.
    return type() == kEntryTypeBool && impl_->asBool(out);
}

bool Entry::asDictionary(Dictionary& out) const {
    if (type() != kEntryTypeDictionary)
        return false;
    aip::__Held<aip::IllustratorDictionary> dictionary(impl_->asDictionary());
    if (!dictionary)
        return false;
    // wrapDictionary returns null only for a null argument, which the test above has ruled out, so
    // its result can be dereferenced.
    out = *wrapDictionary(dictionary.get());
    return true;
}

bool Entry::asInteger(int64_t& out) const {
    return type() == kEntryTypeInteger && impl_->asInteger(out);
}

bool Entry::asReal(double& out) const {
    return type() == kEntryTypeReal && impl_->asReal(out);
}

bool Entry::asString(std::string& out) const {
    return type() == kEntryTypeString && impl_->asString(out);
}

bool Entry::asUID(UID& out) const {
    if (type() != kEntryTypeUID)
        return false;
    aip::__Held<aip::UID> uid(impl_->asUID());
    if (!uid)
        return false;
    out = *wrapUID(uid.get());
    return true;
}

bool Entry::asArt(Art& out) const {
    // Art has no entry type of its own and is reached through a UID entry, so one entry may answer
    // both asUID and asArt.
    if (type() != kEntryTypeUID)
        return false;
    std::unique_ptr<Art> art = wrapArt(impl_->asArt());
    // A UID entry can still yield no art; `out` then keeps what it had.
    if (!art)
        return false;
    out = *art;
    return true;
}

} // namespace ai
} // namespace vkc::core
