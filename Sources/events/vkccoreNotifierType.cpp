/*
 * Maps names to types through a map in the core globals, filled on the first lookup, and types to
 * names by binary search in the table rows.
 */
#include "vkccoreNotifierType.h"

#include "vkccore__NotifierTable.h"
#include "vkccore__PluginGlobals.h"
#include "vkcplatStringUtils.h"

#include <algorithm>

namespace vkc::core {

NotifierType notifierTypeForName(const std::string& name) {
    __PluginGlobals* globals = __pluginGlobals();
    if (!globals)
        return NotifierType(0);
    if (!globals->notifierTableFilled) {
        globals->notifierTableFilled = true;
        for (const __NotifierTableRow& row : __notifierTable())
            globals->notifierTable.add(row.name, NotifierType(row.type));
    }
    NotifierType type = NotifierType(0);
    globals->notifierTable.get(name, type);
    return type;
}

std::string notifierNameForType(NotifierType type) {
    auto rows = __notifierTable();
    // Needs the rows sorted by ascending type. The search stops at the first row not below the
    // code, so a missing code shows up as a different type there.
    auto it = std::lower_bound(rows.begin(), rows.end(), int32_t(type),
                               [](const __NotifierTableRow& row, int32_t code) { return row.type < code; });
    if (it == rows.end() || it->type != int32_t(type))
        return {};
    return it->name;
}

std::string __hostNotifierTypeName(NotifierType type) {
    std::string name = notifierNameForType(type);
    if (!name.empty())
        return name;
    // The number at the end keeps the names of different unlisted types apart.
    return "__VKC_CORE_CUSTOM_NOTIFIER_" + plat::int64ToString(int32_t(type));
}

} // namespace vkc::core
