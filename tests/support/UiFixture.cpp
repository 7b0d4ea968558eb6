/*
 * Puts the interface layer on a simulated host for a test and takes it down again. SetUp picks the
 * resource table, runs the base fixture, installs the native controls' makers, and builds a host
 * window, a view inside it and a typed window over the view. Widgets are owned by the fixture
 * while the window refers to them by plain pointer, so they leave the window before they are
 * deleted. The makers and the simulated input are shared state, so TearDown drops the windows
 * before the makers and then resets the input.
 */
#include "UiFixture.h"

#include "DropDownList.h"
#include "vkcaipIllustrator.h"
#include "vkcplatScheduler.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWinMfcView.h"
#include "vkcpuiWindow.h"
#include "vkcpui__WinMfcNativeControls.h"

#include "afxwin.h"

#include <algorithm>
#include <cstdlib>

namespace vkctest {

namespace {

// Dialog template 20 as the plug-in's resources carry it: WS_CAPTION | DS_SETFONT, WS_EX_CONTROLPARENT, no items,
// 100 x 100 dialog units, no menu, the default class, "Dialog", 9-point "Tahoma". Little-endian words.
constexpr uint8_t kTemplate20[] = {
    0x40, 0x00, 0xC0, 0x00,                                               // style
    0x00, 0x00, 0x01, 0x00,                                               // extended style
    0x00, 0x00,                                                           // items
    0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0x64, 0x00,                       // x, y, cx, cy
    0x00, 0x00,                                                           // menu
    0x00, 0x00,                                                           // class
    'D',  0,    'i',  0,    'a',  0,    'l',  0,    'o', 0, 'g', 0, 0, 0, // title
    0x09, 0x00,                                                           // point size
    'T',  0,    'a',  0,    'h',  0,    'o',  0,    'm', 0, 'a', 0, 0, 0, // face
};
// 18 bytes of header, 2 each for menu and class, 14 for the title with its terminator, 2 for the
// point size and 14 for the face: 52.
static_assert(sizeof(kTemplate20) == 52, "template 20 is 52 bytes");

constexpr uint32_t kDialogResourceType = 5;
const HostResourceEntry kUiEntries[] = {
    {kDialogResourceType, 20, nullptr, kHostLanguageEnglishUS, kTemplate20, sizeof(kTemplate20)},
};
const HostResourceTable kUiResources = {1, kUiEntries};

constexpr wchar_t kHostWindowClass[] = L"VkcUiFixtureHost";
// Where the host window sits on the screen: away from the origin, so screen and client points differ.
constexpr int kHostLeft = 120;
constexpr int kHostTop = 80;

// Dispatches what the input posted and stops at the first made-up paint: paints stay pending (render runs them), so a
// test can still see what the input invalidated.
void pumpInput() {
    MSG msg;
    // Looks without removing, so a paint or quit message that ends the loop is still in the queue
    // for whoever pumps next.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_PAINT || msg.message == WM_QUIT)
            return;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            return;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void registerHostClass() {
    WNDCLASSEXW existing{};
    if (GetClassInfoExW(nullptr, kHostWindowClass, &existing))
        return;
    WNDCLASSW cls{};
    cls.lpfnWndProc = &DefWindowProcW;
    cls.lpszClassName = kHostWindowClass;
    RegisterClassW(&cls);
}

} // namespace

UiFixture::UiFixture() {
    // Set in the constructor so that it holds before SetUp runs; a derived constructor runs later
    // and can still change it.
    withFacade = true;
}

UiFixture::~UiFixture() = default;

void UiFixture::SetUp() {
    // Must precede the base SetUp, which puts the table to use; a table chosen by the derived
    // fixture is kept.
    if (!resources)
        resources = &kUiResources;
    PluginFixture::SetUp();
    // A fatal failure in the base only returns from the base's own function, so it has to be
    // checked here before building on a half-made plug-in.
    if (HasFatalFailure())
        return;
    host.applyLightTheme();
    win32sim::resetInput();
    win32sim::clearModalSteps();
    win32sim::clearModalFaults();
    // As the plug-in's start-up does: scheduled work (tooltips) runs through the hidden window's timers.
    vkc::plat::createHiddenWindow();
    // Needed before makeWindow, which asks these makers for the view.
    controls_ = std::make_unique<vkc::pui::__WinMfcNativeControls>();
    vkc::pui::__setNativeControls(controls_.get());
    if (windowType != 0)
        makeWindow(windowType, windowWidth, windowHeight);
}

void UiFixture::TearDown() {
    // Faults and unused steps are reported before the clearing below wipes them, and as non-fatal
    // failures, so the rest of the teardown still runs.
    for (const win32sim::ModalFault& fault : win32sim::modalFaults())
        ADD_FAILURE() << fault.message << ": " << fault.title;
    EXPECT_EQ(win32sim::modalStepsLeft(), 0u) << "responder steps left unused";
    win32sim::clearModalFaults();
    win32sim::clearModalSteps();
    // Widgets and windows go while the makers are still installed. The makers are then uninstalled
    // before they are deleted, so the interface layer never holds a dangling pointer to them.
    dropWindow();
    vkc::pui::__setNativeControls(nullptr);
    controls_.reset();
    win32sim::pumpMessages();
    win32sim::resetInput();
    PluginFixture::TearDown();
}

// ---- theme

void UiFixture::useLightTheme() {
    host.applyLightTheme();
}

void UiFixture::useDarkTheme() {
    host.applyDarkTheme();
}

void UiFixture::setInterfaceColour(float grey) {
    setInterfaceColours(grey, grey);
}

void UiFixture::setInterfaceColours(float panelGrey, float dialogGrey) {
    host.setThemeColor(true, 0, HostThemeColor{1.0f, panelGrey, panelGrey, panelGrey});
    host.setThemeColor(false, 0, HostThemeColor{1.0f, dialogGrey, dialogGrey, dialogGrey});
}

vkc::pui::Window* UiFixture::makeThemedWindow(int type, bool dark) {
    vkc::pui::Window* made = makeWindow(type);
    if (dark)
        useDarkTheme();
    else
        useLightTheme();
    // Comes after the preset, which sets every modelled colour and would overwrite these greys.
    setInterfaceColours(0.25f, 0.3f);
    return made;
}

vkc::aip::Color UiFixture::themeColor(int element, int variant) const {
    vkc::aip::Illustrator* app = vkc::aip::Illustrator::instance();
    EXPECT_NE(app, nullptr) << "no host-application facade";
    // The expectation above does not stop the test, so a missing facade yields a default colour
    // instead of a null dereference.
    return app ? app->themeColor(element, variant) : vkc::aip::Color();
}

COLORREF UiFixture::themeColorRef(int element, int variant) const {
    return themeColor(element, variant).toCOLORREF();
}

COLORREF UiFixture::viewBackground() const {
    // Without a window the type counts as 1, a host panel. Type 4 reads element 20, while types 1,
    // 3 and -1 read element 10.
    const int type = window_ ? window_->type() : 1;
    return themeColorRef(type == 2 || type == 4 ? 20 : 10, 10);
}

// ---- the host window

vkc::pui::Window* UiFixture::makeWindow(int type, int width, int height) {
    dropWindow();
    registerHostClass();
    // Owned by the host's main window, as the host's panels are; made after it, so it lies above it.
    const HWND main = host.mainWindow();
    // A pop-up without border or caption has a client area as large as the window, so width and
    // height serve as the client size unadjusted.
    hostWindow_ = CreateWindowExW(0, kHostWindowClass, L"UiFixture", WS_POPUP | WS_VISIBLE, kHostLeft, kHostTop, width,
                                  height, main, nullptr, nullptr, nullptr);
    EXPECT_NE(hostWindow_, nullptr) << "no host window";
    if (!hostWindow_)
        return nullptr;
    CWnd* view = controls_->newView();
    EXPECT_NE(view, nullptr) << "no view from the makers";
    if (!view)
        return nullptr;
    const RECT client{0, 0, width, height};
    if (!view->CreateEx(WS_EX_COMPOSITED, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, client,
                        CWnd::FromHandle(hostWindow_), 0)) {
        ADD_FAILURE() << "the view's window was not created";
        delete view;
        return nullptr;
    }
    view_ = dynamic_cast<vkc::pui::WinMfcView*>(view);
    EXPECT_NE(view_, nullptr) << "the view is not a WinMfcView";
    window_ = std::make_unique<vkc::pui::Window>(view);
    window_->setType(type);
    // The view learns of its typed window only once the type is set, and before the pump delivers
    // any message that may need it.
    controls_->setViewWindow(view, window_.get());
    win32sim::pumpMessages();
    return window_.get();
}

HWND UiFixture::viewWindow() const {
    return view_ ? view_->GetSafeHwnd() : nullptr;
}

void UiFixture::dropWindow() {
    // Each destroy erases its entry, which ends the loop. Taking the last one first removes the
    // widgets in the reverse of the order they were added.
    while (!widgets_.empty())
        destroy(widgets_.back().get());
    // The typed window destroys the view's window, and the view object goes with it.
    window_.reset();
    view_ = nullptr;
    // The handle may already be dead, for instance when a test destroyed the window or its owner,
    // so it is checked before use.
    if (hostWindow_ && IsWindow(hostWindow_))
        DestroyWindow(hostWindow_);
    hostWindow_ = nullptr;
    win32sim::pumpMessages();
}

// ---- widgets

void UiFixture::addWidget(std::unique_ptr<vkc::pui::Widget> widget) {
    ASSERT_NE(window_, nullptr) << "no window to add the widget to";
    // The window gets the plain pointer before the move below, which leaves the parameter empty.
    window_->addWidget(widget.get());
    widgets_.push_back(std::move(widget));
    win32sim::pumpMessages();
}

void UiFixture::destroy(vkc::pui::Widget* widget) {
    auto it = std::find_if(widgets_.begin(), widgets_.end(), [&](const auto& held) { return held.get() == widget; });
    if (it == widgets_.end())
        return;
    // Ownership leaves the list first, so a nested destroy of the same widget, set off by its
    // removal, finds nothing and returns.
    std::unique_ptr<vkc::pui::Widget> doomed = std::move(*it);
    widgets_.erase(it);
    if (vkc::pui::Window* in = doomed->window())
        in->removeWidget(doomed.get());
    doomed.reset();
    win32sim::pumpMessages();
}

// Only the fixture's ownership ends here: the window is not told, and dropWindow will no longer
// remove this widget, so the caller must keep its lifetime in step with the window's.
std::unique_ptr<vkc::pui::Widget> UiFixture::release(vkc::pui::Widget* widget) {
    auto it = std::find_if(widgets_.begin(), widgets_.end(), [&](const auto& held) { return held.get() == widget; });
    if (it == widgets_.end())
        return nullptr;
    std::unique_ptr<vkc::pui::Widget> out = std::move(*it);
    widgets_.erase(it);
    return out;
}

HWND UiFixture::hwndOf(const vkc::pui::Widget* widget) {
    CWnd* control = widget ? widget->nativeControl() : nullptr;
    return control ? control->GetSafeHwnd() : nullptr;
}

// ---- input

POINT UiFixture::centreOf(const vkc::pui::Widget* widget) {
    // Starts at zero, so a widget without a control gives the point (0, 0). An 80 x 20 client area
    // gives (40, 10).
    RECT r{};
    GetClientRect(hwndOf(widget), &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool UiFixture::click(const vkc::pui::Widget* widget, MouseButton button) {
    return click(widget, centreOf(widget), button);
}

bool UiFixture::click(const vkc::pui::Widget* widget, POINT at, MouseButton button) {
    HWND hwnd = hwndOf(widget);
    // The result is taken before the pump, because a handler run by the pump may delete the
    // widget; neither it nor its handle is used afterwards.
    const bool reached = hwnd && win32sim::click(hwnd, at, button);
    pumpInput();
    return reached;
}

bool UiFixture::doubleClick(const vkc::pui::Widget* widget, POINT at) {
    HWND hwnd = hwndOf(widget);
    const bool reached = hwnd && win32sim::doubleClick(hwnd, at);
    pumpInput();
    return reached;
}

bool UiFixture::moveTo(const vkc::pui::Widget* widget, POINT at) {
    HWND hwnd = hwndOf(widget);
    if (!hwnd)
        return false;
    // The simulated mouse moves in screen points. With the host at (120, 80), the point (5, 5) in
    // a borderless control at (10, 10) of the view becomes (135, 95).
    POINT screen = at;
    ClientToScreen(hwnd, &screen);
    win32sim::mouseMove(screen);
    pumpInput();
    return true;
}

bool UiFixture::clickView(POINT at, MouseButton button) {
    HWND hwnd = viewWindow();
    const bool reached = hwnd && win32sim::click(hwnd, at, button);
    pumpInput();
    return reached;
}

bool UiFixture::pickFromList(const vkc::pui::Widget* widget, int row, int rowHeight) {
    return pickFromList(widget, centreOf(widget), row, rowHeight);
}

bool UiFixture::pickFromList(const vkc::pui::Widget* widget, POINT at, int row, int rowHeight) {
    if (!click(widget, at))
        return false;
    const HWND list = shownDropDown();
    if (!list)
        return false;
    RECT client{};
    GetClientRect(list, &client);
    // Aims at the middle of the row, counted from 0: row 2 at a height of 14 is clicked at y = 28
    // + 7 = 35.
    const bool reached = win32sim::click(list, POINT{client.right / 2, row * rowHeight + rowHeight / 2});
    win32sim::pumpMessages();
    return reached;
}

// ---- pictures

win32sim::Image UiFixture::render() const {
    return win32sim::render(hostWindow_);
}

win32sim::Image UiFixture::render(const vkc::pui::Widget* widget) const {
    return win32sim::render(hwndOf(widget));
}

// Each call renders the whole control again; to read many pixels, keep one image from render.
COLORREF UiFixture::pixel(const vkc::pui::Widget* widget, int x, int y) const {
    return render(widget).pixel(x, y);
}

size_t UiFixture::inkCount(const vkc::pui::Widget* widget, const RECT& rect,
                           const std::function<bool(COLORREF)>& ink) const {
    return render(widget).inkCount(rect, ink);
}

std::function<bool(COLORREF)> UiFixture::differsFrom(COLORREF background, int tolerance) {
    // Captures by value, so the predicate may outlive this call.
    return [background, tolerance](COLORREF c) {
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>((c >> shift) & 0xFF);
            const int b = static_cast<int>((background >> shift) & 0xFF);
            // Strictly more than the tolerance: with 8, a channel of 100 against 108 is background
            // and against 109 is ink.
            if (std::abs(a - b) > tolerance)
                return true;
        }
        return false;
    };
}

} // namespace vkctest
