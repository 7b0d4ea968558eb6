// Test control of the headless HTML engine behind CHtmlView. Framework code never includes this header.
#pragma once

#include "win32_com.h"
#include "win32_global.h"
#include "windows.h"

#include <cstddef>
#include <functional>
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
// "Refresh", "Stop", "put_Silent", "DocumentComplete" or "Invoke"; `detail` the address loaded (empty for a refused
// GoBack or GoForward, and for Stop), "true"/"false" for put_Silent, or the function's name for Invoke; `result` what
// the call answered. `arguments` are an Invoke's, first first: a string as its text, any other as its VARIANT type
// in brackets ("[3]").
struct HtmlCall {
    HWND view = nullptr;
    std::string call;
    std::wstring detail;
    HRESULT result = S_OK;
    std::vector<std::wstring> arguments{};
    bool operator==(const HtmlCall&) const = default;
};
std::vector<HtmlCall> htmlLog();
void clearHtmlLog();

// ---- The page's script (IHTMLDocument2::get_Script): the functions a test defines for an address.

// One function: it gets the arguments of a call first first, borrowed from the caller of Invoke (it must not clear
// them), and either fills `result` (empty on entry; Invoke hands it to its caller, who owns it) and answers S_OK, or
// answers a failing HRESULT, which Invoke passes on (anything put in `result` is then cleared).
using ScriptFunction = std::function<HRESULT(const std::vector<VARIANT>& arguments, VARIANT& result)>;
// Defines `name` (exact, as script names are) for every document of `address`, loaded before or after: the
// look-up gives it the next identifier of the address, from 1; defining it again replaces the function and keeps the
// identifier.
DISPID defineScriptFunction(const std::wstring& address, const std::wstring& name, ScriptFunction function);
// From now on the look-up of `name` at `address` succeeds with identifier 0, which Invoke does not know.
void giveScriptIdZero(const std::wstring& address, const std::wstring& name);
// Forgets every address's functions.
void clearScriptFunctions();

// References callers hold now on the engine's objects (browsers, documents, their body elements and script objects);
// a view's own browser and the engine's references are not counted. 0 once callers gave back all they took.
long htmlReferences();

} // namespace win32sim
