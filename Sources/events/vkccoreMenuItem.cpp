/*
 * Ties menu item handles to reference-counted records, found by host item through a registry in
 * the plug-in globals, each with the host item and a callback. Creating an item adds it to the
 * host first, then stores a clone of the callback and registers the record, so that wrapping the
 * same host item later leads to the same callback. Operations on the host item go through
 * liveHandle(), which is null for a handle that never got an item and after destroy().
 */
#include "vkccoreMenuItem.h"

#include "vkcaipSuites.h"
#include "vkcaip__MenuHost.h"
#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreCallback.h"
#include "vkccoreMenuGroup.h"
#include "vkccore__IntMenuItemContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

namespace vkc::core {

namespace {

using Registry = __Registry<HostMenuItemHandle, __IntMenuItemContainer>;

// Null without plug-in globals; the constructors then leave the handle empty and do not touch the
// host.
Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &globals->menuItemRegistry : nullptr;
}

} // namespace

MenuItem wrapMenuItem(HostMenuItemHandle item) {
    return MenuItem(item);
}

MenuItem::MenuItem() : container_(new __IntMenuItemContainer) {}

MenuItem::MenuItem(const MenuItem& other) : container_(other.container_) {
    ++container_->refCount;
}

MenuItem::MenuItem(HostMenuItemHandle item) : container_(nullptr) {
    Registry::Map* map = registry();
    if (item && map) {
        aip::__acquireMenuSuites();
        container_ = Registry::share(map, item, [item] {
            auto* container = new __IntMenuItemContainer;
            // An item first met by wrapping has no callback until setCallback() gives it one.
            container->data = new __IntMenuItemData(item, nullptr);
            return container;
        });
    }
    if (!container_)
        container_ = new __IntMenuItemContainer;
}

MenuItem::MenuItem(BuiltinMenuGroup group, const std::string& text, const Callback& callback)
    : container_(new __IntMenuItemContainer) {
    if (!registry())
        return;
    aip::__acquireMenuSuites();
    std::string groupName = builtinMenuGroupName(group);
    // A built-in group without a name yields an empty handle, and nothing is added to the host.
    if (groupName.empty())
        return;
    create(groupName, text, callback);
}

MenuItem::MenuItem(const MenuGroup& group, const std::string& text, const Callback& callback)
    : container_(new __IntMenuItemContainer) {
    if (!registry())
        return;
    aip::__acquireMenuSuites();
    // The host is told the group by name and not by handle, so a group whose name comes back empty
    // cannot take an item.
    std::string groupName = aip::__menuGroupName(group.hostHandle());
    if (groupName.empty())
        return;
    create(groupName, text, callback);
}

void MenuItem::create(const std::string& groupName, const std::string& text, const Callback& callback) {
    HostMenuItemHandle item;
    try {
        // Text "Child" in group "Parent" gives the host name "Parent Child" and shows "Child". The
        // text "-" makes a separator instead of a plain item.
        item = aip::__addMenuItem(groupName, groupName + " " + text, text,
                                  text == "-" ? kHostMenuItemOptionSeparator : kHostMenuItemOptionPlain);
    } catch (...) {
        delete container_; // a throwing constructor runs no destructor
        container_ = nullptr;
        throw;
    }
    if (!item)
        return;
    // The record keeps its own clone, so the caller's callback need not outlive this call.
    container_->data = new __IntMenuItemData(item, callback.clone());
    container_->key = item;
    Registry::adopt(registry(), container_);
}

MenuItem::~MenuItem() {
    // Also after the plug-in's shutdown: the last handle still deletes the record, which no registry holds then.
    Registry::release(registry(), container_);
}

void MenuItem::destroy() {
    HostMenuItemHandle item = liveHandle();
    if (!item)
        return;
    if (aip::sAIMenu)
        aip::sAIMenu->removeMenuItem(item);
    // Unregistered before the handle is cleared, so that a later wrap of this host item does not
    // find the emptied record.
    Registry::unregister(registry(), container_);
    container_->key = nullptr;
    // Only the handle is cleared. The data and its callback stay, so callback() still returns the
    // callback of a destroyed item, while setCallback() no longer does anything.
    container_->data->handle = nullptr;
}

MenuItem& MenuItem::operator=(const MenuItem& other) {
    Registry::assign(registry(), container_, other.container_);
    return *this;
}

bool MenuItem::operator==(const MenuItem& other) const {
    const __IntMenuItemData* mine = container_->data;
    const __IntMenuItemData* theirs = other.container_->data;
    if (!mine || !theirs)
        return !mine && !theirs;
    // Two live handles are equal when their records have the same key; a live one and a destroyed
    // one are not.
    if (mine->handle && theirs->handle)
        return container_->key == other.container_->key;
    return !mine->handle && !theirs->handle;
}

bool MenuItem::operator!=(const MenuItem& other) const {
    return !(*this == other);
}

HostMenuItemHandle MenuItem::hostHandle() const {
    return liveHandle();
}

HostMenuItemHandle MenuItem::liveHandle() const {
    return container_->data ? container_->data->handle : nullptr;
}

bool MenuItem::isEmpty() const {
    return !liveHandle();
}

bool MenuItem::isSeparator() const {
    int32_t options = 0;
    HostMenuItemHandle item = liveHandle();
    if (!item || !aip::sAIMenu || aip::sAIMenu->getMenuItemOptions(item, &options) != kHostNoErr)
        return false;
    // Tests the one bit, so other options set on the item do not matter.
    return (options & kHostMenuItemOptionSeparator) != 0;
}

std::unique_ptr<MenuGroup> MenuItem::group() const {
    HostMenuGroupHandle group = aip::__menuItemGroup(liveHandle());
    if (!group)
        return nullptr;
    return std::make_unique<MenuGroup>(wrapMenuGroup(group, nullptr));
}

bool MenuItem::isEnabled() const {
    return aip::__menuItemEnabled(liveHandle());
}

void MenuItem::setEnabled(bool enabled) {
    aip::__setMenuItemEnabled(liveHandle(), enabled);
}

bool MenuItem::isChecked() const {
    HostBool checked = 0;
    HostMenuItemHandle item = liveHandle();
    if (!item || !aip::sAIMenu || aip::sAIMenu->isItemChecked(item, &checked) != kHostNoErr)
        return false;
    return checked != 0;
}

void MenuItem::setChecked(bool checked) {
    HostMenuItemHandle item = liveHandle();
    if (item && aip::sAIMenu)
        aip::sAIMenu->checkItem(item, checked ? 1 : 0);
}

std::string MenuItem::text() const {
    return aip::__menuItemText(liveHandle());
}

void MenuItem::setText(const std::string& text) {
    aip::__setMenuItemText(liveHandle(), text);
}

// Returns the record's own callback, not a copy: the caller must not delete it, and the next
// setCallback() on any handle sharing the record makes the pointer stale.
Callback* MenuItem::callback() const {
    return container_->data ? container_->data->callback : nullptr;
}

void MenuItem::setCallback(const Callback& callback) {
    __IntMenuItemData* data = container_->data;
    if (!data || !data->handle)
        return;
    // Cloned before the old one is deleted, since the argument may be the very object callback()
    // returned. A clone that throws also leaves the old callback in place.
    Callback* clone = callback.clone();
    delete data->callback;
    data->callback = clone;
}

} // namespace vkc::core
