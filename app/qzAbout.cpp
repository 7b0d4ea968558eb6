#include "qzAbout.h"

#include "qzMaker.h"
#include "vkccoreIllustrator.h"
#include "vkccore__Callback.h"

#include <memory>

namespace qz {

namespace {

// The host's "About" menu group.
constexpr auto kAboutMenu = static_cast<vkc::core::BuiltinMenuGroup>(10);
constexpr char kVersion[] = "16.0.9.2";
constexpr char kNotice[] = "Copyright Quazel. All rights reserved.";

} // namespace

About::About() = default;

About::~About() = default;

void About::addMenu() {
    menuGroup = vkc::core::MenuGroup();
    if (vkc::core::Illustrator* host = vkc::core::Illustrator::instance()) {
        const int32_t count = host->menuGroupCount();
        for (int32_t i = 0; i < count; ++i) {
            std::unique_ptr<vkc::core::MenuGroup> group(host->menuGroupAt(i));
            if (group && group->text() == kAboutGroupName) {
                menuGroup = *group;
                break;
            }
        }
    }
    if (menuGroup.isEmpty())
        menuGroup = vkc::core::MenuGroup(kAboutMenu, kAboutGroupName, true, false, false, false);
    menuItem = vkc::core::MenuItem(menuGroup, std::string(kProductName) + "...",
                                   vkc::core::__Callback<About>(this, &About::showDialog));
}

void About::buildDialog() {
    versionText = std::string("Version ") + kVersion;
    noticeText = kNotice;
}

void About::showDialog() {
    // The About dialog shows once modal dialogs have windows.
}

} // namespace qz
