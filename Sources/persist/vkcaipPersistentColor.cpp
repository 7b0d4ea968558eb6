/*
 * Maps an RGBA colour to four real members; an object that lacks them is filled in as opaque
 * black.
 */
#include "vkcaipPersistentColor.h"

namespace vkc::aip {

namespace {

// value() reads by position and setValue() passes r, g, b, a in this order, so alpha is index 3,
// under "__o".
constexpr __MemberSpec kMembers[] = {
    {"__r", __MemberSpec::Real, 0.0},
    {"__g", __MemberSpec::Real, 0.0},
    {"__b", __MemberSpec::Real, 0.0},
    {"__o", __MemberSpec::Real, 1.0},
};

} // namespace

PersistentColor::PersistentColor(json::Node* node) : PersistentData(node, ColorType), members_(node, kMembers) {}

PersistentColor::PersistentColor(const Color& value, const std::string& key)
    : PersistentColor(json::newNode(json::ObjectType, key)) {
    setValue(value);
}

Color PersistentColor::value() const {
    return Color(members_.real(0), members_.real(1), members_.real(2), members_.real(3));
}

bool PersistentColor::setValue(const Color& value) {
    return members_.setReals({value.r, value.g, value.b, value.a});
}

} // namespace vkc::aip
