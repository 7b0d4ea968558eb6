// The headless engine's objects: the document with its body element and view object, and the browser object.
#include "win32_html_engine.h"
#include "win32_window.h"
#include "win32sim_html.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>

namespace win32impl {
namespace {

// Both are atomic and read or written without stateLock.
std::atomic<size_t> renders{0};
std::atomic<bool> completionsOn{true};

// The log and the engines by window: views of any thread, so behind one lock.
std::mutex& stateLock() {
    // A function-local static is built at first use, so other files' static initialisers can
    // already call in. The mutex is not recursive: code holding it must not call log, setWindow or
    // ofWindow, which take it themselves.
    static std::mutex lock;
    return lock;
}

std::vector<win32sim::HtmlCall>& callLog() {
    static std::vector<win32sim::HtmlCall> calls;
    return calls;
}

std::unordered_map<HWND, HtmlEngine*>& engines() {
    static std::unordered_map<HWND, HtmlEngine*> byWindow;
    return byWindow;
}

// References callers hold on the engine's objects; the owners' own references are not among them.
std::atomic<long> heldByCallers{0};

} // namespace

// Reference counting shared by the engine's objects; each answers its interfaces in queryInterface. An object is
// made with its owner's reference, which the owner gives back with dropOwned: only the references handed to callers
// count in heldByCallers.
template <class Self> class Counted {
public:
    // Example: a new body element has one reference, its document's. get_body raises it to two and
    // heldByCallers by one; the caller's Release undoes both, and the document's dropOwned then
    // takes the last one and deletes the element.
    ULONG addRef() {
        ++heldByCallers;
        return ++references_;
    }
    ULONG release() {
        --heldByCallers;
        return drop();
    }
    void dropOwned() { drop(); }

private:
    ULONG drop() {
        // The count is kept in a local because the object may be gone by the time it is returned.
        const ULONG left = --references_;
        if (left == 0)
            delete static_cast<Self*>(this);
        return left;
    }
    std::atomic<ULONG> references_{1};
};

// IDispatch's type information is not modelled; late binding only on the script object.
#define WIN32SIM_NO_TYPE_INFO                                                                                          \
    HRESULT GetTypeInfoCount(UINT* count) override {                                                                   \
        if (count == nullptr)                                                                                          \
            return E_POINTER;                                                                                          \
        *count = 0;                                                                                                    \
        return S_OK;                                                                                                   \
    }                                                                                                                  \
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {                                                       \
        if (info != nullptr)                                                                                           \
            *info = nullptr;                                                                                           \
        return E_NOTIMPL;                                                                                              \
    }

// For objects reached through their interfaces alone: no name resolves and no id can be invoked.
#define WIN32SIM_NO_LATE_BINDING                                                                                       \
    WIN32SIM_NO_TYPE_INFO                                                                                              \
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {                                           \
        return DISP_E_UNKNOWNNAME;                                                                                     \
    }                                                                                                                  \
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {                    \
        return E_NOTIMPL;                                                                                              \
    }

class HtmlElement final : public IHTMLElement, Counted<HtmlElement> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IHTMLElement) {
            *object = static_cast<IHTMLElement*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }
    // The owner gives back its reference.
    using Counted<HtmlElement>::dropOwned;
    WIN32SIM_NO_LATE_BINDING

    HRESULT put_innerHTML(BSTR html) override {
        // The length comes from the BSTR itself, so embedded zeros survive. A null BSTR is an
        // empty string with length 0.
        html_.assign(html != nullptr ? html : L"", SysStringLen(html));
        return S_OK;
    }
    HRESULT get_innerHTML(BSTR* html) override {
        if (html == nullptr)
            return E_POINTER;
        *html = SysAllocStringLen(html_.data(), static_cast<UINT>(html_.size()));
        return S_OK;
    }

    // Draw reads the text through this at each drawing, so the latest put_innerHTML counts.
    const std::wstring& html() const { return html_; }

