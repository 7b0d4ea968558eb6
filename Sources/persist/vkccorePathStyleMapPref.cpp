/*
 * Keeps the known-field flags of a path style in a persistent dictionary, reading them into a
 * PathStyle::Map and writing them back on request.
 */
#include "vkccorePathStyleMapPref.h"

#include "vkcaipPersistentDictionary.h"
#include "vkccore__StyleMembers.h"

namespace vkc::core {

PathStyleMapPref::PathStyleMapPref() = default;

PathStyleMapPref::PathStyleMapPref(const PathStyleMapPref& other) : PrefData(other) {}

// No check is made that the other handle holds a dictionary; value() and setValue() each test for
// that themselves.
PathStyleMapPref::PathStyleMapPref(const PrefData& other) : PrefData(other) {}

PathStyleMapPref::PathStyleMapPref(const PathStyle::Map& value, const std::string& key) {
    __fillStyleRecord(*this, value, key);
}

PrefData* PathStyleMapPref::clone() const {
    return new PathStyleMapPref(*this);
}

int32_t PathStyleMapPref::type() const {
    return PathStyleMapType;
}

PathStyleMapPref& PathStyleMapPref::operator=(const PathStyleMapPref& other) {
    PrefData::operator=(other);
    return *this;
}

PathStyle::Map PathStyleMapPref::value() const {
    // Returned as built when there is no dictionary to read from.
    PathStyle::Map style = PathStyle::Map(false);
    if (auto* dictionary = __heldAs<aip::PersistentDictionary>(*this))
        __readStyle(*dictionary, style);
    return style;
}

bool PathStyleMapPref::setValue(const PathStyle::Map& value) {
    auto* dictionary = __heldAs<aip::PersistentDictionary>(*this);
    if (!dictionary)
        return false;
    // The held dictionary is edited in place, so its own identity and node are not swapped for new
    // ones here.
    __writeStyle(*dictionary, value);
    return true;
}

} // namespace vkc::core
