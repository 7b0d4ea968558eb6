/*
 * Supplies the special members of the path style, all plain memberwise ones, and the map
 * constructor that spreads one flag through the fill's and stroke's maps too.
 */
#include "vkccorePathStyle.h"

namespace vkc::core {

PathStyle::Map::Map(bool known)
    : fillUsed(known), fill(known), strokeUsed(known), stroke(known), evenOdd(known), resolution(known) {}

PathStyle::Map::~Map() = default;

PathStyle::PathStyle() = default;

PathStyle::PathStyle(const PathStyle& other) = default;

PathStyle& PathStyle::operator=(const PathStyle& other) = default;

PathStyle::~PathStyle() = default;

} // namespace vkc::core
