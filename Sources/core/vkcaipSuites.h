// The suite variables: one process-wide pointer per host suite, null until acquired and again after release.
// Call sites acquire through acquireSuite and check the variable afterwards; nothing calls through a null table.
#pragma once

#include "HostSuites.h"

#include <cstdint>
#include <type_traits>

namespace vkc::aip {

// Written by the entry point from every message it receives, and by nothing else.
extern const HostBasicSuite* sSPBasic;

#define VKC_AIP_DECLARE_SUITE_VARIABLE(ident, name, version) extern const Host##ident##Suite* s##ident;
HOST_SUITE_LIST(VKC_AIP_DECLARE_SUITE_VARIABLE)
#undef VKC_AIP_DECLARE_SUITE_VARIABLE

// The address the host fills, in the form the basic suite takes it.
template <class S> const void** suiteSlot(const S*& variable) {
    return reinterpret_cast<const void**>(&variable);
}

// When the variable is null, registers the suite and asks for it; a refused suite leaves nothing registered.
// True when the variable holds the suite's table afterwards.
bool acquireSuite(const void** variable, const char* name, int32_t version);

// The name and version a suite is asked for, as the one list of suites (HOST_SUITE_LIST) states them, found by the
// type of its variable.
template <class S> struct SuiteOf;
#define VKC_AIP_SUITE_OF(ident, suiteName, suiteVersion)                                                               \
    template <> struct SuiteOf<Host##ident##Suite> {                                                                   \
        static constexpr const char* name = suiteName;                                                                 \
        static constexpr int32_t version = suiteVersion;                                                               \
    };
HOST_SUITE_LIST(VKC_AIP_SUITE_OF)
#undef VKC_AIP_SUITE_OF

// acquireSuite for a listed suite's variable, with the name and version of the list; the suite's table, or null.
template <class S> const S* acquireSuite(const S*& variable) {
    // Its version depends on the host.
    static_assert(!std::is_same_v<S, HostAIDocumentSuite>, "the document suite comes from acquireDocumentSuite()");
    // Held is the common case by far (every art handle asks for its suites): answered here, without a call.
    if (!variable)
        acquireSuite(suiteSlot(variable), SuiteOf<S>::name, SuiteOf<S>::version);
    return variable;
}

// "AI Document Suite" is asked for in version 19 on 24.x from 24.2 on, in version 13 everywhere else.
int32_t documentSuiteVersionFor(int32_t hostMajor, int32_t hostMinor);
// The version for the running host, read through "AI Runtime Suite"; 13 when the host's version cannot be read.
int32_t documentSuiteVersion();
// The document suite in the version the running host wants; null when it cannot be had.
const HostAIDocumentSuite* acquireDocumentSuite();

} // namespace vkc::aip
