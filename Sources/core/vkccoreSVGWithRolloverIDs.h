// The SVG identifiers of a button, label or radio button: light, dark, light rollover, dark rollover.
#pragma once

#include "vkccoreSVGIDs.h"

namespace vkc::core {

class SVGWithRolloverIDs : public SVGIDs {
public:
    static constexpr std::size_t kCount = 4;

    SVGWithRolloverIDs() = default;
    SVGWithRolloverIDs(const SVGWithRolloverIDs&) = default;
    SVGWithRolloverIDs& operator=(const SVGWithRolloverIDs&) = default;
    ~SVGWithRolloverIDs() override;

    // 0 for an index out of range.
    uint16_t id(std::size_t index) const {
        return index < SVGIDs::kCount ? SVGIDs::id(index) : index < kCount ? rollover_[index - SVGIDs::kCount] : 0;
    }
    // Ignored for an index out of range.
    void setID(std::size_t index, uint16_t value) {
        if (index < SVGIDs::kCount)
            SVGIDs::setID(index, value);
        else if (index < kCount)
            rollover_[index - SVGIDs::kCount] = value;
    }

private:
    std::array<uint16_t, kCount - SVGIDs::kCount> rollover_{};
};

} // namespace vkc::core
