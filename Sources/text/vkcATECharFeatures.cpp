/*
 * Turns the attribute table of the header into the bodies of the ICharFeatures getters, setters
 * and clearers. The value kind of a row selects the macros that write its getter and setter, while
 * a clearer needs no kind because it passes just the wrapped reference and has the answer checked.
 * Compile-time assertions then tie the suite's member names to the entry numbers of the same
 * table.
 */
#include "vkcATECharFeatures.h"

#include "vkcATEApplicationPaint.h"
#include "vkcATEArrays.h"
#include "vkcATEFont.h"
#include "vkcATE__Features.h"

#include <cstddef>

VKC_ATE_DEFINE_MADE_KIND(CharFeatures, sATECharFeatures)

namespace ATE {

namespace {
// The inspector and style set sources define their own suite() in namespace ATE too; the unnamed
// namespace keeps these functions apart at link time.
const HostATECharFeaturesSuite& suite() {
    return detail::suiteOf(vkc::aip::sATECharFeatures);
}
} // namespace

// The lambda takes its out pointer as auto, so objectResult decides the pointer type from the
// class it is asked to return.
ICharFeatures ICharFeatures::clone() const {
    return detail::objectResult<ICharFeatures>([&](auto out) { return suite().clone(ref_, out); });
}

// The row X(FontSize, Real, 6, 81, 156) becomes float getFontSize(bool*) const, setFontSize(float)
// and clearFontSize(). The entry numbers are not used in these bodies, which find their suite
// members by name.
#define VKC_ATE_DEFINE_CHAR_ATTRIBUTE(Name, Kind, getEntry, setEntry, clearEntry)                                      \
    detail::CharValueTypes::Kind ICharFeatures::get##Name(bool* assigned) const {                                      \
        VKC_ATE_FEATURE_GET_##Kind(Name)                                                                               \
    }                                                                                                                  \
    void ICharFeatures::set##Name(detail::CharValueTypes::Kind value) {                                                \
        VKC_ATE_FEATURE_SET_##Kind(Name)                                                                               \
    }                                                                                                                  \
    void ICharFeatures::clear##Name() {                                                                                \
        detail::check(suite().clear##Name(ref_));                                                                      \
    }
// IFont, IApplicationPaint and IArrayReal must be complete here, because the bodies take and
// return them by value and the header merely declares them.
VKC_ATE_CHAR_ATTRIBUTES(VKC_ATE_DEFINE_CHAR_ATTRIBUTE)
#undef VKC_ATE_DEFINE_CHAR_ATTRIBUTE

// Each name answers the entry its table gives, so one typo cannot hide on both sides of the suite boundary.
#define VKC_ATE_PIN_CHAR_ATTRIBUTE(Name, Kind, getEntry, setEntry, clearEntry)                                         \
    static_assert(offsetof(HostATECharFeaturesSuite, get##Name) == getEntry * sizeof(void (*)()));                     \
    static_assert(offsetof(HostATECharFeaturesSuite, set##Name) == setEntry * sizeof(void (*)()));                     \
    static_assert(offsetof(HostATECharFeaturesSuite, clear##Name) == clearEntry * sizeof(void (*)()));
VKC_ATE_CHAR_ATTRIBUTES(VKC_ATE_PIN_CHAR_ATTRIBUTE)
#undef VKC_ATE_PIN_CHAR_ATTRIBUTE

} // namespace ATE

// create and clone have no row in the attribute table, so they are pinned by hand. With 8-byte
// pointers entry 3 lies at byte 24 and entry 4 at byte 32.
static_assert(offsetof(HostATECharFeaturesSuite, create) == 3 * sizeof(void (*)()));
static_assert(offsetof(HostATECharFeaturesSuite, clone) == 4 * sizeof(void (*)()));
