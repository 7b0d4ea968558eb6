/*
 * Creates, finds and destroys the windows that stand for a host's documents, using the Win32
 * window calls. A plan given to planNextDocumentWindow waits under the host's main window until
 * the next __openDocumentWindow takes it. The window made from it is recorded by document;
 * documentWindow reads that record and __closeDocumentWindow ends it. Unless the plan names a
 * parent, the window goes under the MDI client, which is created the first time it is needed.
 */
#include "HostDocumentWindows.h"

#include <map>
#include <string>

namespace hostsim {

namespace {

constexpr const wchar_t* kDocumentClass = L"OWL.Document";
constexpr const wchar_t* kMdiClass = L"MDIClient";

// Narrow classes live in a module of their own, so that a narrow and a wide class may share a name.
HINSTANCE narrowModule() {
    // The address of a static is unique and fixed for the whole run, so registration and window
    // creation name the same module each time.
    static int anchor;
    return reinterpret_cast<HINSTANCE>(&anchor);
}

void ensureWideClass(const std::wstring& name) {
    WNDCLASSEXW existing{};
    if (GetClassInfoExW(nullptr, name.c_str(), &existing))
        return;
    WNDCLASSW cls{};
    cls.lpfnWndProc = &DefWindowProcW;
    cls.lpszClassName = name.c_str();
    RegisterClassW(&cls);
}

std::string narrowName(const std::wstring& name) {
    // A length of -1 makes the count include the terminator: "ab" gives 3, and the resize below
    // cuts the string back to 2. If the conversion fails, n is 0 and the one-byte buffer shrinks
    // to an empty string.
    const int n = WideCharToMultiByte(CP_UTF8, 0, name.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n > 0 ? n : 1), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, name.c_str(), -1, out.data(), n, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

void ensureNarrowClass(const std::string& name) {
    WNDCLASSEXA cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = &DefWindowProcW;
    cls.hInstance = narrowModule();
    cls.lpszClassName = name.c_str();
    RegisterClassExA(&cls); // refused harmlessly when it exists
}

// Keyed by the main window: handles are never reused, so a later host starts with no plan.
std::map<HWND, DocumentWindowPlan>& plans() {
    static std::map<HWND, DocumentWindowPlan> p;
    return p;
}

std::map<HostDocumentRef, HWND>& documentWindows() {
    static std::map<HostDocumentRef, HWND> w;
    return w;
}

HWND makeWindow(HWND parent, const DocumentWindowPlan& plan, const std::wstring& className) {
    // WS_CHILD is used only when there is a parent, because Windows refuses to create a child
    // window without one.
    const DWORD style = (plan.child && parent ? WS_CHILD : WS_OVERLAPPED) | (plan.visible ? WS_VISIBLE : 0);
    if (plan.narrow) {
        const std::string name = narrowName(className);
        ensureNarrowClass(name);
        return CreateWindowExA(0, name.c_str(), "", style, 0, 0, 100, 100, parent, nullptr, narrowModule(), nullptr);
    }
    ensureWideClass(className);
    return CreateWindowExW(0, className.c_str(), L"", style, 0, 0, 100, 100, parent, nullptr, nullptr, nullptr);
}

} // namespace

HWND mdiClientWindow(Host& host) {
    HWND main = host.mainWindow();
    if (!main)
        return nullptr;
    // Looking for an existing client first makes repeated calls return the same window instead of
    // stacking new ones.
    if (HWND existing = FindWindowExW(main, nullptr, kMdiClass, nullptr))
        return existing;
    ensureWideClass(kMdiClass);
    return CreateWindowExW(0, kMdiClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 1280, 800, main, nullptr, nullptr, nullptr);
}

HWND documentWindow(HostDocumentRef document) {
    auto it = documentWindows().find(document);
    // A window destroyed by other means keeps its record until the document closes, so the handle
    // is tested before it is given out.
    return it != documentWindows().end() && IsWindow(it->second) ? it->second : nullptr;
}

void planNextDocumentWindow(Host& host, const DocumentWindowPlan& plan) {
    // A second plan set before the next open replaces the first.
    plans()[host.mainWindow()] = plan;
}

HWND addHostWindow(Host& host, const DocumentWindowPlan& plan, const std::wstring& className) {
    host.mainWindow(); // the scenery is built around the host's own windows
    return makeWindow(plan.parent, plan, className);
}

void __openDocumentWindow(Host& host, HostDocumentRef document) {
    DocumentWindowPlan plan;
    auto it = plans().find(host.mainWindow());
    if (it != plans().end()) {
        plan = it->second;
        // A plan serves one open only, even one that asks for no window; the following document
        // gets the default plan.
        plans().erase(it);
    }
    if (plan.none)
        return;
    if (HWND window = makeWindow(plan.parent ? plan.parent : mdiClientWindow(host), plan, kDocumentClass))
        documentWindows()[document] = window;
}

void __closeDocumentWindow(HostDocumentRef document) {
    auto it = documentWindows().find(document);
    if (it == documentWindows().end())
        return;
    // The window may be gone already; the record is dropped either way.
    if (IsWindow(it->second))
        DestroyWindow(it->second);
    documentWindows().erase(it);
}

} // namespace hostsim
