// The paint of a fill, and its map of known fields. Plain values with public fields; a copy owns its own colour.
#pragma once

#include "vkccoreArtColor.h"

namespace vkc::core {

class FillStyle {
public:
    // One flag per field of the style: whether that field's value is known.
    class Map {
    public:
        // Every flag set to `known`.
        explicit Map(bool known);
        Map(const Map& other) = default;
        Map& operator=(const Map& other) = default;
        virtual ~Map();

        bool color = false;
        bool overprint = false;
    };

    // The none colour, no overprint.
    FillStyle();
    FillStyle(const FillStyle& other);
    FillStyle& operator=(const FillStyle& other);
    virtual ~FillStyle();

    ArtColor color;
    bool overprint = false;
};

} // namespace vkc::core
