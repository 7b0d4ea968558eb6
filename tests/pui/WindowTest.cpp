// The window body every window kind shares: placing and removing widgets on its view, their z-order, walking them
// for refresh and redraw, whether the view is shown, and widgets outliving their window.
#include "UiFixture.h"
#include "WidgetDouble.h"

#include "vkcpuiWindow.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vkctest::WidgetDouble;

// Records its refreshes and redraws in a shared trail.
class TrailWidget : public WidgetDouble {
public:
    TrailWidget(std::string name, std::vector<std::string>& trail)
        : Widget(20, vkc::aip::Rect(10, 10, 80, 20), ""), WidgetDouble(20), name_(std::move(name)), trail_(trail) {}
    void refresh() override { trail_.push_back("refresh " + name_); }
    void redraw() override { trail_.push_back("redraw " + name_); }

private:
    std::string name_;
    std::vector<std::string>& trail_;
};

// Keeps the control it made when placed again, so only the window moves it.
class KeptControl : public WidgetDouble {
public:
    explicit KeptControl(int type) : Widget(type, vkc::aip::Rect(10, 10, 80, 20), ""), WidgetDouble(type) {}
    void create(vkc::pui::Window* window) override {
        if (!nativeWindow()) {
            WidgetDouble::create(window);
            return;
        }
        Widget::create(window);
        setCreated(true);
    }
};

// A view as the controls make one: the object goes with its window.
class SelfDeletingView : public CWnd {
protected:
    void PostNcDestroy() override { delete this; }
};

class WindowTest : public vkctest::UiFixture {
protected:
    // The view's child windows.
    std::vector<HWND> children() const {
        std::vector<HWND> out;
        EnumChildWindows(
            viewWindow(),
            [](HWND child, LPARAM param) {
                reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&out));
        return out;
    }
    HWND topmost() const { return GetTopWindow(viewWindow()); }
    // A second window of `type` over a view of its own in the host window.
    std::unique_ptr<vkc::pui::Window> extraWindow(int type) {
        auto* view = new SelfDeletingView();
        const RECT rect{0, 0, 200, 100};
        view->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, CWnd::FromHandle(hostWindow()), 0);
        auto window = std::make_unique<vkc::pui::Window>(view);
        window->setType(type);
        return window;
    }
};

TEST_F(WindowTest, AddingMakesTheControlOnTheViewAndListsTheWidgetOnce) {
    auto* widget = add(std::make_unique<WidgetDouble>(20));
    EXPECT_EQ(widget->window(), window());
    EXPECT_TRUE(widget->isCreated());
    EXPECT_EQ(GetParent(hwndOf(widget)), viewWindow());
    EXPECT_EQ(GetDlgCtrlID(hwndOf(widget)), widget->controlID());
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwndOf(widget), GWL_STYLE)), WidgetDouble::kControlStyle);

    // Added again: listed once, its control made anew, the old one gone.
    const HWND first = hwndOf(widget);
    window()->addWidget(widget);
    EXPECT_EQ(window()->widgets()->size(), 1u);
    EXPECT_EQ(widget->creations, 2);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(children(), std::vector<HWND>{hwndOf(widget)});

    window()->addWidget(nullptr);
    window()->removeWidget(nullptr);
    EXPECT_EQ(window()->widgets()->size(), 1u);
}

TEST_F(WindowTest, ControlsGoOnTopOfTheirSiblingsButABoxStaysWhereItWasMade) {
    auto* box = add(std::make_unique<KeptControl>(10));
    auto* button = add(std::make_unique<KeptControl>(20));
    EXPECT_EQ(topmost(), hwndOf(button));

    // Placed again with the same controls: the button rises above a newer sibling, the box does not.
    auto* other = add(std::make_unique<KeptControl>(20));
    ASSERT_EQ(topmost(), hwndOf(other));
    window()->addWidget(box);
    EXPECT_EQ(box->creations, 1);
    EXPECT_EQ(topmost(), hwndOf(other));
    window()->addWidget(button);
    EXPECT_EQ(button->creations, 1);
    EXPECT_EQ(topmost(), hwndOf(button));
}

