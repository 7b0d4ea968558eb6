/*
 * Stores a dash pattern as members of a persistent dictionary and rebuilds a DashStyle from them
 * on each read.
 */
#include "vkccoreDashStylePref.h"

#include "vkcaipPersistentDictionary.h"
#include "vkccore__StyleMembers.h"

namespace vkc::core {

DashStylePref::DashStylePref() = default;

DashStylePref::DashStylePref(const DashStylePref& other) : PrefData(other) {}

DashStylePref::DashStylePref(const PrefData& other) : PrefData(other) {}

DashStylePref::DashStylePref(const DashStyle& value, const std::string& key) {
    __fillStyleRecord(*this, value, key);
}

DashStylePref::DashStylePref(std::unique_ptr<plat::PersistentData> value) {
    // Ownership moves on to __takeOver(), and the caller's pointer is already empty by then.
    __takeOver(std::move(value));
}

PrefData* DashStylePref::clone() const {
    return new DashStylePref(*this);
}

int32_t DashStylePref::type() const {
    // Answered by the class and not by the held value, so an empty handle reports the same type.
    return DashStyleType;
}

DashStylePref& DashStylePref::operator=(const DashStylePref& other) {
    PrefData::operator=(other);
    return *this;
}

DashStyle DashStylePref::value() const {
    // This default style is what the caller gets when no dictionary is held.
    DashStyle style = DashStyle();
    if (auto* dictionary = __heldAs<aip::PersistentDictionary>(*this))
        __readStyle(*dictionary, style);
    return style;
}

bool DashStylePref::setValue(const DashStyle& value) {
    auto* dictionary = __heldAs<aip::PersistentDictionary>(*this);
    // Without a dictionary nothing is written, and none is created to take the style.
    if (!dictionary)
        return false;
    __writeStyle(*dictionary, value);
    return true;
}

} // namespace vkc::core
