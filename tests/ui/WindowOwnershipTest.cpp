// Who holds what between public windows: a widget belongs to one window at a time, a flyout menu the host refuses
// leaves the panel with the one it had, and a destroyed dialog stays a dialog that equals only its own handles.
// The first two faults freed memory still in use: run under the address sanitizer to see them as such.
#include "UiFixture.h"

#include "HostPanels.h"
#include "vkccoreButton.h"
#include "vkccoreFlyout.h"
#include "vkccoreImageIDs.h"
#include "vkccoreListEntry.h"
#include "vkccoreModalDialog.h"
#include "vkccorePanel.h"
#include "vkccore__Callback.h"
#include "vkccore__IntWindowContainer.h"
#include "vkcpuiModalDialog.h"
#include "vkcpuiPanel.h"
#include "vkcpuiWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::core::Button;
using vkc::core::Flyout;
using vkc::core::ImageIDs;
using vkc::core::ListEntry;
using vkc::core::ModalDialog;
using vkc::core::Panel;
using vkc::core::Point;
using vkc::core::Size;

class WindowOwnership : public UiFixture {
protected:
    WindowOwnership() { windowType = 0; }
};

// The interface-layer window on which a public window's widgets get their controls.
vkc::pui::Window* platformWindowOf(const vkc::core::Window& window) {
    vkc::core::__IntWindowContainer* container = vkc::core::__windowContainer(window);
    if (!container || !container->data || !container->data->platformWindow)
        return nullptr;
    switch (container->data->kind) {
    case 1:
        return static_cast<vkc::pui::Panel*>(container->data->platformWindow)->window();
    case 2:
        return static_cast<vkc::pui::ModalDialog*>(container->data->platformWindow)->window();
    default:
        return nullptr;
    }
}

