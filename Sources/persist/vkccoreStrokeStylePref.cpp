/*
 * Converts between a StrokeStyle and the dictionary held in the shared record, through __readStyle
 * and __writeStyle. The handle can be built from a style and a key, from a persistent value it
 * takes over, or from another handle whose record it then shares.
 */
#include "vkccoreStrokeStylePref.h"

#include "vkcaipPersistentDictionary.h"
#include "vkccore__StyleMembers.h"

namespace vkc::core {

StrokeStylePref::StrokeStylePref() = default;

StrokeStylePref::StrokeStylePref(const StrokeStylePref& other) : PrefData(other) {}

StrokeStylePref::StrokeStylePref(const PrefData& other) : PrefData(other) {}

StrokeStylePref::StrokeStylePref(const StrokeStyle& value, const std::string& key) {
    __fillStyleRecord(*this, value, key);
}

StrokeStylePref::StrokeStylePref(std::unique_ptr<plat::PersistentData> value) {
    // When the value's node already has a registered record, this handle joins that record instead
    // of making a second owner.
    __takeOver(std::move(value));
}

PrefData* StrokeStylePref::clone() const {
    return new StrokeStylePref(*this);
}

int32_t StrokeStylePref::type() const {
    // Fixed by the class, so even an empty handle reports the stroke style type.
    return StrokeStyleType;
}

StrokeStylePref& StrokeStylePref::operator=(const StrokeStylePref& other) {
    PrefData::operator=(other);
    return *this;
}

StrokeStyle StrokeStylePref::value() const {
    // A default StrokeStyle comes back when no dictionary is held.
    StrokeStyle style = StrokeStyle();
    if (auto* dictionary = __heldAs<aip::PersistentDictionary>(*this))
        __readStyle(*dictionary, style);
    return style;
}

bool StrokeStylePref::setValue(const StrokeStyle& value) {
    auto* dictionary = __heldAs<aip::PersistentDictionary>(*this);
    if (!dictionary)
        return false;
    __writeStyle(*dictionary, value);
    return true;
}

} // namespace vkc::core
