// How check boxes and text radio buttons paint: the plug-in's mark for the state and theme at the widget's offset,
// faded while disabled, none when the mark cannot be loaded, and the caption 18 pixels in; and the state a left
// release leaves before the click runs.
#include "MarkResources.h"

#include "vkcpuiCheckbox.h"
#include "vkcpuiRadioButton.h"
#include "vkcpuiWinMfcCheckbox.h"
#include "vkcpuiWinMfcImageLabel.h"
#include "vkcpuiWinMfcImageRadioButton.h"
#include "vkcpuiWinMfcTextLabel.h"
#include "vkcpuiWinMfcTextRadioButton.h"
#include "win32sim_input.h"
#include "win32sim_ole.h"

#include <memory>

namespace vkctest {
namespace {

// Lets one table row or loop cover both controls: it decides which widget is built and, through
// markPlace, where its mark is looked for.
enum class Kind { Checkbox, Radio };

class CheckboxTest : public ResourceFixture {
protected:
    // Builds a 120 pixel wide control at (20, 33) and passes it to the fixture's add. The pointer
    // returned is the one the tests read, render and finally give to destroy. It is the base type
    // because the two widgets differ, so code that needs the state goes through stateOf.
    vkc::pui::Widget* addWidget(Kind kind, int state, const std::string& caption = "Keep") {
        std::unique_ptr<vkc::pui::Widget> widget;
        if (kind == Kind::Checkbox)
            widget = std::make_unique<vkc::pui::Checkbox>(vkc::aip::Point(20, 33), 120, caption, state);
        else
            widget = std::make_unique<vkc::pui::RadioButton>(vkc::aip::Point(20, 33), 120, caption, state, false);
        return add(std::move(widget));
    }

    // Tries the check box first and takes everything else for a radio button without testing the
    // second cast, so it may only be given widgets made by addWidget.
    static int stateOf(vkc::pui::Widget* widget) {
        if (auto* box = dynamic_cast<vkc::pui::Checkbox*>(widget))
            return box->state();
        return dynamic_cast<vkc::pui::RadioButton*>(widget)->state();
    }

