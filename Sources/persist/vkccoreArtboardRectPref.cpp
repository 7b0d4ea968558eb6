/*
 * Gives typed access to an artboard rectangle held by a preference handle, converting between the
 * public rectangle and its internal form on the way in and out.
 */
#include "vkccoreArtboardRectPref.h"

#include "vkcaipPersistentArtboardRect.h"

namespace vkc::core {

ArtboardRectPref::ArtboardRectPref() = default;

ArtboardRectPref::ArtboardRectPref(const ArtboardRectPref& other) : PrefData(other) {}

PrefData* ArtboardRectPref::clone() const {
    return new ArtboardRectPref(*this);
}

ArtboardRectPref& ArtboardRectPref::operator=(const ArtboardRectPref& other) {
    // The base assignment is enough, because this class adds no fields to PrefData.
    PrefData::operator=(other);
    return *this;
}

ArtboardRect ArtboardRectPref::value() const {
    const auto* v = __heldAs<aip::PersistentArtboardRect>(*this);
    return v ? wrapArtboardRect(v->value()) : ArtboardRect();
}

bool ArtboardRectPref::setValue(const ArtboardRect& value) {
    auto* v = __heldAs<aip::PersistentArtboardRect>(*this);
    // A null lookup skips the conversion as well as the write.
    return v && v->setValue(rectImpl(value));
}

} // namespace vkc::core
