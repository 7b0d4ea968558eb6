// The host application as the public API sees it: the current document, the open documents, the host's version,
// menu groups, fonts and preferences, and opening web addresses. A thin layer over vkc::aip::Illustrator, kept in
// the core globals record and deleted with it.
#pragma once

#include <cstdint>
#include <string>

namespace vkc::core {

class AppPreferences;
class CurrentDocument;
class MenuGroup;
class __IntIllustratorData;

class Illustrator {
public:
    // The facade of the core globals record, made on the first call; null while the plug-in object or one of its
    // globals records is missing.
    static Illustrator* instance();

    Illustrator(const Illustrator&) = delete;
    Illustrator& operator=(const Illustrator&) = delete;
    virtual ~Illustrator();

    virtual void loadFonts();
    virtual void unloadFonts();
    // The one current-document facade while the host has a current document; null otherwise. Not the caller's.
    virtual CurrentDocument* currentDocument() const;
    virtual int32_t documentCount() const;
    virtual int32_t majorVersion() const;
    virtual int32_t menuGroupCount() const;
    // A new handle of the host's group at that index, owned by the caller; null when the host has none there.
    virtual MenuGroup* menuGroupAt(int32_t index) const;
    virtual bool openURL(const std::string& address) const;
    virtual AppPreferences* appPreferences() const;

private:
    Illustrator();

    __IntIllustratorData* data_;
};

} // namespace vkc::core
