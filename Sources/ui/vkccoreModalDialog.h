// The public handle of a modal dialog that application code builds widget by widget: made with a title and a client
// size, without standard buttons, so each of its buttons is an ordinary widget whose callback ends the dialog with
// `dismiss`. Copies share the window container; the last handle to go deletes the dialog.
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
    // Ends a showing dialog with result 0; nothing otherwise.
    virtual void dismiss();
    // 1 when a default button ended it, 2 a cancel button, else 0.
    virtual int32_t result() const;
    virtual std::string title() const;
    virtual void setTitle(const std::string& title);
    // The client size; an empty size without a dialog.
    virtual Size size() const;
    virtual void setSize(const Size& size);
};

} // namespace vkc::core
