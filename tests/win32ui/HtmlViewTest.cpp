// The hidden HTML view: navigation and its posted completion, history, stop and reload, the call log and the live
// count, the document's body, drawing of the SVG page form, the browser object, and the view deleting itself with its
// window.
#include "afxhtml.h"
#include "win32sim.h"
#include "win32sim_html.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

namespace {

// Keeps the URL of each finished load and reports its own destruction through a flag in the test.
// The flag matters because the view deletes itself with its window, after which a test can no
// longer ask the view anything.
class RecordingView : public CHtmlView {
public:
    // A null pointer means nobody watches for the end. Otherwise the bool must outlive the view,
    // since the destructor writes through it.
    explicit RecordingView(bool* deleted = nullptr) : deleted_(deleted) {}
    ~RecordingView() override {
        if (deleted_ != nullptr)
            *deleted_ = true;
    }
    // Records first and then hands on to the base class, so the handling of a plain CHtmlView
    // still runs.
    void OnDocumentComplete(LPCTSTR url) override {
        completed.push_back(url);
        CHtmlView::OnDocumentComplete(url);
    }
    std::vector<std::wstring> completed;

private:
    bool* deleted_;
};

// A COM pointer released at scope end.
template <class T> struct Ref {
    // Holds one reference and adds none of its own, so p must be given a pointer that is already
    // counted for the caller, as the document getters do.
    T* p = nullptr;
    ~Ref() {
        if (p != nullptr)
            p->Release();
    }
    T* operator->() const { return p; }
    // For QueryInterface and the like. It writes over p without releasing, so use it only while p
    // is still null.
    void** out() { return reinterpret_cast<void**>(&p); }
};

// The view is a child of a popup host and is never deleted by the tests: destroying its own window
// or the host's makes it delete itself.
class HtmlView : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"host", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
        // Must come from new, because the view deletes itself when its window goes.
        view = new RecordingView(&deleted);
        ASSERT_TRUE(view->Create(nullptr, L"view", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, &parent, 32000));
    }
    void TearDown() override {
        // The switch is global to the simulator, so a test that ended early with completions off
        // would otherwise leave them off for the next one.
        win32sim::setHtmlCompletions(true);
        // Takes the child window, and so the view, along. In a test that has already destroyed the
        // window the flag was set then and stays true.
        parent.DestroyWindow();
        EXPECT_TRUE(deleted) << "the view goes with its window";
    }

    // Navigates to about:blank and lets the completion arrive.
    void loadBlank() {
        view->Navigate2(L"about:blank");
        // Navigate2 only posts the completion; without this pump there would still be no document.
        win32sim::pumpMessages();
    }

    CWnd parent;
    // Not owned, and dangling once its window is destroyed. Copy its HWND or browser pointer
    // beforehand if they are needed later.
    RecordingView* view = nullptr;
    // Declared after parent, so it is destroyed before it. That is why TearDown destroys the
    // window explicitly instead of leaving it to parent's destructor.
    bool deleted = false;
};

TEST_F(HtmlView, NavigatingIsBusyUntilThePostedCompletionArrives) {
    EXPECT_FALSE(view->GetBusy());
    EXPECT_EQ(view->GetHtmlDocument(), nullptr) << "no document before the first load";

    view->Navigate(L"about:blank");
    EXPECT_TRUE(view->GetBusy());
    // The location changes as soon as navigation starts, while the document arrives only with the
    // completion.
    EXPECT_EQ(std::wstring(view->GetLocationURL()), L"about:blank");
    EXPECT_TRUE(view->completed.empty()) << "the completion is posted, not run inside Navigate";

    win32sim::pumpMessages();
    EXPECT_FALSE(view->GetBusy());
    EXPECT_EQ(view->completed, (std::vector<std::wstring>{L"about:blank"}));

    Ref<IDispatch> document;
    // The getter returns a counted reference, which the Ref gives back at scope end.
    document.p = view->GetHtmlDocument();
    ASSERT_NE(document.p, nullptr);
    Ref<IHTMLDocument2> html;
    ASSERT_EQ(document->QueryInterface(IID_IHTMLDocument2, html.out()), S_OK);
    Ref<IHTMLElement> body;
    ASSERT_EQ(html->get_body(&body.p), S_OK);
    BSTR inner = nullptr;
    ASSERT_EQ(body->get_innerHTML(&inner), S_OK);
    // SysStringLen gives 0 for a null BSTR too, so both a null and an empty string pass here.
    EXPECT_EQ(SysStringLen(inner), 0u) << "about:blank is empty";
    SysFreeString(inner);
}

