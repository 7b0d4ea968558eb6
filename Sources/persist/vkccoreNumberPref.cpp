/*
 * Offers one held number as either an integer or a double; both pairs of methods work on the same
 * persistent value, so a write through one is seen by the other.
 */
#include "vkccoreNumberPref.h"

#include "vkcplatPersistentNumber.h"

namespace vkc::core {

NumberPref::NumberPref() = default;

NumberPref::NumberPref(const NumberPref& other) : PrefData(other) {}

PrefData* NumberPref::clone() const {
    return new NumberPref(*this);
}

NumberPref& NumberPref::operator=(const NumberPref& other) {
    PrefData::operator=(other);
    return *this;
}

int64_t NumberPref::intValue() const {
    const auto* number = __heldAs<plat::PersistentNumber>(*this);
    // Zero is also a valid stored number, so it does not prove that the handle is empty.
    return number ? number->intValue() : 0;
}

bool NumberPref::setIntValue(int64_t value) {
    auto* number = __heldAs<plat::PersistentNumber>(*this);
    return number && number->setIntValue(value);
}

double NumberPref::floatValue() const {
    const auto* number = __heldAs<plat::PersistentNumber>(*this);
    return number ? number->floatValue() : 0.0;
}

bool NumberPref::setFloatValue(double value) {
    auto* number = __heldAs<plat::PersistentNumber>(*this);
    // False can come from a missing number or from the held number's own setter.
    return number && number->setFloatValue(value);
}

} // namespace vkc::core
