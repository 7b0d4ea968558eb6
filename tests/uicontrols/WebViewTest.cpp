// Public web views against the scripted browser: calls of page functions (names, argument order, result texts,
// the two errors, what the completion may read and when), calls that cannot be made, history, removal and re-adding,
// and the strings and references every call must give back.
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
#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::core::Rect;
using vkc::core::WebView;

const char* const kPage = "https://page.example/";
const std::wstring kPageW = L"https://page.example/";
const char* const kNotFound = "The JavaScript function could not be found.";
const char* const kFailed = "An unknown error occurred in calling the function.";

// What a completion saw, and what the view answered once it had returned.
struct Outcome {
    int runs = 0;
    std::string result;
    bool error = false;
    std::string message;
};

std::wstring textOf(const VARIANT& v) {
    return v.vt == VT_BSTR ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : L"<not a string>";
}

class WebViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        win32sim::clearScriptFunctions();
        win32sim::clearHtmlLog();
        bstrsBefore = win32sim::liveBstrs();
    }
    void TearDown() override {
        win32sim::clearScriptFunctions();
        UiFixture::TearDown();
        expectNothingHeld();
    }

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
    void unplace(const WebView& view) { window()->removeWidget(vkc::core::widgetImpl(view)); }

    // Calls `name` with a completion that records what the view tells it; checks the counts after the call.
    Outcome call(WebView& view, const std::string& name, const std::vector<std::string>& arguments = {}) {
        Outcome seen;
        const auto deleted = std::make_shared<int>(0);
        view.callJavaScript(name, arguments,
                            DeletionProbe(
                                [&] {
                                    ++seen.runs;
                                    seen.result = view.lastResult();
                                    seen.error = view.lastError(seen.message);
                                },
                                deleted));
        EXPECT_EQ(*deleted, 2) << "the argument and the view's copy";
        std::string after = "untouched";
        EXPECT_FALSE(view.lastError(after));
        EXPECT_EQ(after, "");
        EXPECT_EQ(view.lastResult(), "");
        expectNothingHeld();
        return seen;
    }

    size_t bstrsBefore = 0;
};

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
    const Case cases[] = {
        {"foo()", {"A", "B", "C"}, {L"A", L"B", L"C"}},
        {"foo", {"A", "B", "C"}, {L"A", L"B", L"C"}},
        {"f()oo()", {"é", "", "z"}, {L"é", L"", L"z"}},
        {"foo", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
    ASSERT_EQ(logged.size(), std::size(cases));
    EXPECT_EQ(logged[0], (std::vector<std::wstring>{L"A", L"B", L"C"})) << "strings, first first";
}

TEST_F(WebViewTest, ResultsBecomeTextByTheirType) {
    CHtmlView* browser = nullptr;
    const std::wstring accented = L"h\u00e9llo \u20ac";
    VARIANT answer;
    VariantInit(&answer);
    win32sim::defineScriptFunction(kPageW, L"answer", [&](const std::vector<VARIANT>&, VARIANT& result) {
        result = answer;
        if (answer.vt == VT_BSTR)
            result.bstrVal = SysAllocString(accented.c_str());
        if (answer.vt == VT_DISPATCH)
            result.pdispVal = browser->GetHtmlDocument(); // the caller must give this reference back
        return S_OK;
    });
    auto view = loadedView();
    browser = dynamic_cast<CHtmlView*>(vkc::core::widgetImpl(*view)->nativeControl());
    ASSERT_NE(browser, nullptr);

    struct Case {
        const char* what;
        VARTYPE vt;
        void (*set)(VARIANT&);
        std::string text;
    };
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
    win32sim::defineScriptFunction(kPageW, L"fails", [](const std::vector<VARIANT>&, VARIANT& result) {
        result.vt = VT_BSTR;
        result.bstrVal = SysAllocString(L"partial");
        return DISP_E_EXCEPTION;
    });
    win32sim::giveScriptIdZero(kPageW, L"zero");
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
        const Outcome seen = call(*view, c.name, {"an argument"});
        EXPECT_EQ(seen.runs, 1);
        EXPECT_TRUE(seen.error);
        EXPECT_EQ(seen.message, c.message);
        EXPECT_EQ(seen.result, "");
    }
}