// The second navigation replaces the first before either is delivered. Two posted loads therefore
// end in one completion, for the later URL, and the view is not left busy by the first.
TEST_F(HtmlView, OnlyTheLastOfSeveralNavigationsCompletes) {
    view->Navigate2(L"about:blank");
    view->Navigate2(L"https://example.invalid/page");
    win32sim::pumpMessages();
    EXPECT_EQ(view->completed, (std::vector<std::wstring>{L"https://example.invalid/page"}));
    EXPECT_FALSE(view->GetBusy());
}

TEST_F(HtmlView, CompletionsSwitchedOffLeaveTheViewBusy) {
    const size_t before = win32sim::htmlRenderCount();
    view->Navigate2(L"about:blank");
    // Switched off after the navigation but before the pump, which shows that the switch counts
    // when the completion is delivered and not when it is posted.
    win32sim::setHtmlCompletions(false);
    win32sim::pumpMessages();
    EXPECT_TRUE(view->GetBusy());
    EXPECT_TRUE(view->completed.empty());
    EXPECT_EQ(view->GetHtmlDocument(), nullptr);

    win32sim::setHtmlCompletions(true);
    loadBlank();
    // One and not two: the load swallowed while the switch was off does not turn up late.
    EXPECT_EQ(view->completed.size(), 1u);
    // Loading alone draws nothing, so the render count stays where it was.
    EXPECT_EQ(win32sim::htmlRenderCount(), before);
}

TEST_F(HtmlView, TheBrowserRecordsSilentModeAndOutlivesTheView) {
    IWebBrowser2* browser = view->m_pBrowserApp;
    ASSERT_NE(browser, nullptr);
    // Starts at the opposite of the expected answer, so a getter that returned S_OK without
    // writing would be caught.
    VARIANT_BOOL silent = VARIANT_TRUE;
    ASSERT_EQ(browser->get_Silent(&silent), S_OK);
    EXPECT_EQ(silent, VARIANT_FALSE);
    EXPECT_EQ(browser->put_Silent(VARIANT_TRUE), S_OK);
    ASSERT_EQ(browser->get_Silent(&silent), S_OK);
    EXPECT_EQ(silent, VARIANT_TRUE);

    // Keeps the browser object alive past the view, which makes the calls after DestroyWindow
    // valid. The Release at the end pays this back.
    browser->AddRef();
    view->DestroyWindow();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(browser->put_Silent(VARIANT_FALSE), E_UNEXPECTED) << "its view is gone";
    browser->Release();
}

// Does without the fixture because the view must have no window. With no window there is nothing
// to trigger the self-deletion, so the test deletes the view itself.
TEST(HtmlViewAlone, NavigatingBeforeTheWindowExistsDoesNothing) {
    auto* view = new RecordingView;
    view->Navigate2(L"about:blank");
    EXPECT_FALSE(view->GetBusy());
    EXPECT_EQ(std::wstring(view->GetLocationURL()), L"");
    delete view;
}

// ---- History, loading calls, the log and the live count