    // The darkest pixel of the caption's area, by its red channel: the caption's ink on the lighter background.
    static COLORREF darkestCaptionPixel(const win32sim::Image& image) {
        // Starting from white with a strict comparison means an area without ink returns white,
        // and a tie keeps the first pixel found. The scan starts at column 18 so that the mark's
        // own dark pixels cannot be taken for the caption.
        COLORREF best = RGB(255, 255, 255);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 18; x < image.width(); ++x)
                if (GetRValue(image.pixel(x, y)) < GetRValue(best))
                    best = image.pixel(x, y);
        return best;
    }
};

// Where each kind's mark sits and which marks it uses.
POINT markPlace(Kind kind) {
    // The radio mark sits 2 pixels further right and 2 lower than the check box's, so a comparison
    // at the wrong kind's place would miss.
    return kind == Kind::Checkbox ? POINT{0, 3} : POINT{2, 5};
}

// The state the control reports (BM_GETCHECK, as a dialog's reader asks it) is the one its mark shows.
TEST_F(CheckboxTest, TheMarkFollowsTheStateTheThemeAndTheKind) {
    struct Case {
        Kind kind;
        int state;
        bool dark;
        uint16_t mark;
        int check;
    };
    // Marks are numbered by kind, theme and state: 155 for a check box or 161 for a radio, plus 3
    // when dark, plus 0 for off, 1 for mixed and 2 for on. A dark mixed radio is 161 + 3 + 1 =
    // 165. States outside -1 to 1 count as off, as the rows with 7 and -5 expect.
    const Case cases[] = {
        {Kind::Checkbox, 0, false, 155, BST_UNCHECKED},     {Kind::Checkbox, -1, false, 156, BST_INDETERMINATE},
        {Kind::Checkbox, 1, false, 157, BST_CHECKED},       {Kind::Checkbox, 0, true, 158, BST_UNCHECKED},
        {Kind::Checkbox, -1, true, 159, BST_INDETERMINATE}, {Kind::Checkbox, 1, true, 160, BST_CHECKED},
        {Kind::Checkbox, 7, false, 155, BST_UNCHECKED},     {Kind::Radio, 0, false, 161, BST_UNCHECKED},
        {Kind::Radio, -1, false, 162, BST_INDETERMINATE},   {Kind::Radio, 1, false, 163, BST_CHECKED},
        {Kind::Radio, 0, true, 164, BST_UNCHECKED},         {Kind::Radio, -1, true, 165, BST_INDETERMINATE},
        {Kind::Radio, 1, true, 166, BST_CHECKED},           {Kind::Radio, -5, true, 164, BST_UNCHECKED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind == Kind::Checkbox ? "check box" : "radio") + " state " +
                     std::to_string(c.state) + (c.dark ? " dark" : " light"));
        if (c.dark)
            useDarkTheme();
        else
            useLightTheme();
        vkc::pui::Widget* widget = addWidget(c.kind, c.state);
        const win32sim::Image image = render(widget);
        const Picture mark = decode(markBytes(c.mark));
        // Guards the comparison below: a mark with no opaque pixels would pass it as 0 equal to 0.
        ASSERT_GT(opaqueCount(mark), 50u);
        // Asking for the full opaque count means a single differing pixel fails the row;
        // transparent pixels of the mark are not counted.
        EXPECT_EQ(matchingOpaquePixels(image, mark, markPlace(c.kind), Cover::None), opaqueCount(mark));
        // Outside the mark and the caption: the background of the panel.
        EXPECT_EQ(image.pixel(16, 1), themeColorRef(10, 10));
        EXPECT_EQ(SendMessageW(hwndOf(widget), BM_GETCHECK, 0, 0), c.check);
        destroy(widget);
    }
}

