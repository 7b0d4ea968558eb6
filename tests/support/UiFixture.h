// The interface layer on the simulated host, for tests of widgets, windows and their native controls: a loaded
// plug-in object with the host-application facade, the Windows controls' makers installed as the interface layer's
// start-up installs them, and a host window holding a typed vkc::pui::Window over its view.
//
// Widgets are made by their own create operations (`add` puts them in the window); input goes only through the
// window stand-in's input functions, pumped as on Windows; pictures come from win32sim::render. Theme colours are
// read back through the facade, as the painters read them.
//
// Teardown removes and deletes the widgets still held, the typed window and its view, the host window and the shared
// tooltip window, takes the makers off and then runs PluginFixture's checks. It fails the test when a modal loop
// recorded that it never ended or a scripted responder step was left unused.
//
// The plug-in's resources are the derived fixture's table when it sets `resources` (it must hold dialog template 20),
// else the fixture's own with template 20 alone; PluginFixture makes it the program's module table too, where MFC
// finds templates.
#pragma once

#include "PluginFixture.h"

#include "vkcaipColor.h"
#include "vkccoreCallback.h"
#include "vkccore__Callback.h"
#include "win32sim.h"
#include "win32sim_input.h"
#include "windows.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vkc::pui {
class Widget;
class Window;
class WinMfcView;
class __WinMfcNativeControls;
} // namespace vkc::pui

namespace vkctest {

using win32sim::MouseButton;

// Counts the runs of a framework callback bound to it.
struct RunCounter {
    int runs = 0;
    void run() { ++runs; }
};
using CountingCallback = vkc::core::__Callback<RunCounter>;

// A handler that runs `body` and counts, in a counter its clones share, how many of its copies were deleted.
class DeletionProbe : public vkc::core::Callback {
public:
    DeletionProbe(std::function<void()> body, std::shared_ptr<int> deleted)
        : body_(std::move(body)), deleted_(std::move(deleted)) {}
    ~DeletionProbe() override { ++*deleted_; }
    void execute() override {
        if (body_)
            body_();
    }
    Callback* clone() const override { return new DeletionProbe(body_, deleted_); }

private:
    std::function<void()> body_;
    std::shared_ptr<int> deleted_;
};

class UiFixture : public PluginFixture {
protected:
    UiFixture();
    ~UiFixture() override;
    void SetUp() override;
    void TearDown() override;

    // Set in the derived fixture's constructor: the typed window SetUp makes and its client size. 0 makes none.
    int windowType = 1;
    int windowWidth = 400;
    int windowHeight = 300;

    // ---- theme: the host's presets (every modelled colour), or one interface colour (the background grey of
    // panels and dialogs, 0..1) over the current preset.
    void useLightTheme();
    void useDarkTheme();
    void setInterfaceColour(float grey);
    // The grey of host panels and the grey of dialogs (0..1), over the current preset.
    void setInterfaceColours(float panelGrey, float dialogGrey);
    // A window of `type` (as makeWindow) under the dark or the light preset, with panel and dialog greys of 0.25
    // and 0.3: the greys from which the lists' plain-row colours are worked out.
    vkc::pui::Window* makeThemedWindow(int type, bool dark);
    // What the painters read: the facade's theme colour of an element (10 panels, 20 dialogs) and variant.
    vkc::aip::Color themeColor(int element, int variant) const;
    COLORREF themeColorRef(int element, int variant) const;
    // The background of the current window as the view erases it (variant 10 of element 20 in dialogs, else 10).
    COLORREF viewBackground() const;

    // ---- the host window: a visible top-level window with the given client size, a view filling its client area
    // and a vkc::pui::Window of `type` (1 host panel, 2 modal dialog, 3 control bar, 4 floating dialog, -1 borderless
    // panel) handed to the view. Replaces the current one (its widgets are removed and deleted first).
    vkc::pui::Window* makeWindow(int type, int width = 400, int height = 300);
    HWND hostWindow() const { return hostWindow_; }
    HWND viewWindow() const;
    vkc::pui::Window* window() const { return window_.get(); }
    vkc::pui::WinMfcView* view() const { return view_; }

    // ---- widgets: added to the current window (its create operation makes the native control) and held by the
    // fixture until `destroy` or teardown.
    template <class W> W* add(std::unique_ptr<W> widget) {
        W* raw = widget.get();
        addWidget(std::move(widget));
        return raw;
    }
    // Removes the widget from its window and deletes it; nothing for a widget the fixture does not hold.
    void destroy(vkc::pui::Widget* widget);
    // Hands the widget back to the caller; it stays in its window.
    std::unique_ptr<vkc::pui::Widget> release(vkc::pui::Widget* widget);
    // The native control's window of a widget, null without one.
    static HWND hwndOf(const vkc::pui::Widget* widget);

    // ---- input through the stand-in's input functions, in client coordinates of the widget's control (its centre
    // when no point is given) or of the view. Each dispatches what the input posted and leaves paints pending
    // (render runs them), so a test can see what the input invalidated. False when the input would not reach that
    // window (hidden, covered, disabled, no control).
    bool click(const vkc::pui::Widget* widget, MouseButton button = MouseButton::Left);
    bool click(const vkc::pui::Widget* widget, POINT at, MouseButton button = MouseButton::Left);
    bool doubleClick(const vkc::pui::Widget* widget, POINT at);
    bool moveTo(const vkc::pui::Widget* widget, POINT at);
    bool clickView(POINT at, MouseButton button = MouseButton::Left);
    // The user opens a drop-down list (a pop-up menu's or a combo box's), looks at it and clicks row `row`; rows are
    // `rowHeight` high (14 in a host panel). False when the list did not open or the click did not reach it.
    bool pickFromList(const vkc::pui::Widget* widget, int row, int rowHeight);
    // The same, opening the list with a click at `at` in the widget's client coordinates.
    bool pickFromList(const vkc::pui::Widget* widget, POINT at, int row, int rowHeight);
    // The centre of the widget's control in its client coordinates.
    static POINT centreOf(const vkc::pui::Widget* widget);

    // ---- pictures: the host window or one control's window, after the paints they wait for.
    win32sim::Image render() const;
    win32sim::Image render(const vkc::pui::Widget* widget) const;
    COLORREF pixel(const vkc::pui::Widget* widget, int x, int y) const;
    size_t inkCount(const vkc::pui::Widget* widget, const RECT& rect, const std::function<bool(COLORREF)>& ink) const;
    // Ink as most tests mean it: pixels that differ from `background` by more than `tolerance` in any channel.
    static std::function<bool(COLORREF)> differsFrom(COLORREF background, int tolerance = 8);

    // The makers the fixture installed (the interface layer's start-up installs the same kind).
    vkc::pui::__WinMfcNativeControls* nativeControls() const { return controls_.get(); }

private:
    void addWidget(std::unique_ptr<vkc::pui::Widget> widget);
    void dropWindow();

    std::unique_ptr<vkc::pui::__WinMfcNativeControls> controls_;
    HWND hostWindow_ = nullptr;
    vkc::pui::WinMfcView* view_ = nullptr; // goes with its window, which the typed window destroys
    std::unique_ptr<vkc::pui::Window> window_;
    std::vector<std::unique_ptr<vkc::pui::Widget>> widgets_;
};

} // namespace vkctest
