/*
 * Implements the part of a window handle that does not depend on the window class: sharing the
 * counted container, and listing the widgets the window holds. The constructor taking a type code
 * attaches a record and registers the container; a handle without a record answers queries with
 * empty results. Adding a widget stores a clone in the window's record and points the widget's
 * record at the window's own handle, and removal undoes both. That handle shares the container
 * without being counted, so it has to be dropped through its own function.
 */
#include "vkccoreWindow.h"

#include "vkccoreTabOrder.h"
#include "vkccoreWidgetGroup.h"
#include "vkccore__IntWidgetContainer.h"
#include "vkccore__IntWindowContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__SharedContainer.h"
#include "vkcpui__PluginGlobals.h"

#include <algorithm>

namespace vkc::core {

namespace {

using Map = utils::Map<int32_t, __IntWindowContainer*>;

Map* registry() {
    __PluginGlobals* globals = pui::__uiGlobals() ? __pluginGlobals() : nullptr;
    return globals ? &globals->windowRegistry : nullptr;
}

// Kinds are the record's internal numbering; type() maps them back, so the two switches must
// change together. A panel code becomes 1, which panelImpl also tests for.
int32_t kindOf(int32_t typeCode) {
    switch (typeCode) {
    case kControlBarWindowType:
        return 3;
    case kModalDialogWindowType:
        return 2;
    case kPanelWindowType:
        return 1;
    case kFloatingDialogWindowType:
        return 4;
    default:
        return 0;
    }
}

__IntWidgetData* dataOf(const Widget& widget) {
    __IntWidgetContainer* container = __widgetContainer(widget);
    return container ? container->data : nullptr;
}

} // namespace

pui::Panel* panelImpl(const Window& window) {
    // The kind check is what makes the static_cast below valid, since the record stores windows of
    // other kinds through the same pointer.
    if (!window.container_ || !window.container_->data || window.container_->data->kind != 1)
        return nullptr;
    return static_cast<pui::Panel*>(window.container_->data->platformWindow);
}

__IntWindowContainer* __windowContainer(const Window& window) {
    return window.container_;
}

void __dropWindowHolder(Window*& holder) {
    if (!holder)
        return;
    // holderHandle() already took back this handle's count. Clearing the pointer first keeps the
    // destructor from giving up a share a second time.
    holder->container_ = nullptr;
    delete holder;
    holder = nullptr;
}

Window::Window() : container_(new __IntWindowContainer) {}

Window::Window(int32_t typeCode) : Window() {
    Map* map = registry();
    if (!map)
        return;
    // The container is registered only after its record and tab order are in place. Without the
    // globals it stays unregistered and has no record.
    auto* data = new __IntWindowData(kindOf(typeCode));
    data->tabOrder = new TabOrder();
    container_->data = data;
    map->add(container_->key, container_);
}

Window::~Window() {
    release();
}

void Window::share(const Window& other) {
    // The callback lets the shared helper give up the current container through release(), the
    // same path the destructor takes.
    __SharedContainer<__IntWindowContainer>::share(registry() != nullptr, container_, other.container_,
                                                   [this] { release(); });
}

void Window::adopt(const Window& other) {
    __SharedContainer<__IntWindowContainer>::adopt(container_, other.container_);
}

void Window::release() {
    // The record deletes the tab order first, then the widget clones and the interface-layer window.
    __SharedContainer<__IntWindowContainer>::release(
        registry(), container_, [](const __IntWindowContainer& last) { return last.key; },
        [](__IntWindowContainer&) {});
}

Window* Window::holderHandle() {
    if (!container_ || !container_->data)
        return nullptr;
    __IntWindowData* data = container_->data;
    if (!data->holder) {
        Window* holder = clone();
        // The decrement below is right only if the clone shares and has counted this container, so
        // a clone with any other container is discarded.
        if (!holder || holder->container_ != container_) {
            delete holder;
            return nullptr;
        }
        // The record's own handle does not keep the window alive.
        --container_->refCount;
        data->holder = holder;
    }
    return data->holder;
}

bool Window::isEmpty() const {
    return !container_ || !container_->data || !container_->data->platformWindow;
}

WindowType Window::type() const {
    if (!container_ || !container_->data)
        return kUnknownWindowType;
    switch (container_->data->kind) {
    case 1:
        return kPanelWindowType;
    case 2:
        return kModalDialogWindowType;
    case 3:
        return kControlBarWindowType;
    case 4:
        return kFloatingDialogWindowType;
    default:
        return kUnknownWindowType;
    }
}

bool Window::operator==(const Window& other) const {
    if (!container_ || !other.container_)
        return !container_ && !other.container_;
    if (!container_->data || !other.container_->data)
        return !container_->data && !other.container_->data;
    return container_->id == other.container_->id;
}

bool Window::operator!=(const Window& other) const {
    return !(*this == other);
}

std::vector<Widget*> Window::widgets() const {
    if (!container_ || !container_->data)
        return {};
    return container_->data->widgets;
}

bool Window::addWidget(const Widget& widget) {
    if (!registry() || !container_ || !container_->data)
        return false;
    __IntWindowData* data = container_->data;
    for (const Widget* clone : data->widgets)
        if (clone && *clone == widget)
            return false;
    __IntWidgetData* widgetData = dataOf(widget);
    // A widget belongs to one window: a second window listing it would outlive or free it behind the first one's
    // back. It joins another window once removed from its own.
    if (!widgetData || widgetData->holder || !holderHandle())
        return false;
    Widget* copy = widget.clone();
    if (!copy)
        return false;
    // Names the record's handle rather than this one, which may be gone long before the window is.
    // It is set after cloning, so a failed clone leaves the widget free to join a window.
    widgetData->holder = data->holder;
    data->widgets.push_back(copy);
    return true;
}

bool Window::removeWidget(const Widget& widget) {
    if (!registry() || !container_ || !container_->data)
        return false;
    __IntWindowData* data = container_->data;
    auto found = std::find_if(data->widgets.begin(), data->widgets.end(),
                              [&](const Widget* clone) { return clone && *clone == widget; });
    if (found == data->widgets.end())
        return false;
    // Fetched while the clone still exists: the clone may be the widget's last handle, and the
    // argument may be the clone itself.
    __IntWidgetData* widgetData = dataOf(widget);
    if (!widgetData)
        return false;
    // A widget since added through another window keeps naming that one.
    if (widgetData->holder == data->holder)
        widgetData->holder = nullptr;
    // Erasing invalidates the iterator, so the pointer is saved first.
    Widget* copy = *found;
    data->widgets.erase(found);
    delete copy;
    return true;
}

bool Window::addWidgets(const WidgetGroup& group) {
    if (!container_ || !container_->data)
        return false;
    // Goes through the virtual addWidget, so a subclass's placement of the widget applies here
    // too. Null members are skipped, and an empty group gives true.
    for (Widget* member : group.widgets())
        if (member && !addWidget(*member))
            return false;
    return true;
}

bool Window::removeWidgets(const WidgetGroup& group) {
    if (!container_ || !container_->data)
        return false;
    // Stops at the first member that is not in this window; those before it stay removed.
    for (Widget* member : group.widgets())
        if (member && !removeWidget(*member))
            return false;
    return true;
}

TabOrder* Window::tabOrder() const {
    return container_ && container_->data ? container_->data->tabOrder : nullptr;
}

double Window::scaleFactor() const {
    return 1.0;
}

Window& Window::operator=(const Window&) {
    return *this;
}

} // namespace vkc::core