private:
    // Counted is a private base and the destructor is private, so Counted needs friendship both
    // for its cast to the derived class and for the delete. Nobody else can destroy the object
    // directly.
    friend Counted<HtmlElement>;
    ~HtmlElement() = default;
    std::wstring html_;
};

namespace {

// The functions tests define for the documents of each address.
struct ScriptEntry {
    std::wstring name;
    // 0 means no id yet, as for an entry made by giveScriptIdZero before any definition.
    DISPID id = 0; // given at the first definition
    // The name resolves, but to id 0, and Invoke does not find the entry.
    bool answersZero = false;
    win32sim::ScriptFunction function;
};

std::unordered_map<std::wstring, std::vector<ScriptEntry>>& scriptTable() {
    static std::unordered_map<std::wstring, std::vector<ScriptEntry>> byAddress;
    return byAddress;
}

// The entry of `name` at `address`, made when missing; under stateLock.
ScriptEntry& scriptEntry(const std::wstring& address, const std::wstring& name) {
    // Creates the address's list when missing. The reference returned below points into that
    // vector, so adding another entry for the address can invalidate it.
    std::vector<ScriptEntry>& entries = scriptTable()[address];
    for (ScriptEntry& entry : entries)
        if (entry.name == name)
            return entry;
    entries.push_back(ScriptEntry{name, 0, false, {}});
    return entries.back();
}

// A string argument as its text, any other as its type in brackets.
std::wstring argumentText(const VARIANT& argument) {
    if (argument.vt == VT_BSTR)
        return std::wstring(argument.bstrVal != nullptr ? argument.bstrVal : L"", SysStringLen(argument.bstrVal));
    // A VT_I4 argument, type 3, is logged as "[3]".
    return L"[" + std::to_wstring(argument.vt) + L"]";
}

} // namespace

