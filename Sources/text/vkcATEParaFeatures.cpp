/*
 * Turns the attribute and clearer tables of the header into method bodies and into compile-time
 * checks of the host suite's layout. Each table is expanded twice here, first for the definitions
 * and then for the checks, so a row added to a table gets both. The methods hand the object's own
 * reference to an entry of the suite that suite() supplies.
 */
#include "vkcATEParaFeatures.h"

#include "vkcATECharFeatures.h"
#include "vkcATETabStops.h"
#include "vkcATE__Features.h"

#include <cstddef>

VKC_ATE_DEFINE_MADE_KIND(ParaFeatures, sATEParaFeatures)

namespace ATE {

namespace {
// The unnamed namespace lets each wrapper source have its own suite() without a clash at link
// time.
const HostATEParaFeaturesSuite& suite() {
    return detail::suiteOf(vkc::aip::sATEParaFeatures);
}
} // namespace

// The lambda takes its out pointer as auto, so the host's pointer type need not be spelled out.
IParaFeatures IParaFeatures::clone() const {
    return detail::objectResult<IParaFeatures>([&](auto out) { return suite().clone(ref_, out); });
}

// Kind is used twice, for the C++ type and for the body macro: (SpaceBefore, Real, 9, 50) gives a
// float getter built from VKC_ATE_FEATURE_GET_Real. The entry numbers play no part here; the
// checks below use them.
#define VKC_ATE_DEFINE_PARA_ATTRIBUTE(Name, Kind, getEntry, setEntry)                                                  \
    detail::ParaValueTypes::Kind IParaFeatures::get##Name(bool* assigned) const {                                      \
        VKC_ATE_FEATURE_GET_##Kind(Name)                                                                               \
    }                                                                                                                  \
    void IParaFeatures::set##Name(detail::ParaValueTypes::Kind value) {                                                \
        VKC_ATE_FEATURE_SET_##Kind(Name)                                                                               \
    }
VKC_ATE_PARA_ATTRIBUTES(VKC_ATE_DEFINE_PARA_ATTRIBUTE)
#undef VKC_ATE_DEFINE_PARA_ATTRIBUTE

#define VKC_ATE_DEFINE_PARA_CLEARER(Name, clearEntry)                                                                  \
    void IParaFeatures::clear##Name() {                                                                                \
        detail::check(suite().clear##Name(ref_));                                                                      \
    }
VKC_ATE_PARA_CLEARERS(VKC_ATE_DEFINE_PARA_CLEARER)
#undef VKC_ATE_DEFINE_PARA_CLEARER

// Each name answers the entry its table gives, so one typo cannot hide on both sides of the suite boundary.
#define VKC_ATE_PIN_PARA_ATTRIBUTE(Name, Kind, getEntry, setEntry)                                                     \
    static_assert(offsetof(HostATEParaFeaturesSuite, get##Name) == getEntry * sizeof(void (*)()));                     \
    static_assert(offsetof(HostATEParaFeaturesSuite, set##Name) == setEntry * sizeof(void (*)()));
VKC_ATE_PARA_ATTRIBUTES(VKC_ATE_PIN_PARA_ATTRIBUTE)
#undef VKC_ATE_PIN_PARA_ATTRIBUTE
#define VKC_ATE_PIN_PARA_CLEARER(Name, clearEntry)                                                                     \
    static_assert(offsetof(HostATEParaFeaturesSuite, clear##Name) == clearEntry * sizeof(void (*)()));
VKC_ATE_PARA_CLEARERS(VKC_ATE_PIN_PARA_CLEARER)
#undef VKC_ATE_PIN_PARA_CLEARER

} // namespace ATE

// These two entries are in neither table, so they are checked by hand. Entries count from zero:
// with 8-byte pointers, create lies at byte 24 and clone at byte 32.
static_assert(offsetof(HostATEParaFeaturesSuite, create) == 3 * sizeof(void (*)()));
static_assert(offsetof(HostATEParaFeaturesSuite, clone) == 4 * sizeof(void (*)()));
