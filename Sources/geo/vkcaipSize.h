// The geometry-tier size with the conversion from and to the host's float size.
#pragma once

#include "HostGeometry.h"
#include "vkcgeoSize.h"

namespace vkc::aip {

class Size : public vkc::geo::Size {
public:
    Size();
    Size(double width, double height);
    explicit Size(const HostRealSize& host);
    Size(const Size& other);
    Size(const vkc::geo::Size& other);
    ~Size() override;

    using vkc::geo::Size::operator=;
    Size& operator=(const Size& other);

    HostRealSize& toHostRealSize(HostRealSize& out) const;
};

} // namespace vkc::aip
