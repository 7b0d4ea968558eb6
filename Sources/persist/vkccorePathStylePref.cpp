/*
 * Stores the fill and stroke settings of a path in a persistent dictionary and assembles a
 * PathStyle from it on each read.
 */
#include "vkccorePathStylePref.h"

#include "vkcaipPersistentDictionary.h"
#include "vkccore__StyleMembers.h"

namespace vkc::core {

PathStylePref::PathStylePref() = default;

PathStylePref::PathStylePref(const PathStylePref& other) : PrefData(other) {}

PathStylePref::PathStylePref(const PrefData& other) : PrefData(other) {}

PathStylePref::PathStylePref(const PathStyle& value, const std::string& key) {
    __fillStyleRecord(*this, value, key);
}

PrefData* PathStylePref::clone() const {
    return new PathStylePref(*this);
}

int32_t PathStylePref::type() const {
    // Fixed by the class, so it is the same for empty and filled handles.
    return PathStyleType;
}

PathStylePref& PathStylePref::operator=(const PathStylePref& other) {
    PrefData::operator=(other);
    return *this;
}

PathStyle PathStylePref::value() const {
    // Gives a handle without a dictionary a complete default style to return.
    PathStyle style = PathStyle();
    if (auto* dictionary = __heldAs<aip::PersistentDictionary>(*this))
        __readStyle(*dictionary, style);
    return style;
}

bool PathStylePref::setValue(const PathStyle& value) {
    auto* dictionary = __heldAs<aip::PersistentDictionary>(*this);
    // False here means that nothing was stored, since the write has not started.
    if (!dictionary)
        return false;
    __writeStyle(*dictionary, value);
    return true;
}

} // namespace vkc::core
