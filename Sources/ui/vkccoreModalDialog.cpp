#include "vkccoreModalDialog.h"

#include "vkccore__IntWindowContainer.h"

namespace vkc::core {

ModalDialog::ModalDialog() = default;

ModalDialog::ModalDialog(const ModalDialog& other) : Window() {
    if (!other.container_)
        return;
    // The container made for this handle is nobody else's yet: it goes at once, outside any registry.
    delete container_;
    container_ = other.container_;
    ++container_->refCount;
}

ModalDialog::~ModalDialog() = default;

ModalDialog& ModalDialog::operator=(const ModalDialog& other) {
    share(other);
    return *this;
}

} // namespace vkc::core
