// The host's dockable panels and their flyout menus: "AI Panel Suite" 1 and "AI Panel Flyout Menu Suite" 1.
//
// The host owns a panel's frame (title, tab, size grip, flyout button); a plug-in fills the content window the
// host hands out and learns of the user's actions through the notification functions it installs. Sizes are the
// panel's content size in pixels. A handle the host never gave out, or has destroyed, answers kHostDeadHandleErr
// and leaves every output as it was.
#pragma once

#include "HostAppSuites.h"
#include "HostGeometry.h"
#include "HostTypes.h"

extern "C" {

typedef struct HostPanelOpaque* HostPanelRef;
typedef struct HostPanelFlyoutMenuOpaque* HostPanelFlyoutMenuRef;

// Identifies an item of one flyout menu; the plug-in chooses them, unique within the menu.
typedef int32_t HostFlyoutItemID;

// The marks an item can carry.
typedef int32_t HostFlyoutMark;
enum : int32_t {
    kHostFlyoutNoMark = 0,
    kHostFlyoutCheckMark = 1,
};

// Called with the panel alone: its content size changed, or its flyout menu is about to open.
typedef void (*HostPanelNotifyProc)(HostPanelRef panel);
// The panel was shown (shown true) or hidden; called only when the state changes.
typedef void (*HostPanelVisibilityProc)(HostPanelRef panel, HostBool shown);
// The user chose an item of the panel's flyout menu.
typedef void (*HostPanelFlyoutItemProc)(HostPanelRef panel, HostFlyoutItemID item);

// "AI Panel Suite" 1
struct HostAIPanelSuite {
    // A new hidden panel of the plug-in, its content the minimum size. identifier and title are host strings the
    // host copies; layouts is kept as given (the framework passes 1); menu may be null; userData comes back from
    // getUserData.
    HostErr (*create)(HostPluginRef plugin, HostUnicodeStringRef identifier, HostUnicodeStringRef title,
                      int32_t layouts, HostRealSize minimumSize, HostBool resizable, HostPanelFlyoutMenuRef menu,
                      void* userData, HostPanelRef* panel);
    // Destroys the frame and the content window with every child; an attached flyout menu stays alive.
    HostErr (*destroy)(HostPanelRef panel);
    // The content window, the parent of the plug-in's own windows.
    HostErr (*getPlatformWindow)(HostPanelRef panel, HostWindowRef* window);
    // Calls the visibility notification when the state changes.
    HostErr (*show)(HostPanelRef panel, HostBool shown);
    HostErr (*isShown)(HostPanelRef panel, HostBool* shown);
    HostErr (*getUserData)(HostPanelRef panel, void** userData);
    HOST_UNUSED_ENTRIES(unused6, 4);
    // Resource identifiers of the tab icon for light and for dark interface themes.
    HostErr (*setIcons)(HostPanelRef panel, int32_t lightIcon, int32_t darkIcon);
    HostErr (*getSize)(HostPanelRef panel, HostRealSize* size);
    HostErr (*setMinimumSize)(HostPanelRef panel, HostRealSize size);
    HostErr (*getMinimumSize)(HostPanelRef panel, HostRealSize* size);
    HostErr (*setMaximumSize)(HostPanelRef panel, HostRealSize size);
    HostErr (*getMaximumSize)(HostPanelRef panel, HostRealSize* size);
    HOST_UNUSED_ENTRIES(unused16, 2);
    // A request: the host clamps it between the minimum and maximum sizes, resizes the content and calls the
    // size-changed notification, now or later; it may also refuse and change nothing.
    HostErr (*setSize)(HostPanelRef panel, HostRealSize size);
    HOST_UNUSED_ENTRIES(unused19, 8);
    // Null detaches the panel's menu.
    HostErr (*setFlyoutMenu)(HostPanelRef panel, HostPanelFlyoutMenuRef menu);
    HOST_UNUSED_ENTRIES(unused28, 3);
    // Moves the frame's top-left corner to a screen point.
    HostErr (*move)(HostPanelRef panel, HostIntPoint position);
    // Each setter replaces the function before it; null removes it.
    HostErr (*setFlyoutPreOpenNotification)(HostPanelRef panel, HostPanelNotifyProc notify);
    HostErr (*setFlyoutItemNotification)(HostPanelRef panel, HostPanelFlyoutItemProc notify);
    HostErr (*setVisibilityNotification)(HostPanelRef panel, HostPanelVisibilityProc notify);
    HostErr (*setSizeChangedNotification)(HostPanelRef panel, HostPanelNotifyProc notify);
};
HOST_SUITE_ENTRY(HostAIPanelSuite, create, 0);
HOST_SUITE_ENTRY(HostAIPanelSuite, destroy, 1);
HOST_SUITE_ENTRY(HostAIPanelSuite, getPlatformWindow, 2);
HOST_SUITE_ENTRY(HostAIPanelSuite, show, 3);
HOST_SUITE_ENTRY(HostAIPanelSuite, isShown, 4);
HOST_SUITE_ENTRY(HostAIPanelSuite, getUserData, 5);
HOST_SUITE_ENTRY(HostAIPanelSuite, setIcons, 10);
HOST_SUITE_ENTRY(HostAIPanelSuite, getSize, 11);
HOST_SUITE_ENTRY(HostAIPanelSuite, setMinimumSize, 12);
HOST_SUITE_ENTRY(HostAIPanelSuite, getMinimumSize, 13);
HOST_SUITE_ENTRY(HostAIPanelSuite, setMaximumSize, 14);
HOST_SUITE_ENTRY(HostAIPanelSuite, getMaximumSize, 15);
HOST_SUITE_ENTRY(HostAIPanelSuite, setSize, 18);
HOST_SUITE_ENTRY(HostAIPanelSuite, setFlyoutMenu, 27);
HOST_SUITE_ENTRY(HostAIPanelSuite, move, 31);
HOST_SUITE_ENTRY(HostAIPanelSuite, setFlyoutPreOpenNotification, 32);
HOST_SUITE_ENTRY(HostAIPanelSuite, setFlyoutItemNotification, 33);
HOST_SUITE_ENTRY(HostAIPanelSuite, setVisibilityNotification, 34);
HOST_SUITE_ENTRY(HostAIPanelSuite, setSizeChangedNotification, 35);

// "AI Panel Flyout Menu Suite" 1. Items keep the order they were appended in. An item identifier the menu does not
// hold is kHostBadParameterErr; appending an identifier it holds already is too.
struct HostAIPanelFlyoutMenuSuite {
    HostErr (*create)(HostPanelFlyoutMenuRef* menu);
    // Detaches the menu from a panel holding it.
    HostErr (*destroy)(HostPanelFlyoutMenuRef menu);
    HOST_UNUSED_ENTRIES(unused2, 1);
    // An enabled item without mark; the host copies the text.
    HostErr (*appendItem)(HostPanelFlyoutMenuRef menu, HostFlyoutItemID item, HostUnicodeStringRef text);
    HostErr (*appendSeparator)(HostPanelFlyoutMenuRef menu, HostFlyoutItemID item);
    HOST_UNUSED_ENTRIES(unused5, 2);
    HostErr (*removeItem)(HostPanelFlyoutMenuRef menu, HostFlyoutItemID item);
    HostErr (*setItemEnabled)(HostPanelFlyoutMenuRef menu, HostFlyoutItemID item, HostBool enabled);
    HOST_UNUSED_ENTRIES(unused9, 1);
    // A mark other than kHostFlyoutNoMark and kHostFlyoutCheckMark is kHostBadParameterErr.
    HostErr (*setItemMark)(HostPanelFlyoutMenuRef menu, HostFlyoutItemID item, HostFlyoutMark mark);
    HostErr (*getItemMark)(HostPanelFlyoutMenuRef menu, HostFlyoutItemID item, HostFlyoutMark* mark);
    HOST_UNUSED_ENTRIES(unused12, 2);
    // Whether the item at a zero-based position is a separator (1) or an item (0); a position outside the menu is
    // kHostOutOfRangeErr.
    HostErr (*isSeparatorAt)(HostPanelFlyoutMenuRef menu, int32_t position, HostBool* separator);
};
HOST_SUITE_ENTRY(HostAIPanelFlyoutMenuSuite, create, 0);
HOST_SUITE_ENTRY(HostAIPanelFlyoutMenuSuite, destroy, 1);
HOST_SUITE_ENTRY(HostAIPanelFlyoutMenuSuite, appendItem, 3);
HOST_SUITE_ENTRY(HostAIPanelFlyoutMenuSuite, appendSeparator, 4);
HOST_SUITE_ENTRY(HostAIPanelFlyoutMenuSuite, removeItem, 7);
HOST_SUITE_ENTRY(HostAIPanelFlyoutMenuSuite, setItemEnabled, 8);
HOST_SUITE_ENTRY(HostAIPanelFlyoutMenuSuite, setItemMark, 10);
HOST_SUITE_ENTRY(HostAIPanelFlyoutMenuSuite, getItemMark, 11);
HOST_SUITE_ENTRY(HostAIPanelFlyoutMenuSuite, isSeparatorAt, 14);
}
