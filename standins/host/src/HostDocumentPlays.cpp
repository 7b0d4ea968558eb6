// Documents opened and closed the way the host tells plug-ins of it.
#include "HostEvents.h"

namespace hostsim {

void notifyDocumentOpened(Host& host) {
    broadcast(host, "AI Document Opened Notifier");
    broadcast(host, "AI Document Changed Notifier");
}

HostDocumentRef openDocumentNotified(Host& host) {
    HostDocumentRef document = host.openDocument();
    notifyDocumentOpened(host);
    return document;
}

// Nothing is broadcast when takeDocumentChanged gives false; otherwise the types in
// kDocumentChangeNotifiers go out in the order of that array.
bool notifyDocumentChanged(Host& host) {
    if (!host.takeDocumentChanged())
        return false;
    for (const char* type : kDocumentChangeNotifiers)
        broadcast(host, type);
    return true;
}

bool closeDocumentNotified(Host& host, HostDocumentRef document) {
    // Read before the close, because afterwards the host may no longer name this document as
    // current.
    const bool current = host.currentDocument() == document;
    if (!host.closeDocument(document))
        return false;
    broadcast(host, "AI Document Closed Notifier");
    // Closing a document that was not current sends the Closed notifier alone.
    if (current)
        broadcast(host, "AI Document Changed Notifier");
    return true;
}

} // namespace hostsim
