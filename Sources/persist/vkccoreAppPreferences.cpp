/*
 * Passes preference reads and writes to the host's preference suite, whose shared pointer the
 * constructor tries to acquire and each method tests before use.
 */
#include "vkccoreAppPreferences.h"

#include "vkcaipSuites.h"
#include "vkcaip__HostFailures.h"

namespace vkc::core {

namespace {

// The result points into `prefix`, so it is good only while that string lives unchanged.
const char* prefixArgument(const std::string& prefix) {
    return prefix.empty() ? nullptr : prefix.c_str();
}

} // namespace

AppPreferences::AppPreferences() {
    aip::acquireSuite(aip::sAIPreference);
}

bool AppPreferences::getReal(const std::string& prefix, const std::string& suffix, double& value) const {
    if (!aip::sAIPreference) {
        aip::__noteHostFailure(kHostSuiteNotFoundErr);
        return false;
    }
    // The host writes to a local, so `value` keeps its old content even if a failing call has
    // stored something.
    double read = 0.0;
    const HostErr error = aip::sAIPreference->getRealPreference(prefixArgument(prefix), suffix.c_str(), &read);
    // A preference never set answers 'PARM'; any other error is a failed read, counted for a caller that watches.
    if (error != kHostBadParameterErr)
        aip::__noteHostFailure(error);
    if (error != kHostNoErr)
        return false;
    value = read;
    return true;
}

// Unlike getReal, this notes no host failure: a missing suite, an unset preference and a failed
// read all look alike to the caller.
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
