// The value-changed event (committed) of a control, handed to the callback the public handle set.
#pragma once

#include "vkcpui__FireGuard.h"

namespace vkc::pui {

class ValueChangedWidget {
public:
    ValueChangedWidget() = default;
    ValueChangedWidget(const ValueChangedWidget&) = delete;
    ValueChangedWidget& operator=(const ValueChangedWidget&) = delete;
    // Deletes the callback it holds.
    virtual ~ValueChangedWidget();

    // Nothing while it runs on this widget; records the widget in the interface layer's record when there is one;
    // runs the callback, when one is held, in the host's application context. Enabling is not tested.
    virtual void fireValueChanged();
    virtual core::Callback* valueChangedCallback() const;
    // Takes over the callback (null allowed).
    virtual void setValueChangedCallback(core::Callback* callback);
    virtual void valueChangedHook();

protected:
    // Whether the callback runs now, and a token that tells after a fire whether the widget still lives.
    bool valueChangedRunning() const { return slot_.isFiring(); }
    std::shared_ptr<const __CallbackSlot::Life> valueChangedLife() const { return slot_.life(); }

private:
    __CallbackSlot slot_;
};

class Widget;

// The widget whose value-changed callback runs or ran last; null without the interface layer's record.
Widget* valueChangedWidget();

} // namespace vkc::pui
