/*
 * Converts sizes between the double geo base and the host's float structure; only the way out can
 * lose precision.
 */
#include "vkcaipSize.h"

namespace vkc::aip {

Size::Size() = default;

Size::Size(double width_, double height_) : geo::Size(width_, height_) {}

Size::Size(const HostRealSize& host) : geo::Size(host.width, host.height) {}

Size::Size(const Size& other) = default;

Size::Size(const geo::Size& other) : geo::Size(other) {}

Size::~Size() = default;

Size& Size::operator=(const Size& other) {
    geo::Size::operator=(other);
    return *this;
}

HostRealSize& Size::toHostRealSize(HostRealSize& out) const {
    // Narrowing can change the value: 16777217 comes out as 16777216.
    out.width = static_cast<float>(width);
    out.height = static_cast<float>(height);
    return out;
}

} // namespace vkc::aip
