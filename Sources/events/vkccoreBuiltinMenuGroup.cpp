/*
 * Finds the host's name for a menu group code by binary search, which needs the host's table
 * sorted by ascending code.
 */
#include "vkccoreBuiltinMenuGroup.h"

#include "HostMenuGroupNames.h"

#include <algorithm>
#include <iterator>

namespace vkc::core {

std::string builtinMenuGroupName(BuiltinMenuGroup group) {
    auto it = std::lower_bound(std::begin(kHostBuiltinMenuGroups), std::end(kHostBuiltinMenuGroups), int32_t(group),
                               [](const HostBuiltinMenuGroup& row, int32_t code) { return row.code < code; });
    // The search stops at the first code not below the wanted one, so the unused 280 would land on
    // a larger code or the end; both give "".
    if (it == std::end(kHostBuiltinMenuGroups) || it->code != int32_t(group))
        return {};
    return it->name;
}

} // namespace vkc::core
