// The host's document windows: the main window's visible "MDIClient" child, and one visible "OWL.Document" window
// under it for every open document, made when the document opens and destroyed when it closes. Tests can change
// where the next document's window goes, or have none made, and add other windows around them.
#pragma once

#include "Host.h"
#include "windows.h"

#include <string>

namespace hostsim {

// Where the window of the next document opened goes; used once.
struct DocumentWindowPlan {
    HWND parent = nullptr; // null: the "MDIClient" window
    bool child = true;     // false: a top-level window owned by `parent`
    bool visible = true;
    bool narrow = false; // made through the narrow calls, of a class registered with them
    bool none = false;   // the document gets no window at all
};

// The main window's "MDIClient" child, made (with the main window) on first use.
HWND mdiClientWindow(Host& host);
// The window the host made for the document; null when it made none or the document is closed.
HWND documentWindow(HostDocumentRef document);
void planNextDocumentWindow(Host& host, const DocumentWindowPlan& plan);
// A window the host does not count as any document's, of class "OWL.Document" unless told otherwise, as the plan
// describes it (a null parent: a top-level window without owner). The caller destroys it unless its parent does.
HWND addHostWindow(Host& host, const DocumentWindowPlan& plan, const std::wstring& className = L"OWL.Document");

// The host's own hooks around opening and closing a document.
void __openDocumentWindow(Host& host, HostDocumentRef document);
void __closeDocumentWindow(HostDocumentRef document);

} // namespace hostsim
