// The value-changing event (every intermediate change) of a control, handed to the callback the public handle set.
#pragma once

#include "vkcpui__FireGuard.h"

namespace vkc::pui {

class ValueChangingWidget {
public:
    ValueChangingWidget() = default;
    ValueChangingWidget(const ValueChangingWidget&) = delete;
    ValueChangingWidget& operator=(const ValueChangingWidget&) = delete;
    // Deletes the callback it holds.
    virtual ~ValueChangingWidget();

    // Nothing while it runs on this widget; records the widget in the interface layer's record when there is one;
    // runs the callback, when one is held, in the host's application context. Enabling is not tested.
    virtual void fireValueChanging();
    virtual core::Callback* valueChangingCallback() const;
    // Takes over the callback (null allowed).
    virtual void setValueChangingCallback(core::Callback* callback);
    virtual void valueChangingHook();

private:
    __CallbackSlot slot_;
};

class Widget;

// The widget whose value-changing callback runs or ran last; null without the interface layer's record.
Widget* valueChangingWidget();

} // namespace vkc::pui
