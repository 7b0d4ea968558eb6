// A titled group frame, or with its divider flag a horizontal or vertical separator line. It takes no input of its
// own: it is always enabled and keeps its caption as given, whatever its window shows.
#pragma once

#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiWidget.h"

namespace vkc::pui {

class Box : public Widget, public CustomEventsWidget {
public:
    // A titled box when `divider` is false (then `horizontal` is kept but means nothing).
    Box(const aip::Rect& frame, const std::string& caption, bool divider, bool horizontal);
    ~Box() override;

    Widget* clone() const override;
    // The stored caption, not the window's text.
    std::string text() override;
    void setText(const std::string& text) override;
    bool isEnabled() const override;
    // A box cannot be disabled.
    void setEnabled(bool enabled) override;
    // The control picks its own caption font.
    void applyFont() override;
    // Makes the transparent control on the window's view, then the common set-up.
    void create(Window* window) override;

    virtual bool isDivider() const;
    virtual bool isHorizontal() const;
    virtual bool isVertical() const;

private:
    std::string caption_;
    bool divider_ = false;
    bool horizontal_ = false;
};

} // namespace vkc::pui
