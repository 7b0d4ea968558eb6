// The dash pattern of a stroke, and its map of known fields. Plain values with public fields.
#pragma once

#include <array>
#include <cstdint>

namespace vkc::core {

class DashStyle {
public:
    // One flag per field of the style: whether that field's value is known.
    class Map {
    public:
        // Every flag set to `known`.
        explicit Map(bool known);
        Map(const Map& other) = default;
        Map& operator=(const Map& other) = default;
        virtual ~Map();

        std::array<bool, 6> lengths{};
        bool count = false;
        bool offset = false;
    };

    // No dashes: every length 0, count 0, offset 0.
    DashStyle();
    DashStyle(const DashStyle& other) = default;
    DashStyle& operator=(const DashStyle& other) = default;
    virtual ~DashStyle();

    // Only the first `count` are in use.
    std::array<double, 6> lengths{};
    int16_t count = 0;
    double offset = 0;
};

} // namespace vkc::core
