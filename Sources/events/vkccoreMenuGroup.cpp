/*
 * Ties menu group handles to reference-counted records that a registry in the plug-in globals
 * finds by host group. Wrapping a host group shares its record or makes one; creating a group
 * calls the host first, and attach() then fills the record and registers it. Text, enabled state
 * and parent are those of the group's own item, the menu item that stands for it, while the option
 * flag belongs to the host group. The methods follow container_ without a test, so each
 * constructor that completes must leave a record there, if only an empty one.
 */
#include "vkccoreMenuGroup.h"

#include "vkcaipSuites.h"
#include "vkcaip__MenuHost.h"
#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreMenuItem.h"
#include "vkccore__IntMenuGroupContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

#include <map>

namespace vkc::core {

namespace {

using Registry = __Registry<HostMenuGroupHandle, __IntMenuGroupContainer>;

// Null without plug-in globals. The constructors then give an empty handle and make no host call,
// but the destructor still has to pass the null on to release its record.
Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &globals->menuGroupRegistry : nullptr;
}

// Returns -1 on failure, to tell it from a menu with no items. Passed on to itemNamed(), -1 simply
// means no search.
int32_t itemCount() {
    int32_t count = 0;
    if (!aip::sAIMenu || aip::sAIMenu->countMenuItems(&count) != kHostNoErr)
        return -1;
    return count;
}

HostMenuItemHandle itemAt(int32_t index) {
    HostMenuItemHandle item = nullptr;
    if (!aip::sAIMenu || aip::sAIMenu->getNthMenuItem(index, &item) != kHostNoErr)
        return nullptr;
    return item;
}

// The first host item, from the first or from the last, whose item name is `name`.
HostMenuItemHandle itemNamed(const std::string& name, int32_t count, bool fromLast) {
    // With five items, the search from the last tries 4, 3, 2, 1, 0. The direction decides which
    // item wins when several carry the name.
    for (int32_t i = 0; i < count; ++i) {
        HostMenuItemHandle item = itemAt(fromLast ? count - 1 - i : i);
        if (item && aip::__menuItemName(item) == name)
            return item;
    }
    return nullptr;
}

} // namespace

MenuGroup wrapMenuGroup(HostMenuGroupHandle group, HostMenuItemHandle item) {
    return MenuGroup(group, item);
}

MenuGroup::MenuGroup() : container_(new __IntMenuGroupContainer) {}

// Both handles now use one record, so destroy() on either empties both.
MenuGroup::MenuGroup(const MenuGroup& other) : container_(other.container_) {
    ++container_->refCount;
}

MenuGroup::MenuGroup(HostMenuGroupHandle group, HostMenuItemHandle item) : container_(nullptr) {
    Registry::Map* map = registry();
    if (group && map) {
        aip::__acquireMenuSuites();
        // Tells whether the callback ran, that is, whether the record is new. An existing record
        // keeps the own item it already has, whatever `item` says.
        bool made = false;
        container_ = Registry::share(map, group, [&] {
            made = true;
            auto* container = new __IntMenuGroupContainer;
            container->data = new __IntMenuGroupData(group, nullptr);
            return container;
        });
        if (made) {
            std::string name = item ? std::string() : aip::__menuGroupName(group);
            // A given item saves the search. A group whose name is empty gets no own item, as the
            // search could otherwise match an item that has no name either.
            container_->data->item = item ? item : name.empty() ? nullptr : itemNamed(name, itemCount(), false);
        }
    }
    // Reached without a record when the group is null or there is no registry.
    if (!container_)
        container_ = new __IntMenuGroupContainer;
}

