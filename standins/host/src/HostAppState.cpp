// The host application's own state and the Host's methods over it; the preferences file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "HostDocumentWindows.h"
#include "HostFiles.h"
#include "HostNumbers.h"
#include "HostState.h"
#include "HostXmlText.h"
#include "win32sim_input.h"
#include "windows.h"

namespace hostsim {

namespace {

// The stand-in's own locale table: locale text to the host's language code.
const std::pair<const char*, int32_t> kLanguageCodes[] = {
    {"en_US", 2}, {"fr_FR", 3}, {"de_DE", 4},  {"it_IT", 5},  {"es_ES", 6},  {"sv_SE", 7},
    {"ja_JP", 8}, {"zh_CN", 9}, {"zh_TW", 10}, {"ko_KR", 11}, {"nl_NL", 12}, {"pt_BR", 13},
};

// One font a new host starts with; the constructor passes the three texts to addFont.
struct FaceSeed {
    const char* fullName;
    const char* family;
    const char* style;
};
// Rows with the same family text end up under one typeface, so these eight faces make three
// typefaces. A family spelt differently in one row would split off a typeface of its own.
const FaceSeed kDejaVuFaces[] = {
    {"DejaVu Sans", "DejaVu Sans", "Book"},
    {"DejaVu Sans Bold", "DejaVu Sans", "Bold"},
    {"DejaVu Sans Oblique", "DejaVu Sans", "Oblique"},
    {"DejaVu Sans Bold Oblique", "DejaVu Sans", "Bold Oblique"},
    {"DejaVu Sans Mono", "DejaVu Sans Mono", "Book"},
    {"DejaVu Sans Mono Bold", "DejaVu Sans Mono", "Bold"},
    {"DejaVu Serif", "DejaVu Serif", "Book"},
    {"DejaVu Serif Bold", "DejaVu Serif", "Bold"},
};

// Greys per selector for (dialog, panel): 0 the background, 2 the text, 3 and 4 the lighter and darker edges.
struct ThemeGrey {
    int32_t selector;
    float dialog;
    float panel;
};
const ThemeGrey kLightGreys[] = {{0, 0.941f, 0.914f}, {2, 0.0f, 0.0f}, {3, 0.784f, 0.757f}, {4, 0.529f, 0.502f}};
// Must have as many rows as kLightGreys: applyTheme chooses between the two arrays in one
// expression, and arrays of unequal length would decay to pointers, which a range loop cannot
// walk.
const ThemeGrey kDarkGreys[] = {{0, 0.2f, 0.267f}, {2, 0.835f, 0.835f}, {3, 0.325f, 0.392f}, {4, 0.118f, 0.149f}};

// Preference file fields are separated by tabs; these escapes keep any prefix or suffix on one line.
std::string escapeField(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        // The escape sign is escaped too, otherwise a text that really holds "%09" would load as a
        // tab. It is written as "%2509" and read back as "%09".
        case '%':
            out += "%25";
            break;
        case '\t':
            out += "%09";
            break;
        case '\n':
            out += "%0A";
            break;
        case '\r':
            out += "%0D";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Undoes escapeField. On failure, out may hold the part decoded so far, so callers should use it
// only when the result is true.
bool unescapeField(const std::string& text, std::string* out) {
    out->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            *out += text[i];
            continue;
        }
        // Both digits must be there: "a%2" has i = 1 and size 3, and 1 + 2 >= 3 refuses it, while
        // "a%25" has size 4 and goes on.
        if (i + 2 >= text.size())
            return false;
        unsigned value = 0;
        if (std::sscanf(text.substr(i + 1, 2).c_str(), "%2x", &value) != 1)
            return false;
        *out += char(value);
        // Steps over the two digits; the loop's own increment steps over the '%'.
        i += 2;
    }
    return true;
}

// Keeps empty fields, so an empty prefix still holds its place: "i\t\tx\t5" gives "i", "", "x" and
// "5". The result has at least one field, even for an empty line.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

// Lets callers pass null when they want only the true or false result.
void setError(std::string* error, const std::string& text) {
    if (error)
        *error = text;
}

// A preferences file holds a few lines per preference; anything near this is not one.
constexpr size_t kMaxPreferencesBytes = size_t(16) << 20;

const wchar_t kMainWindowClass[] = L"HostsimMainWindow";

} // namespace

