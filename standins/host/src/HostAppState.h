// What the host knows of itself beyond suites and plug-ins: interface locale and theme, fonts, documents,
// preferences, application contexts and the main window, web addresses, open resource filters. Set by tests through
// the Host's methods; kept across unloading and reloading plug-ins.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "HostAppObservations.h"
#include "HostAppSuites.h"

namespace hostsim {

class Host;

struct __HostFont {
    uint64_t key = 0;
    std::u16string name; // full name
    std::string family;
    std::string style;
    uint64_t typeface = 0; // one per family name
    uint64_t textFont = 0;
    HostFontInfo info{};
};

struct __HostTypeface {
    uint64_t key = 0;
    std::string name;
};

// A resource given at run time, owned by the host (the plug-in's table is not).
struct __HostAddedResource {
    uint32_t type = 0;
    int32_t id = 0;
    std::string name; // empty for a resource known by id
    std::vector<uint8_t> data;
};

struct __HostFilter {
    uint64_t plugin = 0;
    const uint8_t* data = nullptr;
    int32_t size = 0;
    int32_t position = 0;
};

struct __HostPreference {
    bool isReal = false;
    int32_t integer = 0;
    double real = 0.0;
};

struct __HostAppState {
    __HostAppState();
    ~__HostAppState();
    __HostAppState(const __HostAppState&) = delete;
    __HostAppState& operator=(const __HostAppState&) = delete;

    std::string locale = "en_US";
    std::map<std::string, int32_t> languageCodes;

    bool dark = false;
    std::map<std::pair<bool, int32_t>, HostThemeColor> themeColors;

    std::vector<__HostFont> fonts;
    std::vector<__HostTypeface> typefaces;
    uint64_t defaultFont = 0; // 0: the first font
    int32_t failingFontIndex = -1;
    bool failingFontGivesNullKey = false;

    std::vector<uint64_t> documents; // in opening order
    uint64_t currentDocument = 0;

    // (prefix, suffix); a null prefix is stored as "".
    std::map<std::pair<std::string, std::string>, __HostPreference> preferences;

    std::vector<uint64_t> contexts; // innermost last
    HostWindowRef mainWindow = nullptr;

    bool urlSupported = true;
    bool urlOpens = true;
    std::vector<std::string> urlLog;
    std::vector<size_t> urlDebugMarks; // per address, the debugger output written before it was opened

    std::map<uint64_t, __HostFilter> filters;
    std::map<uint64_t, std::deque<__HostAddedResource>> addedResources; // per plug-in id

    HostAppObservations observed;

    void applyTheme(bool darkTheme);
    // A font of a family gets the family's typeface, made with its first font; an unnamed family is the full name.
    HostFontKey addFont(const std::string& fullName, const std::string& family, const std::string& style);
};

// Installers of the suites of this state, one per source file.
void installContextSuite(Host& host);
void installDocumentSuites(Host& host);
void installFontSuite(Host& host);
void installUrlSuite(Host& host);
void installStringFormatSuite(Host& host);
void installThemeSuite(Host& host);
void installPreferenceSuite(Host& host);
void installDataFilterSuite(Host& host);
void installAppSuites(Host& host);

} // namespace hostsim