// Space on the focused control acts as the left release does.
TEST_F(CheckboxTest, ALeftReleaseChangesTheStateBeforeTheClickRuns) {
    struct Case {
        const char* name;
        Kind kind;
        int before;
        int after;
        uint16_t mark;
        bool space;
    };
    // Mixed and off both lead to on, and only a check box that is on goes off. A radio never turns
    // itself off. The Space rows repeat the mouse rows except for the mixed one.
    const Case cases[] = {
        {"mixed check box turns on", Kind::Checkbox, -1, 1, 157, false},
        {"off check box turns on", Kind::Checkbox, 0, 1, 157, false},
        {"on check box turns off", Kind::Checkbox, 1, 0, 155, false},
        {"radio turns on", Kind::Radio, 0, 1, 163, false},
        {"a selected radio stays on and clicks again", Kind::Radio, 1, 1, 163, false},
        {"Space: off check box turns on", Kind::Checkbox, 0, 1, 157, true},
        {"Space: on check box turns off", Kind::Checkbox, 1, 0, 155, true},
        {"Space: radio turns on", Kind::Radio, 0, 1, 163, true},
        {"Space: a selected radio stays on and clicks again", Kind::Radio, 1, 1, 163, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vkc::pui::Widget* widget = addWidget(c.kind, c.before);
        std::vector<int> seen;
        auto* clicks = dynamic_cast<vkc::pui::ClickWidget*>(widget);
        // Records the state at the moment of the callback instead of counting calls. The lambda
        // holds a reference to this round's vector and the raw widget pointer, so the widget has
        // to be destroyed before the round ends.
        clicks->setClickCallback(new RunCallback([&seen, widget] { seen.push_back(stateOf(widget)); }));
        if (c.space) {
            // The key press goes to whichever window holds the focus, so the focus is set and
            // confirmed first; otherwise a failure to take the focus would look like a failure to
            // toggle.
            SetFocus(hwndOf(widget));
            ASSERT_EQ(GetFocus(), hwndOf(widget));
            win32sim::pressKey(VK_SPACE);
            win32sim::pumpMessages();
        } else {
            ASSERT_TRUE(click(widget));
        }
        // One comparison checks two things. For an off check box the list must be {1}: {0} would
        // mean the callback ran before the state changed, and {1, 1} that it ran twice.
        EXPECT_EQ(seen, std::vector<int>{c.after});
        EXPECT_EQ(stateOf(widget), c.after);
        const Picture mark = decode(markBytes(c.mark));
        EXPECT_EQ(matchingOpaquePixels(render(widget), mark, markPlace(c.kind), Cover::None), opaqueCount(mark));
        destroy(widget);
    }
}

// Starts from off, where a left release gives 1, so a right click handled like a left one would
// show in the state.
TEST_F(CheckboxTest, TheRightButtonChangesNothing) {
    vkc::pui::Widget* widget = addWidget(Kind::Checkbox, 0);
    ASSERT_TRUE(click(widget, MouseButton::Right));
    EXPECT_EQ(stateOf(widget), 0);
}

TEST_F(CheckboxTest, ADisabledControlFadesItsMarkAndGreysItsCaption) {
    struct Case {
        const char* name;
        Kind kind;
        bool dark;
        Cover cover;
        uint16_t mark;
    };
    // Each row is made in state -1, so the expected marks are the mixed ones: 156 for a light
    // check box, 159 for a dark one and 162 for a light radio. The cover says which way the mark's
    // pixels fade.
    const Case cases[] = {
        {"check box, light: toward white", Kind::Checkbox, false, Cover::White, 156},
        {"check box, dark: toward black", Kind::Checkbox, true, Cover::Black, 159},
        {"radio, light", Kind::Radio, false, Cover::White, 162},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dark)
            useDarkTheme();
        else
            useLightTheme();
        vkc::pui::Widget* widget = addWidget(c.kind, -1);
        widget->setEnabled(false);
        const win32sim::Image image = render(widget);
        const Picture mark = decode(markBytes(c.mark));
        EXPECT_EQ(matchingOpaquePixels(image, mark, markPlace(c.kind), c.cover), opaqueCount(mark));
        // The literal grey is pinned for the light theme only; in the dark theme the caption is
        // compared with whatever the theme gives for the same entry.
        if (!c.dark) {
            EXPECT_EQ(themeColorRef(10, 30), RGB(148, 148, 148));
        }
        // The caption's fully covered pixels are its colour exactly.
        const COLORREF caption = themeColorRef(10, 30);
        EXPECT_GT(image.inkCount(RECT{18, 0, 120, 20}, [caption](COLORREF p) { return p == caption; }), 5u);
        destroy(widget);
    }
}

TEST_F(CheckboxTest, TheCaptionTakesTheColourOfItsWindowKind) {
    struct Case {
        int windowType;
        int element;
    };
    const Case cases[] = {{1, 10}, {2, 20}, {4, 20}, {-1, 10}};
    setInterfaceColour(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE("window type " + std::to_string(c.windowType));
        // The window has to exist before the widgets are added, since they take their colours from
        // the kind of window they are in.
        ASSERT_NE(makeWindow(c.windowType), nullptr);
        for (Kind kind : {Kind::Checkbox, Kind::Radio}) {
            vkc::pui::Widget* widget = addWidget(kind, 0, "&Keep");
            const win32sim::Image image = render(widget);
            EXPECT_EQ(darkestCaptionPixel(image), themeColorRef(c.element, 20));
            // The top right corner of the 120 pixel wide control lies beyond the short caption, so
            // it shows the plain background of the same element.
            EXPECT_EQ(image.pixel(119, 0), themeColorRef(c.element, 10));
            destroy(widget);
        }
    }
}

