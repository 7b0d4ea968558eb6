/*
 * Turns a bare interface-layer widget pointer into an empty public handle plus the container that
 * handle is to share. The widget's kind code picks a row of a table, and the row's maker builds
 * the handle or refuses. The container is then looked up by control identifier in the plugin's
 * registry, and a non-owning one is made when nothing is found. The two results are not joined
 * here: the caller puts the container into the handle and counts the reference.
 */
#include "vkccore__WrapPlatformWidget.h"

#include "vkccoreBox.h"
#include "vkccoreButton.h"
#include "vkccoreCheckbox.h"
#include "vkccoreColorWell.h"
#include "vkccoreColumnView.h"
#include "vkccoreComboBox.h"
#include "vkccoreCustomWidget.h"
#include "vkccoreDivider.h"
#include "vkccoreHierarchicalColumnView.h"
#include "vkccoreHierarchicalView.h"
#include "vkccoreLabel.h"
#include "vkccoreListView.h"
#include "vkccorePopupMenu.h"
#include "vkccoreRadioButton.h"
#include "vkccoreSlider.h"
#include "vkccoreStepper.h"
#include "vkccoreTextField.h"
#include "vkccoreTextView.h"
#include "vkccoreWebView.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpuiWidget.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

// The table has static storage, so the returned span stays valid after the call. The makers
// capture nothing, which lets them convert to the plain function pointer a row holds.
std::span<const __WrapRow> __wrapRows() {
    // Each handle class adds its row as it joins.
    static constexpr __WrapRow kRows[] = {
        {pui::kRadioButtonWidget, [](pui::Widget&) -> Widget* { return new RadioButton(); }},
        {pui::kSliderWidget, [](pui::Widget&) -> Widget* { return new Slider(); }},
        {pui::kStepperWidget, [](pui::Widget&) -> Widget* { return new Stepper(); }},
        {pui::kPopupMenuWidget, [](pui::Widget&) -> Widget* { return new PopupMenu(); }},
        {pui::kButtonWidget, [](pui::Widget&) -> Widget* { return new Button(); }},
        {pui::kCheckboxWidget, [](pui::Widget&) -> Widget* { return new Checkbox(); }},
        // Only a platform label: a label handle reaches its widget as one.
        {pui::kLabelWidget,
         [](pui::Widget& widget) -> Widget* { return dynamic_cast<pui::Label*>(&widget) ? new Label() : nullptr; }},
        {pui::kTextFieldWidget, [](pui::Widget&) -> Widget* { return new TextField(); }},
        {pui::kTextViewWidget, [](pui::Widget&) -> Widget* { return new TextView(); }},
        {pui::kColumnViewWidget, [](pui::Widget&) -> Widget* { return new ColumnView(); }},
        {pui::kComboBoxWidget, [](pui::Widget&) -> Widget* { return new ComboBox(); }},
        {pui::kListViewWidget, [](pui::Widget&) -> Widget* { return new ListView(); }},
        {pui::kHierColumnViewWidget, [](pui::Widget&) -> Widget* { return new HierarchicalColumnView(); }},
        {pui::kHierarchicalViewWidget, [](pui::Widget&) -> Widget* { return new HierarchicalView(); }},
        // A box drawn as a line is a divider to the public side.
        {pui::kBoxWidget,
         [](pui::Widget& widget) -> Widget* {
             auto* box = dynamic_cast<pui::Box*>(&widget);
             if (!box)
                 return nullptr;
             // The cast gives both arms of the conditional a common pointer type.
             return box->isDivider() ? static_cast<Widget*>(new Divider()) : new Box();
         }},
        {pui::kColorWellWidget, [](pui::Widget&) -> Widget* { return new ColorWell(); }},
        {pui::kWebViewWidget, [](pui::Widget&) -> Widget* { return new WebView(); }},
        {pui::kCustomWidget, [](pui::Widget&) -> Widget* { return new CustomWidget(); }},
    };
    return kRows;
}

// Both out parameters are written only on the way to success; on false they keep what the caller
// put in them.
bool __wrapPlatformWidget(std::span<const __WrapRow> rows, pui::Widget* widget, Widget*& handle,
                          __IntWidgetContainer*& container) {
    __PluginGlobals* globals = __pluginGlobals();
    if (!pui::__uiGlobals() || !globals || !widget)
        return false;
    Widget* made = nullptr;
    // The first row with the widget's kind and a maker decides. The loop stops there even if that
    // maker refuses, so a later row for the same kind is not tried.
    for (const __WrapRow& row : rows) {
        if (row.platformType == widget->type() && row.make) {
            made = row.make(*widget);
            break;
        }
    }
    if (!made)
        return false;
    handle = made;
    __IntWidgetContainer* found = nullptr;
    const uint16_t id = widget->controlID();
    // Identifier 0 is never looked up, so such a widget gets a fresh container on each call.
    if (id != 0 && globals->widgetRegistry.get(id, found) && found) {
        container = found;
        return true;
    }
    // The count starts at 0 because no handle refers to the container yet; __wrapAs raises it to 1
    // when it stores it. The false marks the widget as not owned.
    auto* fresh = new __IntWidgetContainer(0);
    fresh->data = new __IntWidgetData(widget, false);
    container = fresh;
    return true;
}

bool wrapPlatformWidget(pui::Widget* widget, Widget*& handle, __IntWidgetContainer*& container) {
    return __wrapPlatformWidget(__wrapRows(), widget, handle, container);
}

} // namespace vkc::core
