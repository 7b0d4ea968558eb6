/*
 * Builds a native dialog with a view for widgets and an optional strip of standard buttons, runs
 * its modal loop and turns clicks and keys into a stored result. Construction goes through
 * createWindow and then layoutButtons, which makes the widget list that later calls use without a
 * null test. A click stores the result, runs the button's callback and may then end the loop.
 * Because such a callback can delete the dialog, alive_ tells the click code whether the object
 * still exists, while showing_ and deleteAfterShow_ put a deletion asked for during show off until
 * the loop has returned. When no native dialog could be made, the stored title and size answer
 * instead.
 */
#include "vkcpuiModalDialog.h"

#include "afxwin.h"
#include "vkcaipIllustrator.h"
#include "vkcaipLocalizer.h"
#include "vkcaipSuites.h"
#include "vkccoreBuiltinTexts.h"
#include "vkccore__Callback.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiButton.h"
#include "vkcpuiWindow.h"
#include "vkcpui__CallbackFailure.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__NativeWindow.h"
#include "vkcpui__OwnedWhileShown.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::pui {

namespace {

constexpr double kStripButtonWidth = 80.0;

} // namespace

ModalDialog::ButtonOptions::~ButtonOptions() {
    delete callback;
}

ModalDialog::ModalDialog(const std::string& title, const aip::Size& size) {
    aip::acquireSuite(aip::sAIContext);
    aip::acquireSuite(aip::sAIUserInterfaceTheme);
    createWindow(title, size);
    // Both option sets keep show at false, so this resets the state, makes the widget list and
    // registers the dialog without making a button.
    layoutButtons(title, size, ButtonOptions(), ButtonOptions());
}

ModalDialog::ModalDialog(const std::string& title, const aip::Size& size, const ButtonOptions& defaultOptions,
                         const ButtonOptions& cancelOptions) {
    aip::acquireSuite(aip::sAIContext);
    aip::acquireSuite(aip::sAIUserInterfaceTheme);
    aip::Size full = size;
    // The strip is added once, whether one button or two are shown: 300 by 200 becomes 300 by 260.
    if (defaultOptions.show || cancelOptions.show)
        full.height += kButtonStripHeight;
    createWindow(title, full);
    // The enlarged size goes in, because the buttons are placed from the bottom edge of the whole
    // client area.
    layoutButtons(title, full, defaultOptions, cancelOptions);
}

ModalDialog::~ModalDialog() {
    *alive_ = false;
    // The modal loop is told to end while the native window still exists; further down that window
    // is destroyed.
    endIfVisible();
    if (__PluginGlobals* globals = __uiGlobals())
        globals->modalDialogs.remove(this);
    defaultCallback_.reset();
    cancelCallback_.reset();
    // Each button leaves the platform window before it is deleted, so window_ holds no pointer to
    // a dead widget.
    for (std::unique_ptr<Button>* button : {&defaultButton_, &cancelButton_}) {
        if (*button && window_)
            window_->removeWidget(button->get());
        button->reset();
    }
    if (widgets_)
        widgets_->clear();
    window_.reset();
    if (const HWND dialog = __liveWindow(dialog_.get()))
        DestroyWindow(dialog);
    dialog_.reset();
    // The font goes last, after the dialog and the controls that draw with it.
    if (font_)
        DeleteObject(font_);
}