// Never fails on bad UTF-8: bytes that do not decode become U+FFFD. The drawer suite's drawText
// relies on this to find text that is not UTF-8, by converting there and back.
std::u16string hostUtf16(const std::string& text) {
    // "\xC0L" is U+FFFD and "L", never the control character an overlong read makes of it.
    std::u16string out;
    __utf8Text(text, __Utf8Bad::replace, &out);
    return out;
}

// A new host begins with the language table, the DejaVu fonts, the light theme and one real
// preference, "constrain/angle" under an empty prefix. No default font is chosen here.
__HostAppState::__HostAppState() {
    for (const auto& [locale, code] : kLanguageCodes)
        languageCodes[locale] = code;
    for (const FaceSeed& face : kDejaVuFaces)
        addFont(face.fullName, face.family, face.style);
    applyTheme(false);
    preferences[{"", "constrain/angle"}] = __HostPreference{true, 0, 0.0};
}

__HostAppState::~__HostAppState() {
    // The window may have been destroyed already by someone else, so the handle is tested before
    // it is used.
    if (mainWindow && IsWindow(mainWindow))
        DestroyWindow(mainWindow);
}

// Sets the flag and overwrites the table's selectors for both dialogs (key false) and panels (key
// true). Colours that setThemeColor gave to other selectors stay. After a switch to dark, for
// example, panel selector 0 is a grey of 0.267 and dialog selector 0 one of 0.2.
void __HostAppState::applyTheme(bool darkTheme) {
    dark = darkTheme;
    for (const ThemeGrey& g : darkTheme ? kDarkGreys : kLightGreys) {
        themeColors[{false, g.selector}] = HostThemeColor{1.0f, g.dialog, g.dialog, g.dialog};
        themeColors[{true, g.selector}] = HostThemeColor{1.0f, g.panel, g.panel, g.panel};
    }
}

void installAppSuites(Host& host) {
    installContextSuite(host);
    installDocumentSuites(host);
    installFontSuite(host);
    installUrlSuite(host);
    installStringFormatSuite(host);
    installThemeSuite(host);
    installPreferenceSuite(host);
    installDataFilterSuite(host);
    installDocumentModelSuites(host);
    installColorSuites(host);
}

// ---- Host methods

void Host::setInterfaceLocale(const std::string& locale) {
    state_->app.locale = locale;
}

std::string Host::interfaceLocale() const {
    return state_->app.locale;
}

void Host::setLanguageCode(const std::string& locale, int32_t code) {
    state_->app.languageCodes[locale] = code;
}

void Host::forgetLanguageCode(const std::string& locale) {
    state_->app.languageCodes.erase(locale);
}

void Host::applyLightTheme() {
    state_->app.applyTheme(false);
}

void Host::applyDarkTheme() {
    state_->app.applyTheme(true);
}

// Changes only the flag and leaves the colours alone, so a test can have a dark flag over light
// colours. applyDarkTheme changes both.
void Host::setDarkTheme(bool dark) {
    state_->app.dark = dark;
}

bool Host::isDarkTheme() const {
    return state_->app.dark;
}

void Host::setThemeColor(bool panel, int32_t selector, const HostThemeColor& color) {
    state_->app.themeColors[{panel, selector}] = color;
}

HostThemeColor Host::themeColor(bool panel, int32_t selector) const {
    auto it = state_->app.themeColors.find({panel, selector});
    // A selector nobody has set reads as black with a first component of 1, and the lookup does
    // not add it to the map.
    return it == state_->app.themeColors.end() ? HostThemeColor{1.0f, 0.0f, 0.0f, 0.0f} : it->second;
}

