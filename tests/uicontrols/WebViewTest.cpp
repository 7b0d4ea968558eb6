// Public web views against the scripted browser: calls of page functions (names, argument order, result texts,
// texts holding NULs, the errors, what the completion may read and when, calls inside completions), calls that cannot
// be made, history, removal and re-adding, and the strings and references every call must give back.
#include "UiFixture.h"

#include "vkccoreWebView.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiWebView.h"
#include "vkcpuiWindow.h"

#include "afxhtml.h"
#include "win32sim_html.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vkctest {
namespace {

using vkc::core::Rect;
using vkc::core::WebView;

const char* const kPage = "https://page.example/";
// The same address in the form the scripted browser takes. Functions are registered per page, so
// if the two constants differed, the loaded page would not find them.
const std::wstring kPageW = L"https://page.example/";
// These messages are compared word for word with what lastError() gives, so a change of wording in
// the library has to be made here as well.
const char* const kNotFound = "The JavaScript function could not be found.";
const char* const kFailed = "An unknown error occurred in calling the function.";
const char* const kNotInAWindow = "The web view is not in a window.";
const char* const kNotLoaded = "The page has not finished loading.";
const char* const kNulName = "The function name holds a NUL character.";

// What a completion saw, and what the view answered once it had returned.
struct Outcome {
    // The defaults of the other members look just like a successful call without a result, so this
    // count is what proves that the completion ran. The member order matters too, because the
    // nested-call table fills this struct by position.
    int runs = 0;
    std::string result;
    bool error = false;
    std::string message;
};

// Takes the length stored with the BSTR rather than stopping at the first NUL, so a, NUL, b comes
// back as three characters. Any other type gives a marker text, which makes the comparison fail
// without reading the wrong member of the union.
std::wstring textOf(const VARIANT& v) {
    return v.vt == VT_BSTR ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : L"<not a string>";
}

// The log grows through a whole test, so callers compare this count before and after a call
// instead of expecting an absolute number.
size_t invokesLogged() {
    size_t count = 0;
    for (const win32sim::HtmlCall& entry : win32sim::htmlLog())
        count += entry.call == "Invoke";
    return count;
}

class WebViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        win32sim::clearScriptFunctions();
        win32sim::clearHtmlLog();
        // Taken last, so strings already alive after the base set-up belong to the baseline and
        // are not reported as leaks.
        bstrsBefore = win32sim::liveBstrs();
    }
    // The registered functions capture locals of the test body by reference, and those have ended
    // by now, so the functions go first. The leak check comes last, once the base class has taken
    // down what it set up.
    void TearDown() override {
        win32sim::clearScriptFunctions();
        UiFixture::TearDown();
        expectNothingHeld();
    }

    // Strings are measured against the baseline, references against zero. It runs after single
    // calls as well as at the end, which ties a leak to the call that caused it.
    void expectNothingHeld() const {
        EXPECT_EQ(win32sim::liveBstrs(), bstrsBefore) << "strings left behind";
        EXPECT_EQ(win32sim::htmlReferences(), 0) << "references left behind";
    }

    // A view in the window with `kPage` loaded.
    std::unique_ptr<WebView> loadedView() {
        auto view = std::make_unique<WebView>(Rect(10, 10, 200, 120));
        place(*view);
        view->navigate(kPage);
        win32sim::pumpMessages();
        return view;
    }
    void place(const WebView& view) { window()->addWidget(vkc::core::widgetImpl(view)); }
    // The handle still owns its widget afterwards, so the same view can be placed again.
    void unplace(const WebView& view) { window()->removeWidget(vkc::core::widgetImpl(view)); }

    // Calls `name` with a completion that records what the view tells it; checks the counts after the call.
    Outcome call(WebView& view, const std::string& name, const std::vector<std::string>& arguments = {}) {
        Outcome seen;
        const auto deleted = std::make_shared<int>(0);
        view.callJavaScript(name, arguments,
                            DeletionProbe(
                                [&] {
                                    // The outcome has to be copied here, inside the completion,
                                    // because the view forgets it as soon as the call is over.
                                    ++seen.runs;
                                    seen.result = view.lastResult();
                                    seen.error = view.lastError(seen.message);
                                },
                                deleted));
        // One deletion is the temporary probe passed in, the other the copy the view ran; a lower
        // count means the copy is still held.
        EXPECT_EQ(*deleted, 2) << "the argument and the view's copy";
        // Starts with a text of its own so that the check proves lastError() empties the message
        // even when it answers false.
        std::string after = "untouched";
        EXPECT_FALSE(view.lastError(after));
        EXPECT_EQ(after, "");
        EXPECT_EQ(view.lastResult(), "");
        expectNothingHeld();
        return seen;
    }

    size_t bstrsBefore = 0;
};

