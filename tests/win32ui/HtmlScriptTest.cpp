// The document's script object: names looked up per address, Invoke's argument order and its errors, the log of
// calls, and the counts of strings and references that callers must give back.
#include "afxhtml.h"
#include "win32sim.h"
#include "win32sim_html.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The address the script functions are registered under. A test must load this same address to see
// them.
const std::wstring kPage = L"https://script.example/page";

// A COM pointer released at scope end.
template <class T> struct Ref {
    // Owned: one reference is given back at scope end or by reset.
    T* p = nullptr;
    ~Ref() { reset(); }
    void reset() {
        if (p != nullptr)
            p->Release();
        p = nullptr;
    }
    T* operator->() const { return p; }
    // For calls that store a pointer here. They overwrite p without releasing it, so the Ref must
    // be empty at that point.
    void** out() { return reinterpret_cast<void**>(&p); }
};

std::wstring textOf(const VARIANT& v) {
    // Uses the stored length instead of looking for a terminator. Other types give a fixed marker
    // text, so a wrong type shows up in a failed comparison instead of reading bstrVal wrongly.
    return v.vt == VT_BSTR ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : L"<not a string>";
}

// A VT_BSTR the caller clears.
VARIANT stringArgument(const wchar_t* text) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
    return v;
}

// Hosts an HTML view in a plain window and holds the script object of the loaded page. A test
// defines functions with win32sim, calls load, then uses idOf and call. TearDown checks that
// strings and references were given back, so a test that forgets a VariantClear on a string result
// fails there.
class HtmlScript : public ::testing::Test {
protected:
    void SetUp() override {
        // Functions and log live outside the fixture, so what an earlier test left is dropped
        // first.
        win32sim::clearScriptFunctions();
        win32sim::clearHtmlLog();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"host", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
        // Not deleted in this fixture: an MFC view deletes itself when its window is destroyed,
        // which happens along with the parent's in TearDown.
        view = new CHtmlView;
        ASSERT_TRUE(view->Create(nullptr, L"view", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, &parent, 32000));
        // Taken once the view exists, so strings made during its creation do not count as leaks of
        // the test.
        bstrsBefore = win32sim::liveBstrs();
    }
    void TearDown() override {
        // Given back before the counts are checked; otherwise the fixture's own reference would be
        // reported as left behind.
        script.reset();
        parent.DestroyWindow();
        win32sim::clearScriptFunctions();
        EXPECT_EQ(win32sim::liveBstrs(), bstrsBefore) << "strings left behind";
        EXPECT_EQ(win32sim::htmlReferences(), 0) << "references left behind";
    }

    // Loads `address` and takes its document's script object.
    void load(const std::wstring& address) {
        // get_Script writes straight into script.p below, so an object from an earlier load has to
        // be released first.
        script.reset();
        view->Navigate2(address.c_str());
        // Lets the navigation run before the document is asked for.
        win32sim::pumpMessages();
        // This reference and the one in html end with the function, so after a load the fixture
        // holds the script object alone.
        Ref<IDispatch> document;
        document.p = view->GetHtmlDocument();
        ASSERT_NE(document.p, nullptr);
        Ref<IHTMLDocument2> html;
        ASSERT_EQ(document->QueryInterface(IID_IHTMLDocument2, html.out()), S_OK);
        ASSERT_EQ(html->get_Script(&script.p), S_OK);
        ASSERT_NE(script.p, nullptr);
    }

    HRESULT idOf(const wchar_t* name, DISPID& id) {
        // GetIDsOfNames takes pointers to writable text, hence the copy.
        std::wstring copy = name;
        LPOLESTR names[] = {copy.data()};
        return script->GetIDsOfNames(IID_NULL, names, 1, 0x800, &id);
    }

    // Calls the function with `arguments` in their written order, laid out last first as callers do.
    HRESULT call(DISPID id, const std::vector<const wchar_t*>& arguments, VARIANT& result,
                 WORD flags = DISPATCH_METHOD) {
        std::vector<VARIANT> laid;
        // Invoke expects the last argument first, so A, B, C is laid out as C, B, A.
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
            laid.push_back(stringArgument(*it));
        DISPPARAMS params{laid.data(), nullptr, static_cast<UINT>(laid.size()), 0};
        VariantInit(&result);
        const HRESULT hr = script->Invoke(id, IID_NULL, 0, flags, &params, &result, nullptr, nullptr);
        // The arguments stay the caller's whether or not the call worked. The result is not
        // cleared here; that is left to the test.
        for (VARIANT& v : laid)
            VariantClear(&v);
        return hr;
    }

    CWnd parent;
    CHtmlView* view = nullptr;
    Ref<IDispatch> script;
    size_t bstrsBefore = 0;
};

