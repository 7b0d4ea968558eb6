// The TRACKBAR class and CSliderCtrl: range and position, the stated geometry, the WM_HSCROLL codes of dragging,
// paging and keys, custom draw's stages and answers, and what the painting puts on the picture.
#include "WindowFixture.h"
#include "afxcmn.h"
#include "commctrl.h"
#include "win32sim_input.h"
#include "win32sim_window.h"

#include <functional>
#include <vector>

namespace {

// One WM_HSCROLL as the parent received it. `posNow` is asked from the trackbar during the
// message, which shows that the position has already changed when the parent is told.
struct Scroll {
    int code;
    int pos;    // the high word of wParam
    int posNow; // TBM_GETPOS when the parent heard it
    bool operator==(const Scroll&) const = default;
};

// Lets a failed comparison print its values.
std::ostream& operator<<(std::ostream& os, const Scroll& s) {
    return os << "{" << s.code << ", " << s.pos << ", " << s.posNow << "}";
}

// One custom-draw notification, copied out because the structure it came in belongs to the sender.
// `part` is 0 for the stages of the whole control, otherwise a TBCD_ value.
struct Stage {
    DWORD stage;
    DWORD_PTR part;
    RECT rc;
    bool hasDc;
};

class Trackbar : public WindowFixture {
protected:
    // The trackbar's child id, by which the parent recognises its notifications.
    static constexpr int trackId = 41;

    // These members are static because parentProc is a plain callback without a fixture object.
    // They outlive a single test, so SetUp resets them.
    static inline std::vector<Scroll> scrolls;
    static inline std::vector<Stage> stages;
    // The parent's custom-draw answer for a stage and part; CDRF_DODEFAULT when unset.
    static inline std::function<LRESULT(const NMCUSTOMDRAW&)> answer;
    // Runs inside the parent's WM_HSCROLL handling, so a test can act on the trackbar in the
    // middle of a drag.
    static inline std::function<void(const Scroll&)> onScroll;
    // When set, the parent answers WM_CTLCOLORSTATIC with it. A test creates the brush and
    // TearDown deletes it.
    static inline HBRUSH ctlColorBrush = nullptr;

    static LRESULT CALLBACK parentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_HSCROLL) {
            auto bar = reinterpret_cast<HWND>(lParam);
            const Scroll s{LOWORD(wParam), HIWORD(wParam), static_cast<int>(SendMessageW(bar, TBM_GETPOS, 0, 0))};
            // Recorded before the hook runs, as the hook may destroy the trackbar.
            scrolls.push_back(s);
            if (onScroll)
                onScroll(s);
            return 0;
        }
        if (msg == WM_NOTIFY) {
            auto* nm = reinterpret_cast<NMCUSTOMDRAW*>(lParam);
            if (nm->hdr.code != NM_CUSTOMDRAW || nm->hdr.idFrom != trackId)
                return 0;
            stages.push_back({nm->dwDrawStage, nm->dwItemSpec, nm->rc, nm->hdc != nullptr});
            return answer ? answer(*nm) : CDRF_DODEFAULT;
        }
        if (msg == WM_CTLCOLORSTATIC && ctlColorBrush != nullptr)
            return reinterpret_cast<LRESULT>(ctlColorBrush);
        return proc(hwnd, msg, wParam, lParam); // the recording class paints its fill colour
    }

    void SetUp() override {
        WindowFixture::SetUp();
        WNDCLASSW cls{};
        cls.lpfnWndProc = parentProc;
        cls.lpszClassName = L"TrackbarParent";
        ASSERT_NE(RegisterClassW(&cls), 0);
        scrolls.clear();
        stages.clear();
        answer = nullptr;
        onScroll = nullptr;
        ctlColorBrush = nullptr;
        // Created after the resets above, so whatever it receives while being made already finds
        // clean state.
        parent = CreateWindowExW(0, L"TrackbarParent", L"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 100, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        made.push_back(parent);
    }

    void TearDown() override {
        answer = nullptr;
        onScroll = nullptr;
        // The windows go first: a class cannot be unregistered while it has windows, and the brush
        // may be in use until they are gone.
        WindowFixture::TearDown();
        UnregisterClassW(L"TrackbarParent", nullptr);
        if (ctlColorBrush != nullptr)
            DeleteObject(ctlColorBrush);
    }

    // A 200 x 24 trackbar at (10, 20) with thumb length 16, as the framework's slider makes it.
    HWND makeBar(DWORD style = TBS_FIXEDLENGTH | TBS_NOTICKS, int pos = 50) {
        HWND h = CreateWindowExW(0, TRACKBAR_CLASSW, L"", WS_CHILD | WS_VISIBLE | style, 10, 20, 200, 24, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(trackId)), nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        SendMessageW(h, TBM_SETTHUMBLENGTH, 16, 0);
        SendMessageW(h, TBM_SETPOS, TRUE, pos);
        // Lets the first paint happen and then forgets what it recorded, so a test sees just what
        // it causes itself. An `answer` meant for that test should be set after this call.
        win32sim::pumpMessages();
        scrolls.clear();
        stages.clear();
        return h;
    }

    static RECT thumb(HWND bar) {
        RECT r{};
        SendMessageW(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&r));
        return r;
    }

    static POINT screen(HWND hwnd, POINT client) {
        ClientToScreen(hwnd, &client);
        return client;
    }

    // The simulated mouse works in screen coordinates, so the client point is converted first. The
    // default y of 12 is the middle row of the 24 px high bar. Pumping here also delivers a button
    // press queued just before.
    static void moveTo(HWND bar, int x, int y = 12) {
        win32sim::mouseMove(screen(bar, POINT{x, y}));
        win32sim::pumpMessages();
    }

    static int pos(HWND bar) { return static_cast<int>(SendMessageW(bar, TBM_GETPOS, 0, 0)); }

    HWND parent = nullptr;
};

