/*
 * Owns the notification's record and deletes it through the virtual base destructor, so derived
 * records free their own fields.
 */
#include "vkccoreNotification.h"

namespace vkc::core {

__IntNotifData::~__IntNotifData() = default;

Notification::Notification(__IntNotifData* data) : data_(data) {}

Notification::~Notification() {
    delete data_;
}

NotifierType Notification::type() const {
    return data_ && data_->valid ? NotifierType(data_->type) : NotifierType(0);
}

} // namespace vkc::core
