#include "vkcpuiTabOrder.h"

#include "vkcplatStringUtils.h"
#include "vkcpuiTextField.h"
#include "vkcpuiWidget.h"

#include <vector>

namespace vkc::pui {

namespace {

bool focusable(Widget* widget) {
    return widget->isEnabled() && widget->isVisible();
}

// The first focusable widget after `from` in `order`, else the first focusable one from the start (which may be
// `from` itself); null when none is.
Widget* nextFocusable(const std::vector<Widget*>& order, Widget* from) {
    bool passed = false;
    for (Widget* widget : order) {
        if (passed && focusable(widget))
            return widget;
        if (widget == from)
            passed = true;
    }
    for (Widget* widget : order)
        if (focusable(widget))
            return widget;
    return nullptr;
}

// A text field is entered with its whole text selected; another widget of the text field's kind gets nothing.
void giveFocus(Widget* widget) {
    if (widget->type() != kTextFieldWidget) {
        widget->focus();
        return;
    }
    if (auto* field = dynamic_cast<TextField*>(widget))
        field->setSelection(0, static_cast<int32_t>(plat::utf8ToWString(field->text()).size()));
}

} // namespace

TabOrder::TabOrder() : widgets_(std::make_unique<utils::List<Widget*>>()) {}

TabOrder::~TabOrder() {
    for (Widget* widget : *widgets_)
        if (widget->tabOrder() == this)
            widget->__setTabOrder(nullptr);
    widgets_->clear();
}

bool TabOrder::contains(Widget* widget) const {
    return widget && widgets_->contains(widget);
}

void TabOrder::append(Widget* widget) {
    list(widget, false);
}

void TabOrder::prepend(Widget* widget) {
    list(widget, true);
}

void TabOrder::list(Widget* widget, bool atFront) {
    if (!widget || widgets_->contains(widget))
        return;
    // Listed in two orders, the widget could point at only one of them and the other would keep it after its death.
    if (TabOrder* other = widget->tabOrder(); other && other != this)
        other->widgets_->remove(widget);
    if (atFront)
        widgets_->pushFront(widget);
    else
        widgets_->pushBack(widget);
    widget->__setTabOrder(this);
}

Widget* TabOrder::takeFirst() {
    if (widgets_->isEmpty())
        return nullptr;
    Widget* widget = widgets_->front();
    widgets_->popFront();
    widget->__setTabOrder(nullptr);
    return widget;
}

Widget* TabOrder::takeLast() {
    if (widgets_->isEmpty())
        return nullptr;
    Widget* widget = widgets_->back();
    widgets_->popBack();
    widget->__setTabOrder(nullptr);
    return widget;
}

void TabOrder::focusNext(Widget* widget) {
    // Walked on a copy: giving the focus runs the controls' focus handlers, which may change the order.
    const std::vector<Widget*> order(widgets_->begin(), widgets_->end());
    if (Widget* target = nextFocusable(order, widget))
        giveFocus(target);
}

void TabOrder::focusPrevious(Widget* widget) {
    const std::vector<Widget*> order(widgets_->begin(), widgets_->end());
    if (Widget* target = nextFocusable(std::vector<Widget*>(order.rbegin(), order.rend()), widget))
        giveFocus(target);
}

} // namespace vkc::pui
