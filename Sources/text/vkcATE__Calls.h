// How the value objects call their suites. A suite the host never supplied is never called: counting and releasing
// do nothing, the null test answers null, and every other entry throws with kHostSuiteNotFoundErr.
#pragma once

#include "vkcATEException.h"
#include "vkcaipSuites.h"

namespace ATE::detail {

template <class Suite> const Suite& suiteOf(const Suite* suite) {
    if (!suite)
        throwOnError(kHostSuiteNotFoundErr);
    return *suite;
}

inline void check(HostErr error) {
    if (error != kHostNoErr)
        throwOnError(error);
}

} // namespace ATE::detail

// Entries 0 to 2 of a kind, through its suite variable.
#define VKC_ATE_DEFINE_KIND(Name, suite)                                                                               \
    void ATE::detail::Name##Kind::addRef(Ref* ref) {                                                                   \
        if (vkc::aip::suite)                                                                                           \
            vkc::aip::suite->addRef(ref);                                                                              \
    }                                                                                                                  \
    void ATE::detail::Name##Kind::release(Ref* ref) {                                                                  \
        if (vkc::aip::suite)                                                                                           \
            vkc::aip::suite->release(ref);                                                                             \
    }                                                                                                                  \
    bool ATE::detail::Name##Kind::isNull(Ref* ref) {                                                                   \
        return !vkc::aip::suite || vkc::aip::suite->isNull(ref) != 0;                                                  \
    }
