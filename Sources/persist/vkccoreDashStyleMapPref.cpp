/*
 * Keeps the known-field flags of a dash pattern in a persistent dictionary, with __readStyle and
 * __writeStyle moving them between the dictionary and a DashStyle::Map.
 */
#include "vkccoreDashStyleMapPref.h"

#include "vkcaipPersistentDictionary.h"
#include "vkccore__StyleMembers.h"

namespace vkc::core {

DashStyleMapPref::DashStyleMapPref() = default;

DashStyleMapPref::DashStyleMapPref(const DashStyleMapPref& other) : PrefData(other) {}

// The kind held by the other handle is not tested here; without a dictionary, value() later gives
// the default map and setValue() gives false.
DashStyleMapPref::DashStyleMapPref(const PrefData& other) : PrefData(other) {}

DashStyleMapPref::DashStyleMapPref(const DashStyle::Map& value, const std::string& key) {
    __fillStyleRecord(*this, value, key);
}

DashStyleMapPref::DashStyleMapPref(std::unique_ptr<plat::PersistentData> value) {
    __takeOver(std::move(value));
}

PrefData* DashStyleMapPref::clone() const {
    return new DashStyleMapPref(*this);
}

int32_t DashStyleMapPref::type() const {
    return DashStyleMapType;
}

DashStyleMapPref& DashStyleMapPref::operator=(const DashStyleMapPref& other) {
    PrefData::operator=(other);
    return *this;
}

DashStyle::Map DashStyleMapPref::value() const {
    // Built before the lookup, so a handle without a dictionary returns Map(false) unchanged.
    DashStyle::Map style = DashStyle::Map(false);
    if (auto* dictionary = __heldAs<aip::PersistentDictionary>(*this))
        __readStyle(*dictionary, style);
    return style;
}

bool DashStyleMapPref::setValue(const DashStyle::Map& value) {
    auto* dictionary = __heldAs<aip::PersistentDictionary>(*this);
    if (!dictionary)
        return false;
    __writeStyle(*dictionary, value);
    // True reports that a dictionary was there to write into.
    return true;
}

} // namespace vkc::core
