// "AI Document List Suite" 7 and "AI Document Suite" 13 and 19: the open documents and the current one.
#include "HostState.h"

namespace hostsim {

namespace {

constexpr const char* kDocumentList = "AI Document List Suite";
constexpr int32_t kDocumentListVersion = 7;
constexpr const char* kDocument = "AI Document Suite";

// The null test sits inside the body, so a call without an out still passes through runEntry like
// a good one.
HostErr countDocuments(int32_t* count) {
    return runEntry(kDocumentList, kDocumentListVersion, 0, [&](__HostState& s) -> HostErr {
        if (!count)
            return kHostBadParameterErr;
        *count = int32_t(s.app.documents.size());
        return kHostNoErr;
    });
}

// The out is written before the result is chosen: with no current document the caller's variable
// is overwritten as well and kHostNoDocumentErr comes back.
HostErr currentDocumentIn(__HostState& s, HostDocumentRef* document) {
    if (!document)
        return kHostBadParameterErr;
    *document = handleRef<HostDocumentRef>(s.app.currentDocument);
    return s.app.currentDocument ? kHostNoErr : kHostNoDocumentErr;
}

// The version is a template parameter because a suite entry is a plain function pointer and cannot
// carry it; each instantiation hands runEntry its own number.
template <int32_t Version> HostErr getDocument(HostDocumentRef* document) {
    return runEntry(kDocument, Version, 19, [&](__HostState& s) { return currentDocumentIn(s, document); });
}

template <int32_t Version> void installDocumentSuite(Host& host) {
    HostAIDocumentSuite suite{};
    suite.getDocument = &getDocument<Version>;
    host.installSuite(kDocument, Version, suite);
}

} // namespace

void installDocumentSuites(Host& host) {
    HostAIDocumentListSuite list{};
    list.count = &countDocuments;
    host.installSuite(kDocumentList, kDocumentListVersion, list);
    installDocumentSuite<kHostDocumentSuiteVersion13>(host);
    installDocumentSuite<kHostDocumentSuiteVersion19>(host);
}

} // namespace hostsim