// The script object of one document: its names are those defined for the document's address, looked up at each
// call, so functions defined after the load are found too.
class HtmlScript final : public IDispatch, Counted<HtmlScript> {
public:
    // The address is kept as a copy and the window as a plain handle, so a script object a caller
    // still holds works after its document and engine are gone.
    HtmlScript(std::wstring address, HWND view) : address_(std::move(address)), view_(view) {}

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }
    // The owner gives back its reference.
    using Counted<HtmlScript>::dropOwned;
    WIN32SIM_NO_TYPE_INFO

    // The first name is the function's; script functions take no named parameters, so any further name is unknown.
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (iid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        if (names == nullptr || ids == nullptr || count == 0)
            return E_INVALIDARG;
        // Ids are filled in before the lookup, so they are defined on failure too. With two names
        // and a known first one, ids[0] gets the function's id, ids[1] stays DISPID_UNKNOWN and
        // the call returns DISP_E_UNKNOWNNAME.
        for (UINT i = 0; i < count; ++i)
            ids[i] = DISPID_UNKNOWN;
        {
            std::lock_guard<std::mutex> guard(stateLock());
            const ScriptEntry* entry = find(names[0] != nullptr ? names[0] : L"");
            if (entry == nullptr)
                return DISP_E_UNKNOWNNAME;
            ids[0] = entry->answersZero ? 0 : entry->id;
        }
        return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }

    // Only method calls are modelled. The caller's arguments come last first and stay the caller's; the function
    // sees them first first.
    HRESULT Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                   UINT*) override {
        // Calls turned away by the checks up to the lookup leave no log entry; once a function has
        // run, its call is logged whether it succeeded or not.
        if (iid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        if ((flags & DISPATCH_METHOD) == 0)
            return DISP_E_MEMBERNOTFOUND;
        if (params == nullptr || (params->cArgs > 0 && params->rgvarg == nullptr))
            return E_INVALIDARG;
        if (params->cNamedArgs != 0)
            return DISP_E_NONAMEDARGS;
        std::wstring name;
        win32sim::ScriptFunction function;
        {
            // Name and function are copied out and the lock released before the call. The function
            // may itself define script functions or read the log, which would deadlock on a lock
            // still held here, and a redefinition could replace the stored function while it runs.
            std::lock_guard<std::mutex> guard(stateLock());
            const ScriptEntry* entry = findById(id);
            if (entry == nullptr || !entry->function)
                return DISP_E_MEMBERNOTFOUND;
            name = entry->name;
            function = entry->function;
        }
        // These are shallow copies: strings and objects in them still belong to the caller, so
        // they must not be cleared here. A call f(1, 2) arrives as 2, 1 and is turned round to 1,
        // 2.
        std::vector<VARIANT> arguments(params->rgvarg, params->rgvarg + params->cArgs);
        std::reverse(arguments.begin(), arguments.end());
        std::vector<std::wstring> texts;
        // The texts are taken before the function runs, so the log shows the arguments as they
        // were passed.
        for (const VARIANT& argument : arguments)
            texts.push_back(argumentText(argument));

        VARIANT answer;
        VariantInit(&answer);
        const HRESULT hr = function(arguments, answer);
        // On success the answer's contents pass to the caller, who clears them. If the call failed
        // or no result was wanted, they are freed here.
        if (SUCCEEDED(hr) && result != nullptr)
            *result = answer;
        else
            VariantClear(&answer);
        std::lock_guard<std::mutex> guard(stateLock());
        callLog().push_back({view_, "Invoke", name, hr, std::move(texts)});
        return hr;
    }

private:
    friend Counted<HtmlScript>;
    ~HtmlScript() = default;

    // Under stateLock.
    const ScriptEntry* find(const std::wstring& name) const {
        auto it = scriptTable().find(address_);
        if (it == scriptTable().end())
            return nullptr;
        // An entry defined with an empty function, and not set to answer zero, counts as unknown.
        for (const ScriptEntry& entry : it->second)
            if (entry.name == name && (entry.function || entry.answersZero))
                return &entry;
        return nullptr;
    }
    const ScriptEntry* findById(DISPID id) const {
        auto it = scriptTable().find(address_);
        // Id 0 marks an entry without an id, so it must never match one.
        if (id <= 0 || it == scriptTable().end())
            return nullptr;
        for (const ScriptEntry& entry : it->second)
            if (entry.id == id && !entry.answersZero)
                return &entry;
        return nullptr;
    }

    const std::wstring address_;
    const HWND view_;
};

class HtmlDocument final : public IHTMLDocument2, public IViewObject, Counted<HtmlDocument> {
public:
    // Body and script start with one reference each, which is the document's own; the destructor
    // gives both back.
    HtmlDocument(const std::wstring& address, HWND view)
        : body_(new HtmlElement), script_(new HtmlScript(address, view)) {}

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        // The document has two COM bases at different addresses, so the pointer must be cast to
        // the requested interface before it becomes a void*. IUnknown gives the IHTMLDocument2
        // side each time, since COM compares objects by that pointer.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IHTMLDocument2)
            *object = static_cast<IHTMLDocument2*>(this);
        else if (iid == IID_IViewObject)
            *object = static_cast<IViewObject*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        addRef();
        return S_OK;
    }
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }
    // The owner gives back its reference.
    using Counted<HtmlDocument>::dropOwned;
    WIN32SIM_NO_LATE_BINDING

    HRESULT get_Script(IDispatch** script) override {
        if (script == nullptr)
            return E_POINTER;
        // The reference added here is the caller's to release; the script can outlive the document
        // that way.
        script_->AddRef();
        *script = script_;
        return S_OK;
    }

    HRESULT get_body(IHTMLElement** body) override {
        if (body == nullptr)
            return E_POINTER;
        body_->AddRef();
        *body = body_;
        return S_OK;
    }

    HRESULT Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC drawDC, LPCRECTL bounds, LPCRECTL,
                 BOOL(CALLBACK*)(ULONG_PTR), ULONG_PTR) override {
        constexpr HRESULT kBadAspect = static_cast<HRESULT>(0x8004006Bu); // DV_E_DVASPECT
        if (aspect != DVASPECT_CONTENT)
            return kBadAspect;
        if (drawDC == nullptr || bounds == nullptr)
            return E_INVALIDARG;
        const RECT r{bounds->left, bounds->top, bounds->right, bounds->bottom};
        // Bodies other than the one page form are beyond this engine: say so rather than draw something else.
        if (!drawHtmlPage(body_->html(), drawDC, r))
            return E_NOTIMPL;
        // Counts successful drawings; a refused body returns before this.
        ++renders;
        return S_OK;
    }