MenuGroup::MenuGroup(BuiltinMenuGroup parent, const std::string& name, bool option1, bool nearParent, bool option4,
                     bool option2)
    : container_(new __IntMenuGroupContainer) {
    if (!registry())
        return;
    aip::__acquireMenuSuites();
    std::string parentName = builtinMenuGroupName(parent);
    if (parentName.empty())
        return;
    try {
        // Near the parent, option1 and option4 without option2 give 0x10 | 4 | 1 = 0x15. A submenu
        // takes option1 alone; option2 and option4 have no effect on it.
        if (nearParent)
            createNearParent(parentName, name, 0x10 | (option4 ? 4 : 0) | (option2 ? 2 : 0) | (option1 ? 1 : 0));
        else
            createSubmenu(parentName, name, option1);
    } catch (...) {
        delete container_; // a throwing constructor runs no destructor
        container_ = nullptr;
        throw;
    }
}

void MenuGroup::createSubmenu(const std::string& parentName, const std::string& name, bool option1) {
    // The item and the submenu both get this name, such as "Parent Child" for "Child" under
    // "Parent". entries() depends on the match to tell a submenu from a plain item.
    std::string hostName = parentName + " " + name;
    HostMenuItemHandle item = aip::__addMenuItem(parentName, hostName, name, kHostMenuItemOptionPlain);
    if (!item)
        return;
    HostMenuGroupHandle group = nullptr;
    if (aip::sAIMenu->addMenuGroupAsSubMenu(hostName.c_str(), option1 ? 1 : 0, item, &group) != kHostNoErr || !group) {
        // An item without its submenu would stay in the host's menu doing nothing.
        aip::sAIMenu->removeMenuItem(item);
        return;
    }
    attach(group, item);
}

void MenuGroup::createNearParent(const std::string& parentName, const std::string& name, int32_t options) {
    std::string hostName = parentName + " " + name;
    if (!aip::sAIMenu)
        return;
    HostMenuGroupHandle group = nullptr;
    if (aip::sAIMenu->addMenuGroup(hostName.c_str(), options, parentName.c_str(), &group) != kHostNoErr || !group)
        return;
    int32_t count = itemCount();
    if (count < 0)
        return;
    // The host call returns just the group, so its own item is looked up by name, and the last
    // match is taken if there are several. Without a match the group is attached with no item and
    // counts as top-level.
    attach(group, itemNamed(hostName, count, true));
}

void MenuGroup::attach(HostMenuGroupHandle group, HostMenuItemHandle item) {
    container_->data = new __IntMenuGroupData(group, item);
    container_->key = group;
    Registry::adopt(registry(), container_);
}

MenuGroup::~MenuGroup() {
    // Also after the plug-in's shutdown: the last handle still deletes the record, which no registry holds then.
    Registry::release(registry(), container_);
}

void MenuGroup::destroy() {
    __IntMenuGroupData* data = container_->data;
    // Nothing was attached, or destroy() has already run, so a second call does nothing.
    if (!data || (!data->group && !data->item))
        return;
    if (data->item && aip::sAIMenu)
        aip::sAIMenu->removeMenuItem(data->item);
    // Leaves the registry before the handles are cleared, so that wrapping the same host group
    // later starts a new record and does not share this emptied one.
    Registry::unregister(registry(), container_);
    // The data object itself stays; sharing handles read these nulls and so become empty with this
    // one.
    data->group = nullptr;
    data->item = nullptr;
    container_->key = nullptr;
}

MenuGroup& MenuGroup::operator=(const MenuGroup& other) {
    Registry::assign(registry(), container_, other.container_);
    return *this;
}

bool MenuGroup::operator==(const MenuGroup& other) const {
    const __IntMenuGroupData* mine = container_->data;
    const __IntMenuGroupData* theirs = other.container_->data;
    if (!mine || !theirs)
        return !mine && !theirs;
    if (mine->group && theirs->group)
        return mine->item == theirs->item;
    return !mine->group && !theirs->group;
}

bool MenuGroup::operator!=(const MenuGroup& other) const {
    return !(*this == other);
}

HostMenuGroupHandle MenuGroup::groupHandle() const {
    return container_->data ? container_->data->group : nullptr;
}

HostMenuItemHandle MenuGroup::itemHandle() const {
    return container_->data ? container_->data->item : nullptr;
}

