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

// An object result: the host's output reference, taken over uncounted; nothing is built when the call fails.
template <class Result, class Call> Result objectResult(Call call) {
    typename Result::Ref* out = nullptr;
    check(call(&out));
    return Result(out);
}

// A one-byte boolean result; the byte is read only after the call has run.
template <class Call> bool boolResult(Call call) {
    HostBool value = 0;
    check(call(&value));
    return value != 0;
}

// A getter with an assigned flag: the flag goes through `assigned` only when it is given and the call succeeded.
template <class T, class Call> T flaggedResult(bool* assigned, Call call) {
    HostBool flag = 0;
    T value{};
    check(call(&flag, &value));
    if (assigned)
        *assigned = flag != 0;
    return value;
}

template <class Result, class Call> Result flaggedObjectResult(bool* assigned, Call call) {
    HostBool flag = 0;
    typename Result::Ref* out = nullptr;
    check(call(&flag, &out));
    if (assigned)
        *assigned = flag != 0;
    return Result(out);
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

// Entry 3 of a kind the framework creates from nothing.
#define VKC_ATE_DEFINE_MADE_KIND(Name, suite)                                                                          \
    VKC_ATE_DEFINE_KIND(Name, suite)                                                                                   \
    ATE::detail::Name##Kind::Ref* ATE::detail::Name##Kind::made() {                                                    \
        Ref* out = nullptr;                                                                                            \
        check(suiteOf(vkc::aip::suite).create(&out));                                                                  \
        return out;                                                                                                    \
    }