private:
    friend Counted<HtmlDocument>;
    // Drops the owner's references rather than deleting: a body or script that a caller still
    // holds stays alive until its last Release.
    ~HtmlDocument() {
        body_->dropOwned();
        script_->dropOwned();
    }
    HtmlElement* body_;
    HtmlScript* script_;
};

class HtmlBrowser final : public IWebBrowser2, Counted<HtmlBrowser> {
public:
    // The engine pointer is not counted. The engine owns the browser, and its destructor clears
    // this pointer through forgetEngine.
    explicit HtmlBrowser(HtmlEngine* engine) : engine_(engine) {}
    // The engine goes before a caller's last reference: the browser then answers E_UNEXPECTED.
    void forgetEngine() { engine_ = nullptr; }

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IWebBrowser2) {
            *object = static_cast<IWebBrowser2*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }
    // The owner gives back its reference.
    using Counted<HtmlBrowser>::dropOwned;
    WIN32SIM_NO_LATE_BINDING

    HRESULT GoBack() override { return engine_ != nullptr ? engine_->goBack() : E_UNEXPECTED; }
    HRESULT GoForward() override { return engine_ != nullptr ? engine_->goForward() : E_UNEXPECTED; }
    HRESULT Refresh() override { return engine_ != nullptr ? engine_->refresh() : E_UNEXPECTED; }
    HRESULT Stop() override { return engine_ != nullptr ? engine_->stop() : E_UNEXPECTED; }
    HRESULT put_Silent(VARIANT_BOOL silent) override {
        if (engine_ == nullptr)
            return E_UNEXPECTED;
        engine_->setSilent(silent != VARIANT_FALSE);
        return S_OK;
    }
    HRESULT get_Silent(VARIANT_BOOL* silent) override { return readFlag(silent, &HtmlEngine::silent); }
    HRESULT get_Busy(VARIANT_BOOL* busy) override { return readFlag(busy, &HtmlEngine::busy); }
    HRESULT get_LocationURL(BSTR* url) override {
        if (url == nullptr)
            return E_POINTER;
        if (engine_ == nullptr)
            return E_UNEXPECTED;
        *url = SysAllocStringLen(engine_->location().data(), static_cast<UINT>(engine_->location().size()));
        return S_OK;
    }

private:
    friend Counted<HtmlBrowser>;
    ~HtmlBrowser() = default;
    // Shared by the flag getters, which pass the engine's member function to read. A null output
    // pointer is reported before a missing engine.
    HRESULT readFlag(VARIANT_BOOL* out, bool (HtmlEngine::*read)() const) const {
        if (out == nullptr)
            return E_POINTER;
        if (engine_ == nullptr)
            return E_UNEXPECTED;
        *out = (engine_->*read)() ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    HtmlEngine* engine_;
};

// The browser object is made with the engine and stays the same across navigations, while the
// document is replaced at each completion.
HtmlEngine::HtmlEngine() : browser_(new HtmlBrowser(this)) {}

HtmlEngine::~HtmlEngine() {
    // The window entry goes first so that ofWindow no longer finds an engine being torn down. The
    // browser must forget the engine before dropOwned, because that call may delete the browser,
    // and otherwise a caller's reference would leave it with a dangling pointer.
    setWindow(nullptr);
    if (document_ != nullptr)
        document_->dropOwned();
    browser_->forgetEngine();
    browser_->dropOwned();
}

