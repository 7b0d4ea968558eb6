/*
 * Reads and writes text in the string value of the shared record.
 */
#include "vkccoreStringPref.h"

#include "vkcplatPersistentString.h"

namespace vkc::core {

StringPref::StringPref() = default;

StringPref::StringPref(const StringPref& other) : PrefData(other) {}

PrefData* StringPref::clone() const {
    // The copy shares the record, so text set through either handle is read by both.
    return new StringPref(*this);
}

StringPref& StringPref::operator=(const StringPref& other) {
    PrefData::operator=(other);
    return *this;
}

std::string StringPref::value() const {
    const auto* text = __heldAs<plat::PersistentString>(*this);
    // An empty result can mean an empty stored string as well as no string.
    return text ? text->value() : std::string();
}

bool StringPref::setValue(const std::string& value) {
    auto* text = __heldAs<plat::PersistentString>(*this);
    return text && text->setValue(value);
}

} // namespace vkc::core
