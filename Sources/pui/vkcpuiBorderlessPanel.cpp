#include "vkcpuiBorderlessPanel.h"

#include "afxwin.h"
#include "vkcaipIllustrator.h"
#include "vkcaipScheduledCallbackHelper.h"
#include "vkcaipSuites.h"
#include "vkcpuiPanel.h"
#include "vkcpuiTabOrder.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__NativeWindow.h"
#include "vkcpui__OwnedWhileShown.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcutilsCallback.h"

#include <cstdint>
#include <ctime>
#include <vector>

namespace vkc::pui {

namespace {

// 100-ns units from 1601-01-01 to 1970-01-01.
constexpr int64_t kFileTimeAt1970 = 116444736000000000LL;

uint64_t nextSerial() {
    static uint64_t last = 0;
    return ++last;
}

// Room around the content for the border and a margin.
constexpr double kPopupMargin = 6.0;
// A pop-up closed by a loss of activation this recently was closed by the click now asking to open it.
constexpr double kReopenDelay = 0.2;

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

BorderlessPanel::BorderlessPanel() : serial_(nextSerial()) {
    if (auto* globals = __uiGlobals())
        globals->borderlessPanels.pushBack(this);
}

BorderlessPanel::BorderlessPanel(bool modal, const aip::Point& position, const aip::Size& size)
    : modal_(modal), position_(position), size_(size), serial_(nextSerial()) {
    auto* globals = __uiGlobals();
    if (!globals)
        return;
    globals->borderlessPanels.pushBack(this);
    aip::acquireSuite(aip::sAIContext);
    aip::acquireSuite(aip::sAIUserInterfaceTheme);
    createWindow();
}

BorderlessPanel::~BorderlessPanel() {
    setContent(nullptr);
    if (auto* globals = __uiGlobals())
        globals->borderlessPanels.remove(this);
    if (const HWND dialog = __liveWindow(dialog_.get()))
        ShowWindow(dialog, SW_HIDE);
    window_.reset();
    if (const HWND dialog = __liveWindow(dialog_.get()))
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
    // Owned by the host's main window, never by a dialog whose loop runs now: a window dies with its owner, and a
    // pop-up kept past that dialog's life would be left without its windows. `show` lends it to the window it runs
    // over.
    CWnd* owner = CWnd::FromHandle(__hostMainWindow());
    madeInLoop_ = modal_ && globals->modal;
    if (!__createDialog(dialog_, controls->newBorderlessPanel(this, owner), owner))
        return;
    const HWND dialog = dialog_->GetSafeHwnd();
    SetWindowLongW(dialog, GWL_STYLE, static_cast<LONG>(WS_POPUP));
    SetWindowTextW(dialog, L"");

    font_ = __setDialogFont(dialog);

    const int width = __roundInt(size_.width);
    const int height = __roundInt(size_.height);
    // The view leaves one pixel on every side, where the pop-up paints its border.
    window_ = __makeViewWindow(dialog_.get(), RECT{1, 1, width - 1, height - 1}, kBorderlessPanelWindow, nullptr);

    SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (const HWND viewWindow = __liveWindow(window_->nativeView()))
        MoveWindow(viewWindow, 1, 1, width - 2, height - 2, TRUE);
}

void BorderlessPanel::show() {
    const HWND dialog = __liveWindow(dialog_.get());
    if (!dialog)
        return;
    if (modal_) {
        const __PluginGlobals* globals = __uiGlobals();
        const bool inLoop = madeInLoop_ || (globals && globals->modal);
        const __OwnedWhileShown owned(*dialog_, inLoop ? GetActiveWindow() : nullptr);
        dialog_->DoModal();
    } else {
        ShowWindow(dialog, SW_SHOW);
    }
}

void BorderlessPanel::hide() {
    const HWND dialog = __liveWindow(dialog_.get());
    if (!dialog)
        return;
    if (modal_)
        dialog_->EndDialog(0);
    else
        ShowWindow(dialog, SW_HIDE);
}

bool BorderlessPanel::isVisible() const {
    const HWND dialog = __liveWindow(dialog_.get());
    return dialog && IsWindowVisible(dialog);
}

} // namespace vkc::pui

namespace vkc::pui {

void BorderlessPanel::setPosition(const aip::Point& position) {
    position_ = position;
    if (const HWND dialog = __liveWindow(dialog_.get()))
        SetWindowPos(dialog, nullptr, __roundInt(position.x), __roundInt(position.y), 0, 0,
                     SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
}

void BorderlessPanel::setSize(const aip::Size& size) {
    size_ = size;
    const HWND dialog = __liveWindow(dialog_.get());
    if (!dialog)
        return;
    const int width = __roundInt(size.width);
    const int height = __roundInt(size.height);
    SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    if (const HWND view = window_ ? __liveWindow(window_->nativeView()) : nullptr)
        MoveWindow(view, 1, 1, width - 2, height - 2, TRUE);
}

aip::Point BorderlessPanel::position() const {
    const HWND dialog = __liveWindow(dialog_.get());
    if (!dialog)
        return position_;
    RECT rect{};
    GetWindowRect(dialog, &rect);
    return aip::Point(rect.left, rect.top);
}

namespace {

// The deferred half of `dispose`: deletes the panel unless it went meanwhile, waiting again while a forwarding
// callback (in a modal loop that ran the scheduler) still runs.
class DeferredDisposal : public utils::Callback {
public:
    DeferredDisposal(BorderlessPanel* panel, std::weak_ptr<int> alive) : panel_(panel), alive_(std::move(alive)) {}
    void execute() override {
        if (alive_.expired())
            return;
        panel_->dispose();
    }
    utils::Callback* clone() const override { return new DeferredDisposal(panel_, alive_); }

private:
    BorderlessPanel* panel_;
    std::weak_ptr<int> alive_;
};

} // namespace

void BorderlessPanel::dispose() {
    if (forwardingDepth_ == 0) {
        delete this;
        return;
    }
    hide();
    disposed_ = true;
    aip::scheduleCallback(new DeferredDisposal(this, lifeToken_), 0.0);
}

bool isLiveBorderlessPanel(const BorderlessPanel* panel, uint64_t serial) {
    __PluginGlobals* globals = __uiGlobals();
    return panel && globals && globals->borderlessPanels.contains(const_cast<BorderlessPanel*>(panel)) &&
           panel->serial() == serial;
}

__PopupHold::~__PopupHold() {
    if (BorderlessPanel* panel = get()) {
        panel->hide();
        // Hiding a modal pop-up ends its loop, which may run messages that delete it.
        if (get())
            reset();
    }
}

BorderlessPanel* __PopupHold::get() {
    if (panel_ && !isLiveBorderlessPanel(panel_, serial_)) {
        panel_ = nullptr;
        serial_ = 0;
    }
    return panel_;
}

void __PopupHold::reset(BorderlessPanel* panel) {
    BorderlessPanel* old = get();
    panel_ = panel;
    serial_ = panel ? panel->serial() : 0;
    if (old && old != panel)
        old->dispose();
}

void openBorderlessPopup(__PopupHold& popup, Panel* content, Widget& opener,
                         const std::function<aip::Point(const RECT& screen)>& position, bool hideOthers) {
    __PluginGlobals* globals = __uiGlobals();
    if (!globals || !content)
        return;
    BorderlessPanel* panel = popup.get();
    if (panel && panel->isVisible()) {
        panel->hide();
        return;
    }
    if (panel && panel->lastCloseTime() + kReopenDelay > currentTime()) {
        panel->hide();
        return;
    }

    Window* window = opener.window();
    const HWND control = __liveWindow(opener.nativeControl());
    if (control && window) {
        const aip::Rect frame = content->frame();
        const aip::Size size(frame.size.width + kPopupMargin, frame.size.height + kPopupMargin);
        if (panel) {
            panel->setSize(size);
        } else {
            panel = new BorderlessPanel(window->type() == kModalDialogWindow, aip::Point(0, 0), size);
            popup.reset(panel);
        }
        RECT screen{};
        GetWindowRect(control, &screen);
        panel->setPosition(position(screen));
    }

    // An opener on a visible pop-up nests its own: the outer one survives the activation moving into the inner.
    BorderlessPanel* parent = nullptr;
    if (window && window->type() == kBorderlessPanelWindow) {
        for (BorderlessPanel* listed : globals->borderlessPanels) {
            if (listed->isVisible() && listed->window() == window) {
                listed->keepOpenOnce = true;
                parent = listed;
                break;
            }
        }
    }
    if (!panel)
        return;
    if (hideOthers && !parent) {
        const std::vector<BorderlessPanel*> listed(globals->borderlessPanels.begin(), globals->borderlessPanels.end());
        for (BorderlessPanel* other : listed)
            if (other != panel && globals->borderlessPanels.contains(other) && other->isVisible())
                other->hide();
    }
    const uint64_t serial = panel->serial();
    panel->setContent(content);
    panel->show();
    // A modal pop-up's show returns once it closed; the pop-up may have gone meanwhile.
    if (isLiveBorderlessPanel(panel, serial))
        panel->setParentPanel(parent);
}

} // namespace vkc::pui