TEST_F(WindowOwnership, AWidgetInOneWindowIsRefusedByAnotherUntilItLeaves) {
    using Make = std::function<std::unique_ptr<vkc::core::Window>(const std::string&)>;
    const Make dialog = [](const std::string& title) { return std::make_unique<ModalDialog>(title, Size(200, 100)); };
    const Make panel = [](const std::string& title) {
        return std::make_unique<Panel>(title, Size(200, 100), false, false, ImageIDs());
    };
    struct Case {
        const char* name;
        Make first;
        Make second;
    };
    const Case cases[] = {
        {"two dialogs", dialog, dialog},
        {"two panels", panel, panel},
        {"a dialog, then a panel", dialog, panel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<vkc::core::Window> first = c.first("First");
        {
            Button go(Point(20, 20), "Go", 60);
            std::unique_ptr<vkc::core::Window> second = c.second("Second");
            ASSERT_TRUE(first->addWidget(go));
            EXPECT_FALSE(second->addWidget(go));
            EXPECT_TRUE(second->widgets().empty());
            ASSERT_NE(go.window(), nullptr);
            EXPECT_EQ(*go.window(), *first);
            EXPECT_EQ(vkc::core::widgetImpl(go)->window(), platformWindowOf(*first));

            // Taken out of the first, it may join the second.
            Button moved(Point(20, 50), "Moved", 60);
            ASSERT_TRUE(first->addWidget(moved));
            ASSERT_TRUE(first->removeWidget(moved));
            EXPECT_TRUE(second->addWidget(moved));
            EXPECT_EQ(*moved.window(), *second);
            EXPECT_EQ(vkc::core::widgetImpl(moved)->window(), platformWindowOf(*second));
        }
        // The second window and the creator's handle are gone; the first still holds the widget it was given.
        ASSERT_EQ(first->widgets().size(), 1u);
        EXPECT_EQ(vkc::core::widgetImpl(*first->widgets()[0])->window(), platformWindowOf(*first));
        first.reset();
    }
}

// Destroying a window lets its widgets go, while handles of the destroyed window live on: another window takes them.
TEST_F(WindowOwnership, ADestroyedWindowsWidgetsJoinAnotherWindow) {
    using Make = std::function<std::unique_ptr<vkc::core::Window>(const std::string&)>;
    using Destroy = std::function<void(vkc::core::Window&)>;
    const Make dialog = [](const std::string& title) { return std::make_unique<ModalDialog>(title, Size(200, 100)); };
    const Make panel = [](const std::string& title) {
        return std::make_unique<Panel>(title, Size(200, 100), false, false, ImageIDs());
    };
    const Destroy destroyDialog = [](vkc::core::Window& w) { static_cast<ModalDialog&>(w).destroy(); };
    const Destroy destroyPanel = [](vkc::core::Window& w) { static_cast<Panel&>(w).destroy(); };
    struct Case {
        const char* name;
        Make make;
        Destroy destroy;
        Make other;
    } const cases[] = {
        {"dialog, then a dialog", dialog, destroyDialog, dialog},
        {"panel, then a panel", panel, destroyPanel, panel},
        {"panel, then a dialog", panel, destroyPanel, dialog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button go(Point(20, 20), "Go", 60);
        std::unique_ptr<vkc::core::Window> destroyed = c.make("Destroyed");
        ASSERT_TRUE(destroyed->addWidget(go));
        c.destroy(*destroyed);
        EXPECT_EQ(go.window(), nullptr);
        EXPECT_TRUE(destroyed->widgets().empty());
        std::unique_ptr<vkc::core::Window> other = c.other("Other");
        ASSERT_TRUE(other->addWidget(go)) << "refused while a handle of the destroyed window lives";
        ASSERT_NE(go.window(), nullptr);
        EXPECT_EQ(*go.window(), *other);
        EXPECT_EQ(vkc::core::widgetImpl(go)->window(), platformWindowOf(*other));
    }
}

TEST_F(WindowOwnership, AFlyoutMenuTheHostRefusesLeavesThePanelAsItWas) {
    const auto entries = [](std::initializer_list<const char*> ids) {
        std::vector<ListEntry> out;
        for (const char* id : ids)
            out.emplace_back(id, std::string("Item ") + id, nullptr, true);
        return out;
    };
    Panel panel("Refused", Size(240, 56), false, false, ImageIDs());
    const auto hostPanel = static_cast<HostPanelRef>(panel.platformWindow());
    RunCounter chosenA;
    {
        Flyout a(entries({"a1", "a2"}));
        a.setItemCallback(CountingCallback(&chosenA, &RunCounter::run));
        panel.setFlyout(a);
    }
    ASSERT_NE(panel.flyout(), nullptr);
    const Flyout* kept = panel.flyout();

    host.failEntry("AI Panel Suite", 1, 27, kHostBadParameterErr, 1);
    Flyout b(entries({"b1"}));
    RunCounter chosenB;
    b.setItemCallback(CountingCallback(&chosenB, &RunCounter::run));
    panel.setFlyout(b);

    // The panel keeps the first flyout's copy, the menu the host still shows is built from it, and B is not attached.
    EXPECT_EQ(panel.flyout(), kept);
    EXPECT_EQ(b.panel(), nullptr);
    ASSERT_NE(panel.flyout()->panel(), nullptr);
    EXPECT_EQ(*panel.flyout()->panel(), panel);
    ASSERT_TRUE(hostsim::userChooseFlyoutItem(host, hostPanel, 2));
    EXPECT_EQ(chosenA.runs, 1);
    EXPECT_EQ(chosenB.runs, 0);
    EXPECT_EQ(panel.flyout()->selectedEntryID(), "a2");
}

TEST_F(WindowOwnership, ADestroyedDialogKeepsItsKindAndItsIdentity) {
    ModalDialog first("First", Size(200, 100));
    ModalDialog second("Second", Size(200, 100));
    const ModalDialog firstCopy(first);
    Button go(Point(20, 20), "Go", 60);
    ASSERT_TRUE(first.addWidget(go));

    first.destroy();
    second.destroy();
    struct Case {
        const char* name;
        const ModalDialog& dialog;
    };
    const Case cases[] = {{"destroyed", first}, {"its copy", firstCopy}, {"another destroyed", second}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.dialog.type(), vkc::core::kModalDialogWindowType);
        EXPECT_TRUE(c.dialog.isEmpty());
        EXPECT_EQ(c.dialog.platformWindow(), nullptr);
        EXPECT_EQ(c.dialog.title(), "");
    }
    EXPECT_TRUE(first == firstCopy);
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first != second);
    // Its widgets were let go: they are in no window and may join another.
    EXPECT_EQ(go.window(), nullptr);
    EXPECT_TRUE(first.widgets().empty());
    ModalDialog third("Third", Size(200, 100));
    EXPECT_TRUE(third.addWidget(go));
    EXPECT_FALSE(first.addWidget(go));
}

} // namespace
} // namespace vkctest