// Passes false to the base fixture, whose default the other tests here use, so that the controls
// run without their marks.
class MissingMarkTest : public ResourceFixture {
protected:
    MissingMarkTest() : ResourceFixture(false) {}
};

TEST_F(MissingMarkTest, WithoutItsMarkAControlStillDrawsItsCaptionFromEighteenPixelsIn) {
    for (Kind kind : {Kind::Checkbox, Kind::Radio}) {
        SCOPED_TRACE(kind == Kind::Checkbox ? "check box" : "radio");
        std::unique_ptr<vkc::pui::Widget> made;
        // State 1 is used so that a mark would be due; columns 0 to 17 staying blank then shows
        // that it was really left out.
        if (kind == Kind::Checkbox)
            made = std::make_unique<vkc::pui::Checkbox>(vkc::aip::Point(20, 33), 120, "Wide", 1);
        else
            made = std::make_unique<vkc::pui::RadioButton>(vkc::aip::Point(20, 33), 120, "Wide", 1, false);
        vkc::pui::Widget* widget = add(std::move(made));
        const win32sim::Image image = render(widget);
        const COLORREF background = themeColorRef(10, 10);
        EXPECT_EQ(image.inkCount(RECT{0, 0, 18, 20}, differsFrom(background)), 0u);
        EXPECT_GT(image.inkCount(RECT{18, 0, 120, 20}, differsFrom(background)), 20u);
        // The caption begins at the indent: its first inked column is 18 or just after.
        int first = -1;
        // Tests strips one pixel wide from the left and stops at the first with ink. Without any
        // ink the value stays -1, which fails the lower bound below.
        for (int x = 0; x < image.width() && first < 0; ++x)
            if (image.inkCount(RECT{x, 0, x + 1, 20}, differsFrom(background)) > 0)
                first = x;
        EXPECT_GE(first, 18);
        EXPECT_LE(first, 20);
        destroy(widget);
    }
}

} // namespace
} // namespace vkctest

namespace vkctest {
namespace {

// Controls made without an owner: every message gets the default processing only, paints draw nothing, and a
// label makes no drop target registration.
class OwnerlessTest : public ResourceFixture {};

TEST_F(OwnerlessTest, ControlsWithoutAnOwnerOnlyDoTheDefaultProcessing) {
    struct Case {
        const char* name;
        // A factory rather than a finished control, so each one is created inside its own round
        // and the five classes can share the loop through CButton.
        std::function<std::unique_ptr<CButton>()> make;
    };
    const Case cases[] = {
        {"text label", [] { return std::make_unique<vkc::pui::WinMfcTextLabel>(nullptr); }},
        {"image label", [] { return std::make_unique<vkc::pui::WinMfcImageLabel>(nullptr); }},
        {"check box", [] { return std::make_unique<vkc::pui::WinMfcCheckbox>(nullptr); }},
        {"text radio", [] { return std::make_unique<vkc::pui::WinMfcTextRadioButton>(nullptr); }},
        {"image radio", [] { return std::make_unique<vkc::pui::WinMfcImageRadioButton>(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CButton> control = c.make();
        ASSERT_TRUE(control->Create(L"x", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{10, 10, 60, 40},
                                    CWnd::FromHandle(viewWindow()), 7));
        const HWND hwnd = control->GetSafeHwnd();
        EXPECT_EQ(win32sim::registeredDropTargets(), 0u);
        EXPECT_TRUE(win32sim::click(hwnd, POINT{5, 5}));
        win32sim::mouseMove(POINT{2, 2});
        win32sim::pumpMessages();
        // The rectangle runs from 10 to 60, so the width is 50. The render also sends a control
        // without an owner through its paint code.
        EXPECT_EQ(win32sim::render(hwnd).width(), 50);
        // The window is closed while the control object is still whole, so its last messages reach
        // the derived class.
        control->DestroyWindow();
    }
}

} // namespace
} // namespace vkctest
