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

protected:
    // Whether the callback runs now, and a token that tells after a fire whether the widget still lives.
    bool valueChangingRunning() const { return slot_.isFiring(); }
    std::shared_ptr<const __CallbackSlot::Life> valueChangingLife() const { return slot_.life(); }

private:
    __CallbackSlot slot_;
};

class Widget;

// The widget whose value-changing callback runs or ran last; null without the interface layer's record.
Widget* valueChangingWidget();

} // namespace vkc::pui
