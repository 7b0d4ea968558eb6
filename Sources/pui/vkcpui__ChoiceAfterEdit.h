// Where a list's chosen row stands after one row came or went: what the entries widgets and the column view share,
// so that the choice stays on its entry however the rows around it change.
#pragma once

#include <cstdint>

namespace vkc::pui {

// The choice `chosen` (-1 none) after a row was put in at `slot` (`added`) or the one there taken away: it moves
// with its row, and is -1 when it was that row.
inline int32_t __choiceAfterEdit(int32_t chosen, int32_t slot, bool added) {
    if (chosen < 0 || slot > chosen)
        return chosen;
    if (added)
        return chosen + 1;
    return slot == chosen ? -1 : chosen - 1;
}

} // namespace vkc::pui
