// The host application's own preferences, read and written through the host's preference suite. An empty prefix
// names the host's own section; the texts are passed to the host as they are.
#pragma once

#include <cstdint>
#include <string>

namespace vkc::core {

class AppPreferences {
public:
    // Acquires the preference suite unless it is held; a refusal is tried again by the next one made.
    AppPreferences();
    AppPreferences(const AppPreferences&) = delete;
    AppPreferences& operator=(const AppPreferences&) = delete;
    virtual ~AppPreferences() = default;

    // The reads leave `value` untouched and answer false when the host has no such value or no suite is held.
    virtual bool getReal(const std::string& prefix, const std::string& suffix, double& value) const;
    virtual bool getInteger(const std::string& prefix, const std::string& suffix, int32_t& value) const;
    virtual bool putInteger(const std::string& prefix, const std::string& suffix, int32_t value);
};

} // namespace vkc::core
