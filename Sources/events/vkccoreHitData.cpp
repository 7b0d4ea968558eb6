#include "vkccoreHitData.h"

#include "vkcaipHitData.h"

namespace vkc::core {

HitData wrapHitData(const aip::HitData& impl) {
    return HitData(impl);
}

HitData::HitData(const aip::HitData& impl) : impl_(impl.clone()) {}

HitData::HitData(const HitData& other) : impl_(other.impl_->clone()) {}

HitData& HitData::operator=(const HitData& other) {
    if (this != &other)
        impl_.reset(other.impl_->clone());
    return *this;
}

HitData::~HitData() = default;

const aip::HitData* HitData::impl() const {
    return impl_.get();
}

} // namespace vkc::core