TEST_F(WindowTest, RemovingDestroysTheControlAndKeepsTheWidgetsSettings) {
    auto* widget = add(std::make_unique<WidgetDouble>(20, vkc::aip::Rect(5, 6, 70, 20), "kept"));
    const HWND control = hwndOf(widget);
    window()->removeWidget(widget);
    EXPECT_FALSE(IsWindow(control));
    EXPECT_EQ(widget->window(), nullptr);
    EXPECT_FALSE(widget->isCreated());
    EXPECT_FALSE(window()->widgets()->contains(widget));
    EXPECT_EQ(widget->text(), "kept");
    // Removing it again changes nothing.
    window()->removeWidget(widget);
    EXPECT_EQ(window()->widgets()->size(), 0u);

    window()->addWidget(widget);
    EXPECT_TRUE(IsWindow(hwndOf(widget)));
    EXPECT_EQ(widget->frame().origin.x, 5);
    EXPECT_EQ(widget->frame().size.width, 70);
}

TEST_F(WindowTest, RefreshAndRedrawReachEveryWidgetInTheOrderOfAddition) {
    std::vector<std::string> trail;
    add(std::make_unique<TrailWidget>("a", trail));
    add(std::make_unique<TrailWidget>("b", trail));
    add(std::make_unique<TrailWidget>("c", trail));
    trail.clear();
    window()->refreshAll();
    EXPECT_EQ(trail, (std::vector<std::string>{"refresh a", "refresh b", "refresh c"}));
    trail.clear();
    window()->redrawAll();
    EXPECT_EQ(trail, (std::vector<std::string>{"redraw a", "redraw b", "redraw c"}));
}

TEST_F(WindowTest, ShownAndFrameFollowTheView) {
    EXPECT_TRUE(window()->isShown());
    RECT screen{};
    GetWindowRect(viewWindow(), &screen);
    const vkc::aip::Rect frame = window()->frame();
    EXPECT_EQ(frame.origin.x, screen.left);
    EXPECT_EQ(frame.origin.y, screen.top);
    EXPECT_EQ(frame.size.width, windowWidth);
    EXPECT_EQ(frame.size.height, windowHeight);

    ShowWindow(viewWindow(), SW_HIDE);
    EXPECT_FALSE(window()->isShown());
    ShowWindow(viewWindow(), SW_SHOW);
    EXPECT_TRUE(window()->isShown());

    vkc::pui::Window bare(nullptr);
    EXPECT_FALSE(bare.isShown());
    EXPECT_EQ(bare.frame().origin.x, 0);
    EXPECT_EQ(bare.frame().size.width, 0);
    EXPECT_EQ(bare.frame().size.height, 0);
    EXPECT_EQ(bare.type(), 0);
}

TEST_F(WindowTest, WidgetsOutlivingTheirWindowForgetItAndAnswerFromTheirKeptSettings) {
    auto extra = extraWindow(2);
    auto widget = std::make_unique<WidgetDouble>(20, vkc::aip::Rect(5, 6, 70, 20), "still here");
    extra->addWidget(widget.get());
    const HWND control = hwndOf(widget.get());
    ASSERT_TRUE(IsWindow(control));
    extra.reset();
    EXPECT_EQ(widget->window(), nullptr);
    EXPECT_FALSE(widget->isCreated());
    EXPECT_FALSE(IsWindow(control));
    EXPECT_EQ(widget->text(), "still here");
    EXPECT_EQ(widget->frame().origin.x, 5);
    widget->setText("later");
    EXPECT_EQ(widget->text(), "later");

    // And placed in another window, it shows the kept text.
    window()->addWidget(widget.get());
    EXPECT_EQ(widget->window(), window());
    EXPECT_EQ(widget->text(), "later");
    window()->removeWidget(widget.get());
}

} // namespace
