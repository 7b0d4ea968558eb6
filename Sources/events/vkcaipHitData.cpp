#include "vkcaipHitData.h"

namespace vkc::aip {

HitData::~HitData() = default;

HitData* HitData::clone() const {
    return new HitData(*this);
}

} // namespace vkc::aip
