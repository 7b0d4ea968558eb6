// The public widget kind of each interface-layer kind code.
#include "vkccoreWidget.h"

#include "vkcpuiWidget.h"

#include <utility>

namespace vkc::core {

namespace {

// The search takes the first row whose left value matches, so a second row for the same code would
// never be reached; otherwise the rows may stand in any order.
constexpr std::pair<int32_t, WidgetType> kPublicTypes[] = {
    {pui::kBoxWidget, kBoxWidgetType},
    {pui::kButtonWidget, kButtonWidgetType},
    {pui::kCheckboxWidget, kCheckboxWidgetType},
    {pui::kColumnViewWidget, kColumnViewWidgetType},
    {pui::kComboBoxWidget, kComboBoxWidgetType},
    {pui::kColorWellWidget, kColorWellWidgetType},
    {pui::kCustomWidget, kCustomWidgetType},
    {pui::kHierColumnViewWidget, kHierarchicalColumnViewWidgetType},
    {pui::kHierarchicalViewWidget, kHierarchicalViewWidgetType},
    {pui::kLabelWidget, kLabelWidgetType},
    {pui::kListViewWidget, kListViewWidgetType},
    {pui::kPopupMenuWidget, kPopupMenuWidgetType},
    {pui::kRadioButtonWidget, kRadioButtonWidgetType},
    {pui::kSliderWidget, kSliderWidgetType},
    {pui::kStepperWidget, kStepperWidgetType},
    {pui::kTextFieldWidget, kTextFieldWidgetType},
    {pui::kTextViewWidget, kTextViewWidgetType},
    {pui::kWebViewWidget, kWebViewWidgetType},
};

} // namespace

// Goes by the kind code alone, so a box drawn as a divider line also comes out as kBoxWidgetType.
WidgetType __publicWidgetType(int32_t platformType) {
    for (const auto& [platform, publicType] : kPublicTypes)
        if (platform == platformType)
            return publicType;
    // A code without a row ends here, so a new kind stays unknown to the public side until it gets
    // a row.
    return kUnknownWidgetType;
}

} // namespace vkc::core
