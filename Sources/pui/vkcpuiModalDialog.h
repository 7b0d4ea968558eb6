// A modal dialog of the interface layer: the native dialog window, a view over its client area with the
// platform window of kind 2 that makes the widgets' controls, and optionally a default and a cancel button in a
// strip along the bottom edge.
#pragma once

#include "vkcaipSize.h"
#include "vkcutilsCallback.h"
#include "vkcutilsList.h"
#include "windows.h"

#include <cstdint>
#include <memory>
#include <string>

class CDialog;

namespace vkc::pui {

class Button;
class Widget;
class Window;

class ModalDialog {
public:
    // Results.
    enum : int32_t { kNoResult = 0, kDefaultResult = 1, kCancelResult = 2 };
    // The height the button strip adds.
    static constexpr double kButtonStripHeight = 60.0;

    // One standard button.
    struct ButtonOptions {
        ButtonOptions() = default;
        ButtonOptions(const ButtonOptions&) = delete;
        ButtonOptions& operator=(const ButtonOptions&) = delete;
        virtual ~ButtonOptions();

        bool show = false;
        bool closes = true;
        // Empty: the localised standard text.
        std::string label;
        // Owned; run when the button is pressed.
        utils::Callback* callback = nullptr;
    };

    // Without standard buttons.
    ModalDialog(const std::string& title, const aip::Size& size);
    // The size grows by the strip when either button is shown; the dialog keeps its own clones of the callbacks.
    ModalDialog(const std::string& title, const aip::Size& size, const ButtonOptions& defaultOptions,
                const ButtonOptions& cancelOptions);
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;
    // Ends a running modal loop, unlists the dialog, deletes its buttons, callbacks and platform window and
    // destroys the native dialog.
    virtual ~ModalDialog();

    // Deletes the dialog now or, while its `show` runs, ends the modal loop now and deletes the dialog once `show`
    // has returned: a callback run inside the loop may release the dialog without pulling it from under its own
    // loop. Null is ignored.
    static void destroy(ModalDialog* dialog);

    // Runs the dialog modally; the result says how it ended.
    void show();
    bool isShowing() const { return showing_ > 0; }
    // Result 1, the default callback, then the end of the modal loop when the default button closes and the
    // dialog is visible.
    void defaultClicked();
    // Result 2, the cancel callback, then the end as above with the cancel button's flag.
    void cancelClicked();
    // Enter: with a strip, its default button (`defaultClicked`), after which the dialog ends in any case; else the
    // click of the button holding the keyboard focus or else of the one styled default, when enabled and shown, whose
    // callback decides whether the dialog ends; without one, nothing. True when the native dialog is to end itself
    // afterwards.
    bool pressDefault();
    // Escape and the close box: with a strip, its cancel button, the dialog ending in any case; else the click of the
    // button styled cancel when it is enabled and shown, nothing when it is not; without one the dialog ends with
    // result 2 and no callback, as a Windows dialog does. True when the native dialog is to end itself afterwards.
    bool pressCancel();
    // Ends the modal loop when the dialog is visible; whether it did. Called from the click of one of the dialog's
    // buttons, the result follows that button's style (1 default, 2 cancel, else 0), as when Enter or Escape pressed
    // it.
    bool dismiss();
    int32_t result() const { return result_; }

    Button* defaultButton() const { return defaultButton_.get(); }
    Button* cancelButton() const { return cancelButton_.get(); }
    // Lists the widget once and makes its control in any case; null is ignored.
    void addWidget(Widget* widget);
    void removeWidget(Widget* widget);
    // The dialog's widgets in the order they were added (not owned).
    utils::List<Widget*>* widgets() const { return widgets_.get(); }

    // The native dialog's window text when it exists, else the stored title.
    std::string title() const;
    void setTitle(const std::string& title);
    // The client size without the button strip: the native client area when the dialog exists, else the stored size.
    aip::Size size() const;
    // The client size without the strip. A live dialog keeps its top-left corner; the view follows and the standard
    // buttons keep their distance from the bottom-right corner.
    void setSize(const aip::Size& size);

    Window* window() const { return window_.get(); }
    CDialog* nativeDialog() const { return dialog_.get(); }
    const std::string& storedTitle() const { return title_; }
    // The stored client size, strip included.
    const aip::Size& storedSize() const { return size_; }

private:
    // The native dialog under the host's main window (lent to the active window while it runs over another's
    // loop, or when it was made inside one), with its view, platform window and font, centred on the screen.
    // Nothing without the interface layer's record or the controls' makers.
    void createWindow(const std::string& title, const aip::Size& size);
    void layoutButtons(const std::string& title, const aip::Size& size, const ButtonOptions& defaultOptions,
                       const ButtonOptions& cancelOptions);
    // A strip button bound to `clicked`; null when no control could be made.
    std::unique_ptr<Button> makeStripButton(const ButtonOptions& options, const char* textKey, double x, int32_t style,
                                            void (ModalDialog::*clicked)());
    // Ends the modal loop with 0 when the dialog is visible.
    bool endIfVisible();
    // Runs a button's callback; false when the dialog was deleted by it.
    bool runButtonCallback(std::unique_ptr<utils::Callback>& slot);
    bool hasStandardButton() const { return defaultButton_ || cancelButton_; }
    // The first of the dialog's buttons with that interface-layer style; null when none.
    Button* styledButton(int32_t style) const;
    // The result a button's style stands for.
    static int32_t resultOfStyle(int32_t style);

    std::unique_ptr<Window> window_;
    std::unique_ptr<CDialog> dialog_;
    bool defaultCloses_ = true;
    bool cancelCloses_ = true;
    std::unique_ptr<utils::Callback> defaultCallback_;
    std::unique_ptr<utils::Callback> cancelCallback_;
    std::unique_ptr<Button> defaultButton_;
    std::unique_ptr<Button> cancelButton_;
    int32_t result_ = kNoResult;
    std::string title_;
    aip::Size size_;
    std::unique_ptr<utils::List<Widget*>> widgets_;
    HFONT font_ = nullptr;
    // Nesting depth of `show`, and whether the dialog deletes itself when the outermost one returns.
    int showing_ = 0;
    bool deleteAfterShow_ = false;
    // Made while a modal loop ran (an alert is): it runs over the window active when it shows.
    bool madeInLoop_ = false;
    // Lowered by the destructor: a button callback may delete its dialog, after which the click touches nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace vkc::pui
