/*
 * Keeps a window's focus order twice: as a list of cloned widget handles for the application, and
 * as an interface-layer order that moves the focus. Both sit in a reference-counted container,
 * entered in a registry held by the plug-in globals and shared by copied handles. Adding and
 * taking change both lists together, while `contains` and the focus moves ask only the
 * interface-layer order. A container made without the globals has no data, and calls on it fall
 * through to false, null, an empty list or nothing.
 */
#include "vkccoreTabOrder.h"

#include "vkccoreWidget.h"
#include "vkccore__IntWidgetGroupContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"
#include "vkcpuiTabOrder.h"
#include "vkcpuiWidget.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

namespace {

using Registry = __Registry<int32_t, __IntTabOrderContainer>;

// Null when either set of globals is gone; the interface layer's is tested first, and the
// plug-in's is fetched only if it exists.
Registry::Map* registry() {
    __PluginGlobals* globals = pui::__uiGlobals() ? __pluginGlobals() : nullptr;
    return globals ? &globals->tabOrderRegistry : nullptr;
}

} // namespace

TabOrder::TabOrder() : container_(new __IntTabOrderContainer) {
    if (Registry::Map* map = registry()) {
        container_->data = new __IntTabOrderData;
        map->add(container_->key, container_);
    }
}

// Counts one more share of the same container; the destructor gives it back through
// `Registry::release`.
TabOrder::TabOrder(const TabOrder& other) : container_(other.container_) {
    if (container_)
        ++container_->refCount;
}

TabOrder::~TabOrder() {
    // Without the globals only a container without data goes: it holds nothing they guard.
    Registry::Map* map = registry();
    if (map || (container_ && !container_->data))
        Registry::release(map, container_);
}

TabOrder& TabOrder::operator=(const TabOrder& other) {
    if (Registry::Map* map = registry(); map && container_ && other.container_)
        Registry::assign(map, container_, other.container_);
    return *this;
}

// Handles without a container equal each other, and so do containers without data. Two with data
// compare by id, so copies of one handle are equal. A mixed pair is unequal.
bool TabOrder::operator==(const TabOrder& other) const {
    if (!container_ || !other.container_)
        return !container_ && !other.container_;
    if (container_->data && other.container_->data)
        return container_->id == other.container_->id;
    return !container_->data && !other.container_->data;
}

bool TabOrder::operator!=(const TabOrder& other) const {
    return !(*this == other);
}

bool TabOrder::contains(const Widget& widget) const {
    if (!container_ || !container_->data || !container_->data->platformOrder)
        return false;
    return container_->data->platformOrder->contains(widgetImpl(widget));
}

// Copies the list but not the widgets: the pointers still belong to the order and must not be
// deleted, and `takeFirst` or `takeLast` leaves the taken one dangling.
std::list<Widget*> TabOrder::widgets() const {
    return container_ && container_->data ? container_->data->members : std::list<Widget*>();
}

Widget* TabOrder::first() const {
    if (!container_ || !container_->data || container_->data->members.empty())
        return nullptr;
    return container_->data->members.front();
}

Widget* TabOrder::last() const {
    if (!container_ || !container_->data || container_->data->members.empty())
        return nullptr;
    return container_->data->members.back();
}

// The clone is made before either list changes, so a failed clone leaves both as they were. The
// member list stores the clone, while the platform order gets the widget behind the handle.
void TabOrder::prepend(const Widget& widget) {
    if (!container_ || !container_->data || !container_->data->platformOrder)
        return;
    Widget* copy = widget.clone();
    if (!copy)
        return;
    container_->data->members.push_front(copy);
    container_->data->platformOrder->prepend(widgetImpl(widget));
}

void TabOrder::append(const Widget& widget) {
    if (!container_ || !container_->data || !container_->data->platformOrder)
        return;
    Widget* copy = widget.clone();
    if (!copy)
        return;
    container_->data->members.push_back(copy);
    container_->data->platformOrder->append(widgetImpl(widget));
}

bool TabOrder::takeFirst(Widget*& out) {
    return take(true, out);
}

bool TabOrder::takeLast(Widget*& out) {
    return take(false, out);
}

// Serves both ends; `front` picks which. `out` must be null or a heap widget the caller owns. It
// must not come from `first`, `last` or `widgets`, because it is deleted here while the order
// still uses its members.
bool TabOrder::take(bool front, Widget*& out) {
    if (!container_ || !container_->data || !container_->data->platformOrder)
        return false;
    std::list<Widget*>& members = container_->data->members;
    pui::TabOrder& order = *container_->data->platformOrder;
    utils::List<pui::Widget*>* listed = order.widgets();
    if (members.empty() || !listed || listed->size() == 0)
        return false;
    Widget* member = front ? members.front() : members.back();
    pui::Widget* end = front ? listed->front() : listed->back();
    // Taken only when both orders agree, so that they stay in step.
    if (!member || end != widgetImpl(*member))
        return false;
    if (front)
        order.takeFirst();
    else
        order.takeLast();
    // Cloned while the member still exists. The caller owns the copy; the order's own clone leaves
    // the list and is deleted below.
    Widget* copy = member->clone();
    delete out;
    out = copy;
    if (front)
        members.pop_front();
    else
        members.pop_back();
    delete member;
    return true;
}

void TabOrder::focusNext(const Widget& widget) {
    if (container_ && container_->data && container_->data->platformOrder)
        container_->data->platformOrder->focusNext(widgetImpl(widget));
}

void TabOrder::focusPrevious(const Widget& widget) {
    if (container_ && container_->data && container_->data->platformOrder)
        container_->data->platformOrder->focusPrevious(widgetImpl(widget));
}

} // namespace vkc::core