UINT HtmlEngine::completionMessage() {
    // Registered once and kept. Windows gives the same number for the same string, distinct from
    // other registered messages.
    static const UINT message = RegisterWindowMessageW(L"Win32SimHtmlDocumentComplete");
    return message;
}

// Moves the engine's entry from the old window to the new one under a single lock, so a lookup
// sees no state in between. Null just removes the entry.
void HtmlEngine::setWindow(HWND window) {
    std::lock_guard<std::mutex> guard(stateLock());
    if (window_ != nullptr)
        engines().erase(window_);
    window_ = window;
    if (window_ != nullptr)
        engines()[window_] = this;
}

HtmlEngine* HtmlEngine::ofWindow(HWND window) {
    std::lock_guard<std::mutex> guard(stateLock());
    auto it = engines().find(window);
    return it != engines().end() ? it->second : nullptr;
}

// Takes stateLock, so callers must not hold it. The entry's argument texts, which script calls
// fill in, are left out here.
void HtmlEngine::log(const char* call, const std::wstring& detail, HRESULT result) const {
    std::lock_guard<std::mutex> guard(stateLock());
    callLog().push_back({window_, call, detail, result});
}

// Starts a load without finishing it: complete does that when the posted message comes back with
// this navigation number. Until then document() still gives the previous page's document. Two
// quick loads numbered 5 and 6 post two messages, and complete ignores the first because
// navigation_ is already 6.
void HtmlEngine::load() {
    busy_ = true;
    ++navigation_;
    PostMessageW(window_, completionMessage(), navigation_, 0);
}

void HtmlEngine::navigate(const std::wstring& url) {
    // The first navigation has no page to go back to. Example: after A, B and GoBack the location
    // is A with B ahead; navigating to C leaves A behind and nothing ahead.
    if (hasPage_)
        back_.push_back(location_);
    forward_.clear();
    location_ = url;
    hasPage_ = true;
    load();
    log("Navigate2", url, S_OK);
}

HRESULT HtmlEngine::goBack() {
    // With no history the call fails and is logged, and the current page and any pending load are
    // untouched.
    if (back_.empty()) {
        log("GoBack", L"", E_FAIL);
        return E_FAIL;
    }
    // The current address must be saved before it is overwritten. With A behind and B current,
    // this leaves A current and B ahead.
    forward_.push_back(location_);
    location_ = back_.back();
    back_.pop_back();
    load();
    log("GoBack", location_, S_OK);
    return S_OK;
}

HRESULT HtmlEngine::goForward() {
    if (forward_.empty()) {
        log("GoForward", L"", E_FAIL);
        return E_FAIL;
    }
    // Mirror of goBack: the address left behind goes to back_, so the two calls undo each other.
    back_.push_back(location_);
    location_ = forward_.back();
    forward_.pop_back();
    load();
    log("GoForward", location_, S_OK);
    return S_OK;
}

HRESULT HtmlEngine::refresh() {
    if (!hasPage_) {
        log("Refresh", L"", E_FAIL);
        return E_FAIL;
    }
    // Loads the same address and leaves the history alone. Completion makes a new document, so
    // text put into the old body is not carried over.
    load();
    log("Refresh", location_, S_OK);
    return S_OK;
}

HRESULT HtmlEngine::stop() {
    // Cancels a pending load through setBusy; the address and history already changed by the
    // navigation stay. Succeeds on an idle engine too.
    setBusy(false);
    log("Stop", L"", S_OK);
    return S_OK;
}

// Setting busy to true posts no completion, so an idle engine then stays busy until a new load
// completes or the flag is cleared.
void HtmlEngine::setBusy(bool busy) {
    if (busy_ && !busy)
        ++navigation_; // the pending completion is stale from now on
    busy_ = busy;
}

void HtmlEngine::setSilent(bool silent) {
    silent_ = silent;
    log("put_Silent", silent ? L"true" : L"false", S_OK);
}

