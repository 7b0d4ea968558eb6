#include "vkccoreStrokeStyle.h"

namespace vkc::core {

StrokeStyle::Map::Map(bool known)
    : color(known), overprint(known), width(known), dash(known), cap(known), join(known), miterLimit(known) {}

StrokeStyle::Map::~Map() = default;

StrokeStyle::StrokeStyle() = default;

StrokeStyle::StrokeStyle(const StrokeStyle& other) = default;

StrokeStyle& StrokeStyle::operator=(const StrokeStyle& other) {
    color = other.color;
    overprint = other.overprint;
    width = other.width;
    dash = other.dash;
    cap = other.cap;
    join = other.join;
    miterLimit = other.miterLimit;
    return *this;
}

StrokeStyle::~StrokeStyle() = default;

} // namespace vkc::core