// IDispatch takes its arguments last first, so the bridge has to reverse them for the page to see
// them in the caller's order; three different texts make a mix-up visible.
TEST_F(WebViewTest, ANameWithOrWithoutParenthesesReachesTheFunctionWithItsArgumentsInOrder) {
    std::vector<std::wstring> received;
    win32sim::defineScriptFunction(kPageW, L"foo", [&received](const std::vector<VARIANT>& arguments, VARIANT&) {
        received.clear();
        for (const VARIANT& argument : arguments)
            received.push_back(textOf(argument));
        return S_OK;
    });
    auto view = loadedView();
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<std::wstring> received;
    };
    // Every "()" is dropped from a name, not just one at the end: "f()oo()" becomes "foo". In the
    // same row the empty middle argument must still arrive as an argument of its own instead of
    // being skipped.
    const Case cases[] = {
        {"foo()", {"A", "B", "C"}, {L"A", L"B", L"C"}},
        {"foo", {"A", "B", "C"}, {L"A", L"B", L"C"}},
        {"f()oo()", {"é", "", "z"}, {L"é", L"", L"z"}},
        {"foo", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker tells a function that was not called from one called without arguments, which
        // leaves an empty vector as the last row expects.
        received = {L"not called"};
        const Outcome seen = call(*view, c.name, c.arguments);
        EXPECT_EQ(seen.runs, 1);
        EXPECT_FALSE(seen.error);
        EXPECT_EQ(received, c.received);
    }
    std::vector<std::vector<std::wstring>> logged;
    for (const win32sim::HtmlCall& entry : win32sim::htmlLog())
        if (entry.call == "Invoke")
            logged.push_back(entry.arguments);
    // Each row must have caused exactly one Invoke. The check is fatal because logged[0] is read
    // next.
    ASSERT_EQ(logged.size(), std::size(cases));
    EXPECT_EQ(logged[0], (std::vector<std::wstring>{L"A", L"B", L"C"})) << "strings, first first";
}

