/*
 * Checks public windows: how handles compare, how widgets enter and leave, and what goes in which
 * order at release. A window keeps a clone of each added widget, which holds the widget alive, and
 * the widget in turn names its window without keeping it alive. Destruction is followed through
 * logs filled by widget callbacks and by a window class that reports its own end. Groups pass
 * through the same add and remove steps one member at a time.
 */
#include "HandlesFixture.h"

#include "vkccoreTabOrder.h"
#include "vkccoreWidgetGroup.h"
#include "vkcpuiTabOrder.h"

#include <memory>
#include <string>
#include <vector>

using vkc::core::Rect;
using vkc::core::Widget;

namespace vkctest {
namespace {

// An interface-layer window that reports when it goes.
class NotedWindow : public vkc::pui::Window {
public:
    // The log is held by reference and written in the destructor, so it must outlive the window.
    explicit NotedWindow(std::vector<std::string>& log) : Window(nullptr), log_(log) {}
    ~NotedWindow() override { log_.push_back("window"); }

private:
    std::vector<std::string>& log_;
};

class NotedWindowHandle : public PlainWindow {
public:
    // The base constructor builds the container first; the body then gives it a reporting window.
    // The check covers a base that ended up without a container.
    explicit NotedWindowHandle(std::vector<std::string>& log) : PlainWindow(30) {
        if (container_ && container_->data)
            container_->data->setPlatformWindow(new NotedWindow(log));
    }
};

using WindowHandles = HandlesFixture;

TEST_F(WindowHandles, KindsAndEquality) {
    struct Case {
        int32_t code;
        int32_t kind;
        vkc::core::WindowType type;
    } cases[] = {
        {10, 3, vkc::core::kControlBarWindowType}, {20, 2, vkc::core::kModalDialogWindowType},
        {30, 1, vkc::core::kPanelWindowType},      {40, 4, vkc::core::kFloatingDialogWindowType},
        {99, 0, vkc::core::kUnknownWindowType},
    };
    // A code maps to a kind and the kind to a public type, for example 30 to kind 1, a panel. The
    // unknown code 99 gives kind 0, yet the window is not empty and has a tab order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        PlainWindow window(c.code);
        EXPECT_EQ(vkc::core::__windowContainer(window)->data->kind, c.kind);
        EXPECT_EQ(window.type(), c.type);
        EXPECT_FALSE(window.isEmpty());
        EXPECT_NE(window.tabOrder(), nullptr);
        EXPECT_EQ(vkc::core::panelImpl(window) != nullptr, c.kind == 1);
    }
    PlainWindow a(30), b(30), emptyA, emptyB;
    PlainWindow copyOfA(a);
    EXPECT_EQ(a, copyOfA);
    EXPECT_NE(a, b);
    EXPECT_EQ(emptyA, emptyB);
    EXPECT_NE(a, emptyA);
    EXPECT_TRUE(emptyA.isEmpty());
    EXPECT_EQ(emptyA.type(), vkc::core::kUnknownWindowType);
    EXPECT_EQ(emptyA.tabOrder(), nullptr);
    EXPECT_EQ(a.scaleFactor(), 1.0);
}

TEST_F(WindowHandles, AddAndRemoveKeepOneCloneAndTheWidgetsWindow) {
    PlainWindow window(30);
    PlainHandle widget(20, Rect(), "w");
    EXPECT_TRUE(window.addWidget(widget));
    EXPECT_FALSE(window.addWidget(widget));
    PlainHandle copy(widget);
    // Uniqueness goes by the widget, so another handle of it is refused too.
    EXPECT_FALSE(window.addWidget(copy));
    ASSERT_EQ(window.widgets().size(), 1u);
    EXPECT_EQ(*window.widgets()[0], widget);
    ASSERT_NE(widget.window(), nullptr);
    EXPECT_EQ(*widget.window(), window);

    EXPECT_FALSE(window.addWidget(PlainHandle()));
    PlainWindow empty;
    EXPECT_FALSE(empty.addWidget(widget));
    EXPECT_FALSE(empty.removeWidget(widget));

    EXPECT_TRUE(window.removeWidget(widget));
    EXPECT_EQ(widget.window(), nullptr);
    EXPECT_TRUE(window.widgets().empty());
    EXPECT_FALSE(window.removeWidget(widget));
    // widget and copy remain; the window has released its clone.
    EXPECT_EQ(countOf(widget), 2);
}

TEST_F(WindowHandles, AnAddedWidgetLivesUntilTheWindowGoes) {
    // Declared before the window so that it is still there when the callback runs during the
    // reset.
    std::vector<std::string> log;
    auto window = std::make_unique<PlainWindow>(30);
    {
        PlainHandle widget(20, Rect(), "");
        platformOf(widget)->onDestroy = [&] { log.push_back("widget"); };
        // The local handle ends with this block, so from here the window's clone is the last
        // reference.
        ASSERT_TRUE(window->addWidget(widget));
    }
    EXPECT_TRUE(log.empty());
    window.reset();
    EXPECT_EQ(log, std::vector<std::string>({"widget"}));
}

TEST_F(WindowHandles, ReleaseTakesTheTabOrderThenTheWidgetsThenTheWindow) {
    std::vector<std::string> log;
    auto window = std::make_unique<NotedWindowHandle>(log);
    {
        PlainHandle widget(20, Rect(), "");
        PlainWidget* platform = platformOf(widget);
        // Listed in the tab order too: the widget goes when the window's clone goes, after the order let go of it.
        platform->onDestroy = [&log, platform] {
            // The text logged depends on whether an order still holds the widget, so a plain
            // "widget" shows that the tab order let go first.
            log.push_back(platform->tabOrder() ? "widget still in an order" : "widget");
        };
        ASSERT_TRUE(window->addWidget(widget));
        window->tabOrder()->append(widget);
    }
    // Read before the reset, as the container it comes from goes with the last handle.
    const int32_t key = vkc::core::__windowContainer(*window)->key;
    window.reset();
    EXPECT_EQ(log, std::vector<std::string>({"widget", "window"}));
    vkc::core::__IntWindowContainer* found = nullptr;
    EXPECT_FALSE(coreGlobals()->windowRegistry.get(key, found));
}

TEST_F(WindowHandles, AWidgetAddedThroughATemporaryHandleNamesALiveWindow) {
    PlainWindow window(30);
    PlainHandle widget(20, Rect(), "");
    {
        // The window a widget names must not depend on the handle used for adding, which ends with
        // this block.
        PlainWindow temporary(window);
        ASSERT_TRUE(temporary.addWidget(widget));
    }
    vkc::core::Window* named = widget.window();
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(*named, window);
    EXPECT_FALSE(named->isEmpty());
    EXPECT_EQ(named->widgets().size(), 1u);
    // The record's own handle does not count.
    EXPECT_EQ(vkc::core::__windowContainer(window)->refCount, 1);

    auto second = std::make_unique<PlainWindow>(30);
    PlainHandle other(20, Rect(), "");
    ASSERT_TRUE(second->addWidget(other));
    // The last counted handle goes, so other must stop naming that window, while widget still
    // names its own.
    second.reset();
    EXPECT_EQ(other.window(), nullptr);
    EXPECT_NE(widget.window(), nullptr);
}

TEST_F(WindowHandles, AddWidgetsStopsAtTheFirstFailure) {
    PlainWindow window(30);
    PlainHandle a(20, Rect(), "a"), b(20, Rect(), "b"), c(20, Rect(), "c");
    ASSERT_TRUE(window.addWidget(b));
    vkc::core::WidgetGroup group;
    group.add(a);
    group.add(b);
    group.add(c);

    // Members are taken in the order they were added: a goes in, b is already there and fails, and
    // c is never tried. What was added before the failure stays, so the window holds b and a.
    EXPECT_FALSE(window.addWidgets(group));
    EXPECT_NE(a.window(), nullptr);
    EXPECT_EQ(c.window(), nullptr);
    EXPECT_EQ(window.widgets().size(), 2u);

    window.removeWidget(c);
    EXPECT_FALSE(window.removeWidgets(group)); // c is not there: a and b go, the walk stops at c
    EXPECT_EQ(a.window(), nullptr);
    EXPECT_EQ(b.window(), nullptr);
    EXPECT_TRUE(window.widgets().empty());

    // Neither a nor c is in a window now, so the whole group goes in and comes out again.
    vkc::core::WidgetGroup all;
    all.add(a);
    all.add(c);
    EXPECT_TRUE(window.addWidgets(all));
    EXPECT_TRUE(window.removeWidgets(all));
    PlainWindow empty;
    EXPECT_FALSE(empty.addWidgets(all));
}

TEST_F(WindowHandles, WithoutGlobalsAWindowStaysEmpty) {
    PlainHandle widget(20, Rect(), "");
    // Taken before detaching, to show that the window made meanwhile left no entry behind.
    const size_t before = coreGlobals()->windowRegistry.size();
    detachCoreGlobals();
    {
        PlainWindow window(30);
        EXPECT_TRUE(window.isEmpty());
        EXPECT_EQ(window.tabOrder(), nullptr);
        EXPECT_FALSE(window.addWidget(widget));
    }
    reattachCoreGlobals();
    EXPECT_EQ(coreGlobals()->windowRegistry.size(), before);
    EXPECT_EQ(widget.window(), nullptr);
}

} // namespace
} // namespace vkctest
