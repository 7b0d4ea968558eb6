#include "vkcaipIllustratorDictionary.h"

namespace vkc::aip {

IllustratorDictionary::IllustratorDictionary(HostDictionaryRef dictionary) : dictionary_(dictionary) {}

IllustratorDictionary* IllustratorDictionary::findOrCreate(HostDictionaryRef) {
    return nullptr;
}

IllustratorDictionary* IllustratorDictionary::forArt(HostArtHandle) {
    return nullptr;
}

void IllustratorDictionary::release() {
    if (--refCount <= 0)
        delete this;
}

IllustratorEntry* IllustratorDictionary::getEntry(const std::string&) const {
    return nullptr;
}

bool IllustratorDictionary::setEntry(const std::string&, IllustratorEntry*) {
    return false;
}

bool IllustratorDictionary::remove(const std::string&) {
    return false;
}

bool IllustratorDictionary::contains(const std::string&) const {
    return false;
}

IllustratorArray* IllustratorDictionary::getArray(const std::string&) const {
    return nullptr;
}

bool IllustratorDictionary::setArray(const std::string&, IllustratorArray*) {
    return false;
}

IllustratorDictionary* IllustratorDictionary::getDictionary(const std::string&) const {
    return nullptr;
}

bool IllustratorDictionary::setDictionary(const std::string&, IllustratorDictionary*) {
    return false;
}

bool IllustratorDictionary::setBool(const std::string&, bool) {
    return false;
}

bool IllustratorDictionary::setInteger(const std::string&, int64_t) {
    return false;
}

bool IllustratorDictionary::setReal(const std::string&, double) {
    return false;
}

bool IllustratorDictionary::setString(const std::string&, const std::string&) {
    return false;
}

UID* IllustratorDictionary::getUID(const std::string&) const {
    return nullptr;
}

bool IllustratorDictionary::setUID(const std::string&, UID*) {
    return false;
}

Art* IllustratorDictionary::getArt(const std::string&) const {
    return nullptr;
}

bool IllustratorDictionary::setArt(const std::string&, const Art*) {
    return false;
}

bool IllustratorDictionary::clear() {
    return false;
}

} // namespace vkc::aip
