// "AI Menu Suite" 10 and the menu messages the host plays.
#include <iterator>

#include "HostEvents.h"
#include "HostMenuGroupNames.h"
#include "HostState.h"

namespace hostsim {

namespace {

// Provides the menu suite that plug-ins call, and the host's own calls that list menus and play
// menu events. installMenuSuite fills the function table and adds the built-in groups, which have
// to exist before a plug-in can add an item or a group beside one. Each suite function runs
// through runEntry under its own entry number and works on two maps in the host's events state,
// one for items and one for groups, keyed by handle id. chooseMenuItem and updateMenus go the
// other way: they read those maps and send messages to the plug-in that owns an item.
constexpr const char* kMenu = "AI Menu Suite";
constexpr int32_t kMenuVersion = 10;

__HostEventsState& events(__HostState& s) {
    return s.events;
}

// Gives null for a handle that is not in the map, which callers turn into kHostDeadHandleErr. The
// pointer leads into the map and must not be used once the item is removed.
__HostMenuItem* findItem(__HostState& s, HostMenuItemHandle item) {
    auto it = events(s).menuItems.find(handleId(item));
    return it == events(s).menuItems.end() ? nullptr : &it->second;
}

__HostMenuGroup* findGroup(__HostState& s, HostMenuGroupHandle group) {
    auto it = events(s).menuGroups.find(handleId(group));
    return it == events(s).menuGroups.end() ? nullptr : &it->second;
}

// Compares whole names exactly, one group after another. The result 0 means no such group, so 0
// can never serve as a group's id.
uint64_t groupNamed(__HostState& s, const char* name) {
    for (const auto& [id, group] : events(s).menuGroups)
        if (group.name == name)
            return id;
    return 0;
}

// Index counts from 0 in the map's own order: with 3 entries, 2 is the last valid index, while 3
// and -1 are refused. The sign is tested first because the cast would turn a negative index into a
// huge one. Adding or removing entries between calls can change which one an index means.
template <class Map> HostErr nth(const Map& map, int32_t index, uint64_t* id) {
    if (index < 0 || size_t(index) >= map.size())
        return kHostOutOfRangeErr;
    *id = std::next(map.begin(), index)->first;
    return kHostNoErr;
}

HostErr addMenuItem(HostPluginRef plugin, const char* itemName, const HostMenuItemData* data, int32_t options,
                    HostMenuItemHandle* item) {
    return runEntry(kMenu, kMenuVersion, 0, [&](__HostState& s) -> HostErr {
        // All checks come before the new id is made, so a refused call adds nothing and leaves
        // *item alone.
        if (!itemName || !data || !data->groupName || !item)
            return kHostBadParameterErr;
        if (!s.plugin(plugin))
            return kHostDeadHandleErr;
        // The caller names the group, but the item keeps its id. An unknown name counts as a bad
        // parameter, not as a dead handle.
        uint64_t group = groupNamed(s, data->groupName);
        if (!group)
            return kHostBadParameterErr;
        // Text is optional: a null string reference leaves it empty, while a reference that is not
        // in the table is an error.
        std::u16string text;
        if (data->text) {
            auto str = s.strings.find(handleId(data->text));
            if (str == s.strings.end())
                return kHostDeadHandleErr;
            // The item gets its own copy, so later changes to the caller's string do not reach the
            // menu.
            text = str->second;
        }
        uint64_t id = newHandleId();
        // The item belongs to the plug-in passed as argument, whereas addGroup records the one
        // that callingPlugin reports. This owner later receives the item's messages.
        events(s).menuItems[id] = __HostMenuItem{itemName, group, text, options, true, false, handleId(plugin)};
        *item = handleRef<HostMenuItemHandle>(id);
        return kHostNoErr;
    });
}

// The name handed out is the record's own buffer, not a copy. It ends with the item, so a caller
// that needs it longer must copy it.
HostErr getMenuItemName(HostMenuItemHandle item, const char** name) {
    return runEntry(kMenu, kMenuVersion, 2, [&](__HostState& s) -> HostErr {
        if (!name)
            return kHostBadParameterErr;
        __HostMenuItem* rec = findItem(s, item);
        if (!rec)
            return kHostDeadHandleErr;
        *name = rec->name.c_str();
        return kHostNoErr;
    });
}

HostErr getMenuItemOptions(HostMenuItemHandle item, int32_t* options) {
    return runEntry(kMenu, kMenuVersion, 3, [&](__HostState& s) -> HostErr {
        // The output pointer is tested before the handle here, so a call with both wrong gets
        // kHostBadParameterErr. Functions built on changeItem test the handle first and return
        // kHostDeadHandleErr.
        if (!options)
            return kHostBadParameterErr;
        __HostMenuItem* rec = findItem(s, item);
        if (!rec)
            return kHostDeadHandleErr;
        *options = rec->options;
        return kHostNoErr;
    });
}

// Gives the upper limit for getNthMenuItem: a count of 3 means indexes 0 to 2.
HostErr countMenuItems(int32_t* count) {
    return runEntry(kMenu, kMenuVersion, 6, [&](__HostState& s) -> HostErr {
        if (!count)
            return kHostBadParameterErr;
        *count = int32_t(events(s).menuItems.size());
        return kHostNoErr;
    });
}

HostErr getNthMenuItem(int32_t index, HostMenuItemHandle* item) {
    return runEntry(kMenu, kMenuVersion, 7, [&](__HostState& s) -> HostErr {
        if (!item)
            return kHostBadParameterErr;
        uint64_t id = 0;
        if (HostErr e = nth(events(s).menuItems, index, &id))
            return e;
        *item = handleRef<HostMenuItemHandle>(id);
        return kHostNoErr;
    });
}

// Common frame for functions that work on one existing item, whether they change it or just read
// it. It finds the record and passes it by reference, so writes take effect at once. With a dead
// handle, change is never called, and otherwise its result becomes the result of the entry.
template <class Change> HostErr changeItem(int entry, HostMenuItemHandle item, Change&& change) {
    return runEntry(kMenu, kMenuVersion, entry, [&](__HostState& s) -> HostErr {
        __HostMenuItem* rec = findItem(s, item);
        if (!rec)
            return kHostDeadHandleErr;
        return change(s, *rec);
    });
}

HostErr enableItem(HostMenuItemHandle item) {
    return changeItem(11, item, [](__HostState&, __HostMenuItem& rec) {
        rec.enabled = true;
        return kHostNoErr;
    });
}

HostErr disableItem(HostMenuItemHandle item) {
    return changeItem(12, item, [](__HostState&, __HostMenuItem& rec) {
        rec.enabled = false;
        return kHostNoErr;
    });
}

// Works in two ways, depending on what *text holds on entry. A null reference gets a new string;
// any other must name an existing string, whose contents are replaced. The caller therefore has to
// set *text before the call.
HostErr getItemText(HostMenuItemHandle item, HostUnicodeStringRef* text) {
    return changeItem(13, item, [&](__HostState& s, __HostMenuItem& rec) -> HostErr {
        if (!text)
            return kHostBadParameterErr;
        if (!*text) {
            uint64_t id = newHandleId();
            // The new string is a copy, so editing it does not change the item until it is passed
            // to setItemText.
            s.strings[id] = rec.text;
            *text = handleRef<HostUnicodeStringRef>(id);
            return kHostNoErr;
        }
        auto str = s.strings.find(handleId(*text));
        if (str == s.strings.end())
            return kHostDeadHandleErr;
        str->second = rec.text;
        return kHostNoErr;
    });
}

HostErr setItemText(HostMenuItemHandle item, HostUnicodeStringRef text) {
    return changeItem(14, item, [&](__HostState& s, __HostMenuItem& rec) -> HostErr {
        auto str = s.strings.find(handleId(text));
        // A failed lookup has two causes: a null reference is a bad parameter, while any other
        // value is a dead handle. Either way the item keeps its old text.
        if (str == s.strings.end())
            return text ? kHostDeadHandleErr : kHostBadParameterErr;
        rec.text = str->second;
        return kHostNoErr;
    });
}

HostErr checkItem(HostMenuItemHandle item, HostBool checked) {
    return changeItem(16, item, [&](__HostState&, __HostMenuItem& rec) {
        // Any nonzero value counts as checked, so after passing 5, isItemChecked reports 1.
        rec.checked = checked != 0;
        return kHostNoErr;
    });
}

HostErr getItemMenuGroup(HostMenuItemHandle item, HostMenuGroupHandle* group) {
    return changeItem(17, item, [&](__HostState&, __HostMenuItem& rec) -> HostErr {
        if (!group)
            return kHostBadParameterErr;
        *group = handleRef<HostMenuGroupHandle>(rec.group);
        return kHostNoErr;
    });
}

// Shared last step of both ways to add a group. It does not call runEntry itself and relies on its
// callers having done so. They also check the name and the output pointer. A group is placed
// either by nearGroup, a name, or by parentItem, an item id, and the other one is left empty or 0.
HostErr addGroup(__HostState& s, const char* name, int32_t options, const std::string& nearGroup, uint64_t parentItem,
                 HostMenuGroupHandle* group) {
    // Names must be unique because groupNamed stops at the first match, and a second group of the
    // same name could not be told apart.
    if (groupNamed(s, name))
        return kHostBadParameterErr;
    uint64_t id = newHandleId();
    events(s).menuGroups[id] = __HostMenuGroup{name, options, s.callingPlugin(), nearGroup, parentItem};
    *group = handleRef<HostMenuGroupHandle>(id);
    return kHostNoErr;
}

HostErr addMenuGroup(const char* name, int32_t options, const char* nearGroup, HostMenuGroupHandle* group) {
    return runEntry(kMenu, kMenuVersion, 18, [&](__HostState& s) -> HostErr {
        if (!name || !*name || !nearGroup || !group)
            return kHostBadParameterErr;
        // The neighbour must already exist, so groups have to be added in order: one placed near
        // another comes after it. Just the neighbour's name is stored, and no group is moved.
        if (!groupNamed(s, nearGroup))
            return kHostBadParameterErr;
        return addGroup(s, name, options, nearGroup, 0, group);
    });
}

HostErr addMenuGroupAsSubMenu(const char* name, int32_t options, HostMenuItemHandle item, HostMenuGroupHandle* group) {
    return runEntry(kMenu, kMenuVersion, 19, [&](__HostState& s) -> HostErr {
        if (!name || !*name || !group)
            return kHostBadParameterErr;
        // The parent is given by handle, so an unknown one is a dead handle. In addMenuGroup the
        // neighbour is given by name, and an unknown one is a bad parameter.
        if (!findItem(s, item))
            return kHostDeadHandleErr;
        return addGroup(s, name, options, std::string(), handleId(item), group);
    });
}

// As with item names, the pointer leads into the record and is good only while the group exists.
HostErr getMenuGroupName(HostMenuGroupHandle group, const char** name) {
    return runEntry(kMenu, kMenuVersion, 20, [&](__HostState& s) -> HostErr {
        if (!name)
            return kHostBadParameterErr;
        __HostMenuGroup* rec = findGroup(s, group);
        if (!rec)
            return kHostDeadHandleErr;
        *name = rec->name.c_str();
        return kHostNoErr;
    });
}

HostErr getMenuGroupOptions(HostMenuGroupHandle group, int32_t* options) {
    return runEntry(kMenu, kMenuVersion, 21, [&](__HostState& s) -> HostErr {
        if (!options)
            return kHostBadParameterErr;
        __HostMenuGroup* rec = findGroup(s, group);
        if (!rec)
            return kHostDeadHandleErr;
        *options = rec->options;
        return kHostNoErr;
    });
}

HostErr setMenuGroupOptions(HostMenuGroupHandle group, int32_t options) {
    return runEntry(kMenu, kMenuVersion, 22, [&](__HostState& s) -> HostErr {
        __HostMenuGroup* rec = findGroup(s, group);
        if (!rec)
            return kHostDeadHandleErr;
        // The new value replaces all the options and is not merged with the old ones: setting 2
        // over 5 leaves 2. To change one bit, read the options first and write back the full
        // value.
        rec->options = options;
        return kHostNoErr;
    });
}

HostErr countMenuGroups(int32_t* count) {
    return runEntry(kMenu, kMenuVersion, 24, [&](__HostState& s) -> HostErr {
        if (!count)
            return kHostBadParameterErr;
        *count = int32_t(events(s).menuGroups.size());
        return kHostNoErr;
    });
}

// Uses the same order as menuGroups, since both walk the same map from its start.
HostErr getNthMenuGroup(int32_t index, HostMenuGroupHandle* group) {
    return runEntry(kMenu, kMenuVersion, 25, [&](__HostState& s) -> HostErr {
        if (!group)
            return kHostBadParameterErr;
        uint64_t id = 0;
        if (HostErr e = nth(events(s).menuGroups, index, &id))
            return e;
        *group = handleRef<HostMenuGroupHandle>(id);
        return kHostNoErr;
    });
}

HostErr isItemEnabled(HostMenuItemHandle item, HostBool* enabled) {
    return changeItem(30, item, [&](__HostState&, __HostMenuItem& rec) -> HostErr {
        if (!enabled)
            return kHostBadParameterErr;
        *enabled = rec.enabled;
        return kHostNoErr;
    });
}

HostErr isItemChecked(HostMenuItemHandle item, HostBool* checked) {
    return changeItem(31, item, [&](__HostState&, __HostMenuItem& rec) -> HostErr {
        if (!checked)
            return kHostBadParameterErr;
        *checked = rec.checked;
        return kHostNoErr;
    });
}

HostErr removeMenuItem(HostMenuItemHandle item) {
    return runEntry(kMenu, kMenuVersion, 32, [&](__HostState& s) -> HostErr {
        // erase returns how many entries it removed, so removing an item a second time finds 0 and
        // reports a dead handle. Name pointers obtained from getMenuItemName end here as well.
        if (!events(s).menuItems.erase(handleId(item)))
            return kHostDeadHandleErr;
        return kHostNoErr;
    });
}

// Built-in groups have owner 0 because no plug-in added them. Their ids are made anew each time,
// so they must be found by name and not by a fixed handle.
void addBuiltinGroups(__HostEventsState& e) {
    for (const HostBuiltinMenuGroup& g : kHostBuiltinMenuGroups)
        e.menuGroups[newHandleId()] = __HostMenuGroup{g.name, 0, 0, {}, 0};
}

} // namespace

void installMenuSuite(Host& host) {
    // The braces set the whole table to zero, so any function pointer not assigned below is null.
    HostAIMenuSuite suite{};
    suite.addMenuItem = &addMenuItem;
    suite.getMenuItemName = &getMenuItemName;
    suite.getMenuItemOptions = &getMenuItemOptions;
    suite.countMenuItems = &countMenuItems;
    suite.getNthMenuItem = &getNthMenuItem;
    suite.enableItem = &enableItem;
    suite.disableItem = &disableItem;
    suite.getItemText = &getItemText;
    suite.setItemText = &setItemText;
    suite.checkItem = &checkItem;
    suite.getItemMenuGroup = &getItemMenuGroup;
    suite.addMenuGroup = &addMenuGroup;
    suite.addMenuGroupAsSubMenu = &addMenuGroupAsSubMenu;
    suite.getMenuGroupName = &getMenuGroupName;
    suite.getMenuGroupOptions = &getMenuGroupOptions;
    suite.setMenuGroupOptions = &setMenuGroupOptions;
    suite.countMenuGroups = &countMenuGroups;
    suite.getNthMenuGroup = &getNthMenuGroup;
    suite.isItemEnabled = &isItemEnabled;
    suite.isItemChecked = &isItemChecked;
    suite.removeMenuItem = &removeMenuItem;
    host.installSuite(kMenu, kMenuVersion, suite);
    // Adding the groups does not look for existing names, so installing the suite twice on one
    // host would enter each of them twice.
    addBuiltinGroups(host.state().events);
}

// Removes the built-in groups too. With no groups left, addMenuItem and addMenuGroup cannot
// succeed, as both need an existing group to refer to.
void startMenusEmpty(Host& host) {
    host.state().events.menuGroups.clear();
    host.state().events.menuItems.clear();
}

// Returns copies, so the list stays usable when the menus change later, but its handles may then
// be dead. Built-in groups show owner id 0, and groups not added as a submenu show parent id 0.
std::vector<MenuGroupInfo> menuGroups(const Host& host) {
    std::vector<MenuGroupInfo> out;
    for (const auto& [id, g] : host.state().events.menuGroups)
        out.push_back(MenuGroupInfo{handleRef<HostMenuGroupHandle>(id), g.name, g.options, g.nearGroup,
                                    handleRef<HostMenuItemHandle>(g.parentItem), handleRef<HostPluginRef>(g.owner)});
    return out;
}

std::vector<MenuItemInfo> menuItems(const Host& host) {
    const __HostEventsState& e = host.state().events;
    std::vector<MenuItemInfo> out;
    for (const auto& [id, item] : e.menuItems) {
        // Items store just the group's id, so the name is looked up here. If the group is gone,
        // the item is still listed, with an empty group name.
        auto group = e.menuGroups.find(item.group);
        out.push_back(MenuItemInfo{handleRef<HostMenuItemHandle>(id), item.name,
                                   group == e.menuGroups.end() ? std::string() : group->second.name, item.text,
                                   item.options, item.enabled, item.checked, handleRef<HostPluginRef>(item.owner)});
    }
    return out;
}

// Plays the choice of one item by the user. The enabled flag is not consulted, so a disabled item
// gets its message as well.
HostErr chooseMenuItem(Host& host, HostMenuItemHandle item) {
    auto& items = host.state().events.menuItems;
    auto it = items.find(handleId(item));
    if (it == items.end())
        return kHostDeadHandleErr;
    HostMenuMessage message{};
    message.menuItem = item;
    // The owner is read before the message goes out, and the iterator is not used afterwards, so
    // the handler may remove the item. The message lives on this stack frame and is gone after the
    // call.
    return host.send(handleRef<HostPluginRef>(it->second.owner), "AI Menu", "AI Go", &message);
}

int updateMenus(Host& host, HostPluginRef plugin) {
    // The ids are collected first because a handler may add or remove items, which would disturb a
    // loop over the map itself. Items added meanwhile wait for the next call.
    std::vector<uint64_t> ids;
    for (const auto& [id, item] : host.state().events.menuItems)
        if (item.owner == handleId(plugin))
            ids.push_back(id);
    int sent = 0;
    for (uint64_t id : ids) {
        // An item removed by an earlier update's handler gets no message of its own.
        if (!host.state().events.menuItems.count(id))
            continue;
        HostMenuMessage message{};
        message.menuItem = handleRef<HostMenuItemHandle>(id);
        // The handler's result is ignored, so an error does not stop the remaining updates and
        // still counts as sent. With three items, if the first handler removes the third, the
        // function returns 2.
        host.send(plugin, "AI Menu", "AI Update", &message);
        ++sent;
    }
    return sent;
}

} // namespace hostsim
