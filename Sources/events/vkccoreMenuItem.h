// A host menu item with a text and a callback that runs when the user chooses it. Handles for one host item share
// one record and one callback.
#pragma once

#include "HostMenuSuite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::core {

class Callback;
class MenuGroup;
class MenuItem;
class __IntMenuItemContainer;
enum BuiltinMenuGroup : int32_t;

// The handle the framework makes for a host item: shares the registered record, or registers a new one without a
// callback. A null item gives an empty handle.
MenuItem wrapMenuItem(HostMenuItemHandle item);

class MenuItem {
public:
    MenuItem();
    MenuItem(const MenuItem& other);
    // A new item in a built-in group, or in a client's group. The text "-" makes a separator. A failure at the host,
    // an unknown group or an empty group leave the handle empty; text that is not UTF-8 throws ai::Error.
    MenuItem(BuiltinMenuGroup group, const std::string& text, const Callback& callback);
    MenuItem(const MenuGroup& group, const std::string& text, const Callback& callback);
    virtual ~MenuItem();

    // Takes the item off the host's menus; every sharing handle becomes empty and keeps the callback.
    virtual void destroy();
    virtual MenuItem& operator=(const MenuItem& other);
    virtual bool operator==(const MenuItem& other) const;
    virtual bool operator!=(const MenuItem& other) const;
    virtual HostMenuItemHandle hostHandle() const;
    virtual bool isEmpty() const;
    virtual bool isSeparator() const;
    // The group the item is in; null when empty or on a host failure.
    virtual std::unique_ptr<MenuGroup> group() const;
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual bool isChecked() const;
    virtual void setChecked(bool checked);
    virtual std::string text() const;
    // Throws ai::Error for text that is not UTF-8, before any host call.
    virtual void setText(const std::string& text);
    // Owned by the item.
    virtual Callback* callback() const;
    virtual void setCallback(const Callback& callback);

private:
    explicit MenuItem(HostMenuItemHandle item);
    friend MenuItem wrapMenuItem(HostMenuItemHandle item);

    void create(const std::string& groupName, const std::string& text, const Callback& callback);
    HostMenuItemHandle liveHandle() const;

    __IntMenuItemContainer* container_;
};

} // namespace vkc::core
