#include "qzAbout.h"

#include "qzBrowser.h"
#include "qzMaker.h"
#include "qzPrefs.h"
#include "qzStrings.h"
#include "vkcaip__MenuHost.h"
#include "vkccoreAlert.h"
#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreIllustrator.h"
#include "vkccoreImageWithRolloverIDs.h"
#include "vkccorePoint.h"
#include "vkccoreRect.h"
#include "vkccoreSize.h"
#include "vkccore__Callback.h"

#include <memory>
#include <utility>

namespace qz {

namespace {

// The host's "About" menu group.
constexpr auto kAboutMenu = static_cast<vkc::core::BuiltinMenuGroup>(10);
constexpr char kVersion[] = "16.0.9.2";
constexpr uint16_t kTitleImage = 16500;
constexpr double kWidth = 300;
// The dialog is made a little shorter and grows once every widget is in.
constexpr double kMadeHeight = 264;
constexpr double kHeight = 288;

using Callback = vkc::core::__Callback<About>;

vkc::core::Button button(const vkc::core::Point& at, const std::string& title, double width,
                         vkc::core::ButtonStyle style, const Callback& click) {
    vkc::core::Button made(at, title, width);
    made.setStyle(style);
    made.setClickCallback(click);
    return made;
}

} // namespace

About::About() = default;

About::~About() = default;

void About::addMenu() {
    menuGroup = vkc::core::MenuGroup();
    if (vkc::core::Illustrator* host = vkc::core::Illustrator::instance()) {
        // An earlier life in this host process took the group's header item away at its shutdown, but the host keeps
        // its groups and refuses a second of the same name: such a group is known by its name alone.
        const std::string groupName = vkc::core::builtinMenuGroupName(kAboutMenu) + " " + kAboutGroupName;
        std::unique_ptr<vkc::core::MenuGroup> named;
        const int32_t count = host->menuGroupCount();
        for (int32_t i = 0; i < count && menuGroup.isEmpty(); ++i) {
            std::unique_ptr<vkc::core::MenuGroup> group(host->menuGroupAt(i));
            if (group && group->text() == kAboutGroupName)
                menuGroup = *group;
            else if (group && !named && vkc::aip::__menuGroupName(group->hostHandle()) == groupName)
                named = std::move(group);
        }
        if (menuGroup.isEmpty() && named)
            menuGroup = *named;
    }
    if (menuGroup.isEmpty())
        menuGroup = vkc::core::MenuGroup(kAboutMenu, kAboutGroupName, true, false, false, false);
    menuItem = vkc::core::MenuItem(menuGroup, std::string(kProductName) + "...", Callback(this, &About::showDialog));
}

void About::buildDialog() {
    using vkc::core::Point;
    versionText = std::string("Version ") + kVersion;
    noticeText = kNoticeLine;
    dialog = vkc::core::ModalDialog(std::string("About ") + kProductName, vkc::core::Size(kWidth, kMadeHeight));

    // Out of sight and without width, so only Escape reaches it: the dialog's cancel button.
    dialog.addWidget(button(Point(310, 0), "", 0, vkc::core::kCancelButtonStyle, Callback(this, &About::close)));

    vkc::core::Label titleImage(vkc::core::Rect(0, 0, kWidth, 104),
                                vkc::core::ImageWithRolloverIDs(kTitleImage, kTitleImage, kTitleImage, kTitleImage));
    titleImage.setClickCallback(Callback(this, &About::openWebSite));
    dialog.addWidget(titleImage);

    versionLabel = vkc::core::Label(Point(20, 116), versionText, 270);
    versionLabel.setEnabled(true);
    versionLabel.setBold(false);
    dialog.addWidget(versionLabel);
    noticeLabel = vkc::core::Label(Point(20, 130), noticeText, 270);
    noticeLabel.setEnabled(true);
    noticeLabel.setBold(false);
    dialog.addWidget(noticeLabel);

    dialog.addWidget(button(Point(20, 196), "Check for updates", 155, vkc::core::kPlainButtonStyle,
                            Callback(this, &About::checkForUpdates)));
    documentationButton = button(Point(20, 224), "Documentation", 155, vkc::core::kPlainButtonStyle,
                                 Callback(this, &About::openDocumentation));
    documentationButton.setTooltip("Open online documentation in your browser");
    dialog.addWidget(documentationButton);
    supportButton =
        button(Point(185, 224), "Support", 95, vkc::core::kPlainButtonStyle, Callback(this, &About::openSupport));
    supportButton.setTooltip("Open online support in your browser");
    dialog.addWidget(supportButton);
    acknowledgementsButton = button(Point(20, 252), "Acknowledgements", 155, vkc::core::kPlainButtonStyle,
                                    Callback(this, &About::showAcknowledgements));
    dialog.addWidget(acknowledgementsButton);
    dialog.addWidget(button(Point(185, 252), "OK", 95, vkc::core::kDefaultButtonStyle, Callback(this, &About::close)));

    dialog.setSize(vkc::core::Size(kWidth, kHeight));
}

void About::showDialog() {
    checkWhenGone = false;
    if (dialog.isEmpty() && !dialogDestroyed)
        buildDialog();
    dialog.show();
    // The check asked for from the box starts only now that the box is gone: a reply handled inside the box's own
    // loop would show the update dialog over it.
    if (std::exchange(checkWhenGone, false) && prefs)
        prefs->checkForUpdate(true);
}

void About::destroyDialog() {
    dialogDestroyed = true;
    dialog.destroy();
}

void About::openWebSite() {
    openInBrowser(kMakerWebSite);
}

void About::openDocumentation() {
    openInBrowser(kMakerDocumentation);
    dialog.dismiss();
}

void About::openSupport() {
    openInBrowser(kMakerSupport);
    dialog.dismiss();
}

void About::showAcknowledgements() {
    // An alert shows one line: the line break becomes a separator.
    vkc::core::alert(replaceAll(kAcknowledgement, "\n", "; "));
    acknowledgementsButton.unfocus();
}

void About::close() {
    dialog.dismiss();
}

void About::checkForUpdates() {
    if (dialog.isVisible()) {
        checkWhenGone = true;
        dialog.dismiss();
        return;
    }
    if (prefs)
        prefs->checkForUpdate(true);
}

} // namespace qz
