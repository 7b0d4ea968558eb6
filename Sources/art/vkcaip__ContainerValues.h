// What the container wrappers share: the current-document test that guards every reference they give back, giving
// back references they do not keep, the forms values take at the host, and reading a host string the host fills in.
#pragma once

#include "HostContainerTypes.h"
#include "HostTypes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vkc::aip {

// False only when the host answers that no document is current (or the suite is not held): with none current the host
// could not tell whose reference it is. A call that fails otherwise counts as a document still there, so that a
// reference is given back rather than left.
bool __documentIsCurrent();

// One host reference given back, for a wrapper that will not keep it; nothing without the suite.
void __giveBackArray(HostArrayRef array);
void __giveBackDictionary(HostDictionaryRef dictionary);
void __giveBackEntry(HostEntryRef entry);

// NaN as 0, infinities and values beyond the largest float as the largest float of their sign, rounded to single
// precision.
float __hostReal(double value);

// Whether the host's 32-bit integer entries hold the value as it is.
inline bool __fitsHostInteger(int64_t value) {
    return value >= INT32_MIN && value <= INT32_MAX;
}

// The host's one-byte boolean.
inline HostBool __hostBool(bool value) {
    return value ? 1 : 0;
}

// The text a host call writes into a string of the caller's (made empty first, changed in place), as UTF-8. Throws
// ai::Error when the string cannot be made or read.
std::string __readHostText(const std::function<HostErr(HostUnicodeStringRef*)>& call);

} // namespace vkc::aip