// Adds a font and joins it to the typeface of its family, making that typeface if it is the first
// of its name. Adding the same full name twice gives two fonts with different keys, as names are
// not compared.
HostFontKey __HostAppState::addFont(const std::string& fullName, const std::string& family, const std::string& style) {
    __HostFont font;
    font.key = newHandleId();
    font.name = hostUtf16(fullName);
    // Without a family the font forms one under its full name, so every font has a typeface to
    // belong to.
    font.family = family.empty() ? fullName : family;
    font.style = style;
    auto typeface = std::find_if(typefaces.begin(), typefaces.end(),
                                 [&](const __HostTypeface& t) { return t.name == font.family; });
    if (typeface == typefaces.end())
        typeface = typefaces.insert(typefaces.end(), __HostTypeface{newHandleId(), font.family});
    font.typeface = typeface->key;
    font.textFont = newHandleId();
    fonts.push_back(std::move(font));
    // The key is read from the stored font because the local one has been moved from.
    return handleRef<HostFontKey>(fonts.back().key);
}

HostFontKey Host::addFont(const std::string& fullName, const std::string& family, const std::string& style) {
    return state_->app.addFont(fullName, family, style);
}

// The default goes as well, since it would otherwise name a font that is gone. Typefaces are
// dropped too, so a family added again gets a new typeface key.
void Host::clearFonts() {
    state_->app.fonts.clear();
    state_->app.typefaces.clear();
    state_->app.defaultFont = 0;
}

// Returns a pointer into the host's own list, or null for an unknown key. It must not be used
// after clearFonts.
const __HostFont* Host::findFont(HostFontKey key) const {
    for (const __HostFont& f : state_->app.fonts)
        if (f.key == handleId(key))
            return &f;
    return nullptr;
}

bool Host::setFontInfo(HostFontKey key, const HostFontInfo& info) {
    for (__HostFont& f : state_->app.fonts)
        if (f.key == handleId(key)) {
            f.info = info;
            return true;
        }
    return false;
}

bool Host::setDefaultFont(HostFontKey key) {
    // A null key skips the lookup and is stored as the default, which is how a caller takes the
    // default away. An unknown key is refused and the old default stays.
    if (key && !findFont(key))
        return false;
    state_->app.defaultFont = handleId(key);
    return true;
}

HostTypefaceKey Host::fontTypeface(HostFontKey key) const {
    const __HostFont* f = findFont(key);
    return f ? handleRef<HostTypefaceKey>(f->typeface) : nullptr;
}

HostTextFontRef Host::fontTextFont(HostFontKey key) const {
    const __HostFont* f = findFont(key);
    return f ? handleRef<HostTextFontRef>(f->textFont) : nullptr;
}

std::vector<HostFontKey> Host::fontKeys() const {
    std::vector<HostFontKey> keys;
    for (const __HostFont& f : state_->app.fonts)
        keys.push_back(handleRef<HostFontKey>(f.key));
    return keys;
}

void Host::failFontIndex(int32_t index, bool nullKey) {
    state_->app.failingFontIndex = index;
    state_->app.failingFontGivesNullKey = nullKey;
}

// The new document is listed and made current before its model and window are opened, and the
// model comes before the window. closeDocument takes the last two down in the reverse order.
HostDocumentRef Host::openDocument() {
    uint64_t id = newHandleId();
    state_->app.documents.push_back(id);
    state_->app.currentDocument = id;
    __openDocumentModel(*this, id);
    __openDocumentWindow(*this, handleRef<HostDocumentRef>(id));
    return handleRef<HostDocumentRef>(id);
}

bool Host::closeDocument(HostDocumentRef document) {
    auto& app = state_->app;
    uint64_t id = handleId(document);
    auto it = std::find(app.documents.begin(), app.documents.end(), id);
    if (it == app.documents.end())
        return false;
    app.documents.erase(it);
    if (app.currentDocument == id)
        app.currentDocument = app.documents.empty() ? 0 : app.documents.back();
    __closeDocumentWindow(document);
    __closeDocumentModel(*this, id);
    return true;
}

