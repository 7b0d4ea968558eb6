// Clicks and double clicks of a control, handed to the callbacks the public handle set.
#pragma once

#include "vkcpui__FireGuard.h"

namespace vkc::pui {

class ClickWidget {
public:
    ClickWidget() = default;
    ClickWidget(const ClickWidget&) = delete;
    ClickWidget& operator=(const ClickWidget&) = delete;
    // Deletes the callbacks it holds.
    virtual ~ClickWidget();

    // Nothing while a click runs on this widget or without the interface layer's record; records the widget as
    // the clicking one; nothing more when the widget is disabled or no callback is held; else runs the callback
    // in the host's application context.
    virtual void fireClick();
    virtual core::Callback* clickCallback() const;
    // While the click callback runs (a dialog ended from inside it knows which button ended it).
    bool isClicking() const { return click_.isFiring(); }
    // Takes over the callback (null allowed).
    virtual void setClickCallback(core::Callback* callback);
    virtual void fireDoubleClick();
    virtual core::Callback* doubleClickCallback() const;
    virtual void setDoubleClickCallback(core::Callback* callback);
    virtual void clickHook(int32_t x, int32_t y);

protected:
    // Asked after `fireClick`: false once the click callback destroyed the widget.
    std::shared_ptr<const __CallbackSlot::Life> clickLife() const { return click_.life(); }
    // From now on the double click answers and runs the click callback, whichever is set later; the callback stays
    // the click slot's alone, so replacing it deletes it once.
    void shareClickWithDoubleClick() { doubleClick_.referTo(&click_); }

private:
    __CallbackSlot click_;
    __CallbackSlot doubleClick_;
};

class Widget;

// The widget whose click callback runs or ran last; null without the interface layer's record.
Widget* clickingWidget();

} // namespace vkc::pui