TEST_F(Trackbar, RangeAndPositionClampAndTheThumbLengthNeedsFixedLength) {
    // Without TBS_FIXEDLENGTH, so the length of 16 that makeBar asks for is not taken.
    HWND plain = makeBar(0, 0);
    EXPECT_EQ(SendMessageW(plain, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendMessageW(plain, TBM_GETRANGEMAX, 0, 0), 100);
    EXPECT_EQ(SendMessageW(plain, TBM_GETTHUMBLENGTH, 0, 0), 20) << "TBM_SETTHUMBLENGTH ignored without the style";

    struct Case {
        const char* what;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        int min, max, pos;
    };
    // The cases run in order on the same trackbar. After the range 10 to 60 has pulled the
    // position from 100 to 60, a minimum of 70 carries it up to 70 although the maximum is still
    // 60. The range stays inverted until the last case raises the maximum to 90.
    const Case cases[] = {
        {"inside the range", TBM_SETPOS, TRUE, 40, 0, 100, 40},
        {"below", TBM_SETPOS, TRUE, -5, 0, 100, 0},
        {"above", TBM_SETPOS, FALSE, 150, 0, 100, 100},
        {"a narrower range pulls the position in", TBM_SETRANGE, TRUE, MAKELONG(10, 60), 10, 60, 60},
        {"a new minimum above it", TBM_SETRANGEMIN, FALSE, 70, 70, 60, 70},
        {"a new maximum", TBM_SETRANGEMAX, TRUE, 90, 70, 90, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SendMessageW(plain, c.msg, c.wParam, c.lParam);
        EXPECT_EQ(SendMessageW(plain, TBM_GETRANGEMIN, 0, 0), c.min);
        EXPECT_EQ(SendMessageW(plain, TBM_GETRANGEMAX, 0, 0), c.max);
        EXPECT_EQ(pos(plain), c.pos);
    }
    // Pumped first, so that a posted notification would have arrived as well.
    win32sim::pumpMessages();
    EXPECT_TRUE(scrolls.empty()) << "the program's changes send nothing";

    HWND fixed = makeBar();
    EXPECT_EQ(SendMessageW(fixed, TBM_GETTHUMBLENGTH, 0, 0), 16);
}

TEST_F(Trackbar, TheThumbIsCentredOnItsPositionOverAChannelInsetByHalfItsWidth) {
    HWND bar = makeBar();
    RECT channel{};
    SendMessageW(bar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    // Thumb 9 wide (half 4), 16 high from y 4; channel 4 high around its middle row 12.
    EXPECT_EQ(channel, (RECT{4, 10, 196, 14}));

    struct Case {
        int pos;
        RECT thumb;
    };
    // The thumb reaches from 4 px left of its centre to 5 px right of it, so in a 200 px bar the
    // centre travels from 4 to 195, which is 191 px. At position 50 that is 4 + 95.5, rounded to
    // 100, hence 96 to 105.
    const Case cases[] = {
        {0, RECT{0, 4, 9, 20}},       // flush with the left edge
        {50, RECT{96, 4, 105, 20}},   // centre 4 + 191 / 2 rounded
        {100, RECT{191, 4, 200, 20}}, // flush with the right edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        SendMessageW(bar, TBM_SETPOS, TRUE, c.pos);
        EXPECT_EQ(thumb(bar), c.thumb);
    }
}

TEST_F(Trackbar, DraggingTheThumbTracksEachMoveThenReportsThePositionAndTheEnd) {
    HWND bar = makeBar();
    const RECT t = thumb(bar);
    const int cx = (t.left + t.right) / 2; // 100
    moveTo(bar, cx + 2);                   // 2 px right of the centre: the drag keeps that offset
    // Pressed at x 102 with the centre at 100. The drag subtracts this offset of 2 from later
    // mouse positions, so the thumb does not jump.
    win32sim::mouseDown();
    win32sim::pumpMessages();
    EXPECT_EQ(GetCapture(), bar);
    EXPECT_EQ(GetFocus(), bar) << "a press takes the focus";
    EXPECT_TRUE(scrolls.empty()) << "pressing the thumb moves nothing";

    moveTo(bar, cx + 2);      // no movement: position 50 again
    moveTo(bar, cx + 22);     // centre 120: 116 of 191 px -> 61
    moveTo(bar, cx + 22, 60); // far below: only x counts
    moveTo(bar, 500);         // beyond the end: the maximum
    win32sim::mouseUp();
    win32sim::pumpMessages();

    // The middle number is the high word of wParam. Tracking and final position carry the value
    // there; TB_ENDTRACK sends 0, so its receiver has to ask the trackbar. A move to the same spot
    // still sends a TB_THUMBTRACK.
    const std::vector<Scroll> expected = {
        {TB_THUMBTRACK, 50, 50},   {TB_THUMBTRACK, 61, 61},      {TB_THUMBTRACK, 61, 61},
        {TB_THUMBTRACK, 100, 100}, {TB_THUMBPOSITION, 100, 100}, {TB_ENDTRACK, 0, 100},
    };
    EXPECT_EQ(scrolls, expected);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(thumb(bar), (RECT{191, 4, 200, 20}));
}

TEST_F(Trackbar, PressesBesideTheThumbPageAndKeysStepEachEndingTheTrackOnRelease) {
    struct Case {
        const char* what;
        std::function<void(HWND)> act;
        std::vector<Scroll> expected;
    };
    // Returns an action that clicks at client x, so a table row can state it before its trackbar
    // exists.
    const auto press = [](int x) {
        return [x](HWND bar) {
            moveTo(bar, x);
            win32sim::mouseDown();
            win32sim::pumpMessages();
            win32sim::mouseUp();
            win32sim::pumpMessages();
        };
    };
    const auto key = [](int vk) {
        return [vk](HWND bar) {
            // Keys go to the window with the focus, so the trackbar must have it before the key is
            // pressed.
            SetFocus(bar);
            win32sim::pressKey(vk);
            win32sim::pumpMessages();
        };
    };
    const Case cases[] = {
        {"left of the thumb", press(30), {{TB_PAGEUP, 0, 30}, {TB_ENDTRACK, 0, 30}}},
        {"right of the thumb", press(180), {{TB_PAGEDOWN, 0, 70}, {TB_ENDTRACK, 0, 70}}},
        {"Left", key(VK_LEFT), {{TB_LINEUP, 0, 49}, {TB_ENDTRACK, 0, 49}}},
        {"Up", key(VK_UP), {{TB_LINEUP, 0, 49}, {TB_ENDTRACK, 0, 49}}},
        {"Right", key(VK_RIGHT), {{TB_LINEDOWN, 0, 51}, {TB_ENDTRACK, 0, 51}}},
        {"Page Down", key(VK_NEXT), {{TB_PAGEDOWN, 0, 70}, {TB_ENDTRACK, 0, 70}}},
        {"Home", key(VK_HOME), {{TB_TOP, 0, 0}, {TB_ENDTRACK, 0, 0}}},
        {"End", key(VK_END), {{TB_BOTTOM, 0, 100}, {TB_ENDTRACK, 0, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new trackbar for each case, as the action moves the position away from 50.
        HWND bar = makeBar();
        c.act(bar);
        EXPECT_EQ(scrolls, c.expected);
        EXPECT_EQ(GetCapture(), nullptr);
        DestroyWindow(bar);
    }

    HWND bar = makeBar(TBS_FIXEDLENGTH | TBS_NOTICKS, 10);
    // The thumb covers 19 to 28 here, so x 5 is beside it. One page down from 10 would be -10,
    // which is held at the minimum.
    press(5)(bar); // left of the thumb, a page below the minimum
    EXPECT_EQ(scrolls, (std::vector<Scroll>{{TB_PAGEUP, 0, 0}, {TB_ENDTRACK, 0, 0}}));
}

TEST_F(Trackbar, AParentDestroyingTheTrackbarMidDragEndsItQuietly) {
    HWND bar = makeBar();
    // The handle is captured by value, so the hook does not depend on the local variable. It
    // destroys the trackbar while the trackbar is still waiting for the parent to return.
    onScroll = [bar](const Scroll&) { DestroyWindow(bar); };
    const RECT t = thumb(bar);
    moveTo(bar, (t.left + t.right) / 2);
    win32sim::mouseDown();
    // This pump delivers both the press and the move, so the first TB_THUMBTRACK is sent and the
    // window goes during it. The second move and the release must then cause no further scroll
    // codes.
    moveTo(bar, 150);
    moveTo(bar, 160);
    win32sim::mouseUp();
    win32sim::pumpMessages();
    EXPECT_FALSE(IsWindow(bar));
    EXPECT_EQ(scrolls.size(), 1u) << "nothing after the window went";
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Trackbar, AVerticalTrackbarIsRefused) {
    // TBS_VERT makes the creation itself fail, so no window is left to clean up.
    EXPECT_EQ(
        CreateWindowExW(0, TRACKBAR_CLASSW, L"", WS_CHILD | TBS_VERT, 0, 0, 20, 100, parent, nullptr, nullptr, nullptr),
        nullptr);
}

// ---- Custom draw

TEST_F(Trackbar, CustomDrawStagesFollowTheParentsAnswers) {
    struct Case {
        const char* what;
        DWORD style;
        LRESULT prepaint;
        LRESULT item;
        std::vector<std::pair<DWORD, DWORD_PTR>> expected;
    };
    constexpr DWORD pre = CDDS_PREPAINT, post = CDDS_POSTPAINT, itemPre = CDDS_ITEMPREPAINT,
                    itemPost = CDDS_ITEMPOSTPAINT;
    // CDRF_SKIPDEFAULT at prepaint ends the whole paint, even when item notifications are asked
    // for along with it. Otherwise the parts come as tics, channel and thumb, with tics left out
    // under TBS_NOTICKS. An item's post-paint depends on that item's own answer, the control's
    // post-paint on the answer to the first prepaint.
    const Case cases[] = {
        {"default answer: the prepaint alone", TBS_FIXEDLENGTH, CDRF_DODEFAULT, CDRF_DODEFAULT, {{pre, 0}}},
        {"skip at prepaint", TBS_FIXEDLENGTH, CDRF_SKIPDEFAULT | CDRF_NOTIFYITEMDRAW, CDRF_DODEFAULT, {{pre, 0}}},
        {"the slider's answers, no tics",
         TBS_FIXEDLENGTH | TBS_NOTICKS,
         CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT,
         CDRF_SKIPDEFAULT,
         {{pre, 0}, {itemPre, TBCD_CHANNEL}, {itemPre, TBCD_THUMB}, {post, 0}}},
        {"item post-paint when asked, tics first",
         TBS_FIXEDLENGTH,
         CDRF_NOTIFYITEMDRAW,
         CDRF_NOTIFYPOSTPAINT,
         {{pre, 0},
          {itemPre, TBCD_TICS},
          {itemPost, TBCD_TICS},
          {itemPre, TBCD_CHANNEL},
          {itemPost, TBCD_CHANNEL},
          {itemPre, TBCD_THUMB},
          {itemPost, TBCD_THUMB}}},
        {"post-paint alone",
         TBS_FIXEDLENGTH | TBS_NOTICKS,
         CDRF_NOTIFYPOSTPAINT,
         CDRF_DODEFAULT,
         {{pre, 0}, {post, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND bar = makeBar(c.style);
        // Captures `c` by reference, which holds only during this pass of the loop; the answer is
        // cleared again before the pass ends.
        answer = [&c](const NMCUSTOMDRAW& nm) { return nm.dwDrawStage == CDDS_PREPAINT ? c.prepaint : c.item; };
        // makeBar has already used up the first paint with the default answer, so another one is
        // needed to record the stages under this answer.
        InvalidateRect(bar, nullptr, FALSE);
        win32sim::render(parent);
        std::vector<std::pair<DWORD, DWORD_PTR>> seen;
        for (const Stage& s : stages) {
            seen.emplace_back(s.stage, s.part);
            EXPECT_TRUE(s.hasDc);
            // The thumb's notification must carry the rectangle TBM_GETTHUMBRECT reports, and the
            // stages of the whole control its full client area.
            if (s.part == TBCD_THUMB) {
                EXPECT_EQ(s.rc, thumb(bar));
            } else if (s.part == 0) {
                EXPECT_EQ(s.rc, (RECT{0, 0, 200, 24}));
            }
        }
        EXPECT_EQ(seen, c.expected);
        answer = nullptr;
        DestroyWindow(bar);
    }
}

TEST_F(Trackbar, DefaultPartsSkippedPartsAndPostPaintDrawingShowOnThePicture) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    struct Case {
        const char* what;
        DWORD style;
        std::function<LRESULT(const NMCUSTOMDRAW&)> answer;
        COLORREF background, channelEdge, thumbEdge, postPainted;
    };
    // Skips each part, then draws a blue mark in the final stage. The mark would not survive if
    // the control painted its background or parts after that notification.
    const auto paintsAfter = [](const NMCUSTOMDRAW& nm) -> LRESULT {
        if (nm.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        if (nm.dwDrawStage == CDDS_POSTPAINT) {
            const RECT mark{150, 0, 160, 4};
            win32sim::paintRect(nm.hdc, mark, RGB(0, 0, 255));
        }
        return CDRF_SKIPDEFAULT;
    };
    const COLORREF black = GetSysColor(COLOR_BTNTEXT);
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    const Case cases[] = {
        {"plain default", TBS_FIXEDLENGTH | TBS_NOTICKS, nullptr, face, grey, black, face},
        {"parts skipped, drawn after", TBS_FIXEDLENGTH | TBS_NOTICKS, paintsAfter, face, face, face, RGB(0, 0, 255)},
        {"transparent background", TBS_FIXEDLENGTH | TBS_NOTICKS | TBS_TRANSPARENTBKGND, nullptr, RGB(0, 128, 0), grey,
         black, RGB(0, 128, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A green parent differs from the button face, so a copied background can be told from a
        // painted one.
        fills[parent] = RGB(0, 128, 0);
        InvalidateRect(parent, nullptr, TRUE);
        HWND bar = makeBar(c.style);
        // Set after makeBar, whose own paint should run with the default answer.
        answer = c.answer;
        InvalidateRect(bar, nullptr, FALSE);
        win32sim::render(parent); // the parent's picture first: a transparent trackbar copies it
        const win32sim::Image image = win32sim::render(bar);
        // Row 1 is above the thumb, which starts at row 4, and above the channel at row 10, so it
        // shows nothing but background.
        EXPECT_EQ(image.pixel(40, 1), c.background);
        EXPECT_EQ(image.pixel(40, 10), c.channelEdge) << "the channel's top edge";
        EXPECT_EQ(image.pixel(96, 4), c.thumbEdge) << "the thumb's corner";
        // Inside the mark that paintsAfter draws from x 150 to 160 in rows 0 to 4. In the other
        // cases it is plain background.
        EXPECT_EQ(image.pixel(155, 2), c.postPainted);
        answer = nullptr;
        DestroyWindow(bar);
    }
}

TEST_F(Trackbar, TicsAndTheParentsBackgroundBrushAreHonoured) {
    // Created before the trackbar, because the first paint inside makeBar already asks the parent
    // for a brush.
    ctlColorBrush = CreateSolidBrush(RGB(200, 0, 0));
    HWND bar = makeBar(TBS_FIXEDLENGTH);
    const win32sim::Image image = win32sim::render(bar);
    EXPECT_EQ(image.pixel(40, 1), RGB(200, 0, 0)) << "WM_CTLCOLORSTATIC's brush";
    // Tics at the minimum and maximum only, 3 px high from 1 px below the thumb (rows 21 to 23).
    const COLORREF black = GetSysColor(COLOR_BTNTEXT);
    // The tics stand at the thumb's centre for the two ends of the range: 4 for the minimum and 4
    // + 191 = 195 for the maximum.
    EXPECT_EQ(image.pixel(4, 21), black);
    EXPECT_EQ(image.pixel(195, 23), black);
    EXPECT_EQ(image.pixel(100, 22), RGB(200, 0, 0)) << "no tic in between without TBS_AUTOTICKS";
}

// ---- CSliderCtrl, as the framework's slider uses it

class ReflectingSlider : public CSliderCtrl {
public:
    // Filled by the control's own handlers, so an entry here proves that a message sent to the
    // parent came back to the control.
    std::vector<UINT> codes;
    std::vector<DWORD> stages;

protected:
    // Entered through ON_WM_HSCROLL_REFLECT. The position argument is ignored, as the test
    // compares just the codes.
    void HScroll(UINT code, UINT) { codes.push_back(code); }
    // Gives the slider's answers: notify for each part and at the end, but skip the default
    // drawing of each part.
    void OnCustomDraw(NMHDR* header, LRESULT* result) {
        auto* nm = reinterpret_cast<NMCUSTOMDRAW*>(header);
        stages.push_back(nm->dwDrawStage);
        *result = nm->dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT : CDRF_SKIPDEFAULT;
    }
    DECLARE_MESSAGE_MAP()
};

// The REFLECT entries handle notifications that the parent window hands back to the control;
// anything not listed goes on to CSliderCtrl.
BEGIN_MESSAGE_MAP(ReflectingSlider, CSliderCtrl)
ON_WM_HSCROLL_REFLECT()
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

TEST_F(Trackbar, ASliderControlGetsItsScrollsAndCustomDrawReflected) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Host", WS_POPUP | WS_VISIBLE, 100, 100, 300, 100, nullptr, nullptr));
    ReflectingSlider slider;
    ASSERT_TRUE(slider.Create(0x50001050, RECT{10, 10, 210, 30}, &host, 5));
    // Must come before SetThumbLength, which has no effect on a trackbar without this style.
    slider.ModifyStyle(0, TBS_FIXEDLENGTH);
    slider.SetThumbLength(16);
    slider.SetPos(50);
    EXPECT_EQ(slider.GetPos(), 50);
    EXPECT_EQ(slider.GetThumbLength(), 16);
    // Starting from -1 shows that GetRange wrote both values.
    int min = -1, max = -1;
    slider.GetRange(min, max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 100);

    win32sim::render(host);
    // The two item stages are the channel and the thumb. The list was never cleared, so this also
    // shows that creating the slider and changing its style, length and position led to one paint,
    // not several.
    EXPECT_EQ(slider.stages, (std::vector<DWORD>{CDDS_PREPAINT, CDDS_ITEMPREPAINT, CDDS_ITEMPREPAINT, CDDS_POSTPAINT}));

    RECT t{};
    slider.GetThumbRect(&t);
    moveTo(slider, (t.left + t.right) / 2, (t.top + t.bottom) / 2);
    // Left in the queue and delivered by the next moveTo. The three moves that follow give the
    // three TB_THUMBTRACK codes, the release gives the last two.
    win32sim::mouseDown();
    moveTo(slider, 120, 10);
    moveTo(slider, 130, 10);
    moveTo(slider, 140, 10);
    win32sim::mouseUp();
    win32sim::pumpMessages();
    EXPECT_EQ(slider.codes,
              (std::vector<UINT>{TB_THUMBTRACK, TB_THUMBTRACK, TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}));
    // The child is destroyed before its parent, and both windows before the C++ objects attached
    // to them go out of scope.
    slider.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