bool Host::setCurrentDocument(HostDocumentRef document) {
    auto& app = state_->app;
    uint64_t id = handleId(document);
    // Only an open document can become current; otherwise the call changes nothing.
    if (std::find(app.documents.begin(), app.documents.end(), id) == app.documents.end())
        return false;
    app.currentDocument = id;
    return true;
}

HostDocumentRef Host::currentDocument() const {
    return handleRef<HostDocumentRef>(state_->app.currentDocument);
}

int32_t Host::documentCount() const {
    return int32_t(state_->app.documents.size());
}

// Integer and real preferences share one key, so setting one kind replaces the other: after
// setRealPreference on the same key, integerPreference returns false.
void Host::setIntegerPreference(const std::string& prefix, const std::string& suffix, int32_t value) {
    state_->app.preferences[{prefix, suffix}] = __HostPreference{false, value, 0.0};
}

void Host::setRealPreference(const std::string& prefix, const std::string& suffix, double value) {
    state_->app.preferences[{prefix, suffix}] = __HostPreference{true, 0, value};
}

bool Host::integerPreference(const std::string& prefix, const std::string& suffix, int32_t* value) const {
    auto it = state_->app.preferences.find({prefix, suffix});
    // A preference of the other kind counts as absent and is not converted. The caller's value is
    // written only on success, and a null value just asks whether the preference exists.
    if (it == state_->app.preferences.end() || it->second.isReal)
        return false;
    if (value)
        *value = it->second.integer;
    return true;
}

bool Host::realPreference(const std::string& prefix, const std::string& suffix, double* value) const {
    auto it = state_->app.preferences.find({prefix, suffix});
    if (it == state_->app.preferences.end() || !it->second.isReal)
        return false;
    if (value)
        *value = it->second.real;
    return true;
}

// Removes the "constrain/angle" entry the constructor made as well; nothing here puts it back.
void Host::clearPreferences() {
    state_->app.preferences.clear();
}

bool Host::savePreferences(const std::string& path, std::string* error) const {
    // Built as a string, which throws when memory runs out, where a stream would swallow it and write a file cut short.
    std::string whole = "hostsim-preferences 1\n";
    for (const auto& [key, pref] : state_->app.preferences) {
        // Seventeen significant digits read back as the same double.
        const std::string number = pref.isReal ? formatGeneral(pref.real, 17) : std::to_string(pref.integer);
        // One line per preference: kind, prefix, suffix and number with tabs between. An integer 5
        // under "p" and a suffix of "a", tab, "b" becomes i, p, a%09b, 5, so the tab in the suffix
        // cannot pass for a separator.
        whole += (pref.isReal ? "r\t" : "i\t") + escapeField(key.first) + '\t' + escapeField(key.second) + '\t' +
                 number + '\n';
    }
    // What the host saves it opens again: a file past what loadPreferences reads is not written.
    if (whole.size() > kMaxPreferencesBytes) {
        setError(error, "cannot write " + path + ": the file would be larger than " + limitText(kMaxPreferencesBytes) +
                            ", more than the host reads; the old file is left as it was");
        return false;
    }
    // Each save writes a file of its own beside the target: two hosts ending together never write one file.
    std::string reason;
    if (!replaceFile(path, whole, &reason)) {
        setError(error, "cannot replace " + path + ": " + reason);
        return false;
    }
    return true;
}

