/*
 * Defines the shared suite variables and fills them on demand. A filled variable is returned as it
 * is, without adding to the holder count; an empty one gets a Suite object that asks the host.
 */
#include "vkcaipSuites.h"

#include "vkcaipSuite.h"

namespace vkc::aip {

const HostBasicSuite* sSPBasic = nullptr;

#define VKC_AIP_DEFINE_SUITE_VARIABLE(ident, name, version) const Host##ident##Suite* s##ident = nullptr;
HOST_SUITE_LIST(VKC_AIP_DEFINE_SUITE_VARIABLE)
#undef VKC_AIP_DEFINE_SUITE_VARIABLE

bool acquireSuite(const void** variable, const char* name, int32_t version) {
    if (!variable || !name)
        return false;
    if (*variable)
        return true;
    // Once acquired, the object stays in the globals' suite list, which the shutdown sweep uses to
    // delete it.
    auto* suite = new Suite(name, version, variable);
    if (suite->acquire() && *variable)
        return true;
    // Unlisted after the refusal, so nothing else would ever delete it.
    delete suite;
    return false;
}

int32_t documentSuiteVersionFor(int32_t hostMajor, int32_t hostMinor) {
    return hostMajor == 24 && hostMinor != 0 && hostMinor != 1 ? kHostDocumentSuiteVersion19
                                                               : kHostDocumentSuiteVersion13;
}

int32_t documentSuiteVersion() {
    const auto* runtime = acquireSuite(sAIRuntime);
    if (!runtime)
        return kHostDocumentSuiteVersion13;
    return documentSuiteVersionFor(runtime->getAppMajorVersion(), runtime->getAppMinorVersion());
}

const HostAIDocumentSuite* acquireDocumentSuite() {
    // The version is worked out only while the variable is empty, so a held table is never
    // exchanged.
    if (!sAIDocument)
        acquireSuite(suiteSlot(sAIDocument), "AI Document Suite", documentSuiteVersion());
    return sAIDocument;
}

} // namespace vkc::aip