TEST_F(WebViewTest, WithoutABrowserOrADocumentTheCompletionNeitherRunsNorLeaks) {
    win32sim::defineScriptFunction(kPageW, L"foo", [](const std::vector<VARIANT>&, VARIANT&) { return S_OK; });
    WebView empty;
    WebView unplaced(Rect(0, 0, 50, 50));
    WebView blank(Rect(0, 60, 50, 50));
    place(blank); // a browser, but no page loaded
    WebView loading(Rect(60, 0, 50, 50));
    place(loading);
    win32sim::setHtmlCompletions(false);
    loading.navigate(kPage);
    win32sim::pumpMessages();
    win32sim::setHtmlCompletions(true);

    struct Case {
        const char* what;
        WebView& view;
        int deletions; // the argument, and the copy a view takes
    };
    const Case cases[] = {
        {"empty handle", empty, 1},
        {"not in a window", unplaced, 2},
        {"no page", blank, 2},
        {"a page still loading", loading, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto deleted = std::make_shared<int>(0);
        int runs = 0;
        c.view.callJavaScript("foo", {"A"}, DeletionProbe([&runs] { ++runs; }, deleted));
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(*deleted, c.deletions);
        std::string message = "kept";
        EXPECT_FALSE(c.view.lastError(message));
        EXPECT_EQ(c.view.lastResult(), "");
        expectNothingHeld();
    }
    std::string message = "kept";
    empty.lastError(message);
    EXPECT_EQ(message, "kept") << "an empty handle leaves the message";
    unplace(blank);
    unplace(loading);
}

TEST_F(WebViewTest, NavigationAndHistoryWaitForAWindowAndAnswerWhetherTheViewMoved) {
    WebView view(Rect(10, 10, 200, 120));
    win32sim::clearHtmlLog();
    view.navigate(kPage);
    EXPECT_EQ(view.currentURL(), "");
    EXPECT_FALSE(view.isBusy());
    EXPECT_TRUE(win32sim::htmlLog().empty()) << "nothing before creation";

    place(view);
    EXPECT_FALSE(view.goBack()) << "no history";
    view.navigate("https://a.example/");
    win32sim::pumpMessages();
    view.navigate("https://b.example/");
    EXPECT_TRUE(view.isBusy());
    win32sim::pumpMessages();
    EXPECT_FALSE(view.goForward());
    EXPECT_TRUE(view.goBack());
    EXPECT_EQ(view.currentURL(), "https://a.example/");
    EXPECT_TRUE(view.goForward());
    EXPECT_EQ(view.currentURL(), "https://b.example/");
    win32sim::pumpMessages();
    unplace(view);
}

TEST_F(WebViewTest, TextAndTooltipStayEmptyAndTheFactoryRebuildsAWebViewHandle) {
    WebView view(Rect(0, 0, 80, 60));
    view.setText("caption");
    view.setTooltip("tip");
    EXPECT_EQ(view.text(), "");
    EXPECT_EQ(view.tooltip(), "");
    EXPECT_EQ(vkc::core::widgetImpl(view)->tooltip(), "") << "the setter reaches nothing";
    EXPECT_EQ(view.type(), vkc::core::kWebViewWidgetType);
    EXPECT_EQ(WebView().type(), vkc::core::kWebViewWidgetType);

    vkc::core::Widget* handle = nullptr;
    vkc::core::__IntWidgetContainer* container = nullptr;
    ASSERT_TRUE(vkc::core::wrapPlatformWidget(vkc::core::widgetImpl(view), handle, container));
    std::unique_ptr<vkc::core::Widget> owned(handle);
    EXPECT_NE(dynamic_cast<WebView*>(handle), nullptr);
    EXPECT_EQ(container, vkc::core::__widgetContainer(view)) << "the registered container";
}

TEST_F(WebViewTest, RemovingAndAddingAgainLeavesOneVisibleBrowser) {
    auto view = loadedView();
    const auto visibleBrowsers = [this] {
        std::vector<HWND> found;
        EnumChildWindows(
            viewWindow(),
            [](HWND child, LPARAM param) -> BOOL {
                if (win32sim::htmlState(child).exists && IsWindowVisible(child))
                    reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        unplace(*view);
        EXPECT_TRUE(visibleBrowsers().empty());
        place(*view);
        win32sim::pumpMessages();
        const std::vector<HWND> shown = visibleBrowsers();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], hwndOf(vkc::core::widgetImpl(*view)));
    }
    unplace(*view);
}

TEST_F(WebViewTest, ACompletionMayDestroyItsView) {
    win32sim::defineScriptFunction(kPageW, L"foo", [](const std::vector<VARIANT>&, VARIANT& result) {
        result.vt = VT_I4;
        result.lVal = 1;
        return S_OK;
    });
    std::unique_ptr<WebView> view = loadedView();
    WebView* raw = view.get();
    const auto deleted = std::make_shared<int>(0);
    std::string seen;
    raw->callJavaScript("foo", {"A"},
                        DeletionProbe(
                            [&] {
                                seen = raw->lastResult();
                                unplace(*view);
                                view.reset();
                            },
                            deleted));
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(seen, "1");
    EXPECT_EQ(*deleted, 2);
    expectNothingHeld();
}

TEST_F(WebViewTest, ADuplicateStartsWithoutAPage) {
    auto view = loadedView();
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
