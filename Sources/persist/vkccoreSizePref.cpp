/*
 * Reads and writes a size through the shared record, converting between Size and aip::Size.
 */
#include "vkccoreSizePref.h"

#include "vkcaipPersistentSize.h"

namespace vkc::core {

SizePref::SizePref() = default;

SizePref::SizePref(const SizePref& other) : PrefData(other) {}

PrefData* SizePref::clone() const {
    return new SizePref(*this);
}

SizePref& SizePref::operator=(const SizePref& other) {
    PrefData::operator=(other);
    return *this;
}

Size SizePref::value() const {
    const auto* v = __heldAs<aip::PersistentSize>(*this);
    return v ? wrapSize(v->value()) : Size();
}

bool SizePref::setValue(const Size& value) {
    auto* v = __heldAs<aip::PersistentSize>(*this);
    // Gives false and writes nothing when the handle is empty or, after assignment from another
    // kind of handle, holds no size.
    return v && v->setValue(aip::Size(value.width, value.height));
}

} // namespace vkc::core
