// The web view's browser: made on the window's view in silent mode, driven by the owner's operations, destroyed on
// removal and with its owner (one browser per view at most), and inert without a browser.
#include "UiFixture.h"

#include "vkcplatStringUtils.h"
#include "vkcpuiWebView.h"
#include "vkcpuiWinMfcWebView.h"
#include "vkcpuiWindow.h"

#include "afxwin.h"
#include "win32sim_html.h"

#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::pui::WebView;

// One logged browser call as "call detail".
std::string logLine(const win32sim::HtmlCall& call) {
    // The space is added even when the detail is empty, so a call without one is logged with a
    // trailing space, as in "Stop ".
    return call.call + " " + vkc::plat::wstringToUTF8(call.detail);
}

// Tests observe the browser from outside: through the simulator's call log, filtered by window
// handle, and through its count of live browser objects. Both belong to the simulator rather than
// to the fixture, so SetUp clears the one and takes a baseline of the other before each test.
class WebViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        win32sim::clearHtmlLog();
        viewsBefore = win32sim::liveHtmlViews();
    }

    WebView* addWebView() { return add(std::make_unique<WebView>(vkc::aip::Rect(10, 20, 200, 150))); }

    // The calls made on one browser window, in order.
    static std::vector<std::string> callsOf(HWND browser) {
        // The handle is only compared, never used as a window, so the calls of an already
        // destroyed browser can still be read.
        std::vector<std::string> out;
        for (const win32sim::HtmlCall& call : win32sim::htmlLog())
            if (call.view == browser)
                out.push_back(logLine(call));
        return out;
    }

    // Every operation answers as without a browser and reaches no browser.
    static void expectInert(WebView& web) {
        // The whole log is measured, not one browser's part, because an inert web view has no
        // handle to filter by.
        const size_t logged = win32sim::htmlLog().size();
        EXPECT_EQ(web.nativeControl(), nullptr);
        web.navigate("https://a.example/");
        web.stop();
        web.reload();
        EXPECT_EQ(web.currentURL(), "");
        EXPECT_FALSE(web.goBack());
        EXPECT_FALSE(web.goForward());
        EXPECT_FALSE(web.isBusy());
        // A call that was merely posted would show up only now, so the messages are pumped before
        // the log is compared.
        win32sim::pumpMessages();
        EXPECT_EQ(win32sim::htmlLog().size(), logged) << "a browser was reached";
    }

    size_t viewsBefore = 0;
};

TEST_F(WebViewTest, CreationPlacesASilentBrowserInTheFrameOnTheView) {
    WebView* web = addWebView();
    const HWND browser = hwndOf(web);
    ASSERT_NE(browser, nullptr);
    auto* control = dynamic_cast<vkc::pui::WinMfcWebView*>(web->nativeControl());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->owner(), web);
    EXPECT_EQ(web->type(), 180);

    EXPECT_EQ(GetParent(browser), viewWindow());
    const LONG style = GetWindowLongW(browser, GWL_STYLE);
    // Masking first requires all of these style bits to be set while allowing others beside them.
    EXPECT_EQ(style & 0x50010000, 0x50010000) << std::hex << style;
    RECT rect{};
    GetWindowRect(browser, &rect);
    // GetWindowRect answers in screen coordinates. Mapping them to the view, with the rectangle
    // passed as two points, makes them comparable with the widget's frame: 10 + 200 gives the
    // right edge 210, 20 + 150 the bottom edge 170.
    MapWindowPoints(nullptr, viewWindow(), reinterpret_cast<LPPOINT>(&rect), 2);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 210);
    EXPECT_EQ(rect.bottom, 170);
    // The property holds an untyped pointer, so the address must be taken as a Widget pointer
    // before it is compared; the address of a derived object need not equal that of its base part.
    EXPECT_EQ(GetPropW(browser, L"VKC_PUI_WIDGET_ID"), static_cast<HANDLE>(static_cast<vkc::pui::Widget*>(web)));

    EXPECT_TRUE(win32sim::htmlState(browser).silent);
    EXPECT_EQ(callsOf(browser), (std::vector<std::string>{"put_Silent true"})) << "silent before any page";
    EXPECT_EQ(win32sim::liveHtmlViews(), viewsBefore + 1);
}

