/*
 * Reads and writes the art colour held by a preference handle, converting between this namespace's
 * colour class and the aip one on each call.
 */
#include "vkccoreArtColorPref.h"

#include "vkcaipArtColor.h"
#include "vkcaipPersistentArtColor.h"

namespace vkc::core {

ArtColorPref::ArtColorPref() = default;

ArtColorPref::ArtColorPref(const ArtColorPref& other) : PrefData(other) {}

PrefData* ArtColorPref::clone() const {
    return new ArtColorPref(*this);
}

ArtColorPref& ArtColorPref::operator=(const ArtColorPref& other) {
    PrefData::operator=(other);
    return *this;
}

ArtColor ArtColorPref::value() const {
    const auto* v = __heldAs<aip::PersistentArtColor>(*this);
    return v ? wrapArtColor(v->value()) : ArtColor(0.0);
}

bool ArtColorPref::setValue(const ArtColor& value) {
    auto* v = __heldAs<aip::PersistentArtColor>(*this);
    // The colour is unwrapped only after `v` is known to be an art colour; otherwise the answer is
    // false and nothing is written.
    return v && v->setValue(*directImpl(value));
}

} // namespace vkc::core
