// A label linked to a host panel opens that panel's pop-up under itself and closes it on the next click; a pop-up
// closed by a loss of activation is not reopened by the click that caused it; a label on a pop-up nests its own,
// and the two close together; in a modal dialog the pop-up runs modally; a pop-up the plug-in deleted is forgotten.
#include "UiFixture.h"

#include "vkccoreImageIDs.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpuiLabel.h"
#include "vkcpuiPanel.h"
#include "vkcpuiWindow.h"
#include "vkcpuiWindows.h"
#include "vkcpui__PluginGlobals.h"

#include "afxwin.h"

#include <memory>
#include <string>

namespace vkctest {
namespace {

using vkc::aip::Point;
using vkc::aip::Size;
using vkc::pui::BorderlessPanel;
using vkc::pui::Label;

const uint64_t kCloseTicks = win32sim::ticksForMilliseconds(50);

HWND dialogOf(const BorderlessPanel* panel) {
    return panel && panel->nativeDialog() ? panel->nativeDialog()->GetSafeHwnd() : nullptr;
}

RECT screenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

class LabelPopupTest : public UiFixture {
protected:
    void TearDown() override {
        panels_.clear();
        UiFixture::TearDown();
    }

    // A host panel of that size that is never shown: the content of pop-ups.
    vkc::pui::Panel* makeContent(const Size& size = Size(200, 100)) {
        const vkc::core::ImageIDs icons;
        panels_.push_back(std::make_unique<vkc::pui::Panel>("Content", size, false, false, &icons));
        return panels_.back().get();
    }
    Label* addLabel(vkc::pui::Panel* content, const Point& at = Point(10, 20)) {
        Label* label = add(std::make_unique<Label>(at, 100, "Opens"));
        label->setPopupPanel(content);
        return label;
    }
    vkc::pui::__PluginGlobals& ui() {
        vkc::pui::__PluginGlobals* globals = vkc::pui::__uiGlobals();
        EXPECT_NE(globals, nullptr);
        return *globals;
    }
    // The user activates the host's window, taking the activation from any pop-up.
    void activateHost() {
        SetActiveWindow(hostWindow());
        win32sim::pumpMessages();
    }
    // What the plug-in's pre-shutdown does to the pop-ups: hides them, then deletes every listed one.
    void preShutdown() {
        vkc::pui::hideBorderlessPanels();
        while (!ui().borderlessPanels.isEmpty()) {
            BorderlessPanel* panel = ui().borderlessPanels.front();
            ui().borderlessPanels.popFront();
            delete panel;
        }
    }

private:
    std::vector<std::unique_ptr<vkc::pui::Panel>> panels_;
};

TEST_F(LabelPopupTest, AClickOpensTheContentsPopUpUnderTheLabel) {
    vkc::pui::Panel* content = makeContent(Size(200, 100));
    Label* label = addLabel(content);
    const RECT control = screenRect(hwndOf(label));

    ASSERT_TRUE(click(label));
    BorderlessPanel* popup = label->popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(popup->isModal());
    EXPECT_EQ(popup->content(), content);
    EXPECT_EQ(popup->parentPanel(), nullptr);
    EXPECT_TRUE(ui().borderlessPanels.contains(popup));

    const RECT outer = screenRect(dialogOf(popup));
    EXPECT_EQ(outer.left, control.left);
    EXPECT_EQ(outer.top, control.top + 21) << "one and a half label heights below the label's top";
    EXPECT_EQ(outer.right - outer.left, 206);
    EXPECT_EQ(outer.bottom - outer.top, 106);
    const RECT view = screenRect(popup->window()->nativeView()->GetSafeHwnd());
    EXPECT_EQ(view.left - outer.left, 1);
    EXPECT_EQ(view.top - outer.top, 1);
    EXPECT_EQ(view.right - view.left, 204);
    EXPECT_EQ(view.bottom - view.top, 104);
    EXPECT_EQ(GetWindowLongPtrW(dialogOf(popup), GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(host.mainWindow()))
        << "a modeless pop-up belongs to the host's main window";
}

TEST_F(LabelPopupTest, TheNextClickClosesAndAClickSoonAfterADeactivationCloseDoesNotReopen) {
    Label* label = addLabel(makeContent());
    ASSERT_TRUE(click(label));
    BorderlessPanel* popup = label->popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    ASSERT_TRUE(click(label));
    EXPECT_FALSE(popup->isVisible()) << "a second click closes";
    EXPECT_EQ(label->popup(), popup);

    // The close that follows a loss of activation stamps the panel's own clock.
    label->fireClick();
    ASSERT_TRUE(popup->isVisible());
    SetActiveWindow(dialogOf(popup));
    win32sim::pumpMessages();
    const double before = vkc::pui::currentTime();
    activateHost();
    win32sim::advanceClock(kCloseTicks);
    const double after = vkc::pui::currentTime();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_GE(popup->lastCloseTime(), before);
    EXPECT_LE(popup->lastCloseTime(), after);

    struct Case {
        const char* name;
        double closedAgo;
        bool opens;
    };
    const Case cases[] = {
        {"closed 0.1 s ago", 0.1, false},
        {"closed 0.3 s ago", 0.3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popup->hide();
        popup->setLastCloseTime(vkc::pui::currentTime() - c.closedAgo);
        ASSERT_TRUE(click(label));
        EXPECT_EQ(popup->isVisible(), c.opens);
        EXPECT_EQ(label->popup(), popup) << "the pop-up is made once";
    }
}

TEST_F(LabelPopupTest, ALabelOnAPopUpNestsItsOwnAndBothCloseTogether) {
    Label* label = addLabel(makeContent());
    ASSERT_TRUE(click(label));
    BorderlessPanel* outer = label->popup();
    ASSERT_NE(outer, nullptr);
    // Copies of the content come later; a label placed on the pop-up's window stands for one.
    auto inside = std::make_unique<Label>(Point(10, 10), 80, "Nested");
    outer->window()->addWidget(inside.get());
    inside->setPopupPanel(makeContent(Size(80, 40)));

    ASSERT_TRUE(click(inside.get()));
    BorderlessPanel* inner = inside->popup();
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->isVisible());
    EXPECT_TRUE(outer->isVisible()) << "the outer pop-up is not hidden by its own label";
    EXPECT_EQ(inner->parentPanel(), outer);

    // The activation moves into the nested pop-up (showing it may already have moved it): the outer one loses it
    // but stays.
    SetActiveWindow(dialogOf(inner));
    win32sim::pumpMessages();
    win32sim::advanceClock(kCloseTicks);
    EXPECT_FALSE(outer->keepOpenOnce) << "consumed by that deactivation";
    EXPECT_TRUE(outer->isVisible());

    // A click outside both closes both at one time.
    activateHost();
    win32sim::advanceClock(kCloseTicks);
    EXPECT_FALSE(inner->isVisible());
    EXPECT_FALSE(outer->isVisible());
    EXPECT_GT(inner->lastCloseTime(), 0.0);
    EXPECT_EQ(outer->lastCloseTime(), inner->lastCloseTime());
    EXPECT_EQ(inner->parentPanel(), nullptr);

    outer->window()->removeWidget(inside.get());
}

TEST_F(LabelPopupTest, ALabelOnAWindowOfItsOwnHidesTheOtherPopUpsFirst) {
    Label* first = addLabel(makeContent(), Point(10, 20));
    Label* second = addLabel(makeContent(), Point(10, 60));
    first->fireClick();
    ASSERT_NE(first->popup(), nullptr);
    ASSERT_TRUE(first->popup()->isVisible());
    second->fireClick();
    ASSERT_NE(second->popup(), nullptr);
    EXPECT_TRUE(second->popup()->isVisible());
    EXPECT_FALSE(first->popup()->isVisible());
}

TEST_F(LabelPopupTest, InAModalDialogThePopUpRunsModallyUnderTheDialog) {
    makeWindow(vkc::pui::kModalDialogWindow);
    Label* label = addLabel(makeContent());
    // As while a modal dialog runs: its window is the active one.
    ui().modal = true;
    SetActiveWindow(hostWindow());
    win32sim::pumpMessages();

    int steps = 0;
    bool shown = false;
    LONG_PTR owner = 0;
    win32sim::onModal([&](HWND loop) {
        ++steps;
        BorderlessPanel* popup = label->popup();
        shown = popup && popup->isVisible() && dialogOf(popup) == loop;
        owner = GetWindowLongPtrW(loop, GWLP_HWNDPARENT);
        win32sim::pressKey(VK_ESCAPE);
        return true;
    });
    ASSERT_TRUE(click(label));
    ui().modal = false;
    EXPECT_EQ(steps, 1) << "the click returned only after the pop-up's loop";
    EXPECT_TRUE(shown);
    EXPECT_EQ(owner, reinterpret_cast<LONG_PTR>(hostWindow()));
    ASSERT_NE(label->popup(), nullptr);
    EXPECT_TRUE(label->popup()->isModal());
    EXPECT_FALSE(label->popup()->isVisible());
}

TEST_F(LabelPopupTest, APopUpThePlugInDeletedIsForgottenAndTheNextClickMakesANewOne) {
    Label* label = addLabel(makeContent());
    ASSERT_TRUE(click(label));
    ASSERT_NE(label->popup(), nullptr);

    preShutdown();
    EXPECT_EQ(label->popup(), nullptr);

    ASSERT_TRUE(click(label));
    BorderlessPanel* fresh = label->popup();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_TRUE(ui().borderlessPanels.contains(fresh));

    // Releasing the label hides and deletes its live pop-up; a deleted one is left alone.
    destroy(label);
    EXPECT_TRUE(ui().borderlessPanels.isEmpty());
    Label* other = addLabel(makeContent());
    other->fireClick();
    preShutdown();
    destroy(other);
    EXPECT_TRUE(ui().borderlessPanels.isEmpty());
}

TEST_F(LabelPopupTest, ChangingTheLinkDeletesThePopUpButTheSamePanelKeepsIt) {
    vkc::pui::Panel* content = makeContent();
    Label* label = addLabel(content);
    label->fireClick();
    BorderlessPanel* popup = label->popup();
    ASSERT_NE(popup, nullptr);

    label->setPopupPanel(content);
    EXPECT_EQ(label->popup(), popup);
    EXPECT_TRUE(ui().borderlessPanels.contains(popup));

    struct Case {
        const char* name;
        void (*relink)(Label&, vkc::pui::Panel* other);
    };
    const Case cases[] = {
        {"another panel", [](Label& l, vkc::pui::Panel* other) { l.setPopupPanel(other); }},
        {"no panel", [](Label& l, vkc::pui::Panel*) { l.setPopupPanel(nullptr); }},
        {"a text field", [](Label& l, vkc::pui::Panel*) { l.setTextField(nullptr); }},
        {"a text view", [](Label& l, vkc::pui::Panel*) { l.setTextView(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label->setPopupPanel(content);
        label->fireClick();
        ASSERT_NE(label->popup(), nullptr);
        c.relink(*label, makeContent());
        EXPECT_EQ(label->popup(), nullptr);
        EXPECT_TRUE(ui().borderlessPanels.isEmpty()) << "the old pop-up is deleted";
    }
}

TEST_F(LabelPopupTest, NothingOpensWithoutAControlOrWhenDisabled) {
    vkc::pui::Panel* content = makeContent();
    Label detached(Point(0, 0), 50, "No control");
    detached.setPopupPanel(content);
    detached.fireClick();
    EXPECT_EQ(detached.popup(), nullptr);

    Label* disabled = addLabel(content);
    disabled->setEnabled(false);
    disabled->fireClick();
    EXPECT_EQ(disabled->popup(), nullptr);
    EXPECT_TRUE(ui().borderlessPanels.isEmpty());
}

} // namespace
} // namespace vkctest