TEST_F(WebViewTest, ResultsBecomeTextByTheirType) {
    // Filled in once the view is placed. The function below holds it by reference, so it sees the
    // later value when the VT_DISPATCH row calls it.
    CHtmlView* browser = nullptr;
    const std::wstring accented = L"h\u00e9llo \u20ac";
    VARIANT answer;
    VariantInit(&answer);
    win32sim::defineScriptFunction(kPageW, L"answer", [&](const std::vector<VARIANT>&, VARIANT& result) {
        // This copies the struct alone. The caller releases the result it receives, so strings and
        // object references are created afresh for each call and not kept in `answer`, which would
        // otherwise point to freed memory.
        result = answer;
        if (answer.vt == VT_BSTR)
            result.bstrVal = SysAllocString(accented.c_str());
        if (answer.vt == VT_DISPATCH)
            result.pdispVal = browser->GetHtmlDocument(); // the caller must give this reference back
        return S_OK;
    });
    auto view = loadedView();
    // The native control exists only while the view is in a window; loadedView() has already
    // placed it.
    browser = dynamic_cast<CHtmlView*>(vkc::core::widgetImpl(*view)->nativeControl());
    ASSERT_NE(browser, nullptr);

    struct Case {
        const char* what;
        VARTYPE vt;
        void (*set)(VARIANT&);
        std::string text;
    };
    // The extreme values catch a wrong width or sign: 65535 read as a signed 16-bit number would
    // be -1. Floating-point results keep six significant digits, so 0.1f gives "0.1" and 1234567.0
    // gives "1.23457e+06". Any non-zero VT_BOOL counts as true. A type without a text form gives
    // an empty string and no error.
    const Case cases[] = {
        {"VT_I2", VT_I2, [](VARIANT& v) { v.iVal = -5; }, "-5"},
        {"VT_I4", VT_I4, [](VARIANT& v) { v.lVal = -5; }, "-5"},
        {"VT_INT", VT_INT, [](VARIANT& v) { v.intVal = INT_MIN; }, "-2147483648"},
        {"VT_UI2", VT_UI2, [](VARIANT& v) { v.uiVal = 65535; }, "65535"},
        {"VT_UI4", VT_UI4, [](VARIANT& v) { v.ulVal = 4294967295u; }, "4294967295"},
        {"VT_UINT", VT_UINT, [](VARIANT& v) { v.uintVal = 4294967295u; }, "4294967295"},
        {"VT_I8", VT_I8, [](VARIANT& v) { v.llVal = INT64_MIN; }, "-9223372036854775808"},
        {"VT_UI8", VT_UI8, [](VARIANT& v) { v.ullVal = UINT64_MAX; }, "18446744073709551615"},
        {"VT_R4", VT_R4, [](VARIANT& v) { v.fltVal = 0.1f; }, "0.1"},
        {"VT_R8", VT_R8, [](VARIANT& v) { v.dblVal = 0.1; }, "0.1"},
        {"VT_R8 large", VT_R8, [](VARIANT& v) { v.dblVal = 1234567.0; }, "1.23457e+06"},
        {"VT_BOOL true", VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_TRUE; }, "true"},
        {"VT_BOOL other non-zero", VT_BOOL, [](VARIANT& v) { v.boolVal = 1; }, "true"},
        {"VT_BOOL false", VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_FALSE; }, "false"},
        {"VT_BSTR", VT_BSTR, [](VARIANT&) {}, "h\xc3\xa9llo \xe2\x82\xac"},
        {"VT_EMPTY", VT_EMPTY, [](VARIANT&) {}, ""},
        {"VT_NULL", VT_NULL, [](VARIANT&) {}, ""},
        {"VT_DATE", VT_DATE, [](VARIANT& v) { v.date = 45000.5; }, ""},
        {"VT_DISPATCH", VT_DISPATCH, [](VARIANT&) {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the type without freeing anything, which is enough here: `answer` holds plain
        // numbers, and its strings and references are made in the function's result.
        VariantInit(&answer);
        answer.vt = c.vt;
        c.set(answer);
        const Outcome seen = call(*view, "answer");
        EXPECT_EQ(seen.runs, 1);
        EXPECT_FALSE(seen.error);
        EXPECT_EQ(seen.message, "");
        EXPECT_EQ(seen.result, c.text);
    }
}

TEST_F(WebViewTest, UnknownFunctionsAndFailedCallsRunTheCompletionOnceWithTheirError) {
    // Fails although it has already stored a string. The completion must not see that text, and
    // the string must still be freed, which the check inside call() would notice.
    win32sim::defineScriptFunction(kPageW, L"fails", [](const std::vector<VARIANT>&, VARIANT& result) {
        result.vt = VT_BSTR;
        result.bstrVal = SysAllocString(L"partial");
        return DISP_E_EXCEPTION;
    });
    // Id 0 is the one automation reserves for an object's default member (DISPID_VALUE), so a name
    // that resolves to it is expected to be reported as not found.
    win32sim::giveScriptIdZero(kPageW, L"zero");
    // Registered for a page that is not loaded, to show that the lookup stays within the current
    // page.
    win32sim::defineScriptFunction(L"https://other.example/", L"elsewhere",
                                   [](const std::vector<VARIANT>&, VARIANT&) { return S_OK; });
    auto view = loadedView();
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"missing", kNotFound},
        {"zero()", kNotFound},
        {"elsewhere", kNotFound},
        {"fails", kFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Passing an argument makes the failing paths responsible for a string too, so one
        // forgotten on an early exit shows up in the leak check.
        const Outcome seen = call(*view, c.name, {"an argument"});
        EXPECT_EQ(seen.runs, 1);
        EXPECT_TRUE(seen.error);
        EXPECT_EQ(seen.message, c.message);
        EXPECT_EQ(seen.result, "");
    }
}

