/*
 * Implements the handle side that all widgets share: a handle leads to a counted container, that
 * to a record, and the record to the interface layer's widget and the window it was added through.
 * __own() fills the container and lists it by control identifier, __shareInto() and __shareFrom()
 * make handles share it, and __release() gives a share up. The public operations mostly go through
 * live(), which yields the widget only while both sets of globals exist, and then forward to it
 * with the geometry types converted.
 */
#include "vkccoreWidget.h"

#include "vkcaipRect.h"
#include "vkccoreWindow.h"
#include "vkccore__IntWidgetContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__SharedContainer.h"
#include "vkcpuiWidget.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

namespace {

// Needs just the core globals. When it is null, __own() still fills the container but leaves it
// unlisted.
utils::Map<int32_t, __IntWidgetContainer*>* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &globals->widgetRegistry : nullptr;
}

} // namespace

// Does not look at the globals, unlike live(). An empty handle normally has a container without a
// record, so both links are tested.
pui::Widget* widgetImpl(const Widget& widget) {
    if (!widget.container_ || !widget.container_->data)
        return nullptr;
    return widget.container_->data->widget;
}

// Gives a reference, so the caller can put another container into the handle. The share count is
// not touched here; whoever swaps the pointer must settle it.
__IntWidgetContainer*& __containerOf(Widget& widget) {
    return widget.container_;
}

__IntWidgetContainer* __widgetContainer(const Widget& widget) {
    return widget.container_;
}

Widget::Widget() : container_(new __IntWidgetContainer) {}

// Starts as an empty handle, because __shareInto() expects a fresh container that it can drop in
// favour of the shared one.
Widget::Widget(const Widget& other) : Widget() {
    other.__shareInto(*this);
}

Widget::~Widget() {
    __release();
}

bool Widget::__globalsReady() {
    return pui::__uiGlobals() && __pluginGlobals();
}

// A null widget changes nothing. Otherwise the container stays and its record is replaced, so
// handles already sharing it see the new widget too.
void Widget::__own(pui::Widget* widget) {
    if (!widget)
        return;
    if (!container_)
        container_ = new __IntWidgetContainer;
    // The record owns its widget, so an earlier widget goes with it; for a fresh handle this
    // deletes null, which is harmless.
    delete container_->data;
    container_->data = new __IntWidgetData(widget);
    // A widget left without an identifier is never listed: key 0 would make all such widgets one.
    if (const uint16_t id = widget->controlID())
        if (auto* map = registry())
            map->add(id, container_);
}

void Widget::__discard(pui::Widget* widget) {
    // The size of a class that is only declared cannot be taken, so the build stops if the include
    // goes missing, where the delete alone could still compile.
    static_assert(sizeof(pui::Widget) > 0, "the widget's destructor must be known where it is deleted");
    delete widget;
}

void Widget::__shareInto(Widget& fresh) const {
    __SharedContainer<__IntWidgetContainer>::adopt(fresh.container_, container_);
}

// The release is passed in as a function, so that the old share is given up only once sharing is
// known to go ahead, and then with the entry flags lowered as in the destructor.
void Widget::__shareFrom(const Widget& other) {
    __SharedContainer<__IntWidgetContainer>::share(__globalsReady(), container_, other.container_,
                                                   [this] { __release(); });
}

void Widget::__release() {
    // Deleting a view with entries must not delete the records that public entry handles still own.
    pui::__FlagScope columns(&pui::__PluginGlobals::columnEntriesOwned, false);
    pui::__FlagScope lists(&pui::__PluginGlobals::listEntriesOwned, false);
    pui::__FlagScope trees(&pui::__PluginGlobals::treeEntriesOwned, false);
    pui::__FlagScope treeColumns(&pui::__PluginGlobals::treeColumnEntriesOwned, false);
    // Must come after the four scopes, which are named objects so that they last to the end of the
    // method; unnamed ones would end before this call.
    __releaseWidgetShare(container_);
}

namespace {

// The widget when the globals exist and the handle has one.
pui::Widget* live(const Widget& widget) {
    pui::Widget* impl = widgetImpl(widget);
    return impl && pui::__uiGlobals() && __pluginGlobals() ? impl : nullptr;
}

} // namespace

void* Widget::platformWidget() const {
    pui::Widget* impl = live(*this);
    return impl ? static_cast<void*>(impl->nativeControl()) : nullptr;
}