TEST_F(HtmlScript, NamesAreLookedUpAmongThoseOfTheDocumentsAddress) {
    const auto none = [](const std::vector<VARIANT>&, VARIANT&) { return S_OK; };
    // Identifiers count up from 1 within an address: first is 1, second is 2, and later, defined
    // further down, gets 3 because the redefinition used none up.
    EXPECT_EQ(win32sim::defineScriptFunction(kPage, L"first", none), 1);
    EXPECT_EQ(win32sim::defineScriptFunction(kPage, L"second", none), 2);
    EXPECT_EQ(win32sim::defineScriptFunction(kPage, L"first", none), 1) << "a redefinition keeps its identifier";
    win32sim::defineScriptFunction(L"https://other.example/", L"elsewhere", none);
    // Makes the name resolve successfully to 0, which a caller could mistake for no identifier.
    win32sim::giveScriptIdZero(kPage, L"zero");
    load(kPage);
    // Defined after the load, and still found below: names are looked up when asked for, not fixed
    // when the page loads.
    win32sim::defineScriptFunction(kPage, L"later", none);

    struct Case {
        const wchar_t* name;
        HRESULT result;
        DISPID id;
    };
    const Case cases[] = {
        {L"first", S_OK, 1},
        {L"second", S_OK, 2},
        {L"later", S_OK, 3},
        {L"zero", S_OK, 0},
        {L"First", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
        {L"elsewhere", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
        {L"", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "name '" << std::string(c.name, c.name + wcslen(c.name)) << "'");
        // A value no function has here, so the check shows that a failed lookup writes
        // DISPID_UNKNOWN over it.
        DISPID id = 12345;
        EXPECT_EQ(idOf(c.name, id), c.result);
        EXPECT_EQ(id, c.id);
    }

    std::wstring name = L"first";
    std::wstring parameter = L"x";
    // The first name is the function and the rest would be its parameters. The function still gets
    // its identifier although the call as a whole fails.
    LPOLESTR names[] = {name.data(), parameter.data()};
    DISPID ids[2] = {7, 7};
    EXPECT_EQ(script->GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME) << "no named parameters";
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    EXPECT_EQ(script->GetIDsOfNames(IID_IDispatch, names, 1, 0, ids), DISP_E_UNKNOWNINTERFACE);
    EXPECT_EQ(script->GetIDsOfNames(IID_NULL, nullptr, 1, 0, ids), E_INVALIDARG);
}

TEST_F(HtmlScript, InvokeHandsTheFunctionItsArgumentsFirstFirstAndLogsThem) {
    std::vector<std::wstring> received;
    const DISPID id = win32sim::defineScriptFunction(
        kPage, L"join", [&received](const std::vector<VARIANT>& arguments, VARIANT& result) {
            std::wstring joined;
            for (const VARIANT& a : arguments) {
                received.push_back(textOf(a));
                joined += textOf(a);
            }
            result.vt = VT_BSTR;
            result.bstrVal = SysAllocString(joined.c_str());
            return S_OK;
        });
    load(kPage);

    VARIANT result;
    ASSERT_EQ(call(id, {L"A", L"B", L"C"}, result), S_OK);
    EXPECT_EQ(received, (std::vector<std::wstring>{L"A", L"B", L"C"}));
    EXPECT_EQ(textOf(result), L"ABC") << "the result is the caller's";
    VariantClear(&result);

    // A call without arguments and one with an argument that is no string.
    received.clear();
    ASSERT_EQ(call(id, {}, result), S_OK);
    EXPECT_TRUE(received.empty());
    VariantClear(&result);
    // An integer argument goes through Invoke directly, because call can only make strings.
    VARIANT number;
    VariantInit(&number);
    number.vt = VT_I4;
    number.lVal = 5;
    DISPPARAMS params{&number, nullptr, 1, 0};
    // The function makes a result string here as well, with nowhere to put it. If it were not
    // freed, the string count in TearDown would show it.
    ASSERT_EQ(script->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), S_OK)
        << "no place for the result: the stand-in frees it";

    const std::vector<win32sim::HtmlCall> log = win32sim::htmlLog();
    std::vector<win32sim::HtmlCall> invokes;
    // Loading the page may log entries of its own, so the calls are picked out before comparing.
    for (const auto& entry : log)
        if (entry.call == "Invoke")
            invokes.push_back(entry);
    const HWND hwnd = *view;
    // An argument that is no string is logged as its type number in brackets: VT_I4 is 3, hence
    // [3].
    const std::vector<win32sim::HtmlCall> expected = {
        {hwnd, "Invoke", L"join", S_OK, {L"A", L"B", L"C"}},
        {hwnd, "Invoke", L"join", S_OK, {}},
        {hwnd, "Invoke", L"join", S_OK, {L"[3]"}},
    };
    EXPECT_EQ(invokes, expected);
}

TEST_F(HtmlScript, InvokeRefusesWhatIsNotACallOfAKnownFunction) {
    const DISPID id = win32sim::defineScriptFunction(kPage, L"f", [](const std::vector<VARIANT>&, VARIANT& result) {
        result.vt = VT_I4;
        result.lVal = 1;
        return S_OK;
    });
    const DISPID failing =
        win32sim::defineScriptFunction(kPage, L"fails", [](const std::vector<VARIANT>&, VARIANT& result) {
            // A failure after a string was made: the stand-in must free it.
            result.vt = VT_BSTR;
            result.bstrVal = SysAllocString(L"half done");
            return DISP_E_EXCEPTION;
        });
    win32sim::giveScriptIdZero(kPage, L"zero");
    load(kPage);
    // Removes what the load logged, so that the single entry expected at the end can only come
    // from the calls below.
    win32sim::clearHtmlLog();

    VARIANT unused;
    // An empty variant, there just to give the named arguments case something to point at.
    VariantInit(&unused);
    DISPID named = 0;
    struct Case {
        const char* what;
        DISPID id;
        const IID* iid;
        WORD flags;
        // In order: the arguments, the identifiers of the named ones, the number of arguments, and
        // how many of them are named. The case without an array claims one argument but has a null
        // pointer.
        DISPPARAMS params;
        HRESULT result;
    };
    // Identifier 0 is refused although the name zero resolves to it: a successful lookup does not
    // mean that the function can be called.
    const Case cases[] = {
        {"a property read", id, &IID_NULL, DISPATCH_PROPERTYGET, {nullptr, nullptr, 0, 0}, DISP_E_MEMBERNOTFOUND},
        {"another interface", id, &IID_IDispatch, DISPATCH_METHOD, {nullptr, nullptr, 0, 0}, DISP_E_UNKNOWNINTERFACE},
        {"an unknown identifier", 99, &IID_NULL, DISPATCH_METHOD, {nullptr, nullptr, 0, 0}, DISP_E_MEMBERNOTFOUND},
        {"identifier 0", 0, &IID_NULL, DISPATCH_METHOD, {nullptr, nullptr, 0, 0}, DISP_E_MEMBERNOTFOUND},
        {"named arguments", id, &IID_NULL, DISPATCH_METHOD, {&unused, &named, 1, 1}, DISP_E_NONAMEDARGS},
        {"arguments without an array", id, &IID_NULL, DISPATCH_METHOD, {nullptr, nullptr, 1, 0}, E_INVALIDARG},
        {"the function fails", failing, &IID_NULL, DISPATCH_METHOD, {nullptr, nullptr, 0, 0}, DISP_E_EXCEPTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Invoke takes a pointer to non-const parameters, so it gets a copy of the constant case.
        DISPPARAMS params = c.params;
        VARIANT result;
        VariantInit(&result);
        EXPECT_EQ(script->Invoke(c.id, *c.iid, 0, c.flags, &params, &result, nullptr, nullptr), c.result);
        EXPECT_EQ(result.vt, VT_EMPTY) << "no result on failure";
        // Compared after each case, so a string leaked by the failing function is reported under
        // that case's name.
        EXPECT_EQ(win32sim::liveBstrs(), bstrsBefore);
    }
    const std::vector<win32sim::HtmlCall> log = win32sim::htmlLog();
    // Of the seven cases, six are turned down before a function runs; the failing function is the
    // one that ran.
    ASSERT_EQ(log.size(), 1u) << "only a call that reached a function is logged";
    EXPECT_EQ(log[0].detail, L"fails");
    EXPECT_EQ(log[0].result, DISP_E_EXCEPTION);
}

TEST_F(HtmlScript, ReferencesCallersHoldAreCountedAndAnOldDocumentOutlivesANewLoad) {
    const DISPID id = win32sim::defineScriptFunction(kPage, L"f", [](const std::vector<VARIANT>&, VARIANT& result) {
        result.vt = VT_BOOL;
        result.boolVal = VARIANT_TRUE;
        return S_OK;
    });
    EXPECT_EQ(win32sim::htmlReferences(), 0) << "a view's own browser is not counted";
    load(kPage);
    EXPECT_EQ(win32sim::htmlReferences(), 1) << "the script object the fixture holds";

    Ref<IDispatch> document;
    document.p = view->GetHtmlDocument();
    Ref<IHTMLDocument2> html;
    ASSERT_EQ(document->QueryInterface(IID_IHTMLDocument2, html.out()), S_OK);
    Ref<IHTMLElement> body;
    ASSERT_EQ(html->get_body(&body.p), S_OK);
    // One each for script, document, html and body; the reference gained through QueryInterface
    // counts like the others.
    EXPECT_EQ(win32sim::htmlReferences(), 4);

    // A new load replaces the document; the old one, its body and its script live on while referenced.
    view->Navigate2(L"https://script.example/next");
    win32sim::pumpMessages();
    VARIANT result;
    // The identifier was obtained before the new load and still works, because script belongs to
    // the old document.
    EXPECT_EQ(call(id, {}, result), S_OK) << "the old document's script still answers";
    EXPECT_EQ(result.boolVal, VARIANT_TRUE);

    // A variant holding an interface releases it when cleared.
    VARIANT holding;
    VariantInit(&holding);
    holding.vt = VT_UNKNOWN;
    // The variant needs a reference of its own. Without this, VariantClear would give back the one
    // that body still has to release.
    body->AddRef();
    holding.punkVal = body.p;
    EXPECT_EQ(win32sim::htmlReferences(), 5);
    VariantClear(&holding);
    EXPECT_EQ(win32sim::htmlReferences(), 4);

    body.reset();
    html.reset();
    document.reset();
    // What is left is the script object, which TearDown releases.
    EXPECT_EQ(win32sim::htmlReferences(), 1);
}

} // namespace
