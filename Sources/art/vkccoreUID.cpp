/*
 * Implements public UID handles, each with a counted reference to a host-side wrapper. Copying,
 * assigning and releasing are left to that reference, and equality compares the references
 * themselves, not names or art. An empty handle gives null or an empty name.
 */
#include "vkccoreUID.h"

#include "vkcaipArt.h"
#include "vkcaipUID.h"
#include "vkccoreArt.h"

namespace vkc::core {

std::unique_ptr<UID> wrapUID(const aip::UID* impl) {
    // Uses new directly because std::make_unique cannot reach the private constructor.
    return impl ? std::unique_ptr<UID>(new UID(impl)) : nullptr;
}

aip::UID* directImpl(const UID& uid) {
    return uid.impl_.get();
}

UID::UID() = default;

UID::UID(const aip::UID* impl) : impl_(impl ? aip::UID::fromRef(impl->handle()) : nullptr) {}

UID::UID(const UID& other) = default;

UID::~UID() = default;

UID& UID::operator=(const UID& other) = default;

bool UID::operator==(const UID& other) const {
    return impl_ == other.impl_;
}

bool UID::operator!=(const UID& other) const {
    return !(*this == other);
}

HostUIDRef UID::handle() const {
    return impl_ ? impl_->handle() : nullptr;
}

bool UID::isEmpty() const {
    return !impl_;
}

Art* UID::art() const {
    if (!impl_)
        return nullptr;
    return wrapArt(impl_->art()).release();
}

std::string UID::name() const {
    return impl_ ? impl_->name() : std::string();
}

} // namespace vkc::core