// Asks for the widget alone, so a handle that still has one is not empty even when the globals are
// gone and type() answers unknown.
bool Widget::isEmpty() const {
    return !widgetImpl(*this);
}

// Compares link by link: where either side lacks a container, record or widget, the two are equal
// only if both lack it. Two different widget objects that both have identifier 7 are equal, two
// that both have 0 are not.
bool Widget::operator==(const Widget& other) const {
    if (!container_ || !other.container_)
        return !container_ && !other.container_;
    const __IntWidgetData* a = container_->data;
    const __IntWidgetData* b = other.container_->data;
    if (!a || !b)
        return !a && !b;
    if (!a->widget || !b->widget)
        return !a->widget && !b->widget;
    // Tested before the identifiers, so that a widget with identifier 0 still equals itself.
    if (a->widget == b->widget)
        return true;
    const uint16_t idA = a->widget->controlID();
    const uint16_t idB = b->widget->controlID();
    // Identifier 0 is no identity: such widgets are equal only to themselves.
    return idA != 0 && idA == idB;
}

bool Widget::operator!=(const Widget& other) const {
    return !(*this == other);
}

WidgetType Widget::type() const {
    pui::Widget* impl = live(*this);
    return impl ? __publicWidgetType(impl->type()) : kUnknownWidgetType;
}

Window* Widget::window() const {
    // A live widget also proves that the container and its record exist, so the line below can
    // follow both without tests.
    if (!live(*this))
        return nullptr;
    return container_->data->holder;
}

// The result is a separate rectangle; changing it does not move the widget until it is given to
// setFrame().
Rect Widget::frame() const {
    pui::Widget* impl = live(*this);
    return impl ? wrapRect(impl->frame()) : Rect();
}

void Widget::setFrame(const Rect& frame) {
    if (pui::Widget* impl = live(*this))
        impl->setFrame(rectImpl(frame));
}

void Widget::offset(double dx, double dy) {
    if (pui::Widget* impl = live(*this))
        impl->offset(dx, dy);
}

std::string Widget::text() const {
    pui::Widget* impl = live(*this);
    return impl ? impl->text() : std::string();
}

void Widget::setText(const std::string& text) {
    if (pui::Widget* impl = live(*this))
        impl->setText(text);
}

// False for a disabled widget and also for an empty handle or missing globals.
bool Widget::isEnabled() const {
    pui::Widget* impl = live(*this);
    return impl && impl->isEnabled();
}

void Widget::setEnabled(bool enabled) {
    if (pui::Widget* impl = live(*this))
        impl->setEnabled(enabled);
}

bool Widget::isVisible() const {
    pui::Widget* impl = live(*this);
    return impl && impl->isVisible();
}

void Widget::setVisible(bool visible) {
    if (pui::Widget* impl = live(*this))
        impl->setVisible(visible);
}

void Widget::setPosition(const Point& position) {
    if (pui::Widget* impl = live(*this))
        impl->setPosition(pointImpl(position));
}

void Widget::setSize(const Size& size) {
    if (pui::Widget* impl = live(*this))
        impl->setSize(aip::Size(size.width, size.height));
}

void Widget::setWidth(double width) {
    if (pui::Widget* impl = live(*this))
        impl->setWidth(width);
}

void Widget::setHeight(double height) {
    if (pui::Widget* impl = live(*this))
        impl->setHeight(height);
}

bool Widget::hasFocus() const {
    pui::Widget* impl = live(*this);
    return impl && impl->hasFocus();
}

void Widget::focus() {
    if (pui::Widget* impl = live(*this))
        impl->focus();
}

void Widget::unfocus() {
    if (pui::Widget* impl = live(*this))
        impl->unfocus();
}

std::string Widget::tooltip() const {
    pui::Widget* impl = live(*this);
    return impl ? impl->tooltip() : std::string();
}

void Widget::setTooltip(const std::string& tooltip) {
    if (pui::Widget* impl = live(*this))
        impl->setTooltip(tooltip);
}

void Widget::update() {
    if (pui::Widget* impl = live(*this))
        impl->redraw();
}

// Written out because the implicit assignment would copy the container pointer without counting
// the share, and the old container's share would never be given up.
Widget& Widget::operator=(const Widget&) {
    return *this;
}

} // namespace vkc::core
