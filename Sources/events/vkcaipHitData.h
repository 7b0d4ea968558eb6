// The host layer's result of a hit test. Only its life is here so far; what it found joins with the art model.
#pragma once

namespace vkc::aip {

class HitData {
public:
    HitData() = default;
    HitData(const HitData&) = default;
    HitData& operator=(const HitData&) = default;
    virtual ~HitData();

    // A copy of the same dynamic type, owned by the caller.
    virtual HitData* clone() const;
};

} // namespace vkc::aip
