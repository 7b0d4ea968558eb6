// Test control of the headless HTML engine behind CHtmlView. Framework code never includes this header.
#pragma once

#include "win32_global.h"
#include "windows.h"

#include <cstddef>
#include <string>
#include <vector>

namespace win32sim {

// Documents drawn by IViewObject::Draw so far in the process (successful draws only).
size_t htmlRenderCount();

// While off, navigation completions are dropped when they arrive: the view stays busy and OnDocumentComplete never
// runs. On by default.
void setHtmlCompletions(bool on);
bool htmlCompletions();

// CHtmlView objects alive now (made and not yet deleted), windows or not.
size_t liveHtmlViews();

// What one view's engine holds; `exists` false (and the rest empty) for a window that is no HTML view.
struct HtmlState {
    bool exists = false;
    std::wstring location;
    bool busy = false;
    bool silent = false;
    size_t back = 0;    // addresses GoBack can reach
    size_t forward = 0; // addresses GoForward can reach
};
HtmlState htmlState(HWND view);
// Forces a view's busy flag; clearing it drops the pending completion. False for a window that is no HTML view.
bool setHtmlBusy(HWND view, bool busy);

// Every navigation and browser call of every view, in order. `call` is "Navigate2", "GoBack", "GoForward",
// "Refresh", "Stop", "put_Silent" or "DocumentComplete"; `detail` the address loaded (empty for a refused GoBack or
// GoForward, and for Stop), or "true"/"false" for put_Silent; `result` what the call answered.
struct HtmlCall {
    HWND view = nullptr;
    std::string call;
    std::wstring detail;
    HRESULT result = S_OK;
    bool operator==(const HtmlCall&) const = default;
};
std::vector<HtmlCall> htmlLog();
void clearHtmlLog();

} // namespace win32sim
