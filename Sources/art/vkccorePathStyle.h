// Fill and stroke of a path together, with the fill rule and a resolution, and its map of known fields. Plain
// values with public fields.
#pragma once

#include "vkccoreFillStyle.h"
#include "vkccoreStrokeStyle.h"

namespace vkc::core {

class PathStyle {
public:
    // One flag per field of the style, the fill's and stroke's own maps standing for them.
    class Map {
    public:
        // Every flag at every level set to `known`.
        explicit Map(bool known);
        Map(const Map& other) = default;
        Map& operator=(const Map& other) = default;
        virtual ~Map();

        bool fillUsed = false;
        FillStyle::Map fill;
        bool strokeUsed = false;
        StrokeStyle::Map stroke;
        bool evenOdd = false;
        bool resolution = false;
    };

    // Neither fill nor stroke in use, both at their defaults, nonzero winding, resolution 800.
    PathStyle();
    PathStyle(const PathStyle& other);
    PathStyle& operator=(const PathStyle& other);
    virtual ~PathStyle();

    bool fillUsed = false;
    FillStyle fill;
    bool strokeUsed = false;
    StrokeStyle stroke;
    bool evenOdd = false;
    double resolution = 800.0;
};

} // namespace vkc::core
