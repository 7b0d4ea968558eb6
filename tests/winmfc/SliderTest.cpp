// Sliders: the value is the track's position in hundredths; dragging the thumb fires value changing for every
// scroll notification and the click once at the release; the framework paints everything in the slider colours
// of the slider's state, laid out on the whole client area.
#include "ButtonDoubles.h"

#include "vkcpuiSlider.h"
#include "vkcpuiTheme.h"
#include "vkcpuiWinMfcSlider.h"

#include "afxcmn.h"

#include <memory>
#include <set>

namespace vkctest {
namespace {

// Checks a slider from three sides that have to agree: the widget's value, the trackbar's answers
// to TBM messages, and the pixels of the rendered picture. The input tests drive a simulated
// pointer, pump the messages and then compare what the callbacks recorded. The picture tests ask
// the theme for their expected colours, so a test that switches the theme has to ask again. The
// rows and columns they probe depend on the 200 by 20 size set here.
constexpr int kWidth = 200;
constexpr int kHeight = 20;

class SliderTest : public ControlFixture {
protected:
    vkc::pui::Slider* addSlider(double value) {
        return add(std::make_unique<vkc::pui::Slider>(vkc::aip::Rect(20, 30, kWidth, kHeight), value));
    }
    // Asks the trackbar itself, not the widget, so a value the widget keeps but does not pass on
    // shows as a difference.
    static LRESULT position(const vkc::pui::Slider* slider) { return SendMessageW(hwndOf(slider), TBM_GETPOS, 0, 0); }
    static RECT thumbRect(const vkc::pui::Slider* slider) {
        RECT rect{};
        SendMessageW(hwndOf(slider), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // In client coordinates, rounded down: a thumb 16 high has its centre 8 rows below its top
    // row.
    static POINT thumbCentre(const vkc::pui::Slider* slider) {
        const RECT r = thumbRect(slider);
        return POINT{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
    }
    // Reads the theme in force at the call. The tests use kind 0 for a plain slider, 3 for a
    // focused and 1 for a disabled one.
    static vkc::pui::SliderColorSet coloursOf(int kind) {
        vkc::pui::SliderColorSet set;
        vkc::pui::sliderThemeColors(1, kind, set);
        return set;
    }
};

TEST_F(SliderTest, TheValueIsTheTrackPositionInHundredths) {
    struct Case {
        double set;
        LRESULT position;
        double value;
    };
    // Values outside 0 to 1 are clamped, the others rounded to the nearest hundredth: 0.333 gives
    // 33, 0.335 goes up to 34. Reading back gives the rounded value, 0.34, not the one set.
    const Case cases[] = {
        {0.5, 50, 0.5}, {1.5, 100, 1.0}, {-0.2, 0, 0.0}, {0.333, 33, 0.33}, {0.335, 34, 0.34},
    };
    vkc::pui::Slider* slider = addSlider(0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        slider->setValue(c.set);
        EXPECT_EQ(position(slider), c.position);
        EXPECT_DOUBLE_EQ(slider->value(), c.value);
    }
}

TEST_F(SliderTest, TheKeptValueReachesTheTrackMadeWithAFixedThumbAndNoTicks) {
    // Not in a window yet, so the widget has to clamp 2.0 by itself and keep 0.25 until add, after
    // which the track must stand at 25.
    auto loose = std::make_unique<vkc::pui::Slider>(vkc::aip::Rect(20, 30, kWidth, kHeight), 2.0);
    EXPECT_DOUBLE_EQ(loose->value(), 1.0);
    loose->setValue(0.25);
    vkc::pui::Slider* slider = add(std::move(loose));
    const HWND track = hwndOf(slider);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(position(slider), 25);
    EXPECT_EQ(SendMessageW(track, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendMessageW(track, TBM_GETRANGEMAX, 0, 0), 100);
    EXPECT_EQ(SendMessageW(track, TBM_GETTHUMBLENGTH, 0, 0), 16);
    const LONG style = GetWindowLongW(track, GWL_STYLE);
    // TBS_VERT is in the mask but not in the expected value, so this also proves the track
    // horizontal.
    EXPECT_EQ(style & (TBS_FIXEDLENGTH | TBS_NOTICKS | TBS_TRANSPARENTBKGND | TBS_VERT),
              TBS_FIXEDLENGTH | TBS_NOTICKS | TBS_TRANSPARENTBKGND);
    EXPECT_NE(dynamic_cast<vkc::pui::WinMfcSlider*>(slider->nativeControl()), nullptr);
}

TEST_F(SliderTest, DraggingTheThumbFiresValueChangingPerNotificationThenOneClick) {
    vkc::pui::Slider* slider = addSlider(0.5);
    std::vector<std::string> trail;
    // Reading the position inside the callback shows that the track has already moved when the
    // notification arrives.
    slider->setValueChangingCallback(
        new RunCallback([&] { trail.push_back("changing " + std::to_string(position(slider))); }));
    slider->setClickCallback(new RunCallback([&] { trail.push_back("click"); }));
    const POINT centre = thumbCentre(slider);
    ASSERT_TRUE(moveTo(slider, centre));
    win32sim::mouseDown();
    win32sim::pumpMessages();
    EXPECT_TRUE(trail.empty()) << "a press on the thumb notifies nothing";
    // Nineteen pixels are worth ten hundredths here: from 50, 19 pixels to the right give 60 and
    // 38 give 70.
    ASSERT_TRUE(moveTo(slider, POINT{centre.x + 19, centre.y}));
    ASSERT_TRUE(moveTo(slider, POINT{centre.x + 38, centre.y + 1}));
    ASSERT_TRUE(moveTo(slider, centre));
    win32sim::mouseUp();
    win32sim::pumpMessages();
    // The three moves give 60, 70 and 50. The release adds two notifications at the unchanged
    // position before the click, so value changing can fire without a new value.
    EXPECT_EQ(trail, (std::vector<std::string>{"changing 60", "changing 70", "changing 50", "changing 50",
                                               "changing 50", "click"}));
    EXPECT_EQ(position(slider), 50);
    EXPECT_DOUBLE_EQ(slider->value(), 0.5);
    EXPECT_EQ(vkc::pui::clickingWidget(), slider);
    EXPECT_EQ(vkc::pui::valueChangingWidget(), slider);
}

TEST_F(SliderTest, ADoubleClickRunsTheClickCallbackAgain) {
    vkc::pui::Slider* slider = addSlider(0.0);
    int clicks = 0;
    slider->setClickCallback(new RunCallback([&] { ++clicks; }));
    EXPECT_EQ(slider->doubleClickCallback(), nullptr);
    // At value 0 the thumb stands at the left end, so x 150 hits the channel and not the thumb.
    ASSERT_TRUE(doubleClick(slider, POINT{150, 10}));
    win32sim::pumpMessages();
    // The first press and release click, the second press is the double click.
    EXPECT_EQ(clicks, 3);
}

TEST_F(SliderTest, ThePictureHoldsOnlyTheSliderColoursOfItsState) {
    struct Case {
        const char* name;
        bool focused;
        bool enabled;
        int kind;
    };
    const Case cases[] = {
        {"plain", false, true, 0},
        {"focused", true, true, 3},
        {"disabled", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vkc::pui::Slider* slider = addSlider(0.5);
        slider->setEnabled(c.enabled);
        if (c.focused)
            slider->focus();
        ASSERT_EQ(slider->hasFocus(), c.focused);
        const vkc::pui::SliderColorSet set = coloursOf(c.kind);
        const COLORREF back = viewBackground();
        const win32sim::Image image = render(slider);
        ASSERT_EQ(image.width(), kWidth);
        ASSERT_EQ(image.height(), kHeight);
        const std::set<COLORREF> allowed{back,
                                         set.first.toCOLORREF(),
                                         set.second.toCOLORREF(),
                                         set.third.toCOLORREF(),
                                         set.fourth.toCOLORREF(),
                                         set.fifth.toCOLORREF()};
        // The focused slider's edge holds its focus frame, dots of no slider colour; nothing else does.
        int framed = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Other colours are tolerated in the outermost ring alone, where they are counted.
                // The ring has 2 * 200 + 2 * 18 = 436 pixels, so a frame with every second pixel
                // dotted gives about 218, above the 200 asked for.
                const bool edge = x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
                if (edge && !allowed.count(image.pixel(x, y)))
                    ++framed;
                else
                    ASSERT_TRUE(allowed.count(image.pixel(x, y))) << "pixel " << x << "," << y;
            }
        if (c.focused)
            EXPECT_GT(framed, kWidth) << "a dotted frame round the edge";
        else
            EXPECT_EQ(framed, 0);
        // The channel: rows 7 to 10, framed, filled inside; its ends are where the thumb's travel ends (below).
        for (int x : {20, kWidth - 20}) {
            // Value 0.5 keeps the thumb near the middle, clear of columns 20 and 180.
            SCOPED_TRACE(x);
            EXPECT_EQ(image.pixel(x, 6), back);
            EXPECT_EQ(image.pixel(x, 7), set.first.toCOLORREF());
            EXPECT_EQ(image.pixel(x, 10), set.first.toCOLORREF());
            EXPECT_EQ(image.pixel(x, 11), back);
        }
        EXPECT_EQ(image.pixel(20, 8), set.second.toCOLORREF());
        EXPECT_EQ(image.pixel(1, 8), back);
        EXPECT_EQ(image.pixel(kWidth - 2, 8), back);
        // The thumb: a pointer, tip up, outlined, filled, with its shadow line below.
        const POINT centre = thumbCentre(slider);
        // Offsets from the thumb's centre: the tip is outline in the top row with the fill
        // starting one row below, and the right-hand outline lies four columns out. Five columns
        // out is background again.
        EXPECT_EQ(image.pixel(centre.x, centre.y - 8), set.third.toCOLORREF());
        EXPECT_EQ(image.pixel(centre.x + 4, centre.y), set.third.toCOLORREF());
        EXPECT_EQ(image.pixel(centre.x, centre.y - 7), set.fourth.toCOLORREF());
        EXPECT_EQ(image.pixel(centre.x, centre.y), set.fourth.toCOLORREF());
        EXPECT_EQ(image.pixel(centre.x - 4, centre.y + 3), set.fifth.toCOLORREF());
        EXPECT_EQ(image.pixel(centre.x + 5, centre.y + 3), back);
        destroy(slider);
    }
}

// Read from the picture alone: the column of the thumb's tip (its topmost outline pixel), and the channel's first and
// last columns on a row of its frame.
struct SliderPicture {
    // In each field -1 means not found.
    int tip = -1;
    int channelFirst = -1;
    int channelLast = -1;
};

SliderPicture readSlider(const win32sim::Image& image, const vkc::pui::SliderColorSet& set) {
    SliderPicture seen;
    // Goes row by row from the top, so the first outline pixel met is the tip; testing tip in both
    // loops ends the whole search there.
    for (int y = 0; y < kHeight && seen.tip < 0; ++y)
        for (int x = 0; x < kWidth && seen.tip < 0; ++x)
            if (image.pixel(x, y) == set.third.toCOLORREF())
                seen.tip = x;
    constexpr int kChannelFrameRow = 7;
    for (int x = 0; x < kWidth; ++x) {
        if (image.pixel(x, kChannelFrameRow) != set.first.toCOLORREF())
            continue;
        // The first match fixes channelFirst, and each match moves channelLast on. A gap in the
        // middle, where the thumb covers the channel, does no harm.
        if (seen.channelFirst < 0)
            seen.channelFirst = x;
        seen.channelLast = x;
    }
    return seen;
}

TEST_F(SliderTest, TheThumbTravelsFromTheChannelsFirstPixelToItsLast) {
    const vkc::pui::SliderColorSet set = coloursOf(0);
    vkc::pui::Slider* slider = addSlider(0);
    const SliderPicture atStart = readSlider(render(slider), set);
    slider->setValue(1);
    const SliderPicture atEnd = readSlider(render(slider), set);
    slider->setValue(0.5);
    const SliderPicture halfway = readSlider(render(slider), set);
    // The thumb hides the channel's end it stands on: each end is read with the thumb at the other.
    const int first = atEnd.channelFirst;
    const int last = atStart.channelLast;
    // Stops when a column was not found, before two missing values of -1 could compare as equal.
    ASSERT_GE(first, 0);
    ASSERT_GT(last, first);
    EXPECT_EQ(atStart.tip, first);
    EXPECT_EQ(atEnd.tip, last);
    // An odd sum puts the middle between two columns while the tip stands on a whole one, hence
    // the tolerance.
    EXPECT_NEAR(halfway.tip, (first + last) / 2.0, 1.0);
    EXPECT_GT(first, 0) << "the channel keeps clear of the slider's edges";
    EXPECT_LT(last, kWidth - 1);
}

TEST_F(SliderTest, APartialRepaintKeepsTheChannelWhereTheWholeSliderPutsIt) {
    vkc::pui::Slider* slider = addSlider(0.9);
    const win32sim::Image whole = render(slider);
    // Columns 40 to 89, rows 5 to 14: a middle piece of the channel, far from its ends and from
    // the thumb at 0.9. A layout measured from the clip rectangle instead of the client area would
    // draw the channel's ends inside it.
    const RECT part{40, 5, 90, 15};
    InvalidateRect(hwndOf(slider), &part, FALSE);
    const win32sim::Image repainted = render(slider);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(repainted.pixel(x, y), whole.pixel(x, y)) << "pixel " << x << "," << y;
}

TEST_F(SliderTest, ARefreshRepaintsInTheNewInterfaceColours) {
    vkc::pui::Slider* slider = addSlider(0.5);
    ASSERT_EQ(render(slider).pixel(20, 7), coloursOf(0).first.toCOLORREF());
    useDarkTheme();
    const COLORREF dark = coloursOf(0).first.toCOLORREF();
    // Also proves that the two themes differ at this pixel; otherwise the check after the refresh
    // would show nothing.
    ASSERT_NE(render(slider).pixel(20, 7), dark) << "nothing repaints by itself";
    slider->refresh();
    EXPECT_EQ(render(slider).pixel(20, 7), dark);
    EXPECT_EQ(position(slider), 50);
}

TEST_F(SliderTest, WithoutAnOwnerTheTrackbarPaintsItsOwnParts) {
    // With a null owner there is no widget to take colours from or to tell about the click, so
    // painting and mouse input have to manage without one.
    auto control = std::make_unique<vkc::pui::WinMfcSlider>(nullptr);
    ASSERT_TRUE(control->Create(WS_CHILD | WS_VISIBLE, RECT{20, 80, 220, 100}, CWnd::FromHandle(viewWindow()), 90));
    const win32sim::Image image = win32sim::render(control->GetSafeHwnd());
    EXPECT_GT(image.inkCount(RECT{0, 0, 200, 20}, [](COLORREF c) { return c == GetSysColor(COLOR_GRAYTEXT); }), 0u);
    ASSERT_TRUE(win32sim::click(control->GetSafeHwnd(), POINT{150, 10}));
    win32sim::pumpMessages();
    // The window goes while the object is still whole; in the base class destructor its last
    // messages would no longer reach WinMfcSlider.
    control->DestroyWindow();
}

} // namespace
} // namespace vkctest