TEST_F(HtmlView, HistoryMovesBackAndForwardAndANavigationClearsTheForwardList) {
    IWebBrowser2* browser = view->m_pBrowserApp;
    // location, back and forward describe the state after the step; back and forward are the
    // lengths of the two history lists.
    struct Step {
        const char* what;
        std::function<HRESULT()> act;
        HRESULT result;
        const wchar_t* location;
        size_t back, forward;
    };
    // Builds a step that navigates. The S_OK is fixed here and does not come from Navigate2, so
    // that page loads fit the same table as GoBack and GoForward.
    const auto go = [this](const wchar_t* url) {
        return [this, url] {
            view->Navigate2(url);
            return S_OK;
        };
    };
    // The rows run on one view and build on each other, so their order matters. After a, b and c
    // the back list holds 2. Two steps back give 0 and 2, one forward gives 1 and 1 at b. Opening
    // d then pushes b, making back 2, and drops c, making forward 0.
    const Step steps[] = {
        {"back with no history", [browser] { return browser->GoBack(); }, E_FAIL, L"", 0, 0},
        {"forward with no history", [browser] { return browser->GoForward(); }, E_FAIL, L"", 0, 0},
        {"first page", go(L"https://a.example/"), S_OK, L"https://a.example/", 0, 0},
        {"second page", go(L"https://b.example/"), S_OK, L"https://b.example/", 1, 0},
        {"third page", go(L"https://c.example/"), S_OK, L"https://c.example/", 2, 0},
        {"back", [browser] { return browser->GoBack(); }, S_OK, L"https://b.example/", 1, 1},
        {"back again", [browser] { return browser->GoBack(); }, S_OK, L"https://a.example/", 0, 2},
        {"back at the start", [browser] { return browser->GoBack(); }, E_FAIL, L"https://a.example/", 0, 2},
        {"forward", [browser] { return browser->GoForward(); }, S_OK, L"https://b.example/", 1, 1},
        {"a new page drops the forward list", go(L"https://d.example/"), S_OK, L"https://d.example/", 2, 0},
        {"forward at the end", [browser] { return browser->GoForward(); }, E_FAIL, L"https://d.example/", 2, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Leaves only this step's completion to compare, though the history itself carries on.
        view->completed.clear();
        EXPECT_EQ(s.act(), s.result);
        EXPECT_EQ(std::wstring(view->GetLocationURL()), s.location);
        // A refused move must not start a load, so busy has to match success exactly.
        EXPECT_EQ(view->GetBusy() != FALSE, s.result == S_OK) << "busy until the posted completion";
        win32sim::pumpMessages();
        EXPECT_FALSE(view->GetBusy());
        if (s.result == S_OK)
            EXPECT_EQ(view->completed, (std::vector<std::wstring>{s.location})) << "a move loads its page";
        else
            EXPECT_TRUE(view->completed.empty()) << "a refused move loads nothing";
        const win32sim::HtmlState state = win32sim::htmlState(*view);
        EXPECT_TRUE(state.exists);
        EXPECT_EQ(state.back, s.back);
        EXPECT_EQ(state.forward, s.forward);
    }
}

TEST_F(HtmlView, StopEndsAPendingLoadAndRefreshReloadsTheCurrentPage) {
    IWebBrowser2* browser = view->m_pBrowserApp;
    EXPECT_EQ(browser->Refresh(), E_FAIL) << "nothing to reload yet";
    EXPECT_FALSE(view->GetBusy());

    loadBlank();
    // Held to the end of the test on purpose: while this reference lives, a later document cannot
    // reuse its address, so comparing pointers really tells old from new.
    Ref<IDispatch> first;
    first.p = view->GetHtmlDocument();
    view->Navigate2(L"https://a.example/");
    EXPECT_EQ(browser->Stop(), S_OK);
    EXPECT_FALSE(view->GetBusy());
    win32sim::pumpMessages();
    // The one entry comes from loadBlank; the message of the stopped load was pumped without
    // effect.
    EXPECT_EQ(view->completed, (std::vector<std::wstring>{L"about:blank"})) << "the stopped load never completes";
    Ref<IDispatch> still;
    still.p = view->GetHtmlDocument();
    EXPECT_EQ(still.p, first.p) << "the document stays";
    // After a stop the location and the document disagree: the URL is already the new page, while
    // the document is still that of about:blank. Refresh then loads the URL.
    EXPECT_EQ(std::wstring(view->GetLocationURL()), L"https://a.example/");

    EXPECT_EQ(browser->Refresh(), S_OK);
    EXPECT_TRUE(view->GetBusy());
    win32sim::pumpMessages();
    EXPECT_FALSE(view->GetBusy());
    EXPECT_EQ(view->completed.back(), L"https://a.example/");
    Ref<IDispatch> reloaded;
    reloaded.p = view->GetHtmlDocument();
    EXPECT_NE(reloaded.p, first.p) << "a new empty document";
    // The single entry is about:blank, pushed by the navigation to the second page even though
    // that load was stopped.
    EXPECT_EQ(win32sim::htmlState(*view).back, 1u) << "a reload adds no history";
}

TEST_F(HtmlView, TestsCanHoldTheViewBusy) {
    // The result tells whether the window is an HTML view, which is why the same call on the plain
    // parent below gives false.
    EXPECT_TRUE(win32sim::setHtmlBusy(*view, true));
    EXPECT_TRUE(view->GetBusy());
    VARIANT_BOOL busy = VARIANT_FALSE;
    ASSERT_EQ(view->m_pBrowserApp->get_Busy(&busy), S_OK);
    EXPECT_EQ(busy, VARIANT_TRUE);

    // Posts a completion while the view is held busy. Clearing the hold counts as ending that load
    // as well, so the pump finds nothing to deliver.
    view->Navigate2(L"about:blank");
    EXPECT_TRUE(win32sim::setHtmlBusy(*view, false));
    win32sim::pumpMessages();
    EXPECT_TRUE(view->completed.empty()) << "clearing the flag drops the pending completion";
    EXPECT_FALSE(win32sim::setHtmlBusy(parent, true)) << "not an HTML view";
    EXPECT_FALSE(win32sim::htmlState(parent).exists);
}

TEST_F(HtmlView, EveryCallIsLoggedInOrderWithItsView) {
    // Calls logged earlier would shift every index in the comparison below.
    win32sim::clearHtmlLog();
    IWebBrowser2* browser = view->m_pBrowserApp;
    browser->put_Silent(VARIANT_TRUE);
    view->Navigate2(L"https://a.example/");
    win32sim::pumpMessages();
    // There is just one page in the history, so the call is refused. It is logged all the same,
    // with its failure code.
    browser->GoBack();
    view->Refresh();
    // Comes before any pump, so the reload is ended and adds no second DocumentComplete to the
    // log.
    view->Stop();
    HWND hwnd = *view;
    using Call = win32sim::HtmlCall;
    const std::vector<Call> expected = {
        {hwnd, "put_Silent", L"true", S_OK},
        {hwnd, "Navigate2", L"https://a.example/", S_OK},
        {hwnd, "DocumentComplete", L"https://a.example/", S_OK},
        {hwnd, "GoBack", L"", E_FAIL},
        {hwnd, "Refresh", L"https://a.example/", S_OK},
        {hwnd, "Stop", L"", S_OK},
    };
    const std::vector<Call> log = win32sim::htmlLog();
    // Asserted and not merely expected, because the loop indexes both lists by the same i.
    ASSERT_EQ(log.size(), expected.size());
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].view, expected[i].view);
        EXPECT_EQ(log[i].call, expected[i].call);
        EXPECT_EQ(log[i].detail, expected[i].detail);
        EXPECT_EQ(log[i].result, expected[i].result);
    }
    EXPECT_TRUE(win32sim::htmlState(hwnd).silent);
}

