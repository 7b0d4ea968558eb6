#include "vkccoreModalDialog.h"

#include "vkccore__DialogSlots.h"
#include "vkccore__IntWindowContainer.h"
#include "vkccore__PluginGlobals.h"

namespace vkc::core {

namespace {

// Tools keep copies of dialog handles without knowing the type; any dialog handle in existence has told them how.
void offerDialogSlotOps() {
    __DialogSlotOps& ops = __dialogSlotOps();
    ops.copy = [](const ModalDialog& dialog) { return new ModalDialog(dialog); };
    ops.destroy = [](ModalDialog* dialog) { delete dialog; };
}

} // namespace

ModalDialog::ModalDialog() {
    offerDialogSlotOps();
}

ModalDialog::ModalDialog(const ModalDialog& other) : Window() {
    offerDialogSlotOps();
    if (!other.container_)
        return;
    // The container made for this handle is nobody else's yet: it goes at once, outside any registry.
    delete container_;
    container_ = other.container_;
    ++container_->refCount;
}

ModalDialog::~ModalDialog() = default;

Window* ModalDialog::clone() const {
    return new ModalDialog(*this);
}

bool ModalDialog::isVisible() const {
    return false;
}

void ModalDialog::show() {}

void ModalDialog::update() {}

ModalDialog& ModalDialog::operator=(const ModalDialog& other) {
    share(other);
    return *this;
}

void ModalDialog::destroy() {
    __PluginGlobals* globals = __pluginGlobals();
    if (!globals || !container_)
        return;
    delete container_->data;
    container_->data = nullptr;
    globals->windowRegistry.remove(container_->key);
}

} // namespace vkc::core
