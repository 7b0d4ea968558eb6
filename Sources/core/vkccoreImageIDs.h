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
    // The three scales of each group; the fourth scale and the carried positions (3, 4, 8, 9) stay 0.
    ImageIDs(uint16_t light100, uint16_t light150, uint16_t light200, uint16_t dark100, uint16_t dark150,
             uint16_t dark200)
        : ids_{light100, light150, light200, 0, 0, dark100, dark150, dark200, 0, 0} {}
    // Positions 0 to 9 in order.
    ImageIDs(uint16_t id0, uint16_t id1, uint16_t id2, uint16_t id3, uint16_t id4, uint16_t id5, uint16_t id6,
             uint16_t id7, uint16_t id8, uint16_t id9)
        : ids_{id0, id1, id2, id3, id4, id5, id6, id7, id8, id9} {}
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

// The picture an entry of a list, column or tree view draws at display scale `scale` from the group starting at
// `group` (0 light, 5 dark): the largest scale variant the scale reaches that is set, falling back only downwards
// to the 100 % picture. 0: no picture (also for a group other than 0 or 5).
uint16_t entryPictureID(const ImageIDs& ids, double scale, std::size_t group);

} // namespace vkc::core
