// The public divider: a horizontal or vertical separator line. Underneath it is a box drawn as a line, so it shares
// the box's caption and its being always enabled; its orientation is fixed when it is made.
#pragma once

#include "vkccore__WidgetHandle.h"
#include "vkcpuiBox.h"

#include <string>

namespace vkc::core {

enum DividerOrientation : int32_t {
    kNoDividerOrientation = 0,
    kHorizontalDivider = 10,
    kVerticalDivider = 20,
};

class Divider : public __WidgetHandle<Divider, pui::Box> {
public:
    Divider() = default;
    Divider(const Divider& other) = default;
    Divider(const Rect& frame, bool horizontal);
    ~Divider() override;

    using __WidgetHandle::operator=;

    // A divider even while empty.
    WidgetType type() const override;
    std::string text() const override;
    void setText(const std::string& text) override;
    // True for any divider, false for an empty handle.
    bool isEnabled() const override;
    // Nothing changes.
    void setEnabled(bool enabled) override;

    // 0 for an empty handle.
    virtual int32_t orientation() const;
};

} // namespace vkc::core
