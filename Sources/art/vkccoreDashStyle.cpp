/*
 * Sets the eight known flags of a dash map together: six lengths, count and offset.
 */
#include "vkccoreDashStyle.h"

namespace vkc::core {

DashStyle::Map::Map(bool known) : count(known), offset(known) {
    lengths.fill(known);
}

DashStyle::Map::~Map() = default;

DashStyle::DashStyle() = default;

DashStyle::~DashStyle() = default;

} // namespace vkc::core
