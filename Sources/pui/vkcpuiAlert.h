// The framework's message boxes: a modal dialog with an icon, a message and up to three buttons, built when it is
// shown and gone before the call returns. The two public entry points are declared with the other window-wide
// operations (vkcpuiWindows.h); these are the pieces under them.
#pragma once

#include "vkcutilsCallback.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::pui {

class ModalDialog;

// What one alert shows and runs. An empty label means no such button; the callbacks belong to the record and are
// deleted with it, run or not.
struct AlertRecord {
    std::string message;
    std::string defaultLabel;
    std::unique_ptr<utils::Callback> defaultCallback;
    std::string cancelLabel;
    std::unique_ptr<utils::Callback> cancelCallback;
    std::string thirdLabel;
    std::unique_ptr<utils::Callback> thirdCallback;
};

// The third button's handler: the dialog has no slot of its own for it.
class __ModalCallback {
public:
    __ModalCallback(ModalDialog* dialog, bool closes, utils::Callback* thirdCallback);
    __ModalCallback(const __ModalCallback&) = delete;
    __ModalCallback& operator=(const __ModalCallback&) = delete;
    virtual ~__ModalCallback();

    // Records the click, runs the third callback, then ends the dialog when it closes.
    void buttonClicked();
    bool clicked() const { return clicked_; }

private:
    ModalDialog* dialog_; // not owned
    bool closes_;
    utils::Callback* thirdCallback_; // not owned
    bool clicked_ = false;
};

// An alert with a default and a cancel button (each only when labelled), answered as runModalAlert answers. With
// alerts off the callbacks are deleted unrun and the answer is 1. Takes over both callbacks (null allowed).
int32_t modalAlert(const std::string& message, const std::string& defaultLabel, utils::Callback* defaultCallback,
                   const std::string& cancelLabel, utils::Callback* cancelCallback);

// Builds, shows and destroys the alert: 3 when the default button or Enter ended it, 2 for the cancel button,
// Escape or the close box, 1 otherwise (the third button, nothing shown).
int32_t runModalAlert(AlertRecord record);

// The width a button needs for `text` in Tahoma at `points` when it is `height` high, with 20 for its margins;
// 0 without the hidden message window.
double textWidth(const std::string& text, double height, double points);

} // namespace vkc::pui
