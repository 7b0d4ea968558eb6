// The About box: its item in the menu group the maker's plug-ins share under the host's "About" group, and its
// modal dialog with the title image, the version, the notice line and buttons to the update check, the online
// pages and the acknowledgements.
#pragma once

#include "vkccoreButton.h"
#include "vkccoreLabel.h"
#include "vkccoreMenuGroup.h"
#include "vkccoreMenuItem.h"
#include "vkccoreModalDialog.h"

#include <string>

namespace qz {

class qzPrefs;

inline constexpr char kAboutGroupName[] = "About Quazel Plugins";

class About {
public:
    About();
    About(const About&) = delete;
    About& operator=(const About&) = delete;
    ~About();

    // Joins the shared group (made here when no plug-in has made it yet) and adds "Orthix...".
    void addMenu();
    void buildDialog();
    // Builds the box on its first showing (most sessions never open it), unless pre-shutdown has taken it down.
    void showDialog();
    // Takes the box down for good: a show asked for later builds no new one.
    void destroyDialog();

    // The dialog's actions.
    void openWebSite();
    void openDocumentation();
    void openSupport();
    void showAcknowledgements();
    void close();
    void checkForUpdates();

    qzPrefs* prefs = nullptr;
    std::string versionText;
    std::string noticeText;
    vkc::core::MenuGroup menuGroup;
    vkc::core::MenuItem menuItem;
    vkc::core::Label versionLabel;
    vkc::core::Label noticeLabel;
    vkc::core::Button acknowledgementsButton;
    vkc::core::Button documentationButton;
    vkc::core::Button supportButton;
    vkc::core::ModalDialog dialog;
    // "Check for updates" ended the showing box; its check starts once the box is gone.
    bool checkWhenGone = false;
    bool dialogDestroyed = false;
};

} // namespace qz
