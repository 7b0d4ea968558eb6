/*
 * Reads and writes a rectangle through the shared record. The inherited assignment accepts a
 * handle of any kind, so value and setValue check what is held on each call.
 */
#include "vkccoreRectPref.h"

#include "vkcaipPersistentRect.h"

namespace vkc::core {

RectPref::RectPref() = default;

RectPref::RectPref(const RectPref& other) : PrefData(other) {}

PrefData* RectPref::clone() const {
    return new RectPref(*this);
}

RectPref& RectPref::operator=(const RectPref& other) {
    PrefData::operator=(other);
    return *this;
}

Rect RectPref::value() const {
    const auto* v = __heldAs<aip::PersistentRect>(*this);
    return v ? wrapRect(v->value()) : Rect();
}

bool RectPref::setValue(const Rect& value) {
    auto* v = __heldAs<aip::PersistentRect>(*this);
    return v && v->setValue(rectImpl(value));
}

} // namespace vkc::core