bool HtmlEngine::complete(WPARAM navigation) {
    // Refuses a completion when nothing is loading, when its number belongs to an older or stopped
    // load, or when completions are switched off. In the last case the engine remains busy.
    if (!busy_ || navigation != navigation_ || !completionsOn.load())
        return false;
    // Nothing is fetched: every address loads as an empty document ("about:blank" is empty on any browser).
    if (document_ != nullptr)
        document_->dropOwned();
    // The new document's script object is tied to the address current now, and its body starts
    // empty. Callers holding the old document keep it alive, but document() no longer returns it.
    document_ = new HtmlDocument(location_, window_);
    busy_ = false;
    log("DocumentComplete", location_, S_OK);
    return true;
}

// Null until the first load completes. Otherwise the caller receives a counted reference and must
// release it.
IDispatch* HtmlEngine::document() const {
    if (document_ == nullptr)
        return nullptr;
    document_->AddRef();
    return static_cast<IHTMLDocument2*>(document_);
}

// Adds no reference, unlike document(): a caller that keeps the pointer beyond the engine's life
// must call AddRef itself.
IWebBrowser2* HtmlEngine::browser() const {
    return browser_;
}

} // namespace win32impl

namespace win32sim {

size_t htmlRenderCount() {
    return win32impl::renders.load();
}

// Applies to all engines. Switching it back on posts nothing by itself, so a load whose message
// was refused meanwhile needs a new load to complete.
void setHtmlCompletions(bool on) {
    win32impl::completionsOn = on;
}

bool htmlCompletions() {
    return win32impl::completionsOn.load();
}

HtmlState htmlState(HWND view) {
    const win32impl::HtmlEngine* engine = win32impl::HtmlEngine::ofWindow(view);
    if (engine == nullptr)
        return {};
    // The leading true marks a view that has an engine; other views get the default state.
    return HtmlState{
        true, engine->location(), engine->busy(), engine->silent(), engine->backCount(), engine->forwardCount()};
}

bool setHtmlBusy(HWND view, bool busy) {
    win32impl::HtmlEngine* engine = win32impl::HtmlEngine::ofWindow(view);
    if (engine == nullptr)
        return false;
    // Unlike Stop, this changes the flag without a log entry.
    engine->setBusy(busy);
    return true;
}

DISPID defineScriptFunction(const std::wstring& address, const std::wstring& name, ScriptFunction function) {
    std::lock_guard<std::mutex> guard(win32impl::stateLock());
    win32impl::ScriptEntry& entry = win32impl::scriptEntry(address, name);
    // Ids are unique per address, one above the highest in use: with 1 and 2 taken, the next is 3.
    // Redefining a name keeps its id, so a caller that looked it up earlier reaches the new
    // function.
    if (entry.id == 0) {
        DISPID last = 0;
        for (const win32impl::ScriptEntry& other : win32impl::scriptTable()[address])
            last = std::max(last, other.id);
        entry.id = last + 1;
    }
    entry.function = std::move(function);
    // A definition undoes an earlier giveScriptIdZero for the name.
    entry.answersZero = false;
    return entry.id;
}

void giveScriptIdZero(const std::wstring& address, const std::wstring& name) {
    std::lock_guard<std::mutex> guard(win32impl::stateLock());
    // Works for a name not defined yet. A function already there is kept, but Invoke cannot reach
    // it until the name is defined again.
    win32impl::scriptEntry(address, name).answersZero = true;
}

void clearScriptFunctions() {
    std::lock_guard<std::mutex> guard(win32impl::stateLock());
    // Loaded documents look names up at each call, so their functions disappear at once too, and
    // ids start again from 1.
    win32impl::scriptTable().clear();
}

long htmlReferences() {
    return win32impl::heldByCallers.load();
}

std::vector<HtmlCall> htmlLog() {
    std::lock_guard<std::mutex> guard(win32impl::stateLock());
    // Returns a copy made under the lock, so the caller can read it while other threads go on
    // logging.
    return win32impl::callLog();
}

void clearHtmlLog() {
    std::lock_guard<std::mutex> guard(win32impl::stateLock());
    win32impl::callLog().clear();
}

} // namespace win32sim
