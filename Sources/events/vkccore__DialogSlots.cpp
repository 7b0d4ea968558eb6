/*
 * Keeps one table of dialog operations, built on first use, and deletes copies through it.
 */
#include "vkccore__DialogSlots.h"

namespace vkc::core {

__DialogSlotOps& __dialogSlotOps() {
    static __DialogSlotOps ops;
    return ops;
}

void __deleteDialogCopy(ModalDialog* dialog) {
    if (dialog && __dialogSlotOps().destroy)
        __dialogSlotOps().destroy(dialog);
}

} // namespace vkc::core