// Reads into a map of its own and swaps it in only after the last line has parsed, so a bad file
// leaves the present preferences whole. A good file replaces them all, including those it does not
// mention.
bool Host::loadPreferences(const std::string& path, std::string* error) {
    std::string text, reason;
    if (!readRegularFile(path, kMaxPreferencesBytes, &text, &reason)) {
        setError(error, path + ": " + reason);
        return false;
    }
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != "hostsim-preferences 1") {
        setError(error, path + ": not a host preferences file");
        return false;
    }
    std::map<std::pair<std::string, std::string>, __HostPreference> loaded;
    for (int number = 2; std::getline(in, line); ++number) {
        if (line.empty())
            continue;
        std::vector<std::string> f = splitTabs(line);
        std::string prefix, suffix;
        bool ok = f.size() == 4 && (f[0] == "i" || f[0] == "r") && unescapeField(f[1], &prefix) &&
                  unescapeField(f[2], &suffix);
        __HostPreference pref;
        if (ok) {
            char* end = nullptr;
            // Cleared for each line, as strtoll sets errno on overflow but never resets it, and an
            // older error would condemn a good line.
            errno = 0;
            if (f[0] == "r") {
                pref.isReal = true;
                ok = readDouble(f[3], &pref.real);
                // strtoll leaves end where it stopped; here end is put on the terminator by hand
                // so that the check below serves both kinds.
                end = f[3].data() + f[3].size();
            } else {
                long long v = std::strtoll(f[3].c_str(), &end, 10);
                // Parsed wider than stored so that a number too big is seen and not wrapped:
                // 3000000000 fits a long long but not an int32, and the line is refused.
                ok = v >= INT32_MIN && v <= INT32_MAX;
                pref.integer = int32_t(v);
            }
            // Text after the number, as in "12x", leaves end short of the terminator. The empty
            // field needs its own test, because strtoll reads it as 0 and stops at the terminator
            // without an error.
            ok = ok && errno == 0 && end && *end == '\0' && !f[3].empty();
        }
        if (!ok) {
            setError(error, path + ":" + std::to_string(number) + ": malformed preference");
            return false;
        }
        // When a key appears twice, the later line wins.
        loaded[{prefix, suffix}] = pref;
    }
    state_->app.preferences = std::move(loaded);
    return true;
}

int Host::contextDepth() const {
    return int(state_->app.contexts.size());
}

// Makes the window on first use and returns the same one while it lives; if it has been destroyed,
// the next call makes another.
HostWindowRef Host::mainWindow() {
    auto& app = state_->app;
    if (app.mainWindow && IsWindow(app.mainWindow))
        return app.mainWindow;
    WNDCLASSEXW existing{};
    // The class stays registered after a window or a Host is gone, so it is registered only if the
    // lookup does not find it.
    if (!GetClassInfoExW(nullptr, kMainWindowClass, &existing)) {
        WNDCLASSW cls{};
        cls.lpfnWndProc = &DefWindowProcW;
        cls.lpszClassName = kMainWindowClass;
        RegisterClassW(&cls);
    }
    app.mainWindow = CreateWindowExW(0, kMainWindowClass, L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1280, 800,
                                     nullptr, nullptr, nullptr, nullptr);
    // A click beside every window lands on the host, as on a desktop where the host fills the screen.
    win32sim::setOutsideWindow(app.mainWindow);
    return app.mainWindow;
}

void Host::setUrlSupported(bool supported) {
    state_->app.urlSupported = supported;
}

void Host::setUrlOpens(bool opens) {
    state_->app.urlOpens = opens;
}

// A reference to the live log, not a copy; to compare before and after, a caller has to copy it
// first.
const std::vector<std::string>& Host::urlLog() const {
    return state_->app.urlLog;
}

const std::vector<size_t>& Host::urlDebugMarks() const {
    return state_->app.urlDebugMarks;
}

bool Host::addResource(HostPluginRef plugin, uint32_t type, int32_t id, const std::string& name,
                       std::vector<uint8_t> data) {
    // A resource needs a type and something to be found by, either a name or a nonzero id, and its
    // length must fit an int32.
    if (!state_->plugin(plugin) || type == 0 || (name.empty() && id == 0) || data.size() > size_t(INT32_MAX))
        return false;
    // A name takes the place of the id: "Logo" with id 7 is stored with id 0. Entries are
    // appended, so adding the same name again keeps both.
    state_->app.addedResources[handleId(plugin)].push_back({type, name.empty() ? id : 0, name, std::move(data)});
    return true;
}

size_t Host::openFilters() const {
    return state_->app.filters.size();
}

const HostAppObservations& Host::observations() const {
    return state_->app.observed;
}

void Host::clearObservations() {
    // Assigning a fresh object resets every field to its default, so a field added to the struct
    // later needs no line here. References from observations() see the reset.
    state_->app.observed = HostAppObservations{};
}

} // namespace hostsim
