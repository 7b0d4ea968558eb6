// PNG picture identifiers of a widget or an entry: light interface 0 to 4, dark interface 5 to 9, each group by
// display scale (100 %, 150 %, 200 %, above; the fifth is carried only). 0 means no picture.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vkc::core {

class ImageIDs {
public:
    static constexpr std::size_t kCount = 10;

    ImageIDs() = default;
    ImageIDs(const ImageIDs&) = default;
    ImageIDs& operator=(const ImageIDs&) = default;
    virtual ~ImageIDs();

    // 0 for an index out of range.
    uint16_t id(std::size_t index) const { return index < kCount ? ids_[index] : 0; }
    // Ignored for an index out of range.
    void setID(std::size_t index, uint16_t value) {
        if (index < kCount)
            ids_[index] = value;
    }

private:
    std::array<uint16_t, kCount> ids_{};
};

} // namespace vkc::core