TEST_F(HtmlView, LiveViewsAreCountedUntilTheirWindowTakesThemAlong) {
    const size_t withOne = win32sim::liveHtmlViews();
    // Counts are compared with this starting value instead of fixed numbers. At least 1 is needed,
    // or withOne - 1 below would wrap around as an unsigned value.
    ASSERT_GE(withOne, 1u);
    auto* second = new RecordingView;
    // The count rises with construction, before the view has a window. Starting from 1, it goes to
    // 2 here and to 0 once the parent is destroyed.
    EXPECT_EQ(win32sim::liveHtmlViews(), withOne + 1);
    ASSERT_TRUE(second->Create(nullptr, L"second", WS_CHILD, RECT{0, 0, 10, 10}, &parent, 32001));
    // The handle and the counted browser pointer are taken now because view dangles after the
    // parent's destruction.
    HWND hwnd = *view;
    IWebBrowser2* browser = view->m_pBrowserApp;
    browser->AddRef();
    parent.DestroyWindow();
    EXPECT_EQ(win32sim::liveHtmlViews(), withOne - 1) << "both views went with their parent, each once";
    EXPECT_FALSE(win32sim::htmlState(hwnd).exists);
    EXPECT_EQ(browser->GoBack(), E_UNEXPECTED);
    EXPECT_EQ(browser->Stop(), E_UNEXPECTED);
    browser->Release();
}

// ---- Drawing the page form