HostMenuGroupHandle MenuGroup::hostHandle() const {
    return groupHandle();
}

HostMenuItemHandle MenuGroup::menuItemHandle() const {
    return itemHandle();
}

bool MenuGroup::isEmpty() const {
    return !groupHandle() && !itemHandle();
}

// Also true for an empty handle, which has no own item either.
bool MenuGroup::isTopLevel() const {
    return !itemHandle();
}

std::unique_ptr<MenuGroup> MenuGroup::parentGroup() const {
    HostMenuGroupHandle parent = aip::__menuItemGroup(itemHandle());
    if (!parent)
        return nullptr;
    // The temporary is made here because make_unique cannot reach the private constructor; the
    // object it then makes shares the temporary's record.
    return std::make_unique<MenuGroup>(MenuGroup(parent, nullptr));
}

std::vector<MenuGroupEntry> MenuGroup::entries() const {
    std::vector<MenuGroupEntry> out;
    HostMenuGroupHandle self = groupHandle();
    int32_t groupCount = 0;
    if (!self || !aip::sAIMenu || aip::sAIMenu->countMenuGroups(&groupCount) != kHostNoErr)
        return out;
    int32_t count = itemCount();
    if (count < 0)
        return out;

    // Built once, so that each item below needs a lookup and not a pass over all groups. When two
    // groups have the same name, emplace() keeps the first.
    std::map<std::string, HostMenuGroupHandle> groupsByName;
    for (int32_t i = 0; i < groupCount; ++i) {
        HostMenuGroupHandle group = nullptr;
        // A group that cannot be read is skipped; its item, if it has one here, is then listed as
        // a plain item.
        if (aip::sAIMenu->getNthMenuGroup(i, &group) != kHostNoErr || !group)
            continue;
        std::string name = aip::__menuGroupName(group);
        if (!name.empty())
            groupsByName.emplace(name, group);
    }
    for (int32_t i = 0; i < count; ++i) {
        HostMenuItemHandle item = itemAt(i);
        if (!item || aip::__menuItemGroup(item) != self)
            continue;
        std::string name = aip::__menuItemName(item);
        if (name.empty())
            continue;
        // An item named like a host group stands for that submenu, and one with no such group is a
        // plain item. An item that carries this group's own name is left out, or the group would
        // be listed as its own entry.
        auto named = groupsByName.find(name);
        MenuGroupEntry entry;
        if (named == groupsByName.end())
            entry.item = std::make_unique<MenuItem>(wrapMenuItem(item));
        else if (named->second != self)
            entry.group = std::make_unique<MenuGroup>(MenuGroup(named->second, item));
        else
            continue;
        out.push_back(std::move(entry));
    }
    return out;
}

bool MenuGroup::isEnabled() const {
    return aip::__menuItemEnabled(itemHandle());
}

void MenuGroup::setEnabled(bool enabled) {
    aip::__setMenuItemEnabled(itemHandle(), enabled);
}

std::string MenuGroup::text() const {
    return aip::__menuItemText(itemHandle());
}

void MenuGroup::setText(const std::string& text) {
    aip::__setMenuItemText(itemHandle(), text);
}

bool MenuGroup::hostOptionFlag() const {
    int32_t options = 0;
    HostMenuGroupHandle group = groupHandle();
    if (!group || !aip::sAIMenu || aip::sAIMenu->getMenuGroupOptions(group, &options) != kHostNoErr)
        return false;
    return (options & 1) != 0;
}

void MenuGroup::setHostOptionFlag(bool flag) {
    int32_t options = 0;
    HostMenuGroupHandle group = groupHandle();
    if (!group || !aip::sAIMenu || aip::sAIMenu->getMenuGroupOptions(group, &options) != kHostNoErr)
        return;
    // Changes bit 0 and writes the other options back as read: clearing the flag on 0x15 stores
    // 0x14.
    aip::sAIMenu->setMenuGroupOptions(group, flag ? (options | 1) : (options & ~1));
}

} // namespace vkc::core
