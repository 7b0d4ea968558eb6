/*
 * Maps a size to two real members, read from the object again on each value() call.
 */
#include "vkcaipPersistentSize.h"

namespace vkc::aip {

namespace {

// Index 0 is the width and index 1 the height in both value() and setValue(); swapping the entries
// alone would exchange them in stored data.
constexpr __MemberSpec kMembers[] = {
    {"__w", __MemberSpec::Real, 0.0},
    {"__h", __MemberSpec::Real, 0.0},
};

} // namespace

PersistentSize::PersistentSize(json::Node* node) : PersistentData(node, SizeType), members_(node, kMembers) {}

PersistentSize::PersistentSize(const Size& value, const std::string& key)
    : PersistentSize(json::newNode(json::ObjectType, key)) {
    setValue(value);
}

Size PersistentSize::value() const {
    return Size(members_.real(0), members_.real(1));
}

bool PersistentSize::setValue(const Size& value) {
    return members_.setReals({value.width, value.height});
}

} // namespace vkc::aip
