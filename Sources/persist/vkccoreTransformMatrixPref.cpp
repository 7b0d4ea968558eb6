/*
 * Reads and writes a transformation matrix through the shared record, converting with
 * wrapTransformMatrix and transformMatrixImpl.
 */
#include "vkccoreTransformMatrixPref.h"

#include "vkcaipPersistentMatrix.h"

namespace vkc::core {

TransformMatrixPref::TransformMatrixPref() = default;

TransformMatrixPref::TransformMatrixPref(const TransformMatrixPref& other) : PrefData(other) {}

PrefData* TransformMatrixPref::clone() const {
    // The clone joins the same record and does not copy the matrix, so a later setValue on either
    // handle affects both.
    return new TransformMatrixPref(*this);
}

TransformMatrixPref& TransformMatrixPref::operator=(const TransformMatrixPref& other) {
    PrefData::operator=(other);
    return *this;
}

TransformMatrix TransformMatrixPref::value() const {
    const auto* v = __heldAs<aip::PersistentMatrix>(*this);
    return v ? wrapTransformMatrix(v->value()) : TransformMatrix();
}

bool TransformMatrixPref::setValue(const TransformMatrix& value) {
    auto* v = __heldAs<aip::PersistentMatrix>(*this);
    // False without a write when the held value is not a matrix.
    return v && v->setValue(transformMatrixImpl(value));
}

} // namespace vkc::core