// Texts cross the bridge whole in both directions, NULs included; a name holding a NUL would reach the function its
// first part names, so it is refused before anything runs.
TEST_F(WebViewTest, TextsHoldingNulCrossWholeAndANameHoldingNulIsRefused) {
    std::vector<std::wstring> received;
    // Answers its arguments joined by '|', as a string of its full length.
    win32sim::defineScriptFunction(
        kPageW, L"echo", [&received](const std::vector<VARIANT>& arguments, VARIANT& result) {
            received.clear();
            std::wstring joined;
            for (const VARIANT& argument : arguments) {
                received.push_back(textOf(argument));
                // The separator depends on the joined text being empty, and a text of one NUL is
                // not: NUL followed by NUL, x, NUL gives NUL, '|', NUL, x, NUL.
                joined += (joined.empty() ? L"" : L"|") + received.back();
            }
            result.vt = VT_BSTR;
            // The length is passed explicitly because SysAllocString() would stop at the first NUL
            // and the answer would come back cut.
            result.bstrVal = SysAllocStringLen(joined.data(), static_cast<UINT>(joined.size()));
            return S_OK;
        });
    auto view = loadedView();
    using namespace std::string_literals;
    struct Case {
        const char* what;
        // A std::string and not a C string: with the s suffix the literals keep their full length,
        // so "echo\0other"s holds ten characters instead of the four before the NUL.
        std::string name;
        std::vector<std::string> arguments;
        bool runs; // whether echo is called
        std::vector<std::wstring> received;
        std::string result;
        const char* message; // null: no error
    };
    // In the third row the four UTF-8 bytes after the NUL become the surrogate pair d83d de00 and
    // then the same four bytes again on the way back. In the last row, dropping each "()" would
    // still leave a NUL in the name, so that is refused as well.
    const Case cases[] = {
        {"NUL inside an argument", "echo", {"a\0b"s}, true, {L"a\0b"s}, "a\0b"s, nullptr},
        {"NUL alone and at the ends", "echo", {"\0"s, "\0x\0"s}, true, {L"\0"s, L"\0x\0"s}, "\0|\0x\0"s, nullptr},
        {"NUL beside non-ASCII",
         "echo()",
         {"\xc3\xa9\0\xf0\x9f\x98\x80"s},
         true,
         {L"\u00e9\0\xd83d\xde00"s},
         "\xc3\xa9\0\xf0\x9f\x98\x80"s,
         nullptr},
        {"a name holding a NUL", "echo\0other"s, {"A"}, false, {}, "", kNulName},
        {"a name ending in a NUL", "echo\0"s, {}, false, {}, "", kNulName},
        {"a name holding a NUL after ()", "echo()\0()"s, {}, false, {}, "", kNulName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        received = {L"not called"};
        const size_t invokes = invokesLogged();
        const Outcome seen = call(*view, c.name, c.arguments);
        EXPECT_EQ(seen.runs, 1);
        // A refused name must not get as far as an Invoke, so the count stays as it was, yet the
        // completion still runs once and receives kNulName.
        EXPECT_EQ(invokesLogged(), invokes + (c.runs ? 1 : 0));
        EXPECT_EQ(received, c.runs ? c.received : std::vector<std::wstring>{L"not called"});
        EXPECT_EQ(seen.result, c.result);
        EXPECT_EQ(seen.error, c.message != nullptr);
        EXPECT_EQ(seen.message, c.message ? c.message : "");
    }
}

// A completion may call the page again: the inner call's completion reads the inner outcome, and once it is done
// the outer completion reads its own again, also when the inner completion threw. A completion that throws leaves
// nothing of its call behind.
TEST_F(WebViewTest, EachCallsOutcomeIsItsOwnAlsoInsideCompletionsAndWhenOneThrows) {
    win32sim::defineScriptFunction(kPageW, L"one", [](const std::vector<VARIANT>&, VARIANT& result) {
        result.vt = VT_I4;
        result.lVal = 1;
        return S_OK;
    });
    win32sim::defineScriptFunction(kPageW, L"fails",
                                   [](const std::vector<VARIANT>&, VARIANT&) { return DISP_E_EXCEPTION; });
    auto view = loadedView();
    struct Case {
        const char* what;
        const char* outer;
        const char* inner;
        bool innerThrows;
        Outcome outerSees; // after the inner call returned or threw
        Outcome innerSees;
    };
    // Success and failure are nested both ways because each could spoil the other: an inner
    // success might clear the outer error, and an inner failure might leave its message behind. In
    // the second row the inner call reports kFailed, and the outer completion must then read "1"
    // with no error again.
    const Case cases[] = {
        {"a failure around a success", "fails", "one", false, {1, "", true, kFailed}, {1, "1", false, ""}},
        {"a success around a failure", "one", "fails", false, {1, "1", false, ""}, {1, "", true, kFailed}},
        {"a success around an unknown name", "one", "missing", false, {1, "1", false, ""}, {1, "", true, kNotFound}},
        {"a failure around a throwing success", "fails", "one", true, {1, "", true, kFailed}, {1, "1", false, ""}},
        {"a success around a throwing failure", "one", "fails", true, {1, "1", false, ""}, {1, "", true, kFailed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome outerSaw, innerSaw;
        const auto record = [&view](Outcome& seen) {
            ++seen.runs;
            seen.result = view->lastResult();
            seen.error = view->lastError(seen.message);
        };
        const auto deleted = std::make_shared<int>(0);
        view->callJavaScript(c.outer, {},
                             DeletionProbe(
                                 [&] {
                                     // An exception from the inner completion passes through the
                                     // inner callJavaScript() and is caught here, still inside the
                                     // outer completion, so the outer outcome can be read after
                                     // the inner call was left by a throw.
                                     try {
                                         view->callJavaScript(c.inner, {},
                                                              DeletionProbe(
                                                                  [&] {
                                                                      record(innerSaw);
                                                                      if (c.innerThrows)
                                                                          throw std::runtime_error("no");
                                                                  },
                                                                  deleted));
                                     } catch (const std::runtime_error&) {
                                     }
                                     // Recorded after the inner call on purpose; before it, the
                                     // check would pass even if the inner call had overwritten the
                                     // outer outcome.
                                     record(outerSaw);
                                 },
                                 deleted));
        EXPECT_EQ(*deleted, 4) << "both arguments and both copies";
        // Compares by pointer so that one loop covers both levels, and the address picks the label
        // for the trace.
        for (const auto& [seen, expected] : {std::pair{&outerSaw, &c.outerSees}, std::pair{&innerSaw, &c.innerSees}}) {
            SCOPED_TRACE(seen == &outerSaw ? "outer" : "inner");
            EXPECT_EQ(seen->runs, expected->runs);
            EXPECT_EQ(seen->result, expected->result);
            EXPECT_EQ(seen->error, expected->error);
            EXPECT_EQ(seen->message, expected->message);
        }
        std::string after = "untouched";
        EXPECT_FALSE(view->lastError(after));
        EXPECT_EQ(after, "");
        EXPECT_EQ(view->lastResult(), "");
    }

    SCOPED_TRACE("an outermost completion that throws");
    const auto deleted = std::make_shared<int>(0);
    // The exception reaches the caller, and the view's copy of the completion and the stored
    // outcome have to be cleaned up while it unwinds. The count of 2 and the empty results below
    // check that.
    EXPECT_THROW(view->callJavaScript("one", {}, DeletionProbe([] { throw std::runtime_error("no"); }, deleted)),
                 std::runtime_error);
    EXPECT_EQ(*deleted, 2);
    EXPECT_EQ(view->lastResult(), "") << "the thrown call's result stayed";
    std::string after = "untouched";
    EXPECT_FALSE(view->lastError(after));
    EXPECT_EQ(after, "");
    expectNothingHeld();
}

// A call that no page can run is answered at once with the reason, never left unanswered: the caller's code after
// the call may rely on its completion having run.
TEST_F(WebViewTest, EveryCallIsAnsweredOnceWithAnErrorWhenNoPageCanRunIt) {
    int invoked = 0;
    win32sim::defineScriptFunction(kPageW, L"foo", [&invoked](const std::vector<VARIANT>&, VARIANT&) {
        ++invoked;
        return S_OK;
    });
    WebView unplaced(Rect(0, 0, 50, 50));
    WebView blank(Rect(0, 60, 50, 50));
    place(blank); // a browser, but no page loaded
    WebView loading(Rect(60, 0, 50, 50));
    place(loading);
    WebView leaving(Rect(60, 60, 50, 50)); // a loaded page on its way to another
    place(leaving);
    // This page must finish loading while completions are still on; otherwise the view would
    // merely repeat the case of a first page still loading.
    leaving.navigate(kPage);
    win32sim::pumpMessages();
    WebView orphaned(Rect(120, 0, 50, 50)); // its browser went with its parent window
    // A separate parent inside the host window: destroying it takes the browser along and leaves
    // the fixture's own window alone.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200},
                                CWnd::FromHandle(hostWindow()), 0));
    vkc::pui::Window plain(&parent);
    plain.addWidget(vkc::core::widgetImpl(orphaned));
    // Proves that the browser was there first, so the kNotInAWindow answer later comes from the
    // destroyed parent and not from a view that was never created.
    ASSERT_NE(hwndOf(vkc::core::widgetImpl(orphaned)), nullptr);
    parent.DestroyWindow();
    // With completions off, pumping the messages does not finish a navigation, so both views stay
    // between pages. They are switched on again only after the pump.
    win32sim::setHtmlCompletions(false);
    loading.navigate(kPage);
    leaving.navigate("https://next.example/");
    win32sim::pumpMessages();
    win32sim::setHtmlCompletions(true);

    struct Case {
        const char* what;
        // A reference, so that every row works on the view prepared above in its particular state.
        WebView& view;
        const char* message;
    };
    const Case cases[] = {
        {"not in a window", unplaced, kNotInAWindow},
        {"its browser gone with its parent", orphaned, kNotInAWindow},
        {"no page", blank, kNotLoaded},
        {"a first page still loading", loading, kNotLoaded},
        {"a page leaving for another", leaving, kNotLoaded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome seen = call(c.view, "foo", {"A"});
        EXPECT_EQ(seen.runs, 1);
        EXPECT_TRUE(seen.error);
        EXPECT_EQ(seen.message, c.message);
        EXPECT_EQ(seen.result, "");
    }
    // The view that is leaving had loaded the page where foo is defined, so a call let through too
    // early would be counted here.
    EXPECT_EQ(invoked, 0) << "a page that was not ready ran the function";

    // Only an empty handle, which has no view to tell the outcome, runs nothing.
    WebView empty;
    // The single deletion expected below is the temporary itself: an empty handle neither runs nor
    // copies the completion.
    const auto deleted = std::make_shared<int>(0);
    int runs = 0;
    empty.callJavaScript("foo", {"A"}, DeletionProbe([&runs] { ++runs; }, deleted));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(*deleted, 1);
    std::string message = "kept";
    // Differs from a real view without an error, which also answers false but empties the message.
    EXPECT_FALSE(empty.lastError(message));
    EXPECT_EQ(message, "kept") << "an empty handle leaves the message";
    // `orphaned` was added to the other window and `unplaced` to none, so these three are the ones
    // to take out of the fixture's window.
    unplace(blank);
    unplace(loading);
    unplace(leaving);
}

TEST_F(WebViewTest, NavigationAndHistoryWaitForAWindowAndAnswerWhetherTheViewMoved) {
    WebView view(Rect(10, 10, 200, 120));
    win32sim::clearHtmlLog();
    // An address given before the view has a browser is dropped, not kept for later: nothing is
    // logged and currentURL() stays empty.
    view.navigate(kPage);
    EXPECT_EQ(view.currentURL(), "");
    EXPECT_FALSE(view.isBusy());
    EXPECT_TRUE(win32sim::htmlLog().empty()) << "nothing before creation";

    place(view);
    EXPECT_FALSE(view.goBack()) << "no history";
    view.navigate("https://a.example/");
    win32sim::pumpMessages();
    view.navigate("https://b.example/");
    // The navigation is still pending until the next pump, which is the state isBusy() reports.
    EXPECT_TRUE(view.isBusy());
    win32sim::pumpMessages();
    // The second page is the newest entry, so there is nothing ahead; only after going back does
    // goForward() have somewhere to go.
    EXPECT_FALSE(view.goForward());
    EXPECT_TRUE(view.goBack());
    EXPECT_EQ(view.currentURL(), "https://a.example/");
    EXPECT_TRUE(view.goForward());
    EXPECT_EQ(view.currentURL(), "https://b.example/");
    win32sim::pumpMessages();
    // Cut at its NUL the address would be another page's: nothing is loaded, and the debugger output says why.
    win32sim::clearDebugOutput();
    // The length has to be given, or the constructor would stop at the NUL: 18 characters for the
    // first address, 1 for the NUL and 18 for the second make 37.
    view.navigate(std::string("https://a.example/\0https://b.example/", 37));
    win32sim::pumpMessages();
    EXPECT_EQ(view.currentURL(), "https://b.example/");
    // The refused address must leave the history alone too, so the view still stands at its newest
    // entry.
    EXPECT_FALSE(view.goForward());
    ASSERT_EQ(win32sim::debugOutput().size(), 1u);
    EXPECT_EQ(win32sim::debugOutput()[0], "The web view loads no address holding a NUL character.");
    unplace(view);
}

TEST_F(WebViewTest, TextAndTooltipStayEmptyAndTheFactoryRebuildsAWebViewHandle) {
    WebView view(Rect(0, 0, 80, 60));
    view.setText("caption");
    view.setTooltip("tip");
    EXPECT_EQ(view.text(), "");
    EXPECT_EQ(view.tooltip(), "");
    // Asks the widget underneath, because the empty answer of the public getter alone would not
    // show whether the tooltip had been stored.
    EXPECT_EQ(vkc::core::widgetImpl(view)->tooltip(), "") << "the setter reaches nothing";
    EXPECT_EQ(view.type(), vkc::core::kWebViewWidgetType);
    EXPECT_EQ(WebView().type(), vkc::core::kWebViewWidgetType);

    vkc::core::Widget* handle = nullptr;
    vkc::core::__IntWidgetContainer* container = nullptr;
    ASSERT_TRUE(vkc::core::wrapPlatformWidget(vkc::core::widgetImpl(view), handle, container));
    // Takes ownership of the new handle before any check. The container is not the test's to
    // delete: it is the one already registered for the view.
    std::unique_ptr<vkc::core::Widget> owned(handle);
    EXPECT_NE(dynamic_cast<WebView*>(handle), nullptr);
    EXPECT_EQ(container, vkc::core::__widgetContainer(view)) << "the registered container";
}

TEST_F(WebViewTest, RemovingAndAddingAgainKeepsOneBrowser) {
    // Counted before the view exists, so the later numbers show exactly what this one view adds.
    const size_t browsersBefore = win32sim::liveHtmlViews();
    auto view = loadedView();
    // Lists the browsers among the host view's child windows. The enumeration callback is a plain
    // function pointer and cannot capture, so the vector travels through the LPARAM; returning
    // TRUE keeps the enumeration going.
    const auto browsersOnTheView = [this] {
        std::vector<HWND> found;
        EnumChildWindows(
            viewWindow(),
            [](HWND child, LPARAM param) -> BOOL {
                if (win32sim::htmlState(child).exists)
                    reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    };
    // Repeating makes a slow leak plain: a browser left behind in each round would raise the final
    // count by about a hundred instead of one.
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        unplace(*view);
        ASSERT_TRUE(browsersOnTheView().empty());
        place(*view);
        win32sim::pumpMessages();
        const std::vector<HWND> shown = browsersOnTheView();
        ASSERT_EQ(shown.size(), 1u);
        // The browser found has to be the one the widget knows, not one remaining from an earlier
        // round.
        EXPECT_EQ(shown[0], hwndOf(vkc::core::widgetImpl(*view)));
        EXPECT_TRUE(IsWindowVisible(shown[0]));
    }
    EXPECT_EQ(win32sim::liveHtmlViews(), browsersBefore + 1) << "browsers the stand-in holds";
    unplace(*view);
    // The view object is still alive here, so this shows that leaving the window is what ends the
    // browser, not the end of the handle.
    EXPECT_EQ(win32sim::liveHtmlViews(), browsersBefore);
}

TEST_F(WebViewTest, ACompletionMayDestroyItsView) {
    win32sim::defineScriptFunction(kPageW, L"foo", [](const std::vector<VARIANT>&, VARIANT& result) {
        result.vt = VT_I4;
        result.lVal = 1;
        return S_OK;
    });
    struct Case {
        const char* what;
        bool nested;  // destroyed in the completion of a call made inside another call's completion
        bool removed; // taken out of its window first
    };
    const Case cases[] = {
        {"its own completion, taken out first", false, true},
        {"its own completion, still in its window", false, false},
        {"a nested completion, taken out first", true, true},
        {"a nested completion, still in its window", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t browsersBefore = win32sim::liveHtmlViews();
        std::unique_ptr<WebView> view = loadedView();
        // reset() empties `view` as it destroys the object, so calls go through this plain
        // pointer. It dangles once the completion has run and must not be used after that.
        WebView* raw = view.get();
        const auto deleted = std::make_shared<int>(0);
        std::string seen;
        // The result is read before the view goes, as nothing can be asked of it afterwards. This
        // code runs inside the copy of the completion made for the call, so that copy has to
        // outlast the view until it returns.
        const std::function<void()> destroy = [&] {
            seen = raw->lastResult();
            if (c.removed)
                unplace(*view);
            view.reset();
        };
        // The inner completion destroys the view while the outer call is still in progress, so two
        // calls have to unwind without touching it.
        const std::function<void()> outer = [&] { raw->callJavaScript("foo", {"B"}, DeletionProbe(destroy, deleted)); };
        raw->callJavaScript("foo", {"A"}, DeletionProbe(c.nested ? outer : destroy, deleted));
        EXPECT_EQ(view, nullptr);
        EXPECT_EQ(seen, "1");
        // Each call accounts for its temporary and its copy: 2 for a single call, 4 when nested. A
        // missing one would have been lost together with the view.
        EXPECT_EQ(*deleted, c.nested ? 4 : 2);
        EXPECT_EQ(win32sim::liveHtmlViews(), browsersBefore) << "the view's browser stayed";
        expectNothingHeld();
    }
}

TEST_F(WebViewTest, ADuplicateStartsWithoutAPage) {
    auto view = loadedView();
    // The copy has a widget of its own with the same frame. Addresses are not carried over, not
    // even once it is placed and gets a browser, and the original stays on its page.
    std::unique_ptr<vkc::core::Widget> copy(view->duplicate());
    auto* typed = dynamic_cast<WebView*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_NE(*copy, *view);
    EXPECT_EQ(typed->currentURL(), "") << "no browser until placed";
    EXPECT_EQ(typed->frame(), view->frame());
    place(*typed);
    EXPECT_EQ(typed->currentURL(), "") << "no address copied";
    EXPECT_EQ(view->currentURL(), kPage);
    unplace(*typed);
}

} // namespace
} // namespace vkctest
