/*
 * Answers questions about the running host application through suites acquired in the constructor,
 * with neutral values where a suite or an answer is missing. Three things live between calls: a
 * stack of contexts whose pushes and pops must pair, a cached document record that is replaced
 * when the host's current document changes, and a map of fonts by lower-case name. Font lookup
 * relies on the map once it is filled and otherwise walks the host's list; either way the caller
 * gets a counted wrapper.
 */
#include "vkcaipIllustrator.h"

#include "vkcaiError.h"
#include "vkcaipCurrentDocument.h"
#include "vkcaipFont.h"
#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__HostFailures.h"
#include "vkcaip__PluginAccess.h"
#include "vkcaip__PluginGlobals.h"
#include "vkcplatStringUtils.h"

#include <cstring>
#include <memory>

namespace vkc::aip {

namespace {

constexpr int32_t kPanelContext = 10;

Color grey(double g) {
    return Color(g, g, g, 1.0);
}

} // namespace

Illustrator* Illustrator::instance() {
    __PluginGlobals* globals = __hostGlobals();
    return globals ? globals->illustrator : nullptr;
}

// More than a getter: it goes through currentDocument(), so the call may delete the record handed
// out earlier and make a new one.
CurrentDocument* currentDocumentRecord() {
    Illustrator* app = Illustrator::instance();
    return app ? app->currentDocument() : nullptr;
}

Illustrator::Illustrator() {
    acquireSuite(sSPPlugins);
    acquireSuite(sAIContext);
    acquireSuite(sAIDocumentList);
    acquireSuite(sAIFolders);
    acquireSuite(sAIFont);
    acquireSuite(sAIPreference);
    acquireSuite(sAIRuntime);
    acquireSuite(sAIStringFormatUtils);
    acquireSuite(sAIToolbox);
    acquireSuite(sAIURL);
    acquireDocumentSuite();
    acquireSuite(sAIUnicodeString);
    acquireSuite(sAIFilePath);
    acquireSuite(sAIUserInterfaceTheme);
}

Illustrator::~Illustrator() {
    delete currentDocument_;
    currentDocument_ = nullptr;
    clearFonts();
}

void Illustrator::pushAppContext() {
    HostAppContextRef context = nullptr;
    __PluginAccess* plugin = __PluginAccess::instance();
    if (!sAIContext || !plugin || sAIContext->pushAppContext(plugin->pluginRef(), &context) != kHostNoErr)
        context = nullptr;
    contexts_.pushBack(context);
}

void Illustrator::popAppContext() {
    if (contexts_.isEmpty())
        return;
    // If one push was refused and the next accepted, the stack holds null and then the context.
    // The first pop returns the context to the host; the second only drops the null.
    HostAppContextRef context = contexts_.back();
    contexts_.popBack();
    if (context && sAIContext)
        sAIContext->popAppContext(context);
}

int32_t Illustrator::majorVersion() const {
    return sAIRuntime ? sAIRuntime->getAppMajorVersion() : 0;
}

int32_t Illustrator::minorVersion() const {
    return sAIRuntime ? sAIRuntime->getAppMinorVersion() : 0;
}

int32_t Illustrator::documentCount() const {
    int32_t count = 0;
    // A missing suite is noted like a failed call, so a count of 0 alone does not prove that no
    // document is open.
    __noteHostFailure(sAIDocumentList ? sAIDocumentList->count(&count) : kHostSuiteNotFoundErr);
    return count;
}

CurrentDocument* Illustrator::currentDocument() {
    if (!sAIDocument) {
        __noteHostFailure(kHostSuiteNotFoundErr);
        return nullptr;
    }
    HostDocumentRef document = nullptr;
    HostErr err = __noteHostFailure(sAIDocument->getDocument(&document));
    if (currentDocument_) {
        if (err == kHostNoErr && document == currentDocument_->document())
            return currentDocument_;
        // Reached when the document changed and also when the host failed to name one. Pointers to
        // the old record die here, so callers should fetch the record again rather than keep it.
        delete currentDocument_;
        currentDocument_ = nullptr;
    }
    if (err != kHostNoErr || !document)
        return nullptr;
    currentDocument_ = new CurrentDocument();
    return currentDocument_;
}

// `visit` takes over the wrapper's reference and must keep or release it. Returning false ends the
// walk. A font without a key or wrapper is skipped, and the rest are still visited.
template <class Visit> void Illustrator::forEachHostFont(Visit&& visit) {
    if (!sAIFont)
        return;
    int32_t count = 0;
    if (sAIFont->count(&count) != kHostNoErr)
        return;
    for (int32_t i = 0; i < count; ++i) {
        HostFontKey key = nullptr;
        if (sAIFont->indexedFont(i, &key) != kHostNoErr || !key)
            continue;
        Font* font = Font::fromKey(key);
        if (!font)
            continue;
        if (!visit(font, vkc::plat::toLowerCase(font->name())))
            return;
    }
}

void Illustrator::loadFonts() {
    // Emptied first, so a repeated call rebuilds the map from the host's present list instead of
    // refusing names it already has.
    if (!fonts_.isEmpty())
        clearFonts();
    // For a new name the walk's reference passes to the map, which gives it back in clearFonts.
    forEachHostFont([this](Font* font, const std::string& name) {
        // The first font of a name wins.
        if (!fonts_.add(name, font))
            font->release();
        return true;
    });
}

void Illustrator::clearFonts() {
    for (auto& [name, font] : fonts_) {
        if (font)
            font->release();
    }
    fonts_.clear();
}

Font* Illustrator::fontByName(const std::string& name) {
    std::string wanted = vkc::plat::toLowerCase(name);
    if (!fonts_.isEmpty()) {
        Font* font = nullptr;
        // A filled map answers alone: a name it lacks gives null without asking the host, until
        // loadFonts runs again. The extra reference is the caller's, since the map keeps its own.
        return fonts_.get(wanted, font) && font ? retainShared(font) : nullptr;
    }
    Font* found = nullptr;
    // Without a map, the first font with the name wins here too. Its reference goes to the caller,
    // and those of the fonts passed over are released on the way.
    forEachHostFont([&](Font* font, const std::string& fontName) {
        if (fontName == wanted) {
            found = font;
            return false;
        }
        font->release();
        return true;
    });
    return found;
}

bool Illustrator::openURL(const std::string& address) {
    if (!urlSuiteAvailable())
        return false;
    std::string platform;
    try {
        platform = utf8ToUnicodeString(address).platform();
    } catch (const ai::Error&) {
        // Callers include window procedures: nothing may escape.
        return false;
    }
    // openUrl gets a writable copy, which c_str() would not be; the extra byte carries the closing
    // zero.
    auto buffer = std::make_unique<char[]>(platform.size() + 1);
    std::memcpy(buffer.get(), platform.c_str(), platform.size() + 1);
    return sAIURL->openUrl(buffer.get()) != 0;
}

int32_t Illustrator::uiLanguageCode() const {
    return hostLanguageCode();
}

bool Illustrator::isDarkTheme() const {
    return sAIUserInterfaceTheme && sAIUserInterfaceTheme->isDarkTheme() != 0;
}

// Codes 10, 40, 60 and 70 become host selectors 0, 3, 4 and 2, while 20, 30, 80 and 90 return
// fixed colours that depend only on the theme. Code 40 for a panel asks getUIColor(1, 3); code 30
// in a dark theme gives grey 0.443 without asking for a colour.
Color Illustrator::themeColor(int32_t context, int32_t code) const {
    bool dark = isDarkTheme();
    int32_t selector = -1;
    switch (code) {
    case 10:
        selector = 0;
        break;
    case 20:
        return dark ? grey(0.835) : Color::black();
    case 30:
        return grey(dark ? 0.443 : 0.584);
    case 40:
        selector = 3;
        break;
    case 60:
        selector = 4;
        break;
    case 70:
        selector = 2;
        break;
    case 80:
        return grey(dark ? 0.1 : 0.388);
    case 90:
        return grey(dark ? 0.25 : 0.886);
    default:
        break;
    }
    // This start value is the answer when the theme suite is missing.
    HostThemeColor color{1.0f, 0.0f, 0.0f, 0.0f};
    if (sAIUserInterfaceTheme)
        sAIUserInterfaceTheme->getUIColor(context == kPanelContext ? 1 : 0, selector, &color);
    return Color(color);
}

double Illustrator::uiBrightness() const {
    Color c = themeColor(kPanelContext, 10);
    return (c.r + c.g + c.b) / 3.0;
}

bool urlSuiteAvailable() {
    // The order matters: acquiring comes first, so the suite pointer is set before it is used.
    // openURL relies on this check for its own call.
    return acquireSuite(sAIURL) && sAIURL->isUrlSupported() != 0;
}

} // namespace vkc::aip
