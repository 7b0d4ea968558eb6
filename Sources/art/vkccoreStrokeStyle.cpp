/*
 * Supplies the special members of the stroke style, all plain memberwise ones, and the map
 * constructor that gives every flag, the dash map's included, one starting value.
 */
#include "vkccoreStrokeStyle.h"

namespace vkc::core {

StrokeStyle::Map::Map(bool known)
    : color(known), overprint(known), width(known), dash(known), cap(known), join(known), miterLimit(known) {}

StrokeStyle::Map::~Map() = default;

StrokeStyle::StrokeStyle() = default;

StrokeStyle::StrokeStyle(const StrokeStyle& other) = default;

StrokeStyle& StrokeStyle::operator=(const StrokeStyle& other) = default;

StrokeStyle::~StrokeStyle() = default;

} // namespace vkc::core
