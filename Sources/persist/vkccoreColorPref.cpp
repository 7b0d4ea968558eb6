/*
 * Converts colours between the public class and the held persistent value, which is looked up on
 * each call.
 */
#include "vkccoreColorPref.h"

#include "vkcaipPersistentColor.h"

namespace vkc::core {

ColorPref::ColorPref() = default;

ColorPref::ColorPref(const ColorPref& other) : PrefData(other) {}

PrefData* ColorPref::clone() const {
    return new ColorPref(*this);
}

ColorPref& ColorPref::operator=(const ColorPref& other) {
    PrefData::operator=(other);
    return *this;
}

Color ColorPref::value() const {
    const auto* v = __heldAs<aip::PersistentColor>(*this);
    // The result is a separate Color object, so changing it leaves the preference alone until
    // setValue() is called.
    return v ? wrapColor(v->value()) : Color();
}

bool ColorPref::setValue(const Color& value) {
    auto* v = __heldAs<aip::PersistentColor>(*this);
    return v && v->setValue(colorImpl(value));
}

} // namespace vkc::core
