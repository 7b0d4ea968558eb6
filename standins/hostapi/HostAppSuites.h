// Suites that describe the running host as a whole: application contexts and the main window, the open documents,
// web addresses, locale texts, the interface theme and the host's own preferences.
#pragma once

#include "HostTypes.h"

// The Windows stand-in's window handle type; the host hands its main window out as one.
struct HWND__;

extern "C" {

typedef HWND__* HostWindowRef;
typedef struct HostAppContextOpaque* HostAppContextRef;
typedef struct HostDocumentOpaque* HostDocumentRef;

// "AI Context Suite" 6
struct HostAIContextSuite {
    HostErr (*getPlatformAppWindow)(HostWindowRef* window);
    // A new context for the plug-in; the host's context depth grows by one.
    HostErr (*pushAppContext)(HostPluginRef plugin, HostAppContextRef* context);
    // Only the innermost context may be popped.
    HostErr (*popAppContext)(HostAppContextRef context);
};
HOST_SUITE_ENTRY(HostAIContextSuite, getPlatformAppWindow, 0);
HOST_SUITE_ENTRY(HostAIContextSuite, pushAppContext, 1);
HOST_SUITE_ENTRY(HostAIContextSuite, popAppContext, 2);

// "AI Document List Suite" 7
struct HostAIDocumentListSuite {
    HostErr (*count)(int32_t* count);
};
HOST_SUITE_ENTRY(HostAIDocumentListSuite, count, 0);

// "AI Document Suite" 13 and 19 (entry 19 is the same in both).
struct HostAIDocumentSuite {
    HOST_UNUSED_ENTRIES(unused0, 19);
    // Null and kHostNoDocumentErr when no document is open.
    HostErr (*getDocument)(HostDocumentRef* document);
};
HOST_SUITE_ENTRY(HostAIDocumentSuite, getDocument, 19);

// "AI URL Suite" 2. Both answer a boolean, not an error code.
struct HostAIURLSuite {
    HostBool (*isUrlSupported)();
    // address: platform text, zero-terminated.
    HostBool (*openUrl)(const char* address);
};
HOST_SUITE_ENTRY(HostAIURLSuite, isUrlSupported, 0);
HOST_SUITE_ENTRY(HostAIURLSuite, openUrl, 1);

// A block the host allocated for a result, freed by its holder through "SP Blocks Suite" entry 1.
struct HostBlockHolder {
    int32_t length;
    char* block;
};

// "AI String Format Utils Suite" 2
enum : int32_t { kHostLocaleSelector = 2 };
struct HostAIStringFormatUtilsSuite {
    // For kHostLocaleSelector: the interface locale text ("en_US"); length excludes the zero that follows it.
    HostErr (*getLocaleInfo)(int32_t selector, HostBlockHolder* holder);
    // The host's language code of a locale text.
    HostErr (*getLanguageCode)(const char* locale, int32_t* code);
};
HOST_SUITE_ENTRY(HostAIStringFormatUtilsSuite, getLocaleInfo, 0);
HOST_SUITE_ENTRY(HostAIStringFormatUtilsSuite, getLanguageCode, 1);

// "AI User Interface Theme Suite" 1. Channels from 0 to 1, alpha first.
struct HostThemeColor {
    float alpha;
    float red;
    float green;
    float blue;
};
struct HostAIUserInterfaceThemeSuite {
    // panel: the colours of panels (true) or of dialogs (false); a selector the host does not know is an error
    // and leaves the record as it was.
    HostErr (*getUIColor)(HostBool panel, int32_t selector, HostThemeColor* color);
    HostBool (*isDarkTheme)();
};
HOST_SUITE_ENTRY(HostAIUserInterfaceThemeSuite, getUIColor, 0);
HOST_SUITE_ENTRY(HostAIUserInterfaceThemeSuite, isDarkTheme, 1);

// "AI Preference Suite" 5. A null prefix and "" name the same section.
struct HostAIPreferenceSuite {
    HOST_UNUSED_ENTRIES(unused0, 1);
    HostErr (*putBooleanPreference)(const char* prefix, const char* suffix, HostBool value);
    HostErr (*getIntegerPreference)(const char* prefix, const char* suffix, int32_t* value);
    HostErr (*putIntegerPreference)(const char* prefix, const char* suffix, int32_t value);
    HostErr (*getRealPreference)(const char* prefix, const char* suffix, double* value);
};
HOST_SUITE_ENTRY(HostAIPreferenceSuite, putBooleanPreference, 1);
HOST_SUITE_ENTRY(HostAIPreferenceSuite, getIntegerPreference, 2);
HOST_SUITE_ENTRY(HostAIPreferenceSuite, putIntegerPreference, 3);
HOST_SUITE_ENTRY(HostAIPreferenceSuite, getRealPreference, 4);
}

// The host's own answer when a document is asked for and none is open.
constexpr HostErr kHostNoDocumentErr = hostErrCode("DOC?");
// No resource of that type and id or name in the plug-in.
constexpr HostErr kHostResourceNotFoundErr = hostErrCode("RES?");
