// A host menu group: a submenu hung under an item of a built-in group, or a group placed next to one. Handles for
// one host group share one record.
#pragma once

#include "HostMenuSuite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vkc::core {

class MenuGroup;
class MenuItem;
class __IntMenuGroupContainer;
enum BuiltinMenuGroup : int32_t;

// One entry of a group: exactly one of the two is set.
struct MenuGroupEntry {
    std::unique_ptr<MenuGroup> group; // a submenu of the group
    std::unique_ptr<MenuItem> item;   // a plain item
};

// The handle the framework makes for a host group. With a null item the group's own item is looked up by the
// group's name among the host's items.
MenuGroup wrapMenuGroup(HostMenuGroupHandle group, HostMenuItemHandle item);

class MenuGroup {
public:
    MenuGroup();
    MenuGroup(const MenuGroup& other);
    // A new group under the built-in group `parent`. With nearParent false it is a submenu under a new item named
    // `name` (its options 1 when option1); with nearParent true a group placed near the parent with the options
    // 0x10 plus 1, 4 and 2 for option1, option4 and option2. Host failures leave the handle empty; a name that is
    // not UTF-8 throws ai::Error.
    MenuGroup(BuiltinMenuGroup parent, const std::string& name, bool option1, bool nearParent, bool option4,
              bool option2);
    virtual ~MenuGroup();

    // Takes the group's own item off the host's menus (the host group stays); every sharing handle becomes empty.
    virtual void destroy();
    virtual MenuGroup& operator=(const MenuGroup& other);
    // Groups that both hold a host group are equal when their own items are.
    virtual bool operator==(const MenuGroup& other) const;
    virtual bool operator!=(const MenuGroup& other) const;
    virtual HostMenuGroupHandle hostHandle() const;
    virtual HostMenuItemHandle menuItemHandle() const;
    virtual bool isEmpty() const;
    virtual bool isTopLevel() const;
    // The group the own item is in; null without an own item or on a host failure.
    virtual std::unique_ptr<MenuGroup> parentGroup() const;
    // The group's items and submenus in the host's item order.
    virtual std::vector<MenuGroupEntry> entries() const;
    // On the group's own item; false, nothing or "" without one.
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual std::string text() const;
    virtual void setText(const std::string& text);
    // Bit 0 of the host group's options.
    virtual bool hostOptionFlag() const;
    virtual void setHostOptionFlag(bool flag);

private:
    MenuGroup(HostMenuGroupHandle group, HostMenuItemHandle item);
    friend MenuGroup wrapMenuGroup(HostMenuGroupHandle group, HostMenuItemHandle item);

    void createSubmenu(const std::string& parentName, const std::string& name, bool option1);
    void createNearParent(const std::string& parentName, const std::string& name, int32_t options);
    void attach(HostMenuGroupHandle group, HostMenuItemHandle item);
    HostMenuGroupHandle groupHandle() const;
    HostMenuItemHandle itemHandle() const;

    __IntMenuGroupContainer* container_;
};

} // namespace vkc::core
