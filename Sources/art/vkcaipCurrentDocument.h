// The host-side record of the host's current document as it was when the record was made. The host-application
// facade owns it and replaces it when the host's current document changes.
#pragma once

#include "HostAppSuites.h"

namespace vkc::aip {

class CurrentDocument {
public:
    // Acquires the suites the art model needs, then reads the host's current document; a failed read leaves the
    // handle null, so the facade's next comparison replaces the record.
    CurrentDocument();
    CurrentDocument(const CurrentDocument&) = delete;
    CurrentDocument& operator=(const CurrentDocument&) = delete;
    ~CurrentDocument();

    HostDocumentRef document() const { return document_; }

private:
    HostDocumentRef document_ = nullptr;
};

} // namespace vkc::aip
