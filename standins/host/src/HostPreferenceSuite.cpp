// "AI Preference Suite" 5: typed values keyed by (prefix, suffix); a null prefix is the "" section.
#include "HostState.h"

namespace hostsim {

namespace {

// Serves integer and real preferences to plug-ins from one map in `app.preferences`, where each
// value carries its type. The three entries build their key through preferenceKey, which also
// records the access, so lookups that fail are recorded too. runEntry is given no arguments here,
// which leaves that record as the place where the keys asked for can be seen.
constexpr const char* kPreference = "AI Preference Suite";
constexpr int32_t kPreferenceVersion = 5;

// `suffix` must not be null, which callers check first. The record keeps whether the prefix was
// null, since the key alone cannot tell null from "": both give {"", suffix}.
std::pair<std::string, std::string> preferenceKey(__HostState& s, char kind, const char* prefix, const char* suffix) {
    std::pair<std::string, std::string> key{prefix ? prefix : "", suffix};
    s.app.observed.preferenceAccesses.push_back({kind, prefix == nullptr, key.first, key.second});
    return key;
}

HostErr getIntegerPreference(const char* prefix, const char* suffix, int32_t* value) {
    return runEntry(kPreference, kPreferenceVersion, 2, [&](__HostState& s) -> HostErr {
        if (!suffix || !value)
            return kHostBadParameterErr;
        auto it = s.app.preferences.find(preferenceKey(s, 'i', prefix, suffix));
        // A real under this key answers the same error as a missing one, and `*value` is left
        // untouched.
        if (it == s.app.preferences.end() || it->second.isReal)
            return kHostBadParameterErr;
        *value = it->second.integer;
        return kHostNoErr;
    });
}

HostErr putIntegerPreference(const char* prefix, const char* suffix, int32_t value) {
    return runEntry(kPreference, kPreferenceVersion, 3, [&](__HostState& s) -> HostErr {
        if (!suffix)
            return kHostBadParameterErr;
        // Replaces the whole value, type included: putting 5 over a real makes getRealPreference
        // refuse that key.
        s.app.preferences[preferenceKey(s, 'I', prefix, suffix)] = __HostPreference{false, value, 0.0};
        return kHostNoErr;
    });
}

HostErr getRealPreference(const char* prefix, const char* suffix, double* value) {
    return runEntry(kPreference, kPreferenceVersion, 4, [&](__HostState& s) -> HostErr {
        if (!suffix || !value)
            return kHostBadParameterErr;
        auto it = s.app.preferences.find(preferenceKey(s, 'r', prefix, suffix));
        // Integers are not converted, so a stored 5 is refused rather than read as 5.0.
        if (it == s.app.preferences.end() || !it->second.isReal)
            return kHostBadParameterErr;
        *value = it->second.real;
        return kHostNoErr;
    });
}

} // namespace

void installPreferenceSuite(Host& host) {
    HostAIPreferenceSuite suite{};
    suite.getIntegerPreference = &getIntegerPreference;
    suite.putIntegerPreference = &putIntegerPreference;
    suite.getRealPreference = &getRealPreference;
    host.installSuite(kPreference, kPreferenceVersion, suite);
}

} // namespace hostsim
