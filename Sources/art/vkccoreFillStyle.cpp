/*
 * Defines the fill paint's special members out of line; the map's constructor gives both flags the
 * same value.
 */
#include "vkccoreFillStyle.h"

namespace vkc::core {

FillStyle::Map::Map(bool known) : color(known), overprint(known) {}

FillStyle::Map::~Map() = default;

FillStyle::FillStyle() = default;

FillStyle::FillStyle(const FillStyle& other) = default;

FillStyle& FillStyle::operator=(const FillStyle& other) = default;

FillStyle::~FillStyle() = default;

} // namespace vkc::core
