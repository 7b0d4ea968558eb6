// The public handle over the platform widget double: a handle class built on the shared handle body, as every
// widget handle class is, whose widget kind's type code is the test's choice.
#pragma once

#include "WidgetDouble.h"

#include "vkcaipRect.h"
#include "vkccore__WidgetHandle.h"

namespace vkctest {

class WidgetHandleDouble : public vkc::core::__WidgetHandle<WidgetHandleDouble, WidgetDouble> {
public:
    WidgetHandleDouble() = default;
    explicit WidgetHandleDouble(int32_t type, const vkc::core::Rect& frame = vkc::core::Rect(10, 10, 80, 20),
                                const std::string& text = "")
        : __WidgetHandle(vkc::core::__makeWidget, type, vkc::core::rectImpl(frame), text) {}
};

} // namespace vkctest