// The page as the image code writes it: colours, the page height, the box's W and H, the SVG.
std::wstring page(int r, int g, int b, int pageHeight, int w, int h, const std::string& svg) {
    const std::string rgb = std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
    const std::string text =
        "<html>\t<head>\t\t<style media=\"all\">\t\t\tbody\t\t\t{\t\t\t\tmargin: 0;\t\t\t\tpadding: 0;"
        "\t\t\t\twidth: 100%;\t\t\t\theight: 100%;\t\t\t\tbackground-color: rgb(" +
        rgb +
        ");\t\t\t}\t\t\t.force_bg:before\t\t\t{\t\t\t\tcontent: '';\t\t\t\tdisplay: block;"
        "\t\t\t\tposition: absolute;\t\t\t\ttop: 0;\t\t\t\tright: 0;\t\t\t\tleft: 0;\t\t\t\tz-index: -1;"
        "\t\t\t\tborder-bottom: " +
        std::to_string(pageHeight) + "px solid rgb(" + rgb +
        ");\t\t\t}\t\t</style>\t</head>\t<body>\t\t<div class=\"force_bg\" style=\"\t\t\twidth: " + std::to_string(w) +
        "px;\t\t\theight: " + std::to_string(h) + "px;\t\t\toverflow: hidden;\"\t\t>\t\t\t" + svg +
        "\t\t</div>\t</body></html>";
    // Widens char by char, which is right only for ASCII, so the SVG text must be ASCII too.
    return std::wstring(text.begin(), text.end());
}

// A 20 x 16 image: red left half, blue right half, and a green square outside its view box.
const std::string kHalves = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"16\" "
                            "viewBox=\"0 0 20 16\"><rect width=\"10\" height=\"16\" fill=\"#ff0000\"/>"
                            "<rect x=\"10\" width=\"10\" height=\"16\" fill=\"#0000ff\"/>"
                            "<rect x=\"24\" width=\"20\" height=\"16\" fill=\"#00ff00\"/></svg>";

// A 24-bit top-down DIB section in a memory DC, as the image code renders into.
struct Canvas {
    Canvas(int width, int height) : width(width), height(height) {
        dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height puts row 0 at the top of the memory, so at() can use y directly as the
        // row number.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, dib);
        RECT all{0, 0, width, height};
        // White differs from the colours the tests draw, so an untouched pixel can be told from a
        // painted one.
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, &all, white);
        DeleteObject(white);
    }
    ~Canvas() {
        // The bitmap must be out of the DC before it is deleted, so the old one goes back in first
        // and the DC goes last.
        SelectObject(dc, old);
        DeleteObject(dib);
        DeleteDC(dc);
    }
    COLORREF at(int x, int y) const {
        // DIB rows are padded to a multiple of 4 bytes: a width of 58 needs 174 bytes and takes
        // 176. Without the rounding, rows after the first would be read shifted.
        const int stride = (width * 3 + 3) & ~3;
        const auto* p = static_cast<const BYTE*>(bits) + y * stride + x * 3;
        // The pixel bytes lie in the order blue, green, red. The coordinates are not checked and
        // must lie inside the canvas.
        return RGB(p[2], p[1], p[0]);
    }
    int width, height;
    HDC dc = nullptr;
    HBITMAP dib = nullptr;
    HGDIOBJ old = nullptr;
    void* bits = nullptr;
};

class HtmlDraw : public HtmlView {
protected:
    // Sets the body and draws the document into the canvas's whole area.
    HRESULT draw(const std::wstring& body, Canvas& canvas) {
        Ref<IDispatch> document;
        document.p = view->GetHtmlDocument();
        // Without a finished load there is no document, so tests call loadBlank first. E_FAIL
        // marks a failed preparation, distinct from the E_NOTIMPL that Draw gives for a body it
        // does not draw.
        if (document.p == nullptr)
            return E_FAIL;
        Ref<IHTMLDocument2> html;
        Ref<IHTMLElement> element;
        Ref<IViewObject> viewObject;
        if (document->QueryInterface(IID_IHTMLDocument2, html.out()) != S_OK || html->get_body(&element.p) != S_OK ||
            document->QueryInterface(IID_IViewObject, viewObject.out()) != S_OK)
            return E_FAIL;
        BSTR text = SysAllocStringLen(body.data(), static_cast<UINT>(body.size()));
        const HRESULT put = element->put_innerHTML(text);
        // The caller still owns the string after put_innerHTML, and it is freed before the result
        // is looked at so that a failure does not leak it.
        SysFreeString(text);
        if (put != S_OK)
            return put;
        const RECTL bounds{0, 0, canvas.width, canvas.height};
        return viewObject->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, canvas.dc, &bounds, nullptr, nullptr,
                                0);
    }
};

