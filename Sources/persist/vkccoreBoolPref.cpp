/*
 * Reads and writes a boolean through the value a preference handle holds.
 */
#include "vkccoreBoolPref.h"

#include "vkcplatPersistentBool.h"

namespace vkc::core {

BoolPref::BoolPref() = default;

BoolPref::BoolPref(const BoolPref& other) : PrefData(other) {}

PrefData* BoolPref::clone() const {
    return new BoolPref(*this);
}

BoolPref& BoolPref::operator=(const BoolPref& other) {
    PrefData::operator=(other);
    return *this;
}

bool BoolPref::value() const {
    const auto* flag = __heldAs<plat::PersistentBool>(*this);
    // False covers both a stored false and a handle without a boolean, so this result alone cannot
    // tell the two apart.
    return flag && flag->value();
}

bool BoolPref::setValue(bool value) {
    auto* flag = __heldAs<plat::PersistentBool>(*this);
    return flag && flag->setValue(value);
}

} // namespace vkc::core
