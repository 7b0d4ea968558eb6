// The public handle of a modal dialog. Copies share the window container; the dialog itself joins with the
// user-interface classes.
#pragma once

#include "vkccoreWindow.h"

namespace vkc::core {

class ModalDialog : public Window {
public:
    ModalDialog();
    ModalDialog(const ModalDialog& other);
    ~ModalDialog() override;

    Window* clone() const override;
    // The dialog itself joins later: until then a dialog handle shows nothing and is never visible.
    bool isVisible() const override;
    void show() override;
    void update() override;

    virtual ModalDialog& operator=(const ModalDialog& other);
    // Takes the dialog down and out of the window registry; this handle and its copies stay, empty.
    virtual void destroy();
};

} // namespace vkc::core
