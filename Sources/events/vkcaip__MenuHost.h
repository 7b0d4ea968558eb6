// The menu suite calls shared by menu items and menu groups. Each calls only through suites already held and
// answers its empty result without them or on a host failure.
#pragma once

#include "HostMenuSuite.h"

#include <string>

namespace vkc::aip {

// Acquires "AI Menu Suite" 10 and "AI Unicode String Suite" 7 when not held; true when both are.
bool __acquireMenuSuites();
// The host's item name or group name; "" when there is none.
std::string __menuItemName(HostMenuItemHandle item);
std::string __menuGroupName(HostMenuGroupHandle group);
HostMenuGroupHandle __menuItemGroup(HostMenuItemHandle item);
bool __menuItemEnabled(HostMenuItemHandle item);
void __setMenuItemEnabled(HostMenuItemHandle item, bool enabled);
std::string __menuItemText(HostMenuItemHandle item);
// Throws ai::Error for text that is not UTF-8, before the item is touched.
void __setMenuItemText(HostMenuItemHandle item, const std::string& text);
// Adds an item for the plug-in; null on any failure. Throws ai::Error for text that is not UTF-8.
HostMenuItemHandle __addMenuItem(const std::string& groupName, const std::string& itemName, const std::string& text,
                                 int32_t options);

} // namespace vkc::aip
