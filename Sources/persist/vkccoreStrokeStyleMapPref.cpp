/*
 * Converts between a StrokeStyle::Map and the dictionary held in the shared record. A handle is
 * filled from a map and a key, takes over a persistent value, or shares another handle's record;
 * value and setValue then work on that dictionary.
 */
#include "vkccoreStrokeStyleMapPref.h"

#include "vkcaipPersistentDictionary.h"
#include "vkccore__StyleMembers.h"

namespace vkc::core {

StrokeStyleMapPref::StrokeStyleMapPref() = default;

StrokeStyleMapPref::StrokeStyleMapPref(const StrokeStyleMapPref& other) : PrefData(other) {}

// Shares the record whatever kind it holds; the check for a dictionary comes later, in value and
// setValue.
StrokeStyleMapPref::StrokeStyleMapPref(const PrefData& other) : PrefData(other) {}

StrokeStyleMapPref::StrokeStyleMapPref(const StrokeStyle::Map& value, const std::string& key) {
    __fillStyleRecord(*this, value, key);
}

StrokeStyleMapPref::StrokeStyleMapPref(std::unique_ptr<plat::PersistentData> value) {
    __takeOver(std::move(value));
}

PrefData* StrokeStyleMapPref::clone() const {
    return new StrokeStyleMapPref(*this);
}

int32_t StrokeStyleMapPref::type() const {
    return StrokeStyleMapType;
}

StrokeStyleMapPref& StrokeStyleMapPref::operator=(const StrokeStyleMapPref& other) {
    PrefData::operator=(other);
    return *this;
}

StrokeStyle::Map StrokeStyleMapPref::value() const {
    // Without a dictionary this Map(false) starting value is returned as it is.
    StrokeStyle::Map style = StrokeStyle::Map(false);
    if (auto* dictionary = __heldAs<aip::PersistentDictionary>(*this))
        __readStyle(*dictionary, style);
    return style;
}

bool StrokeStyleMapPref::setValue(const StrokeStyle::Map& value) {
    auto* dictionary = __heldAs<aip::PersistentDictionary>(*this);
    if (!dictionary)
        return false;
    // The held dictionary is changed in place, so handles sharing the record see the new map.
    __writeStyle(*dictionary, value);
    return true;
}

} // namespace vkc::core
