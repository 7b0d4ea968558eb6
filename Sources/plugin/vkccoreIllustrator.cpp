/*
 * Gives client code one object for application-wide queries: fonts, open documents, version, menu
 * groups, URLs and preferences. It is made on the first request and kept in the plug-in globals
 * record, so without that record there is none. Each query looks up the host-layer object afresh
 * and answers 0, false or null when it is absent.
 */
#include "vkccoreIllustrator.h"

#include "vkcaipIllustrator.h"
#include "vkcaipSuites.h"
#include "vkccoreAppPreferences.h"
#include "vkccoreCurrentDocument.h"
#include "vkccoreMenuGroup.h"
#include "vkccore__PluginGlobals.h"

namespace vkc::core {

class __IntIllustratorData {
public:
    virtual ~__IntIllustratorData() {
        delete currentDocument;
        delete appPreferences;
    }

    // Both are owned here and live as long as the facade, so callers must not delete what the
    // accessors return.
    CurrentDocument* currentDocument = nullptr;
    AppPreferences* appPreferences = nullptr;
};

Illustrator* Illustrator::instance() {
    __PluginGlobals* globals = __pluginGlobals();
    if (!globals)
        return nullptr;
    // The deleter is stored beside the pointer, and both are set only once, while the record has
    // no facade yet.
    if (!globals->illustrator) {
        globals->illustrator = new Illustrator();
        globals->illustratorDeleter = [](Illustrator* facade) { delete facade; };
    }
    return globals->illustrator;
}

// Nothing here checks that a suite was obtained; the menu methods test sAIMenu themselves before
// using it.
Illustrator::Illustrator() : data_(new __IntIllustratorData()) {
    using namespace vkc::aip;
    acquireSuite(sSPPlugins);
    acquireSuite(sSPSuites);
    acquireSuite(sAIFileFormat);
    acquireSuite(sAILiveEffect);
    acquireSuite(sAIMenu);
    acquireSuite(sAIUser);
    acquireSuite(sAIUnicodeString);
    acquireSuite(sAIFilePath);
    data_->currentDocument = new CurrentDocument();
    data_->appPreferences = new AppPreferences();
}

Illustrator::~Illustrator() {
    delete data_;
}

void Illustrator::loadFonts() {
    if (auto* host = aip::Illustrator::instance())
        host->loadFonts();
}

void Illustrator::unloadFonts() {
    if (auto* host = aip::Illustrator::instance())
        host->clearFonts();
}

// The same object is returned whichever document is in front; the host is asked only whether there
// is one.
CurrentDocument* Illustrator::currentDocument() const {
    auto* host = aip::Illustrator::instance();
    return host && host->currentDocument() ? data_->currentDocument : nullptr;
}

int32_t Illustrator::documentCount() const {
    auto* host = aip::Illustrator::instance();
    return host ? host->documentCount() : 0;
}

int32_t Illustrator::majorVersion() const {
    auto* host = aip::Illustrator::instance();
    return host ? host->majorVersion() : 0;
}

int32_t Illustrator::menuGroupCount() const {
    int32_t count = 0;
    if (!aip::Illustrator::instance() || !aip::sAIMenu || aip::sAIMenu->countMenuGroups(&count) != kHostNoErr)
        return 0;
    return count;
}

// Each call makes a new wrapper that is not kept here, so asking twice for index 0 gives two
// objects.
MenuGroup* Illustrator::menuGroupAt(int32_t index) const {
    HostMenuGroupHandle group = nullptr;
    if (!aip::Illustrator::instance() || !aip::sAIMenu || aip::sAIMenu->getNthMenuGroup(index, &group) != kHostNoErr ||
        !group)
        return nullptr;
    return new MenuGroup(wrapMenuGroup(group, nullptr));
}

bool Illustrator::openURL(const std::string& address) const {
    auto* host = aip::Illustrator::instance();
    return host && host->openURL(address);
}

AppPreferences* Illustrator::appPreferences() const {
    return aip::Illustrator::instance() ? data_->appPreferences : nullptr;
}

} // namespace vkc::core
