/*
 * Maps a point to two real members, read from the object again on each value() call.
 */
#include "vkcaipPersistentPoint.h"

namespace vkc::aip {

namespace {

// Index 0 is x and index 1 is y in both value() and setValue(), so the three places must change
// together.
constexpr __MemberSpec kMembers[] = {
    {"__x", __MemberSpec::Real, 0.0},
    {"__y", __MemberSpec::Real, 0.0},
};

} // namespace

PersistentPoint::PersistentPoint(json::Node* node) : PersistentData(node, PointType), members_(node, kMembers) {}

PersistentPoint::PersistentPoint(const Point& value, const std::string& key)
    : PersistentPoint(json::newNode(json::ObjectType, key)) {
    setValue(value);
}

Point PersistentPoint::value() const {
    return Point(members_.real(0), members_.real(1));
}

bool PersistentPoint::setValue(const Point& value) {
    return members_.setReals({value.x, value.y});
}

} // namespace vkc::aip
