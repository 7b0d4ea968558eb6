#include "vkccoreFillStyle.h"

namespace vkc::core {

FillStyle::Map::Map(bool known) : color(known), overprint(known) {}

FillStyle::Map::~Map() = default;

FillStyle::FillStyle() = default;

FillStyle::FillStyle(const FillStyle& other) = default;

FillStyle& FillStyle::operator=(const FillStyle& other) {
    color = other.color;
    overprint = other.overprint;
    return *this;
}

FillStyle::~FillStyle() = default;

} // namespace vkc::core