TEST_F(WebViewTest, NavigationLoadsTheAddressAndStopAndReloadReachTheBrowser) {
    WebView* web = addWebView();
    const HWND browser = hwndOf(web);
    web->navigate("https://a.example/é");
    // The completion is delivered by the message loop, so until the pump the browser is busy,
    // while the address is already the new one.
    EXPECT_TRUE(web->isBusy());
    EXPECT_EQ(web->currentURL(), "https://a.example/é");
    win32sim::pumpMessages();
    EXPECT_FALSE(web->isBusy()) << "the completion arrived";

    web->reload();
    EXPECT_TRUE(web->isBusy());
    web->stop();
    EXPECT_FALSE(web->isBusy());
    win32sim::pumpMessages();
    EXPECT_EQ(web->currentURL(), "https://a.example/é");
    // The reload adds no second DocumentComplete although messages were pumped afterwards: the
    // stop came before its completion could be delivered.
    EXPECT_EQ(callsOf(browser), (std::vector<std::string>{"put_Silent true", "Navigate2 https://a.example/é",
                                                          "DocumentComplete https://a.example/é",
                                                          "Refresh https://a.example/é", "Stop "}));

    // The answer is the browser's own, asked each time.
    ASSERT_TRUE(win32sim::setHtmlBusy(browser, true));
    // The busy state was set behind the web view's back, with no navigation, so an answer
    // remembered from its own calls would be false here.
    EXPECT_TRUE(web->isBusy());
}

TEST_F(WebViewTest, GoingBackAndForwardAnswersWhetherTheBrowserMoved) {
    enum Step { Back, Forward };
    struct Case {
        const char* name;
        std::vector<const char*> visited;
        std::vector<Step> before;
        // The step under test; moved is the answer expected from it and address the page shown
        // afterwards. In "forward after back" the visits end on b, the preparing Back leads to a,
        // and Forward returns true and ends on b again.
        Step step;
        bool moved;
        const char* address;
    };
    const Case cases[] = {
        {"back on the first page", {"https://a.example/"}, {}, Back, false, "https://a.example/"},
        {"back after a second page",
         {"https://a.example/", "https://b.example/"},
         {},
         Back,
         true,
         "https://a.example/"},
        {"forward with nothing ahead",
         {"https://a.example/", "https://b.example/"},
         {},
         Forward,
         false,
         "https://b.example/"},
        {"forward after back",
         {"https://a.example/", "https://b.example/"},
         {Back},
         Forward,
         true,
         "https://b.example/"},
        {"back twice past the start",
         {"https://a.example/", "https://b.example/"},
         {Back},
         Back,
         false,
         "https://a.example/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebView* web = addWebView();
        for (const char* address : c.visited) {
            web->navigate(address);
            // Each page is completed before the next is requested, so every visit has been loaded
            // when the steps begin.
            win32sim::pumpMessages();
        }
        for (Step step : c.before) {
            // A preparing step that did not move would leave the case testing another position, so
            // it ends the test.
            ASSERT_TRUE(step == Back ? web->goBack() : web->goForward());
            win32sim::pumpMessages();
        }
        EXPECT_EQ(c.step == Back ? web->goBack() : web->goForward(), c.moved);
        win32sim::pumpMessages();
        EXPECT_EQ(web->currentURL(), c.address);
        // The next case needs a new browser with an empty history.
        destroy(web);
    }
}

TEST_F(WebViewTest, RemovalDestroysTheBrowserAndPuttingBackMakesTheOnlyOne) {
    WebView* web = addWebView();
    const HWND first = hwndOf(web);
    web->navigate("https://a.example/");
    win32sim::pumpMessages();

    window()->removeWidget(web);
    win32sim::pumpMessages();
    // The handle was saved before the removal, since the widget no longer gives it out afterwards.
    EXPECT_FALSE(IsWindow(first)) << "a hidden browser stayed behind";
    EXPECT_EQ(win32sim::liveHtmlViews(), viewsBefore) << "the browser object was not deleted";
    expectInert(*web);

    window()->addWidget(web);
    const HWND second = hwndOf(web);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(IsWindowVisible(second));
    EXPECT_EQ(GetParent(second), viewWindow());
    EXPECT_EQ(win32sim::liveHtmlViews(), viewsBefore + 1);
    EXPECT_EQ(web->currentURL(), "") << "a new browser starts without a page";

    // Replacing the fixture's window, without removing the widget first, must also take the
    // browser along.
    makeWindow(1);
    EXPECT_FALSE(IsWindow(second));
    EXPECT_EQ(win32sim::liveHtmlViews(), viewsBefore);
}

// The browser keeps its owner's address but never uses it: a deleted owner takes its browser along, and the load it
// started reaches nothing.
TEST_F(WebViewTest, ADeletedOwnerTakesItsBrowserAlong) {
    WebView* web = addWebView();
    const HWND browser = hwndOf(web);
    web->navigate("https://a.example/");
    // Nothing is pumped between the navigation and the deletion, so the load is still pending when
    // the owner goes.
    std::unique_ptr<vkc::pui::Widget> owner = release(web);
    owner.reset();

    EXPECT_FALSE(IsWindow(browser));
    EXPECT_EQ(win32sim::liveHtmlViews(), viewsBefore);
    win32sim::pumpMessages();
    const std::vector<std::string> calls = callsOf(browser);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "Navigate2 https://a.example/") << "the load completed without its browser";
}

