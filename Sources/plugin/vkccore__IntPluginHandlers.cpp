/*
 * Keeps two records in the core globals current: the platform font map, rebuilt from a GDI font
 * enumeration, and the map from host documents to their windows. A new document's window is found
 * by elimination: visible windows of one class are collected, those whose parent and owner chain
 * ends at the main window are kept, recorded ones are dropped, and the result counts when a single
 * window is left. The close handler looks up the current document again to erase its entry, so it
 * has to run while the closing document is still current.
 */
#include "vkccore__IntPluginHandlers.h"

#include "vkcaipBasePlugin.h"
#include "vkcaipCurrentDocument.h"
#include "vkcaipIllustrator.h"
#include "vkcaipSuites.h"
#include "vkccore__FontNameTable.h"
#include "vkccore__PluginGlobals.h"
#include "vkcplatScheduler.h"
#include "vkcplatStringUtils.h"

#include <windows.h>

#include <set>
#include <string>
#include <vector>

namespace vkc::core {

namespace {

constexpr DWORD kNameTableTag = 0x656D616E; // 'name', its bytes in memory order
constexpr const char* kDocumentWindowClass = "OWL.Document";

void log(const aip::BasePlugin* plugin, const char* line) {
    if (plugin)
        plugin->log(line);
}

// Passed through the enumeration's LPARAM; both pointers are borrowed from the caller, whose stack
// frame outlives the synchronous enumeration.
struct FontListBuild {
    HDC hdc = nullptr;
    std::map<std::string, LOGFONTW>* fonts = nullptr;
};

// The full name in the 'name' table of the font the description makes, or nothing.
std::optional<std::wstring> fullNameOf(HDC hdc, HFONT font) {
    // GetFontData reads from the font selected into the context, so the font goes in first. This
    // function takes over the font and deletes it on every path.
    HGDIOBJ previous = SelectObject(hdc, font);
    // A null buffer with length 0 asks for the table's size; GDI_ERROR means the font has no such
    // table.
    const DWORD size = GetFontData(hdc, kNameTableTag, 0, nullptr, 0);
    std::vector<uint8_t> table;
    // Starts as the error value, so a skipped second read falls into the same empty result as a
    // failed one.
    DWORD read = GDI_ERROR;
    if (size != 0 && size != GDI_ERROR) {
        table.resize(size);
        read = GetFontData(hdc, kNameTableTag, 0, table.data(), size);
    }
    // The old font goes back first, because a font still selected into a context must not be
    // deleted.
    SelectObject(hdc, previous);
    DeleteObject(font);
    if (read == GDI_ERROR || read > table.size())
        return std::nullopt;
    return __readFullFontName(table.data(), read);
}

// Returning 0 ends the enumeration and 1 goes on to the next font, so a missing context stops
// everything while a font without a readable name is merely skipped.
int CALLBACK addFontStep(const LOGFONTW* description, const TEXTMETRICW*, DWORD, LPARAM param) {
    auto* build = reinterpret_cast<FontListBuild*>(param);
    if (!description || !build || !build->hdc)
        return 0;
    // A description no font can be made from costs only that font, not every later one.
    HFONT font = CreateFontIndirectW(description);
    if (!font)
        return 1;
    const std::optional<std::wstring> name = fullNameOf(build->hdc, font);
    if (!name)
        return 1;
    std::string key = plat::wstringToUTF8(*name);
    if (!key.empty())
        build->fonts->emplace(std::move(key), *description); // the first font reported under a name keeps it
    return 1;
}

// The set rejects repeats and the vector keeps the order in which the windows were met.
struct WindowSearch {
    std::set<HWND> seen;
    std::vector<HWND> found;
};

std::string classNameOf(HWND window) {
    // The buffer holds the longest class name Windows allows, 256 characters, plus the terminator.
    // A failed call gives an empty name, which matches no class searched for here.
    if (IsWindowUnicode(window)) {
        wchar_t name[257] = {};
        const int n = GetClassNameW(window, name, 257);
        return plat::wstringToUTF8(std::wstring(name, size_t(n > 0 ? n : 0)));
    }
    char name[257] = {};
    const int n = GetClassNameA(window, name, 257);
    if (n <= 0)
        return {};
    // The first call measures and the second converts. Since n excludes the terminator, units is
    // exactly the length of the wide string and no stray null ends up in the name.
    const int units = MultiByteToWideChar(CP_ACP, 0, name, n, nullptr, 0);
    if (units <= 0)
        return {};
    std::wstring wide(size_t(units), L'\0');
    MultiByteToWideChar(CP_ACP, 0, name, n, wide.data(), units);
    return plat::wstringToUTF8(wide);
}

// The class test comes first, so windows of other classes never enter the set; a window offered
// twice is listed once.
void considerWindow(HWND window, WindowSearch& search) {
    if (classNameOf(window) == kDocumentWindowClass && search.seen.insert(window).second)
        search.found.push_back(window);
}

BOOL CALLBACK descendantStep(HWND window, LPARAM param) {
    // Visibility covers every parent, so a window under a hidden one is skipped with it.
    if (window && IsWindowVisible(window))
        considerWindow(window, *reinterpret_cast<WindowSearch*>(param));
    return TRUE;
}

// One child enumeration per visible top-level window (it reaches every descendant once), then the window itself.
BOOL CALLBACK topLevelStep(HWND window, LPARAM param) {
    if (!window || !IsWindowVisible(window))
        return TRUE;
    EnumChildWindows(window, descendantStep, param);
    considerWindow(window, *reinterpret_cast<WindowSearch*>(param));
    return TRUE;
}

// For a child window this value is the parent, for a top-level window its owner; null ends the
// walk in descendsFrom.
HWND parentOrOwner(HWND window) {
    const LONG_PTR value =
        IsWindowUnicode(window) ? GetWindowLongPtrW(window, GWL_HWNDPARENT) : GetWindowLongPtrA(window, GWL_HWNDPARENT);
    return reinterpret_cast<HWND>(value);
}

// Whether the chain of parents and owners from `window` ends at `top`; a chain that comes back on itself does not.
bool descendsFrom(HWND window, HWND top) {
    // For a document window inside a frame owned by the main window, last moves from document to
    // frame to main, finds nothing above it and is compared with top. A top that itself has a
    // parent or owner never matches, because the walk goes past it.
    std::set<HWND> chain{window};
    HWND last = window;
    while (HWND next = parentOrOwner(last)) {
        if (!chain.insert(next).second)
            return false;
        last = next;
    }
    return last == top;
}

HostDocumentRef currentDocumentOf(aip::Illustrator* facade) {
    aip::CurrentDocument* current = facade ? facade->currentDocument() : nullptr;
    return current ? current->document() : nullptr;
}

} // namespace

void __onFontListChanged(__PluginGlobals* globals, const aip::BasePlugin* plugin) {
    log(plugin, "Starting intermediate plugin font list change handler\n");
    const HWND hidden = plat::hiddenWindowHandle.load();
    if (!hidden) {
        log(plugin, "vkc_plat utility dialog appears to be missing\n");
        return;
    }
    if (!globals) {
        log(plugin, "vkc_core globals appear to be missing\n");
        return;
    }
    // The old list goes before the context is obtained, so a failure below leaves an empty list
    // instead of an outdated one.
    globals->platformFonts.clear();
    LOGFONTW everything{};
    // This character set with an empty face name asks for the fonts of all character sets. A font
    // may then be reported several times, and the map's emplace keeps one entry per full name.
    everything.lfCharSet = DEFAULT_CHARSET;
    PAINTSTRUCT paint{};
    // Must be paired with EndPaint on the same window; the early return below needs none because
    // no context was handed out.
    const HDC hdc = BeginPaint(hidden, &paint);
    if (!hdc) {
        log(plugin, "Drawing context appears to be missing\n");
        return;
    }
    FontListBuild build{hdc, &globals->platformFonts};
    EnumFontFamiliesExW(hdc, &everything, addFontStep, reinterpret_cast<LPARAM>(&build), 0);
    EndPaint(hidden, &paint);
    log(plugin, "Ending intermediate plugin font list change handler\n");
}

void __onDocumentOpened(__PluginGlobals* globals, const aip::BasePlugin* plugin, aip::Illustrator* facade) {
    log(plugin, "Starting intermediate plugin doc opened handler\n");
    // The suite is needed further down to ask for the main window, where its pointer is tested
    // again in case it could not be acquired.
    aip::acquireSuite(aip::sAIContext);
    if (!globals) {
        log(plugin, "vkc_core globals appear to be missing\n");
        return;
    }
    log(plugin, "Getting current document\n");
    const HostDocumentRef document = currentDocumentOf(facade);
    if (!document) {
        log(plugin, "Current document acquisition failed\n");
        return;
    }
    log(plugin, "Checking for current document HWND\n");
    // A repeated notification for the same document leaves the recorded window as it is.
    if (globals->documentWindows.count(document) != 0) {
        log(plugin, "HWND already acquired for current document\n");
        return;
    }
    log(plugin, "Getting main Illustrator HWND\n");
    HostWindowRef mainWindow = nullptr;
    if (!aip::sAIContext || aip::sAIContext->getPlatformAppWindow(&mainWindow) != kHostNoErr || !mainWindow) {
        log(plugin, "Main Illustrator HWND acquisition failed\n");
        return;
    }
    log(plugin, "Enumerating all open windows\n");
    WindowSearch search;
    EnumWindows(topLevelStep, reinterpret_cast<LPARAM>(&search));
    log(plugin, "Finished enumerating\n");
    if (search.found.empty()) {
        log(plugin, "No data returned from enumerator\n");
        return;
    }
    log(plugin, "Looking for descendants of main AI window\n");
    // Windows already assigned to other documents, gathered so that they can be ruled out as the
    // new one.
    std::set<HWND> recorded;
    for (const auto& [doc, window] : globals->documentWindows)
        recorded.insert(window);
    std::vector<HWND> fresh;
    for (HWND candidate : search.found)
        if (candidate && descendsFrom(candidate, mainWindow) && recorded.count(candidate) == 0)
            fresh.push_back(candidate);
    // With A and B recorded and A, B and C found, fresh holds C alone and C is taken. With none or
    // two left there is no telling which window belongs to the document, so nothing is recorded
    // and the next opening starts with the same map.
    if (fresh.size() != 1) {
        log(plugin, "Number of found new document windows doesn't fit assumptions\n");
        return;
    }
    log(plugin, "New document window found\n");
    globals->documentWindows[document] = fresh.front();
    log(plugin, "Ending intermediate plugin doc opened handler\n");
}

void __onDocumentAboutToClose(__PluginGlobals* globals, const aip::BasePlugin* plugin, aip::Illustrator* facade) {
    log(plugin, "Starting intermediate plugin doc closed handler\n");
    if (!globals) {
        log(plugin, "vkc_core globals appear to be missing\n");
        return;
    }
    log(plugin, "Getting current document\n");
    const HostDocumentRef document = currentDocumentOf(facade);
    if (!document) {
        log(plugin, "Current document acquisition failed\n");
        return;
    }
    log(plugin, "Forgetting document HWND, if applicable\n");
    // Erasing a document that never got a window recorded does nothing.
    globals->documentWindows.erase(document);
    log(plugin, "Ending intermediate plugin doc closed handler\n");
}

} // namespace vkc::core