void ModalDialog::createWindow(const std::string& title, const aip::Size& size) {
    __PluginGlobals* globals = __uiGlobals();
    __NativeControls* controls = __nativeControls();
    // Giving up here leaves dialog_ and window_ null: show then returns at once, and title and
    // size fall back on the stored values.
    if (!globals || !controls)
        return;
    // Owned by the host's main window, never by a dialog whose loop runs now: a window dies with its owner, and a
    // dialog kept past the other's life would be left holding windows that are gone. `show` lends it to the dialog
    // it runs over.
    CWnd* owner = CWnd::FromHandle(__hostMainWindow());
    // Noted now because show may run later, when the loop that was active at creation is over and
    // the flag has changed.
    madeInLoop_ = globals->modal;
    if (!__createDialog(dialog_, controls->newModalDialog(this, owner), owner))
        return;
    const HWND dialog = dialog_->GetSafeHwnd();
    SetWindowLongW(dialog, GWL_STYLE, GetWindowLongW(dialog, GWL_STYLE) | static_cast<LONG>(WS_CAPTION));
    SetWindowTextW(dialog, plat::utf8ToWString(title).c_str());

    font_ = __setDialogFont(dialog);

    const int width = __roundInt(size.width);
    const int height = __roundInt(size.height);
    window_ = __makeViewWindow(dialog_.get(), RECT{0, 0, width, height}, kModalDialogWindow, this);

    // Centred on the primary screen, the client area of the asked size.
    RECT outer{};
    RECT client{};
    GetWindowRect(dialog, &outer);
    GetClientRect(dialog, &client);
    // Outer minus client size is the thickness of the frame, which is added so that the client
    // area gets the asked size. An outer width of 216 over a client width of 200 means 16 of
    // frame, so an asked width of 300 gives a window of 316; on a screen 1920 wide its left edge
    // is at 960 - 158 = 802.
    const double outerWidth = size.width + (outer.right - outer.left) - (client.right - client.left);
    const double outerHeight = size.height + (outer.bottom - outer.top) - (client.bottom - client.top);
    const double left = GetSystemMetrics(SM_CXSCREEN) / 2.0 - outerWidth / 2.0;
    const double top = GetSystemMetrics(SM_CYSCREEN) / 2.0 - outerHeight / 2.0;
    SetWindowPos(dialog, nullptr, __roundInt(left), __roundInt(top), __roundInt(outerWidth), __roundInt(outerHeight),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (const HWND viewWindow = __liveWindow(window_->nativeView()))
        MoveWindow(viewWindow, 0, 0, width, height, TRUE);
}

void ModalDialog::layoutButtons(const std::string& title, const aip::Size& size, const ButtonOptions& defaultOptions,
                                const ButtonOptions& cancelOptions) {
    title_ = title;
    size_ = size;
    // Made even when createWindow gave up, since addWidget, dismiss and the button lookups use the
    // list without testing it.
    widgets_ = std::make_unique<utils::List<Widget*>>();
    defaultCallback_.reset();
    cancelCallback_.reset();
    defaultButton_.reset();
    cancelButton_.reset();
    defaultCloses_ = true;
    cancelCloses_ = true;
    result_ = kNoResult;

    if (defaultOptions.show) {
        defaultCloses_ = defaultOptions.closes;
        // ButtonOptions deletes its callback in its destructor, so taking the pointer itself would
        // end in deleting it twice.
        if (defaultOptions.callback)
            defaultCallback_.reset(defaultOptions.callback->clone());
        // With the button 80 wide, an offset of 100 leaves 20 to the right edge: in a width of 400
        // it covers 300 to 380.
        defaultButton_ = makeStripButton(defaultOptions, core::kOKBtnTextKey, size.width - 100, Button::kDefaultStyle,
                                         &ModalDialog::defaultClicked);
    }
    if (cancelOptions.show) {
        cancelCloses_ = cancelOptions.closes;
        if (cancelOptions.callback)
            cancelCallback_.reset(cancelOptions.callback->clone());
        // Beside a default button the offset is 100 + 80 + 10, which leaves a gap of 10: in a
        // width of 400 cancel covers 210 to 290 and default starts at 300. Alone, cancel takes the
        // place of the default button.
        const double x = size.width - (defaultOptions.show ? 190 : 100);
        cancelButton_ = makeStripButton(cancelOptions, core::kCancelBtnTextKey, x, Button::kCancelStyle,
                                        &ModalDialog::cancelClicked);
    }
    if (__PluginGlobals* globals = __uiGlobals())
        globals->modalDialogs.pushBack(this);
}

std::unique_ptr<Button> ModalDialog::makeStripButton(const ButtonOptions& options, const char* textKey, double x,
                                                     int32_t style, void (ModalDialog::*clicked)()) {
    std::string label = options.label;
    // An empty label is replaced by the localised text; without a localizer it stays empty and the
    // button has no caption.
    if (label.empty()) {
        const aip::Localizer* localizer = aip::currentLocalizer();
        label = localizer ? localizer->text(textKey) : std::string();
    }
    // Measured up from the bottom of the client area, strip included. With a height of 260 and a
    // frame metric of 3 the button sits at 217.
    const double y = size_.height - 40 - GetSystemMetrics(SM_CXDLGFRAME);
    auto button = std::make_unique<Button>(aip::Point(x, y), kStripButtonWidth, label,
                                           new core::__Callback<ModalDialog>(this, clicked));
    // Set before addWidget, which makes the control, so that the style is known by then.
    button->setStyle(style);
    addWidget(button.get());
    return button;
}

void ModalDialog::destroy(ModalDialog* dialog) {
    if (!dialog)
        return;
    if (!dialog->isShowing()) {
        delete dialog;
        return;
    }
    // Set before the loop is ended, so that show finds it on its way out. It also keeps a further
    // show from starting.
    dialog->deleteAfterShow_ = true;
    // The widgets go with their handles before the dialog does.
    dialog->widgets_->clear();
    dialog->endIfVisible();
}

void ModalDialog::show() {
    result_ = kNoResult;
    __PluginGlobals* globals = __uiGlobals();
    if (!globals || !dialog_ || deleteAfterShow_)
        return;
    // The former value is put back afterwards instead of false, so a dialog that ends inside
    // another's loop leaves the outer one still marked as modal.
    const bool wasModal = globals->modal;
    globals->modal = true;
    ++showing_;
    {
        // The active window is passed when another loop is running or the dialog was made inside
        // one, otherwise null. The inner block destroys this object right after DoModal returns,
        // before the count and the flag are restored.
        const __OwnedWhileShown owned(*dialog_, wasModal || madeInLoop_ ? GetActiveWindow() : nullptr);
        dialog_->DoModal();
    }
    --showing_;
    // The record may have gone with the plug-in while the loop ran.
    if (__PluginGlobals* after = __uiGlobals())
        after->modal = wasModal;
    // With nested calls the outermost one deletes, once the count is back at 0. No member may be
    // touched after this.
    if (deleteAfterShow_ && showing_ == 0)
        delete this;
}

void ModalDialog::defaultClicked() {
    // Stored before the callback runs, so the callback can already read it. When runButtonCallback
    // answers false this object is gone, and not even defaultCloses_ may be read any more.
    result_ = kDefaultResult;
    if (defaultCallback_) {
        if (!runButtonCallback(defaultCallback_))
            return;
    }
    if (defaultCloses_)
        endIfVisible();
}

void ModalDialog::cancelClicked() {
    // With cancelCloses_ false the dialog stays open and keeps result 2 until another click, show
    // or dismiss changes it.
    result_ = kCancelResult;
    if (cancelCallback_) {
        if (!runButtonCallback(cancelCallback_))
            return;
    }
    if (cancelCloses_)
        endIfVisible();
}

bool ModalDialog::runButtonCallback(std::unique_ptr<utils::Callback>& slot) {
    // The callback is held here while it runs, so a dialog deleted by it does not delete the running callback; it is
    // put back afterwards (also when it throws) unless the dialog is gone or the slot was refilled meanwhile.
    struct Running {
        std::unique_ptr<utils::Callback>& slot;
        // A copy of the shared pointer, so the flag can still be read after the dialog and its own
        // alive_ are gone.
        std::shared_ptr<bool> alive;
        std::unique_ptr<utils::Callback> callback;
        ~Running() {
            // The flag has to be tested first: slot refers to a member of the dialog and is
            // dangling once the dialog is deleted.
            if (*alive && !slot)
                slot = std::move(callback);
        }
    } running{slot, alive_, std::move(slot)};
    __executeInWindow(*running.callback);
    return *running.alive;
}

bool ModalDialog::pressDefault() {
    if (defaultButton_) {
        // The callback may have deleted the dialog, so the answer is a constant and no member is
        // read after this call.
        defaultClicked();
        return true;
    }
    Button* button = __enterButton(*widgets_);
    // Pressed as a click presses it: a button the user could not click is not pressed by a key either.
    if (button && button->isEnabled() && button->isVisible())
        button->fireClick();
    return false;
}

bool ModalDialog::pressCancel() {
    if (cancelButton_) {
        cancelClicked();
        return true;
    }
    if (Button* button = styledButton(Button::kCancelStyle)) {
        if (button->isEnabled() && button->isVisible())
            button->fireClick();
        return false;
    }
    // No button stands for cancel, so the result is set here and the native dialog is left to end
    // itself.
    result_ = kCancelResult;
    return true;
}

Button* ModalDialog::styledButton(int32_t style) const {
    // The strip's buttons are found here too, since makeStripButton adds them like other widgets.
    // With several matches the one added first wins.
    for (Widget* widget : *widgets_)
        if (auto* button = dynamic_cast<Button*>(widget); button && button->style() == style)
            return button;
    return nullptr;
}

int32_t ModalDialog::resultOfStyle(int32_t style) {
    return style == Button::kDefaultStyle ? kDefaultResult : style == Button::kCancelStyle ? kCancelResult : kNoResult;
}

bool ModalDialog::dismiss() {
    // Asked before the loop ends: the button whose click runs now is the one ending it. A click that ran earlier (an
    // alert's, shown from this very callback) is over by now and counts for nothing.
    int32_t result = kNoResult;
    for (Widget* widget : *widgets_)
        if (auto* button = dynamic_cast<Button*>(widget); button && button->isClicking()) {
            result = resultOfStyle(button->style());
            break;
        }
    // A dialog that is not visible keeps its former result, because the new one is written after
    // the loop was really told to end.
    if (!endIfVisible())
        return false;
    result_ = result;
    return true;
}

bool ModalDialog::endIfVisible() {
    const HWND dialog = __liveWindow(dialog_.get());
    if (!dialog || !IsWindowVisible(dialog))
        return false;
    // The 0 carries no meaning: show ignores what DoModal returns, and the outcome is in result_.
    dialog_->EndDialog(0);
    return true;
}

std::string ModalDialog::title() const {
    const HWND dialog = __liveWindow(dialog_.get());
    if (!dialog)
        return title_;
    const int length = GetWindowTextLengthW(dialog);
    // One more character than the length makes room for the terminator, and the resize cuts the
    // string back to what was copied: "Save" needs 5 and ends with 4.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(dialog, text.data(), length + 1)));
    return plat::wstringToUTF8(text);
}

void ModalDialog::setTitle(const std::string& title) {
    title_ = title;
    if (const HWND dialog = __liveWindow(dialog_.get()))
        SetWindowTextW(dialog, plat::utf8ToWString(title).c_str());
}

aip::Size ModalDialog::size() const {
    aip::Size client = size_;
    if (const HWND dialog = __liveWindow(dialog_.get())) {
        RECT rect{};
        GetClientRect(dialog, &rect);
        client = aip::Size(rect.right - rect.left, rect.bottom - rect.top);
    }
    // A client area of 300 by 260 with a strip is reported as 300 by 200, the size the caller
    // asked for.
    if (hasStandardButton())
        client.height -= kButtonStripHeight;
    return client;
}

void ModalDialog::setSize(const aip::Size& size) {
    // The stored size includes the strip, as the new one does after the addition below, so the
    // difference is the true change of the client area.
    const aip::Size before = size_;
    size_ = size;
    if (hasStandardButton())
        size_.height += kButtonStripHeight;
    const HWND dialog = __liveWindow(dialog_.get());
    if (!dialog)
        return;
    RECT outer{};
    RECT client{};
    GetWindowRect(dialog, &outer);
    GetClientRect(dialog, &client);
    const int width = __roundInt(size_.width + (outer.right - outer.left) - (client.right - client.left));
    const int height = __roundInt(size_.height + (outer.bottom - outer.top) - (client.bottom - client.top));
    SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (window_)
        if (const HWND view = __liveWindow(window_->nativeView()))
            MoveWindow(view, 0, 0, __roundInt(size_.width), __roundInt(size_.height), TRUE);
    // From a stored 300 by 260, a new size of 400 by 250 is stored as 400 by 310, so both buttons
    // move by 100 and 50.
    const double dx = size_.width - before.width;
    const double dy = size_.height - before.height;
    for (Button* button : {defaultButton_.get(), cancelButton_.get()})
        if (button)
            button->offset(dx, dy);
}

void ModalDialog::addWidget(Widget* widget) {
    if (!widget)
        return;
    if (!widgets_->contains(widget))
        widgets_->pushBack(widget);
    if (window_)
        window_->addWidget(widget);
}

void ModalDialog::removeWidget(Widget* widget) {
    if (!widget)
        return;
    widgets_->remove(widget);
    if (window_)
        window_->removeWidget(widget);
}

} // namespace vkc::pui
