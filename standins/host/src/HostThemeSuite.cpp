// "AI User Interface Theme Suite" 1: the dark flag and the colours of panels and dialogs by selector.
#include "HostState.h"

namespace hostsim {

namespace {

// Answers plug-ins' questions about the interface theme from the host's app state: a colour looked
// up by panel flag and selector, and the dark flag.
constexpr const char* kTheme = "AI User Interface Theme Suite";
constexpr int32_t kThemeVersion = 1;

HostErr getUIColor(HostBool panel, int32_t selector, HostThemeColor* color) {
    return runEntry(kTheme, kThemeVersion, 0, [&](__HostState& s) -> HostErr {
        // Noted before the checks, so reads that fail are recorded too.
        s.app.observed.themeColorReads.emplace_back(panel != 0, selector);
        if (!color)
            return kHostBadParameterErr;
        // The flag is reduced to true or false for the key, so 1 and 5 find the same colour. An
        // unknown pair is a bad parameter and leaves the caller's colour untouched.
        auto it = s.app.themeColors.find({panel != 0, selector});
        if (it == s.app.themeColors.end())
            return kHostBadParameterErr;
        *color = it->second;
        return kHostNoErr;
    });
}

HostBool isDarkTheme() {
    return runValueEntry(kTheme, kThemeVersion, 1, HostBool(0), [](__HostState& s) { return HostBool(s.app.dark); });
}

} // namespace

void installThemeSuite(Host& host) {
    HostAIUserInterfaceThemeSuite suite{};
    suite.getUIColor = &getUIColor;
    suite.isDarkTheme = &isDarkTheme;
    host.installSuite(kTheme, kThemeVersion, suite);
}

} // namespace hostsim
