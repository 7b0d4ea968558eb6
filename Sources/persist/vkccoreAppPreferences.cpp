#include "vkccoreAppPreferences.h"

#include "vkcaipSuites.h"

namespace vkc::core {

namespace {

const char* prefixArgument(const std::string& prefix) {
    return prefix.empty() ? nullptr : prefix.c_str();
}

} // namespace

AppPreferences::AppPreferences() {
    aip::acquireSuite(aip::sAIPreference);
}

bool AppPreferences::getReal(const std::string& prefix, const std::string& suffix, double& value) const {
    if (!aip::sAIPreference)
        return false;
    double read = 0.0;
    if (aip::sAIPreference->getRealPreference(prefixArgument(prefix), suffix.c_str(), &read) != kHostNoErr)
        return false;
    value = read;
    return true;
}

bool AppPreferences::getInteger(const std::string& prefix, const std::string& suffix, int32_t& value) const {
    if (!aip::sAIPreference)
        return false;
    int32_t read = 0;
    if (aip::sAIPreference->getIntegerPreference(prefixArgument(prefix), suffix.c_str(), &read) != kHostNoErr)
        return false;
    value = read;
    return true;
}

bool AppPreferences::putInteger(const std::string& prefix, const std::string& suffix, int32_t value) {
    if (!aip::sAIPreference)
        return false;
    return aip::sAIPreference->putIntegerPreference(prefixArgument(prefix), suffix.c_str(), value) == kHostNoErr;
}

} // namespace vkc::core
