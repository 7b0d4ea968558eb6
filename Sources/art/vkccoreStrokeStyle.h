// The paint and geometry of a stroke, and its map of known fields. Plain values with public fields; a copy owns its
// own colour.
#pragma once

#include "vkccoreArtColor.h"
#include "vkccoreDashStyle.h"

#include <cstdint>

namespace vkc::core {

// How a stroke ends; also the line caps of text.
enum StrokeCap : int32_t {
    kStrokeCapButt = 100,
    kStrokeCapRound = 110,
    kStrokeCapProjecting = 120,
};

// How a stroke turns a corner; also the line joins of text.
enum StrokeJoin : int32_t {
    kStrokeJoinMiter = 100,
    kStrokeJoinRound = 110,
    kStrokeJoinBevel = 120,
};

class StrokeStyle {
public:
    // One flag per field of the style, the dash's own map standing for the dash.
    class Map {
    public:
        // Every flag set to `known`, the dash map's included.
        explicit Map(bool known);
        Map(const Map& other) = default;
        Map& operator=(const Map& other) = default;
        virtual ~Map();

        bool color = false;
        bool overprint = false;
        bool width = false;
        DashStyle::Map dash;
        bool cap = false;
        bool join = false;
        bool miterLimit = false;
    };

    // The none colour, no overprint, width 0, no dashes, butt caps, miter joins, miter limit 0.
    StrokeStyle();
    StrokeStyle(const StrokeStyle& other);
    StrokeStyle& operator=(const StrokeStyle& other);
    virtual ~StrokeStyle();

    ArtColor color;
    bool overprint = false;
    double width = 0;
    DashStyle dash;
    int32_t cap = kStrokeCapButt;    // a StrokeCap code
    int32_t join = kStrokeJoinMiter; // a StrokeJoin code
    double miterLimit = 0;
};

} // namespace vkc::core
