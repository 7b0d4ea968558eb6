/*
 * Maps an artboard point to two real members, read from the object again on each value() call.
 */
#include "vkcaipPersistentArtboardPoint.h"

namespace vkc::aip {

namespace {

// The position is the index: value() reads 0 as x and 1 as y, and setValue() passes its numbers in
// the same order.
constexpr __MemberSpec kMembers[] = {
    {"__abx", __MemberSpec::Real, 0.0},
    {"__aby", __MemberSpec::Real, 0.0},
};

} // namespace

PersistentArtboardPoint::PersistentArtboardPoint(json::Node* node)
    : PersistentData(node, ArtboardPointType), members_(node, kMembers) {}

PersistentArtboardPoint::PersistentArtboardPoint(const ArtboardPoint& value, const std::string& key)
    : PersistentArtboardPoint(json::newNode(json::ObjectType, key)) {
    setValue(value);
}

ArtboardPoint PersistentArtboardPoint::value() const {
    return ArtboardPoint(members_.real(0), members_.real(1));
}

bool PersistentArtboardPoint::setValue(const ArtboardPoint& value) {
    return members_.setReals({value.x, value.y});
}

} // namespace vkc::aip
