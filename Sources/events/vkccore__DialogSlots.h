// A tool keeps its own copies of public dialog handles, a type of the interface layers above this one. Those layers
// say how such a copy is made and deleted whenever a dialog handle is made, which is before any tool can be handed
// one.
#pragma once

namespace vkc::core {

class ModalDialog;

struct __DialogSlotOps {
    ModalDialog* (*copy)(const ModalDialog& dialog) = nullptr;
    void (*destroy)(ModalDialog* dialog) = nullptr;
};

__DialogSlotOps& __dialogSlotOps();

// Deletes the copy through the registered operation; a null copy needs none.
void __deleteDialogCopy(ModalDialog* dialog);

} // namespace vkc::core
