/*
 * Forwards the operations of the public array handle to the shared host-side wrapper in impl_,
 * after a check that there is one. Reads of booleans, numbers and strings take a detour through an
 * Entry, whose own conversion decides whether the element fits; containers, identifiers and art
 * are asked of the wrapper directly and put into the caller's handle. Writes go straight to the
 * wrapper. Copied handles share it, so a write through one is seen through the others, and copy()
 * is the way to a separate array.
 */
#include "vkccoreArray.h"

#include "vkcaipArt.h"
#include "vkcaipIllustratorArray.h"
#include "vkcaipIllustratorDictionary.h"
#include "vkcaipIllustratorEntry.h"
#include "vkcaipUID.h"
#include "vkccoreArt.h"
#include "vkccoreDictionary.h"
#include "vkccoreEntry.h"
#include "vkccoreUID.h"
#include "vkccore__ContainerReads.h"

namespace vkc::core {

// The constructor is private and open to this function as a friend; std::make_unique could not
// reach it, hence the plain new.
std::unique_ptr<ai::Array> wrapArray(const aip::IllustratorArray* impl) {
    return impl ? std::unique_ptr<ai::Array>(new ai::Array(impl)) : nullptr;
}

aip::IllustratorArray* directImpl(const ai::Array& array) {
    return array.impl_.get();
}

namespace ai {

Array::Array() = default;

// The wrapper is looked up by host reference instead of keeping the one passed in. operator==
// compares wrappers and relies on this lookup to bring handles on one host array together.
Array::Array(const aip::IllustratorArray* impl)
    : impl_(impl ? aip::IllustratorArray::findOrCreate(impl->handle()) : nullptr) {}

Array::Array(const Array& other) = default;

Array::~Array() = default;

Array& Array::operator=(const Array& other) = default;

// Contents are not compared: two separate arrays with equal elements are unequal.
bool Array::operator==(const Array& other) const {
    return impl_ == other.impl_;
}

bool Array::operator!=(const Array& other) const {
    return !(*this == other);
}

HostArrayRef Array::handle() const {
    return impl_ ? impl_->handle() : nullptr;
}

bool Array::entryAt(int32_t index, Entry& out) const {
    return impl_ && __putCounted(impl_->entryAt(index), out, wrapEntry);
}

// Only this handle's own emptiness is tested here. An empty entry reaches the wrapper as a null
// pointer, and the same goes for the array, dictionary and other handle arguments of the setters
// below.
bool Array::setEntryAt(int32_t index, const Entry& entry) {
    return impl_ && impl_->setEntryAt(index, directImpl(entry));
}

bool Array::appendEntry(const Entry& entry) {
    return impl_ && impl_->appendEntry(directImpl(entry));
}

bool Array::remove(int32_t index) {
    return impl_ && impl_->remove(index);
}

EntryType Array::typeAt(int32_t index) const {
    return impl_ ? __typeThroughEntry([&](Entry& e) { return entryAt(index, e); }) : kEntryTypeNone;
}

int32_t Array::count() const {
    return impl_ ? impl_->count() : 0;
}

bool Array::arrayAt(int32_t index, Array& out) const {
    return impl_ && __putCounted(impl_->arrayAt(index), out, wrapArray);
}

bool Array::setArrayAt(int32_t index, const Array& array) {
    return impl_ && impl_->setArrayAt(index, array.impl_.get());
}

bool Array::dictionaryAt(int32_t index, Dictionary& out) const {
    return impl_ && __putCounted(impl_->dictionaryAt(index), out, wrapDictionary);
}

bool Array::setDictionaryAt(int32_t index, const Dictionary& dictionary) {
    return impl_ && impl_->setDictionaryAt(index, directImpl(dictionary));
}

// The lambda supplies the fetch and the member pointer the conversion; the integer, real and
// string reads differ from this one only in that pointer and the type of out.
bool Array::boolAt(int32_t index, bool& out) const {
    return impl_ && __readThroughEntry([&](Entry& e) { return entryAt(index, e); }, &Entry::asBool, out);
}

bool Array::setBoolAt(int32_t index, bool value) {
    return impl_ && impl_->setBoolAt(index, value);
}

bool Array::integerAt(int32_t index, int64_t& out) const {
    return impl_ && __readThroughEntry([&](Entry& e) { return entryAt(index, e); }, &Entry::asInteger, out);
}

bool Array::setIntegerAt(int32_t index, int64_t value) {
    return impl_ && impl_->setIntegerAt(index, value);
}

bool Array::realAt(int32_t index, double& out) const {
    return impl_ && __readThroughEntry([&](Entry& e) { return entryAt(index, e); }, &Entry::asReal, out);
}

bool Array::setRealAt(int32_t index, double value) {
    return impl_ && impl_->setRealAt(index, value);
}

bool Array::stringAt(int32_t index, std::string& out) const {
    return impl_ && __readThroughEntry([&](Entry& e) { return entryAt(index, e); }, &Entry::asString, out);
}

bool Array::setStringAt(int32_t index, const std::string& value) {
    return impl_ && impl_->setStringAt(index, value);
}

bool Array::uidAt(int32_t index, UID& out) const {
    return impl_ && __putCounted(impl_->uidAt(index), out, wrapUID);
}

bool Array::setUIDAt(int32_t index, const UID& uid) {
    return impl_ && impl_->setUIDAt(index, directImpl(uid));
}

bool Array::artAt(int32_t index, Art& out) const {
    return impl_ && __putArt(impl_->artAt(index), out);
}

bool Array::setArtAt(int32_t index, const Art& art) {
    return impl_ && impl_->setArtAt(index, artImpl(art));
}

std::unique_ptr<Array> Array::copy() const {
    aip::__Held<aip::IllustratorArray> copied(impl_ ? impl_->copy() : nullptr);
    // A new empty array stands in for a copy the host could not make; its wrapper ends with the handle's count.
    if (!copied)
        copied.reset(new aip::IllustratorArray());
    // The new handle takes its own count before `copied` gives its count back at the end of the
    // function, so the wrapper stays held throughout.
    return std::unique_ptr<Array>(new Array(copied.get()));
}

bool Array::reorderEntries(uint32_t i, uint32_t j) {
    return impl_ && impl_->reorderEntries(i, j);
}

bool Array::clear() {
    return impl_ && impl_->clear();
}

} // namespace ai
} // namespace vkc::core