TEST_F(HtmlDraw, ThePageFormPaintsItsBackgroundThenTheImageFittedIntoItsBox) {
    loadBlank();
    // 20 x 16 at scale 1.5: a 30 x 24 box on a 54 x 48 page, drawn into 58 x 52.
    Canvas canvas(58, 52);
    // Taken after loading, so the difference measures this one draw.
    const size_t before = win32sim::htmlRenderCount();
    ASSERT_EQ(draw(page(10, 20, 30, 48, 30, 24, kHalves), canvas), S_OK);
    EXPECT_EQ(win32sim::htmlRenderCount(), before + 1);

    struct Case {
        const char* where;
        int x, y;
        COLORREF expected;
    };
    const COLORREF background = RGB(10, 20, 30);
    // The points sit on either side of each edge. At scale 1.5 the colour change at x 10 falls on
    // 15, so 14 is red and 15 blue. The green square would span x 36 to 66, so 57,0 shows that it
    // is cut off. 57,51 lies beyond the 54 x 48 page and still gets the background.
    const Case cases[] = {
        {"box top left", 0, 0, RGB(255, 0, 0)}, {"left half", 14, 23, RGB(255, 0, 0)},
        {"right half", 15, 0, RGB(0, 0, 255)},  {"box bottom right", 29, 23, RGB(0, 0, 255)},
        {"below the box", 5, 24, background},   {"right of the box, where the image overflows", 30, 10, background},
        {"far right", 57, 0, background},       {"bottom right of the bounds", 57, 51, background},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(canvas.at(c.x, c.y), c.expected);
    }
}

TEST_F(HtmlDraw, BodiesOtherThanThePageFormAreNotDrawn) {
    loadBlank();
    struct Case {
        const char* what;
        std::wstring body;
    };
    // The colour row breaks a single value, 300 being above 255, and the last row carries a good
    // SVG, so its refusal comes from the surrounding page and not from the image.
    const Case cases[] = {
        {"empty", L""},
        {"plain html", L"<p>hello</p>"},
        {"a colour out of range", page(300, 0, 0, 10, 5, 5, kHalves)},
        {"no box", L"<html><body>" + std::wstring(kHalves.begin(), kHalves.end()) + L"</body></html>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh white canvas for each case, so paint from one could not hide in the next.
        Canvas canvas(8, 8);
        const size_t before = win32sim::htmlRenderCount();
        EXPECT_EQ(draw(c.body, canvas), E_NOTIMPL);
        EXPECT_EQ(win32sim::htmlRenderCount(), before);
        EXPECT_EQ(canvas.at(4, 4), RGB(255, 255, 255)) << "nothing drawn";
    }
}

TEST_F(HtmlDraw, AnImageThatDoesNotParseLeavesThePageBackground) {
    loadBlank();
    Canvas canvas(20, 20);
    // Drawing still succeeds, since the page form itself is valid and only the image inside is
    // broken. The two points checked lie inside and outside the 10 x 10 box.
    ASSERT_EQ(draw(page(0, 128, 0, 20, 10, 10, "<svg"), canvas), S_OK);
    EXPECT_EQ(canvas.at(2, 2), RGB(0, 128, 0));
    EXPECT_EQ(canvas.at(19, 19), RGB(0, 128, 0));
}

TEST(Bstr, StringsCarryTheirLengthAndAreCounted) {
    // Strings may already be alive elsewhere, so the test compares differences from this count.
    const size_t live = win32sim::liveBstrs();
    BSTR a = SysAllocString(L"abc");
    const wchar_t withZero[] = {L'x', 0, L'y'};
    BSTR b = SysAllocStringLen(withZero, 3);
    // With no source text there is only a length, and the test expects two zero characters.
    BSTR zeros = SysAllocStringLen(nullptr, 2);
    EXPECT_EQ(win32sim::liveBstrs(), live + 3);
    EXPECT_EQ(SysStringLen(a), 3u);
    EXPECT_EQ(std::wstring(a), L"abc");
    EXPECT_EQ(SysStringLen(b), 3u) << "a zero inside does not end it";
    EXPECT_EQ(b[2], L'y');
    EXPECT_EQ(std::wstring(zeros, 2), std::wstring(2, L'\0'));
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysAllocString(nullptr), nullptr);

    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = a;
    // Frees the string held by the variant, which is a itself. That is why a is missing from the
    // SysFreeString calls below; freeing it there would be a second time.
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);
    SysFreeString(b);
    SysFreeString(zeros);
    SysFreeString(nullptr);
    EXPECT_EQ(win32sim::liveBstrs(), live);
}

} // namespace
