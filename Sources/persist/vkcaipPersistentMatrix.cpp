/*
 * Maps a transformation matrix to six real members, read and written by position. Members an
 * object lacks are filled in from the identity: 1 for "__a" and "__d", 0 for the rest.
 */
#include "vkcaipPersistentMatrix.h"

namespace vkc::aip {

namespace {

// The order is shared with value() and setValue(), where index 4 is tx; moving an entry here alone
// would tie coefficients to the wrong keys.
constexpr __MemberSpec kMembers[] = {
    {"__a", __MemberSpec::Real, 1.0}, {"__b", __MemberSpec::Real, 0.0},  {"__c", __MemberSpec::Real, 0.0},
    {"__d", __MemberSpec::Real, 1.0}, {"__tx", __MemberSpec::Real, 0.0}, {"__ty", __MemberSpec::Real, 0.0},
};

} // namespace

PersistentMatrix::PersistentMatrix(json::Node* node) : PersistentData(node, MatrixType), members_(node, kMembers) {}

PersistentMatrix::PersistentMatrix(const TransformMatrix& value, const std::string& key)
    : PersistentMatrix(json::newNode(json::ObjectType, key)) {
    setValue(value);
}

TransformMatrix PersistentMatrix::value() const {
    return TransformMatrix(members_.real(0), members_.real(1), members_.real(2), members_.real(3), members_.real(4),
                           members_.real(5));
}

bool PersistentMatrix::setValue(const TransformMatrix& value) {
    return members_.setReals({value.a, value.b, value.c, value.d, value.tx, value.ty});
}

} // namespace vkc::aip
