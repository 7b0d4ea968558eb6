/*
 * Reads and writes typed values in a host dictionary through a counted wrapper that a handle
 * shares with its copies. Keyed operations test that wrapper first, so an empty handle stops
 * there. Setters pass the plain value, or the implementation behind a public handle, on to the
 * wrapper. Getters of entries, arrays, dictionaries and UIDs turn the wrapper's result into a
 * handle for the caller, while bool, integer, real and string values are fetched with getEntry and
 * then read by the entry itself.
 */
#include "vkccoreDictionary.h"

#include "vkcaipArt.h"
#include "vkcaipIllustratorArray.h"
#include "vkcaipIllustratorDictionary.h"
#include "vkcaipIllustratorEntry.h"
#include "vkcaipUID.h"
#include "vkccoreArray.h"
#include "vkccoreArt.h"
#include "vkccoreEntry.h"
#include "vkccoreUID.h"
#include "vkccore__ContainerReads.h"

namespace vkc::core {

std::unique_ptr<ai::Dictionary> wrapDictionary(const aip::IllustratorDictionary* impl) {
    // Plain `new` is needed here: the constructor is private and only the friend functions may
    // call it, which std::make_unique is not.
    return impl ? std::unique_ptr<ai::Dictionary>(new ai::Dictionary(impl)) : nullptr;
}

std::unique_ptr<ai::Dictionary> adoptDictionary(aip::IllustratorDictionary* counted) {
    // The Adopt tag selects the constructor that adds no count. With the other one the caller's
    // count would stay unreleased.
    return counted ? std::unique_ptr<ai::Dictionary>(new ai::Dictionary(ai::Dictionary::Adopt{}, counted)) : nullptr;
}

aip::IllustratorDictionary* directImpl(const ai::Dictionary& dictionary) {
    return dictionary.impl_.get();
}

namespace ai {

Dictionary::Dictionary() = default;

// Looks the wrapper up by host reference instead of sharing `impl` itself, so handles made from
// different implementations of one host dictionary meet on one wrapper. operator== depends on
// that.
Dictionary::Dictionary(const aip::IllustratorDictionary* impl)
    : impl_(impl ? aip::IllustratorDictionary::findOrCreate(impl->handle()) : nullptr) {}

Dictionary::Dictionary(Adopt, aip::IllustratorDictionary* counted) : impl_(counted) {}

Dictionary::Dictionary(const Dictionary& other) = default;

Dictionary::~Dictionary() = default;

Dictionary& Dictionary::operator=(const Dictionary& other) = default;

bool Dictionary::operator==(const Dictionary& other) const {
    // Compares identity, not content: two separate dictionaries with the same keys and values are
    // unequal.
    return impl_ == other.impl_;
}

bool Dictionary::operator!=(const Dictionary& other) const {
    return !(*this == other);
}

HostDictionaryRef Dictionary::handle() const {
    return impl_ ? impl_->handle() : nullptr;
}

bool Dictionary::getEntry(const std::string& key, Entry& out) const {
    return impl_ && __putCounted(impl_->getEntry(key), out, wrapEntry);
}

bool Dictionary::setEntry(const std::string& key, const Entry& entry) {
    return impl_ && impl_->setEntry(key, directImpl(entry));
}

bool Dictionary::remove(const std::string& key) {
    return impl_ && impl_->remove(key);
}

bool Dictionary::getArray(const std::string& key, Array& out) const {
    return impl_ && __putCounted(impl_->getArray(key), out, wrapArray);
}

bool Dictionary::setArray(const std::string& key, const Array& array) {
    return impl_ && impl_->setArray(key, directImpl(array));
}

// The lambda fetches the entry under the key, and the member pointer names the typed read to apply
// to it. The kind check is therefore the entry's own, and integer, real and string below work the
// same way.
bool Dictionary::getBool(const std::string& key, bool& out) const {
    return impl_ && __readThroughEntry([&](Entry& e) { return getEntry(key, e); }, &Entry::asBool, out);
}

bool Dictionary::setBool(const std::string& key, bool value) {
    return impl_ && impl_->setBool(key, value);
}

bool Dictionary::getDictionary(const std::string& key, Dictionary& out) const {
    return impl_ && __putCounted(impl_->getDictionary(key), out, wrapDictionary);
}

bool Dictionary::setDictionary(const std::string& key, const Dictionary& dictionary) {
    // The argument only lends its wrapper and keeps its own count. An empty argument handle passes
    // null.
    return impl_ && impl_->setDictionary(key, dictionary.impl_.get());
}

bool Dictionary::getInteger(const std::string& key, int64_t& out) const {
    return impl_ && __readThroughEntry([&](Entry& e) { return getEntry(key, e); }, &Entry::asInteger, out);
}

bool Dictionary::setInteger(const std::string& key, int64_t value) {
    return impl_ && impl_->setInteger(key, value);
}

// Nothing is converted: a key holding an integer entry gives false here, because Entry::asReal
// accepts only kEntryTypeReal.
bool Dictionary::getReal(const std::string& key, double& out) const {
    return impl_ && __readThroughEntry([&](Entry& e) { return getEntry(key, e); }, &Entry::asReal, out);
}

bool Dictionary::setReal(const std::string& key, double value) {
    return impl_ && impl_->setReal(key, value);
}

bool Dictionary::getString(const std::string& key, std::string& out) const {
    return impl_ && __readThroughEntry([&](Entry& e) { return getEntry(key, e); }, &Entry::asString, out);
}

bool Dictionary::setString(const std::string& key, const std::string& value) {
    return impl_ && impl_->setString(key, value);
}

bool Dictionary::getUID(const std::string& key, UID& out) const {
    return impl_ && __putCounted(impl_->getUID(key), out, wrapUID);
}

bool Dictionary::setUID(const std::string& key, const UID& uid) {
    return impl_ && impl_->setUID(key, directImpl(uid));
}

bool Dictionary::getArt(const std::string& key, Art& out) const {
    return impl_ && __putArt(impl_->getArt(key), out);
}

bool Dictionary::setArt(const std::string& key, const Art& art) {
    return impl_ && impl_->setArt(key, artImpl(art));
}

bool Dictionary::contains(const std::string& key) const {
    return impl_ && impl_->contains(key);
}

EntryType Dictionary::typeOf(const std::string& key) const {
    // Asks through an entry as the typed getters do, so the kind reported here is the one their
    // checks go by.
    return impl_ ? __typeThroughEntry([&](Entry& e) { return getEntry(key, e); }) : kEntryTypeNone;
}

bool Dictionary::clear() {
    return impl_ && impl_->clear();
}

} // namespace ai
} // namespace vkc::core
