// The public result of a hit test: owns its own copy of the host layer's result.
#pragma once

#include <memory>

namespace vkc::aip {
class HitData;
}

namespace vkc::core {

class HitData;

// A public result holding a copy of `impl`; the caller keeps `impl`.
HitData wrapHitData(const aip::HitData& impl);

class HitData {
public:
    HitData(const HitData& other);
    HitData& operator=(const HitData& other);
    virtual ~HitData();

    // The copy this result owns; never null.
    const aip::HitData* impl() const;

private:
    explicit HitData(const aip::HitData& impl);
    friend HitData wrapHitData(const aip::HitData& impl);

    std::unique_ptr<aip::HitData> impl_;
};

} // namespace vkc::core
