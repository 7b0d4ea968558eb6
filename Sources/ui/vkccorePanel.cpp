#include "vkccorePanel.h"

#include "vkcaipRect.h"
#include "vkcaipSize.h"
#include "vkccoreCallback.h"
#include "vkccoreFlyout.h"
#include "vkccoreTabOrder.h"
#include "vkccore__IntWindowContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__SharedContainer.h"
#include "vkcpuiPanel.h"
#include "vkcpuiPopupMenu.h"
#include "vkcpui__PluginGlobals.h"

#include <memory>

namespace vkc::core {

namespace {

__PluginGlobals* globals() {
    return pui::__uiGlobals() ? __pluginGlobals() : nullptr;
}

// The positions of each group the default pictures stand in for; the others are never read for a panel.
constexpr size_t kLightGroup = 0;
constexpr size_t kDarkGroup = 5;

ImageIDs panelIcons(const ImageIDs& given) {
    ImageIDs icons;
    for (size_t group : {kLightGroup, kDarkGroup})
        for (size_t scale = 0; scale < 3; ++scale) {
            const uint16_t id = given.id(group + scale);
            icons.setID(group + scale, id != 0 ? id : Panel::kDefaultIcons[scale]);
        }
    return icons;
}

Size publicSize(const aip::Size& size) {
    return Size(size.width, size.height);
}

} // namespace

Panel* wrapPanel(pui::Panel* panel) {
    return new Panel(panel);
}

Panel::Panel() = default;

Panel::Panel(const std::string& title, const Size& size, bool resizableWidth, bool resizableHeight,
             const ImageIDs& icon)
    : Window(kPanelWindowType) {
    __PluginGlobals* core = globals();
    if (!core || !container_ || !container_->data)
        return;
    const ImageIDs icons = panelIcons(icon);
    auto* panel = new pui::Panel(title, aip::Size(size.width, size.height), resizableWidth, resizableHeight, &icons);
    container_->data->setPlatformWindow(panel);
    core->panelMap[panel] = container_->key;
}

Panel::Panel(pui::Panel* panel) : Window(kPanelWindowType) {
    __PluginGlobals* core = globals();
    if (!core || !container_ || !container_->data)
        return;
    auto mapped = core->panelMap.find(panel);
    if (mapped == core->panelMap.end())
        return;
    __IntWindowContainer* owner = nullptr;
    // A mapped panel whose container left the registry has no handle to share: this one stays empty rather than
    // becoming a second owner.
    if (!core->windowRegistry.get(mapped->second, owner) || !owner)
        return;
    core->windowRegistry.remove(container_->key);
    delete container_->data->tabOrder;
    container_->data->tabOrder = nullptr;
    delete container_;
    container_ = owner;
    ++container_->refCount;
}

Panel::Panel(const Panel& other) : Window() {
    adopt(other);
}

Panel::~Panel() {
    unmapIfLast();
}

void Panel::unmapIfLast() {
    __PluginGlobals* core = globals();
    if (!core || !container_ || container_->refCount > 1 || !container_->data || container_->data->kind != 1)
        return;
    if (pui::Panel* panel = platformPanel()) {
        auto mapped = core->panelMap.find(panel);
        if (mapped != core->panelMap.end() && mapped->second == container_->key)
            core->panelMap.erase(mapped);
    }
}

pui::Panel* Panel::platformPanel() const {
    return globals() ? panelImpl(*this) : nullptr;
}

Window* Panel::clone() const {
    return new Panel(*this);
}

bool Panel::isVisible() const {
    pui::Panel* panel = platformPanel();
    return panel && panel->isShown();
}

void Panel::show() {
    if (pui::Panel* panel = platformPanel())
        panel->show();
}

bool Panel::addWidget(const Widget& widget) {
    pui::Panel* panel = platformPanel();
    if (!panel || !Window::addWidget(widget))
        return false;
    panel->addWidget(widgetImpl(widget));
    return true;
}

bool Panel::removeWidget(const Widget& widget) {
    pui::Panel* panel = platformPanel();
    if (!panel)
        return false;
    panel->removeWidget(widgetImpl(widget));
    return Window::removeWidget(widget);
}

void Panel::update() {
    if (pui::Panel* panel = platformPanel()) {
        panel->redrawWidgets();
        panel->updateFlyoutMenu();
    }
}

Panel& Panel::operator=(const Panel& other) {
    if (&other == this || !globals() || !container_ || !other.container_ || container_ == other.container_)
        return *this;
    unmapIfLast();
    share(other);
    return *this;
}

void Panel::destroy() {
    __PluginGlobals* core = globals();
    if (!core || !container_ || !container_->data)
        return;
    if (pui::Panel* panel = platformPanel())
        core->panelMap.erase(panel);
    // The flyout copy stays with the record and is detached from then on: the panel showing it is gone. Its widgets
    // go first, as a dialog's do, so no widget names the dead panel as its window.
    container_->data->releaseWidgets();
    container_->data->deletePlatformWindow();
    __SharedContainer<__IntWindowContainer>::unlist(&core->windowRegistry, container_->key, container_);
}

void* Panel::platformWindow() const {
    pui::Panel* panel = platformPanel();
    return panel ? panel->hostPanel() : nullptr;
}

void Panel::hide() {
    if (pui::Panel* panel = platformPanel())
        panel->hide();
}

void Panel::setVisible(bool visible) {
    if (pui::Panel* panel = platformPanel())
        panel->setShown(visible);
}

Rect Panel::frame() const {
    pui::Panel* panel = platformPanel();
    return panel ? wrapRect(panel->frame()) : Rect();
}

void Panel::setFrame(const Rect& frame) {
    if (pui::Panel* panel = platformPanel())
        panel->setFrame(rectImpl(frame));
}

void Panel::setSize(const Size& size) {
    if (pui::Panel* panel = platformPanel())
        panel->setSize(aip::Size(size.width, size.height));
}

void Panel::setHeight(double height) {
    if (pui::Panel* panel = platformPanel())
        panel->setHeight(height);
}

Size Panel::minimumSize() const {
    pui::Panel* panel = platformPanel();
    return panel ? publicSize(panel->minimumSize()) : frame().size;
}

void Panel::setMinimumSize(const Size& size) {
    if (pui::Panel* panel = platformPanel())
        panel->setMinimumSize(aip::Size(size.width, size.height));
}

Size Panel::maximumSize() const {
    pui::Panel* panel = platformPanel();
    return panel ? publicSize(panel->maximumSize()) : frame().size;
}

void Panel::setMaximumSize(const Size& size) {
    if (pui::Panel* panel = platformPanel())
        panel->setMaximumSize(aip::Size(size.width, size.height));
}

Flyout* Panel::flyout() const {
    if (!platformPanel())
        return nullptr;
    return container_->data->flyout;
}

void Panel::setFlyout(const Flyout& flyout) {
    pui::Panel* panel = platformPanel();
    Window* holder = panel ? holderHandle() : nullptr;
    if (!panel || !holder)
        return;
    __IntWindowData* data = container_->data;
    auto copy = std::make_unique<Flyout>(flyout);
    pui::PopupMenu* menu = __flyoutMenu(*copy);
    __IntFlyoutData* record = __flyoutRecord(*copy);
    // A flyout is on one panel at a time: the panel showing it gives it up, its menu gone with it.
    if (record && record->panel && record->panel != holder)
        record->panel->takeFlyoutOff();
    // The host menu changes over before the previous copy goes, so the panel never refers to a freed menu; an
    // empty flyout leaves the panel without a menu. A menu the host refuses leaves the panel as it was, still
    // showing the previous copy's menu, which therefore stays.
    if (!panel->setFlyoutMenu(record ? menu : nullptr))
        return;
    Flyout* previous = data->flyout;
    data->flyout = copy.release();
    __dropPanelFlyout(previous, holder);
    if (!menu || !record)
        return;
    if (Callback* itemCallback = menu->valueChangedCallback())
        panel->setFlyoutItemCallback(cloneCallback(*itemCallback));
    // The record names the record's own handle, which lives exactly as long as the panel's copy of the flyout.
    record->panel = static_cast<Panel*>(holder);
    const std::map<std::string, bool> checks = record->checks;
    for (const auto& [id, checked] : checks)
        data->flyout->setEntryChecked(id, checked);
}

void Panel::takeFlyoutOff() {
    pui::Panel* panel = platformPanel();
    Window* holder = panel ? holderHandle() : nullptr;
    if (!panel || !holder || !panel->setFlyoutMenu(nullptr))
        return;
    __dropPanelFlyout(container_->data->flyout, holder);
}

Callback* Panel::shownCallback() const {
    pui::Panel* panel = platformPanel();
    return panel ? panel->shownCallback() : nullptr;
}

void Panel::setShownCallback(const Callback& callback) {
    if (pui::Panel* panel = platformPanel())
        panel->setShownCallback(cloneCallback(callback));
}

Callback* Panel::hiddenCallback() const {
    pui::Panel* panel = platformPanel();
    return panel ? panel->hiddenCallback() : nullptr;
}

void Panel::setHiddenCallback(const Callback& callback) {
    if (pui::Panel* panel = platformPanel())
        panel->setHiddenCallback(cloneCallback(callback));
}

Callback* Panel::resizedCallback() const {
    pui::Panel* panel = platformPanel();
    return panel ? panel->resizedCallback() : nullptr;
}

void Panel::setResizedCallback(const Callback& callback) {
    if (pui::Panel* panel = platformPanel())
        panel->setResizedCallback(cloneCallback(callback));
}

} // namespace vkc::core