TEST_F(WebViewTest, WithoutABrowserEveryOperationAnswersEmpty) {
    SCOPED_TRACE("never placed");
    WebView unplaced(vkc::aip::Rect(0, 0, 100, 100));
    expectInert(unplaced);
    {
        SCOPED_TRACE("window without a view");
        vkc::pui::Window bare(nullptr);
        WebView web(vkc::aip::Rect(0, 0, 100, 100));
        bare.addWidget(&web);
        expectInert(web);
        EXPECT_EQ(win32sim::liveHtmlViews(), viewsBefore);
    }
    {
        // A parent that is not a self-deleting view, so only the browser goes with the destroyed window.
        SCOPED_TRACE("browser destroyed with its parent window");
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200},
                                    CWnd::FromHandle(hostWindow()), 0));
        vkc::pui::Window plain(&parent);
        WebView web(vkc::aip::Rect(0, 0, 100, 100));
        plain.addWidget(&web);
        ASSERT_NE(hwndOf(&web), nullptr);
        // Windows destroys child windows with their parent, so the browser vanishes without
        // removeWidget being called. The window object and the widget live on, and the widget must
        // notice that its control is gone.
        parent.DestroyWindow();
        EXPECT_EQ(win32sim::liveHtmlViews(), viewsBefore);
        expectInert(web);
    }
}

TEST_F(WebViewTest, ACopyTakesTheFrameButNoBrowser) {
    WebView* web = addWebView();
    web->navigate("https://a.example/");
    // The clone is owned by the test and joins no window, so it has a frame but no control. The
    // source has navigated by then, which shows that a browser in use is not shared either.
    std::unique_ptr<vkc::pui::Widget> copy(web->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type(), 180);
    EXPECT_EQ(copy->nativeControl(), nullptr);
    EXPECT_EQ(copy->text(), "");
    const vkc::aip::Rect frame = copy->frame();
    EXPECT_EQ(frame.origin.x, 10);
    EXPECT_EQ(frame.origin.y, 20);
    EXPECT_EQ(frame.size.width, 200);
    EXPECT_EQ(frame.size.height, 150);
}

} // namespace
} // namespace vkctest
