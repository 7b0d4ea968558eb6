// The public handle of a modal dialog that application code builds widget by widget: made with a title and a client
// size, without standard buttons, so each of its buttons is an ordinary widget whose callback ends the dialog with
// `dismiss`. Enter presses the button styled `kDefaultButtonStyle` (a button holding the keyboard focus instead, as
// on Windows) and Escape (or the close box) the one styled `kCancelButtonStyle`, exactly as a click on it does, so
// what the user typed is never lost by the way the dialog ends; Enter without such a button ends nothing, Escape
// without one ends the dialog with result 2 and runs nothing. Copies share the window container; the last handle to
// go deletes the dialog.
#pragma once

#include "vkccoreSize.h"
#include "vkccoreWindow.h"

#include <cstdint>
#include <string>

namespace vkc::core {

class ModalDialog : public Window {
public:
    ModalDialog();
    // Registered, with its interface-layer dialog once the plug-in has started; before that the handle stays
    // without a dialog.
    ModalDialog(const std::string& title, const Size& size);
    ModalDialog(const ModalDialog& other);
    ~ModalDialog() override;

    Window* clone() const override;
    bool isVisible() const override;
    // Runs the dialog modally and returns once it has ended.
    void show() override;
    // True only when the window keeps the widget and the dialog shows it.
    bool addWidget(const Widget& widget) override;
    bool removeWidget(const Widget& widget) override;
    // Redraws every widget of the dialog.
    void update() override;

    virtual ModalDialog& operator=(const ModalDialog& other);
    // Takes the dialog down and out of the window registry and lets its widgets go; this handle and its copies stay,
    // empty, still of the modal dialog type and equal only to each other. A dialog that is showing ends at once and
    // goes when its `show` returns.
    virtual void destroy();
    // The native dialog window, opaque; null without one.
    virtual void* platformWindow() const;
    // Ends a showing dialog; nothing otherwise. From the click callback of one of the dialog's buttons the result
    // follows that button's style; from anywhere else it is 0.
    virtual void dismiss();
    // How the last showing ended: 1 by the button styled default (clicked, or pressed by Enter), 2 by the one styled
    // cancel or by Escape or the close box, else 0.
    virtual int32_t result() const;
    virtual std::string title() const;
    virtual void setTitle(const std::string& title);
    // The client size; an empty size without a dialog.
    virtual Size size() const;
    virtual void setSize(const Size& size);
};

} // namespace vkc::core
