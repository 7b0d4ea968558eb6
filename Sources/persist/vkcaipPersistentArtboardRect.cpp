/*
 * Stores an artboard rectangle as two nested objects, a point and a size. Reading and writing go
 * through the nested values' own classes, so no coordinate is handled here.
 */
#include "vkcaipPersistentArtboardRect.h"

#include "vkcaipPersistentArtboardPoint.h"
#include "vkcaipPersistentSize.h"

namespace vkc::aip {

namespace {

constexpr __MemberSpec kMembers[] = {
    {"__aborigin", __MemberSpec::ArtboardPoint},
    {"__absize", __MemberSpec::Size},
};

} // namespace

PersistentArtboardRect::PersistentArtboardRect(json::Node* node)
    : PersistentData(node, ArtboardRectType), members_(node, kMembers) {}

PersistentArtboardRect::PersistentArtboardRect(const ArtboardRect& value, const std::string& key)
    : PersistentArtboardRect(json::newNode(json::ObjectType, key)) {
    setValue(value);
}

ArtboardRect PersistentArtboardRect::value() const {
    return ArtboardRect(members_.nested<PersistentArtboardPoint>(0)->value(),
                        members_.nested<PersistentSize>(1)->value());
}

bool PersistentArtboardRect::setValue(const ArtboardRect& value) {
    // Writing to the nested value is not enough: it must also sit in this object. Both parts are
    // attempted before the results are combined, so a failed origin does not keep the size from
    // being written.
    bool origin = members_.nested<PersistentArtboardPoint>(0)->setValue(value.origin) && members_.reaches(0);
    bool size = members_.nested<PersistentSize>(1)->setValue(value.size) && members_.reaches(1);
    return origin && size;
}

} // namespace vkc::aip
