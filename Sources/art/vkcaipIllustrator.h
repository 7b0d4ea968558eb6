// The host application as the host layer sees it: version, interface language and theme, open documents, fonts,
// web addresses, and the stack of application contexts pushed around work done outside host messages. One per
// plug-in, kept in the host-layer globals record.
#pragma once

#include "HostAppSuites.h"
#include "vkcaipColor.h"
#include "vkcaipHostLanguage.h"
#include "vkcutilsMap.h"
#include "vkcutilsVector.h"

#include <cstdint>
#include <string>

namespace vkc::aip {

class CurrentDocument;
class Font;

class Illustrator {
public:
    // The object of the host-layer globals record; null without a plug-in object or its record.
    static Illustrator* instance();

    Illustrator();
    Illustrator(const Illustrator&) = delete;
    Illustrator& operator=(const Illustrator&) = delete;
    // Releases the fonts the map holds (fonts a client got keep their own reference) and the cached document.
    ~Illustrator();

    void pushAppContext();
    void popAppContext();

    int32_t majorVersion() const;
    int32_t minorVersion() const;
    int32_t documentCount() const;
    // The record of the host's current document, renewed when that changed; null when there is none. Owned here.
    CurrentDocument* currentDocument();

    void loadFonts();
    void clearFonts();
    // A font by name in any ASCII case, with one reference for the caller; null when the host has none.
    Font* fontByName(const std::string& name);

    // True when the host opened the address (UTF-8).
    bool openURL(const std::string& address);

    int32_t uiLanguageCode() const;
    bool isDarkTheme() const;
    // context 10: panels, 20: dialogs. code 10 background, 20 and 30 enabled and disabled text, 40 to 90 the
    // painters' further shades; other codes give what the host answers for an unknown selector.
    Color themeColor(int32_t context, int32_t code) const;
    // The mean of the panel background's red, green and blue.
    double uiBrightness() const;

private:
    // Hands each of the host's fonts to `visit` (wrapper with one reference, lower-cased name) in index order.
    template <class Visit> void forEachHostFont(Visit&& visit);

    // Refused pushes are kept as null entries, so pops stay paired with pushes.
    utils::Vector<HostAppContextRef> contexts_;
    CurrentDocument* currentDocument_ = nullptr;
    utils::Map<std::string, Font*> fonts_;
};

// True when the host can open web addresses; acquires the URL suite on first need.
bool urlSuiteAvailable();

// The host's application context around code that calls the host outside any host message (scheduled and HTTP
// callbacks): pushed while the facade exists, popped on every exit, unless the code took the facade down meanwhile.
class AppContextBracket {
public:
    AppContextBracket() : app_(Illustrator::instance()) {
        if (app_)
            app_->pushAppContext();
    }
    ~AppContextBracket() {
        if (app_ && Illustrator::instance() == app_)
            app_->popAppContext();
    }
    AppContextBracket(const AppContextBracket&) = delete;
    AppContextBracket& operator=(const AppContextBracket&) = delete;

private:
    Illustrator* app_;
};

// The record of the host's current document as the plug-in's application object keeps it; null without that
// object or without a current document.
CurrentDocument* currentDocumentRecord();

} // namespace vkc::aip
