// The About box: its item in the menu group the maker's plug-ins share under the host's "About" group, and its
// dialog (still without widgets).
#pragma once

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
    void showDialog();

    qzPrefs* prefs = nullptr;
    std::string versionText;
    std::string noticeText;
    vkc::core::MenuGroup menuGroup;
    vkc::core::MenuItem menuItem;
    vkc::core::ModalDialog dialog;
};

} // namespace qz
