// SVG picture identifiers: 0 light interface, 1 dark; SVG pictures have no scale variants. 0 means no picture.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vkc::core {

class SVGIDs {
public:
    static constexpr std::size_t kCount = 2;

    SVGIDs() = default;
    SVGIDs(const SVGIDs&) = default;
    SVGIDs(uint16_t light, uint16_t dark) : ids_{light, dark} {}
    SVGIDs& operator=(const SVGIDs&) = default;
    virtual ~SVGIDs();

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
