/*
 * Translates both ways between codes and (caller, selector) pairs: pairs through a map in the core
 * globals that the first lookup fills, codes by binary search in the table rows.
 */
#include "vkccoreMessageType.h"

#include "vkccore__MessageTable.h"
#include "vkccore__PluginGlobals.h"

#include <algorithm>

namespace vkc::core {

bool messageTypeForCallerSelector(const std::string& caller, const std::string& selector, MessageType& type) {
    __PluginGlobals* globals = __pluginGlobals();
    if (!globals)
        return false;
    if (!globals->messageTableFilled) {
        globals->messageTableFilled = true;
        for (const __MessageTableRow& row : __messageTable())
            globals->messageTable.add({row.caller, row.selector}, MessageType(row.type));
    }
    return globals->messageTable.get({caller, selector}, type);
}

bool callerSelectorForMessageType(MessageType type, std::string& caller, std::string& selector) {
    auto rows = __messageTable();
    // The search needs the rows in ascending order of type. Code 15 would stop at the row for 20,
    // so the equality test below must reject it.
    auto it = std::lower_bound(rows.begin(), rows.end(), int32_t(type),
                               [](const __MessageTableRow& row, int32_t code) { return row.type < code; });
    if (it == rows.end() || it->type != int32_t(type))
        return false;
    caller += it->caller;
    selector += it->selector;
    return true;
}

} // namespace vkc::core
