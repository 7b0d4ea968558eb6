// The public check box: three states, -1 mixed, 0 unchecked, 1 checked. A user click changes the state and then
// runs the click callback; a double click runs the click callback too. Setting the state runs nothing.
#pragma once

#include "vkccoreCallback.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiCheckbox.h"

#include <string>

namespace vkc::core {

class Checkbox : public __WidgetHandle<Checkbox, pui::Checkbox> {
public:
    Checkbox() = default;
    Checkbox(const Checkbox& other) = default;
    // A state other than -1 and 1 is 0.
    Checkbox(const Point& position, const std::string& title, double width, int32_t state);
    ~Checkbox() override;

    using __WidgetHandle::operator=;

    virtual int32_t state() const;
    // A state other than -1 and 1 is 0.
    virtual void setState(int32_t state);
    virtual void setChecked(bool checked);
    // Runs the click callback as a user click would, without changing the state.
    virtual void click();
    virtual Callback* clickCallback() const;
    virtual void setClickCallback(const Callback& callback);
};

} // namespace vkc::core
