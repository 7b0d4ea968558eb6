/*
 * Wraps the host's menu suite in plain C++ values, so callers see strings, handles and flags
 * instead of out-parameters and error codes. Run __acquireMenuSuites first, because the other
 * functions test the suite pointers without acquiring them. The getters turn a host error into an
 * empty answer, while the enable setter passes its result to __noteHostFailure. Item text crosses
 * as UTF-8 through ai::UnicodeString, which owns the host string behind each reference.
 */
#include "vkcaip__MenuHost.h"

#include "vkcaiUnicodeString.h"
#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__HostFailures.h"
#include "vkcaip__PluginAccess.h"

namespace vkc::aip {

bool __acquireMenuSuites() {
    // Both results are stored before they are combined, so failing to get the first suite does not
    // skip the attempt at the second.
    bool menu = acquireSuite(sAIMenu) != nullptr;
    bool strings = acquireSuite(sAIUnicodeString) != nullptr;
    return menu && strings;
}

std::string __menuItemName(HostMenuItemHandle item) {
    const char* name = nullptr;
    if (!sAIMenu || !item || sAIMenu->getMenuItemName(item, &name) != kHostNoErr || !name)
        return {};
    return name;
}

std::string __menuGroupName(HostMenuGroupHandle group) {
    const char* name = nullptr;
    if (!sAIMenu || !group || sAIMenu->getMenuGroupName(group, &name) != kHostNoErr || !name)
        return {};
    return name;
}

HostMenuGroupHandle __menuItemGroup(HostMenuItemHandle item) {
    HostMenuGroupHandle group = nullptr;
    if (!sAIMenu || !item || sAIMenu->getItemMenuGroup(item, &group) != kHostNoErr)
        return nullptr;
    return group;
}

bool __menuItemEnabled(HostMenuItemHandle item) {
    HostBool enabled = 0;
    if (!sAIMenu || !item || sAIMenu->isItemEnabled(item, &enabled) != kHostNoErr)
        return false;
    return enabled != 0;
}

void __setMenuItemEnabled(HostMenuItemHandle item, bool enabled) {
    if (!item)
        return;
    // A missing suite is noted as a failure, while a null item is a silent no-op.
    if (!sAIMenu) {
        __noteHostFailure(kHostSuiteNotFoundErr);
        return;
    }
    __noteHostFailure(enabled ? sAIMenu->enableItem(item) : sAIMenu->disableItem(item));
}

std::string __menuItemText(HostMenuItemHandle item) {
    if (!sAIMenu || !sAIUnicodeString || !item)
        return {};
    try {
        // Filled in place by the host, so the string's owner disposes of it.
        ai::UnicodeString text("", kHostUTF8Encoding);
        HostUnicodeStringRef ref = text.ref();
        if (!ref)
            return {};
        // The host receives the address of a local copy of the reference. Had it put another
        // string there, text would still hold its initial empty one, so that case also answers "".
        if (sAIMenu->getItemText(item, &ref) != kHostNoErr || ref != text.ref())
            return {};
        return text.utf8();
    } catch (...) {
        return {};
    }
}

void __setMenuItemText(HostMenuItemHandle item, const std::string& text) {
    if (!sAIMenu || !sAIUnicodeString || !item)
        return;
    ai::UnicodeString host(text.c_str(), kHostUTF8Encoding);
    sAIMenu->setItemText(item, host.ref());
}

HostMenuItemHandle __addMenuItem(const std::string& groupName, const std::string& itemName, const std::string& text,
                                 int32_t options) {
    __PluginAccess* plugin = __PluginAccess::instance();
    if (!sAIMenu || !sAIUnicodeString || !plugin)
        return nullptr;
    ai::UnicodeString hostText(text.c_str(), kHostUTF8Encoding);
    // data only borrows its pointers: groupName and hostText must outlive the addMenuItem call.
    HostMenuItemData data{groupName.c_str(), hostText.ref()};
    HostMenuItemHandle item = nullptr;
    if (sAIMenu->addMenuItem(plugin->pluginRef(), itemName.c_str(), &data, options, &item) != kHostNoErr)
        return nullptr;
    return item;
}

} // namespace vkc::aip
