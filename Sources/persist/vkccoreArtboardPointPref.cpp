/*
 * Reads and writes an artboard point through the value a preference handle holds, looking that
 * value up again on every call instead of keeping a pointer to it.
 */
#include "vkccoreArtboardPointPref.h"

#include "vkcaipPersistentArtboardPoint.h"

namespace vkc::core {

ArtboardPointPref::ArtboardPointPref() = default;

ArtboardPointPref::ArtboardPointPref(const ArtboardPointPref& other) : PrefData(other) {}

PrefData* ArtboardPointPref::clone() const {
    return new ArtboardPointPref(*this);
}

ArtboardPointPref& ArtboardPointPref::operator=(const ArtboardPointPref& other) {
    PrefData::operator=(other);
    return *this;
}

ArtboardPoint ArtboardPointPref::value() const {
    const auto* v = __heldAs<aip::PersistentArtboardPoint>(*this);
    return v ? wrapArtboardPoint(v->value()) : ArtboardPoint();
}

bool ArtboardPointPref::setValue(const ArtboardPoint& value) {
    auto* v = __heldAs<aip::PersistentArtboardPoint>(*this);
    // The && stops at a null lookup, so false means either no artboard point held or a write the
    // held value refused.
    return v && v->setValue(pointImpl(value));
}

} // namespace vkc::core
