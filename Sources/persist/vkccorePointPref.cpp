/*
 * Reads and writes a point through the value a preference handle holds, converting it at each
 * call.
 */
#include "vkccorePointPref.h"

#include "vkcaipPersistentPoint.h"

namespace vkc::core {

PointPref::PointPref() = default;

PointPref::PointPref(const PointPref& other) : PrefData(other) {}

PrefData* PointPref::clone() const {
    return new PointPref(*this);
}

PointPref& PointPref::operator=(const PointPref& other) {
    PrefData::operator=(other);
    return *this;
}

Point PointPref::value() const {
    const auto* v = __heldAs<aip::PersistentPoint>(*this);
    // A default point is also a legal stored value, so this result cannot show whether a point is
    // held.
    return v ? wrapPoint(v->value()) : Point();
}

bool PointPref::setValue(const Point& value) {
    auto* v = __heldAs<aip::PersistentPoint>(*this);
    return v && v->setValue(pointImpl(value));
}

} // namespace vkc::core
