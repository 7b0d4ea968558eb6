// "AI Menu Suite" 10: menu items and menu groups, and the record of the "AI Menu" messages.
//
// Names handed out (*name) point at the host's own copy, valid as long as the item or group lives.
#pragma once

#include "HostTypes.h"

extern "C" {

typedef struct HostMenuItemOpaque* HostMenuItemHandle;
typedef struct HostMenuGroupOpaque* HostMenuGroupHandle;

// Item options.
enum : int32_t {
    kHostMenuItemOptionPlain = 1,
    kHostMenuItemOptionSeparator = 4,
};

// What an added item shows and where: the group's host name and the displayed text.
struct HostMenuItemData {
    const char* groupName;
    HostUnicodeStringRef text;
};

// "AI Menu"/"AI Go" and "AI Menu"/"AI Update".
struct HostMenuMessage {
    HostMessageData header;
    HostMenuItemHandle menuItem;
};

struct HostAIMenuSuite {
    // itemName identifies the item at the host; names may repeat. The group must exist.
    HostErr (*addMenuItem)(HostPluginRef plugin, const char* itemName, const HostMenuItemData* data, int32_t options,
                           HostMenuItemHandle* item);
    HOST_UNUSED_ENTRIES(unused1, 1);
    HostErr (*getMenuItemName)(HostMenuItemHandle item, const char** name);
    HostErr (*getMenuItemOptions)(HostMenuItemHandle item, int32_t* options);
    HOST_UNUSED_ENTRIES(unused4, 2);
    // Live items in creation order.
    HostErr (*countMenuItems)(int32_t* count);
    HostErr (*getNthMenuItem)(int32_t index, HostMenuItemHandle* item);
    HOST_UNUSED_ENTRIES(unused8, 3);
    HostErr (*enableItem)(HostMenuItemHandle item);
    HostErr (*disableItem)(HostMenuItemHandle item);
    // The text into *text: a new host string when *text is null, the given string changed in place otherwise.
    HostErr (*getItemText)(HostMenuItemHandle item, HostUnicodeStringRef* text);
    HostErr (*setItemText)(HostMenuItemHandle item, HostUnicodeStringRef text);
    HOST_UNUSED_ENTRIES(unused15, 1);
    HostErr (*checkItem)(HostMenuItemHandle item, HostBool checked);
    HostErr (*getItemMenuGroup)(HostMenuItemHandle item, HostMenuGroupHandle* group);
    // A group placed near an existing group; a group name already used is an error.
    HostErr (*addMenuGroup)(const char* name, int32_t options, const char* nearGroup, HostMenuGroupHandle* group);
    // A group hung as submenu under an existing item; a group name already used is an error.
    HostErr (*addMenuGroupAsSubMenu)(const char* name, int32_t options, HostMenuItemHandle item,
                                     HostMenuGroupHandle* group);
    HostErr (*getMenuGroupName)(HostMenuGroupHandle group, const char** name);
    HostErr (*getMenuGroupOptions)(HostMenuGroupHandle group, int32_t* options);
    HostErr (*setMenuGroupOptions)(HostMenuGroupHandle group, int32_t options);
    HOST_UNUSED_ENTRIES(unused23, 1);
    // Groups in creation order, the built-in groups first.
    HostErr (*countMenuGroups)(int32_t* count);
    HostErr (*getNthMenuGroup)(int32_t index, HostMenuGroupHandle* group);
    HOST_UNUSED_ENTRIES(unused26, 4);
    HostErr (*isItemEnabled)(HostMenuItemHandle item, HostBool* enabled);
    HostErr (*isItemChecked)(HostMenuItemHandle item, HostBool* checked);
    // The item leaves the menus and its handle dies; groups stay.
    HostErr (*removeMenuItem)(HostMenuItemHandle item);
};
HOST_SUITE_ENTRY(HostAIMenuSuite, addMenuItem, 0);
HOST_SUITE_ENTRY(HostAIMenuSuite, getMenuItemName, 2);
HOST_SUITE_ENTRY(HostAIMenuSuite, getMenuItemOptions, 3);
HOST_SUITE_ENTRY(HostAIMenuSuite, countMenuItems, 6);
HOST_SUITE_ENTRY(HostAIMenuSuite, getNthMenuItem, 7);
HOST_SUITE_ENTRY(HostAIMenuSuite, enableItem, 11);
HOST_SUITE_ENTRY(HostAIMenuSuite, disableItem, 12);
HOST_SUITE_ENTRY(HostAIMenuSuite, getItemText, 13);
HOST_SUITE_ENTRY(HostAIMenuSuite, setItemText, 14);
HOST_SUITE_ENTRY(HostAIMenuSuite, checkItem, 16);
HOST_SUITE_ENTRY(HostAIMenuSuite, getItemMenuGroup, 17);
HOST_SUITE_ENTRY(HostAIMenuSuite, addMenuGroup, 18);
HOST_SUITE_ENTRY(HostAIMenuSuite, addMenuGroupAsSubMenu, 19);
HOST_SUITE_ENTRY(HostAIMenuSuite, getMenuGroupName, 20);
HOST_SUITE_ENTRY(HostAIMenuSuite, getMenuGroupOptions, 21);
HOST_SUITE_ENTRY(HostAIMenuSuite, setMenuGroupOptions, 22);
HOST_SUITE_ENTRY(HostAIMenuSuite, countMenuGroups, 24);
HOST_SUITE_ENTRY(HostAIMenuSuite, getNthMenuGroup, 25);
HOST_SUITE_ENTRY(HostAIMenuSuite, isItemEnabled, 30);
HOST_SUITE_ENTRY(HostAIMenuSuite, isItemChecked, 31);
HOST_SUITE_ENTRY(HostAIMenuSuite, removeMenuItem, 32);
}
