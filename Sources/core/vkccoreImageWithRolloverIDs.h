// The PNG identifiers of a button, label or radio button: the normal pictures (0 to 9) and, with the same layout,
// the pictures shown while the pointer is over the widget (10 to 14 light, 15 to 19 dark).
#pragma once

#include "vkccoreImageIDs.h"

namespace vkc::core {

class ImageWithRolloverIDs : public ImageIDs {
public:
    static constexpr std::size_t kCount = 20;

    ImageWithRolloverIDs() = default;
    ImageWithRolloverIDs(const ImageWithRolloverIDs&) = default;
    // The 100 % pictures only, light pair first: stored at 0, 10, 5 and 15.
    ImageWithRolloverIDs(uint16_t lightNormal, uint16_t lightRollover, uint16_t darkNormal, uint16_t darkRollover) {
        setID(0, lightNormal);
        setID(10, lightRollover);
        setID(5, darkNormal);
        setID(15, darkRollover);
    }
    ImageWithRolloverIDs& operator=(const ImageWithRolloverIDs&) = default;
    ~ImageWithRolloverIDs() override;

    // 0 for an index out of range.
    uint16_t id(std::size_t index) const {
        return index < ImageIDs::kCount ? ImageIDs::id(index)
               : index < kCount         ? rollover_[index - ImageIDs::kCount]
                                        : 0;
    }
    // Ignored for an index out of range.
    void setID(std::size_t index, uint16_t value) {
        if (index < ImageIDs::kCount)
            ImageIDs::setID(index, value);
        else if (index < kCount)
            rollover_[index - ImageIDs::kCount] = value;
    }

private:
    std::array<uint16_t, kCount - ImageIDs::kCount> rollover_{};
};

} // namespace vkc::core
