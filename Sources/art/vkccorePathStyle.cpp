#include "vkccorePathStyle.h"

namespace vkc::core {

PathStyle::Map::Map(bool known)
    : fillUsed(known), fill(known), strokeUsed(known), stroke(known), evenOdd(known), resolution(known) {}

PathStyle::Map::~Map() = default;

PathStyle::PathStyle() = default;

PathStyle::PathStyle(const PathStyle& other) = default;

PathStyle& PathStyle::operator=(const PathStyle& other) {
    fillUsed = other.fillUsed;
    fill = other.fill;
    strokeUsed = other.strokeUsed;
    stroke = other.stroke;
    evenOdd = other.evenOdd;
    resolution = other.resolution;
    return *this;
}

PathStyle::~PathStyle() = default;

} // namespace vkc::core
