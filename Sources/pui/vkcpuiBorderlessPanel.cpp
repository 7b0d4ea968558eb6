#include "vkcpuiBorderlessPanel.h"

#include "afxwin.h"
#include "vkcaipIllustrator.h"
#include "vkcaipSuites.h"
#include "vkcmath.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"

#include <cstdint>
#include <ctime>

namespace vkc::pui {

namespace {

constexpr UINT kDialogTemplate = 20;
// 100-ns units from 1601-01-01 to 1970-01-01.
constexpr int64_t kFileTimeAt1970 = 116444736000000000LL;

int roundInt(double value) {
    return static_cast<int>(math::roundToInt(value));
}

HWND liveWindow(CWnd* wnd) {
    const HWND window = wnd ? wnd->GetSafeHwnd() : nullptr;
    return window && IsWindow(window) ? window : nullptr;
}

HWND hostMainWindow() {
    if (!aip::sAIContext)
        return nullptr;
    HostWindowRef window = nullptr;
    return aip::sAIContext->getPlatformAppWindow(&window) == kHostNoErr ? window : nullptr;
}

int32_t panelFontPoints(const __PluginGlobals& globals) {
    if (globals.fontSizeOverride)
        return globals.fontSizeLarge ? 10 : 9;
    aip::Illustrator* app = aip::Illustrator::instance();
    const int32_t language = app ? app->uiLanguageCode() : 0;
    return language == 8 || language == 9 || language == 10 ? 10 : 9;
}

} // namespace

double currentTime() {
    // Whole seconds and their fraction come from one reading, so the sum never steps back near a second boundary.
    SYSTEMTIME now{};
    GetSystemTime(&now);
    FILETIME fileTime{};
    if (SystemTimeToFileTime(&now, &fileTime)) {
        const int64_t units =
            static_cast<int64_t>((static_cast<uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime);
        const int64_t micros = (units - kFileTimeAt1970) / 10;
        return static_cast<double>(micros / 1000000) + static_cast<double>(micros % 1000000) / 1000000.0;
    }
    return static_cast<double>(std::time(nullptr));
}

BorderlessPanel::BorderlessPanel() {
    if (auto* globals = __uiGlobals())
        globals->borderlessPanels.pushBack(this);
}

BorderlessPanel::BorderlessPanel(bool modal, const aip::Point& position, const aip::Size& size)
    : modal_(modal), position_(position), size_(size) {
    auto* globals = __uiGlobals();
    if (!globals)
        return;
    globals->borderlessPanels.pushBack(this);
    aip::acquireSuite(aip::sAIContext, "AI Context Suite", 6);
    aip::acquireSuite(aip::sAIUserInterfaceTheme, "AI User Interface Theme Suite", 1);
    createWindow();
}

BorderlessPanel::~BorderlessPanel() {
    if (auto* globals = __uiGlobals())
        globals->borderlessPanels.remove(this);
    if (const HWND dialog = liveWindow(dialog_.get()))
        ShowWindow(dialog, SW_HIDE);
    window_.reset();
    if (const HWND dialog = liveWindow(dialog_.get()))
        DestroyWindow(dialog);
    dialog_.reset();
    if (font_)
        DeleteObject(font_);
}

void BorderlessPanel::createWindow() {
    __PluginGlobals* globals = __uiGlobals();
    __NativeControls* controls = __nativeControls();
    if (!globals || !controls)
        return;
    // A modal pop-up opened from a running modal dialog belongs to that dialog.
    const HWND ownerWindow = modal_ && globals->modal ? GetActiveWindow() : hostMainWindow();
    CWnd* owner = CWnd::FromHandle(ownerWindow);
    dialog_.reset(controls->newBorderlessPanel(this, owner));
    if (!dialog_)
        return;
    if (!dialog_->Create(kDialogTemplate, owner)) {
        dialog_.reset();
        return;
    }
    const HWND dialog = dialog_->GetSafeHwnd();
    SetWindowLongW(dialog, GWL_STYLE, static_cast<LONG>(WS_POPUP));
    SetWindowTextW(dialog, L"");

    font_ = CreateFontW(-MulDiv(panelFontPoints(*globals), 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    if (font_)
        SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);

    const int width = roundInt(size_.width);
    const int height = roundInt(size_.height);
    // The view leaves one pixel on every side, where the pop-up paints its border.
    CWnd* view = controls->newView();
    if (view && !view->CreateEx(WS_EX_COMPOSITED, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                RECT{1, 1, width - 1, height - 1}, dialog_.get(), 0)) {
        // Never made a window, so nothing will delete it but us.
        delete view;
        view = nullptr;
    }
    window_ = std::make_unique<Window>(view);
    window_->setType(kBorderlessPanelWindow);
    if (view)
        controls->setViewWindow(view, window_.get());

    SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (const HWND viewWindow = liveWindow(view))
        MoveWindow(viewWindow, 1, 1, width - 2, height - 2, TRUE);
}

void BorderlessPanel::show() {
    const HWND dialog = liveWindow(dialog_.get());
    if (!dialog)
        return;
    if (modal_)
        dialog_->DoModal();
    else
        ShowWindow(dialog, SW_SHOW);
}

void BorderlessPanel::hide() {
    const HWND dialog = liveWindow(dialog_.get());
    if (!dialog)
        return;
    if (modal_)
        dialog_->EndDialog(0);
    else
        ShowWindow(dialog, SW_HIDE);
}

bool BorderlessPanel::isVisible() const {
    const HWND dialog = liveWindow(dialog_.get());
    return dialog && IsWindowVisible(dialog);
}

} // namespace vkc::pui
