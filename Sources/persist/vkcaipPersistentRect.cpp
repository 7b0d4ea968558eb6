/*
 * Stores a rectangle as two nested objects, a point and a size, and leaves the coordinates to
 * their classes.
 */
#include "vkcaipPersistentRect.h"

#include "vkcaipPersistentPoint.h"
#include "vkcaipPersistentSize.h"

namespace vkc::aip {

namespace {

constexpr __MemberSpec kMembers[] = {
    {"__origin", __MemberSpec::Point},
    {"__size", __MemberSpec::Size},
};

} // namespace

PersistentRect::PersistentRect(json::Node* node) : PersistentData(node, RectType), members_(node, kMembers) {}

PersistentRect::PersistentRect(const Rect& value, const std::string& key)
    : PersistentRect(json::newNode(json::ObjectType, key)) {
    setValue(value);
}

Rect PersistentRect::value() const {
    return Rect(members_.nested<PersistentPoint>(0)->value(), members_.nested<PersistentSize>(1)->value());
}

bool PersistentRect::setValue(const Rect& value) {
    // The origin is converted to the Point the nested setter takes. Success needs the write to
    // work and the nested object to sit in this one; the size is written even if the origin
    // failed.
    bool origin = members_.nested<PersistentPoint>(0)->setValue(Point(value.origin)) && members_.reaches(0);
    bool size = members_.nested<PersistentSize>(1)->setValue(Size(value.size)) && members_.reaches(1);
    return origin && size;
}

} // namespace vkc::aip
