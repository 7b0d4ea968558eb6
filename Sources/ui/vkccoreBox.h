// The public group box: a captioned frame around other widgets. It takes no input, so it is always enabled.
#pragma once

#include "vkccore__WidgetHandle.h"
#include "vkcpuiBox.h"

#include <string>

namespace vkc::core {

class Box : public __WidgetHandle<Box, pui::Box> {
public:
    Box() = default;
    Box(const Box& other) = default;
    Box(const Rect& frame, const std::string& caption);
    ~Box() override;

    using __WidgetHandle::operator=;

    // A box even while empty.
    WidgetType type() const override;
    // The stored caption.
    std::string text() const override;
    void setText(const std::string& text) override;
    // True for any box, false for an empty handle.
    bool isEnabled() const override;
    // A box cannot be disabled: nothing changes.
    void setEnabled(bool enabled) override;
};

} // namespace vkc::core
