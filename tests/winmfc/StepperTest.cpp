// Steppers: a press on the upper half (down to half the height) steps up, below it down, once per press however
// long the button is held; the two halves are drawn split at the same line, in the plain colours, the hover
// colours while the pointer is over it and the disabled ones.
#include "ButtonDoubles.h"

#include "vkcpuiStepper.h"
#include "vkcpuiTheme.h"
#include "vkcpuiWinMfcStepper.h"

#include <memory>

namespace vkctest {
namespace {

// Exercises a stepper with presses, keys, state changes and repaints, and compares two results:
// the words its callbacks append to trail, and pixels of the rendered picture. addStepper wires
// both callbacks to the one trail, so the order and the number of steps show in a single list,
// which a test clears before it records the next input. Expected colours come from the theme in
// force, so the test that switches themes does so before it asks for them.
constexpr int kWidth = 16;

class StepperTest : public ControlFixture {
protected:
    // The callbacks capture the fixture, not the stepper, so a recorded step can still be checked
    // after the stepper is gone.
    vkc::pui::Stepper* addStepper(int height = 20) {
        vkc::pui::Stepper* stepper = add(std::make_unique<vkc::pui::Stepper>(vkc::aip::Rect(40, 40, kWidth, height)));
        stepper->setUpCallback(new RunCallback([this] { trail.push_back("up"); }));
        stepper->setDownCallback(new RunCallback([this] { trail.push_back("down"); }));
        return stepper;
    }
    // The tests use kind 2 for a stepper at rest, 1 for a disabled and 4 for a pressed one. The
    // hover colours come from a theme call of their own, below.
    static vkc::pui::ThemeColorSet coloursOf(int kind) {
        vkc::pui::ThemeColorSet set;
        vkc::pui::themeColorSet(1, kind, set);
        return set;
    }
    static vkc::pui::ThemeColorSet hotColours() {
        vkc::pui::ThemeColorSet set;
        vkc::pui::hotThemeColorSet(1, set);
        return set;
    }

    std::vector<std::string> trail;
};

TEST_F(StepperTest, APressStepsByTheHalfItLandsOnOncePerPress) {
    struct Case {
        int height;
        int y;
        const char* step;
    };
    // The height is halved rounding down and the row at the half still belongs to the upper part:
    // for 20 and 21 alike, row 10 steps up and row 11 steps down.
    const Case cases[] = {
        {20, 0, "up"}, {20, 10, "up"}, {20, 11, "down"}, {20, 19, "down"}, {21, 10, "up"}, {21, 11, "down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " high, press at " + std::to_string(c.y));
        trail.clear();
        vkc::pui::Stepper* stepper = addStepper(c.height);
        ASSERT_TRUE(moveTo(stepper, POINT{8, c.y}));
        win32sim::mouseDown();
        win32sim::pumpMessages();
        // Held for a second: no repeat.
        win32sim::advanceClock(60);
        win32sim::pumpMessages();
        win32sim::mouseUp();
        win32sim::pumpMessages();
        EXPECT_EQ(trail, std::vector<std::string>{c.step});
        EXPECT_EQ(vkc::pui::clickingWidget(), stepper);
        EXPECT_TRUE(stepper->hasFocus()) << "a left press takes the focus";
        // The next case puts a stepper of another height in the same place, so this one has to go
        // first.
        destroy(stepper);
    }
}

TEST_F(StepperTest, TheRightButtonStepsTooAndADoubleClickOnlyOnce) {
    vkc::pui::Stepper* stepper = addStepper();
    ASSERT_TRUE(click(stepper, POINT{8, 15}, MouseButton::Right));
    EXPECT_EQ(trail, std::vector<std::string>{"down"});
    trail.clear();
    // A double click brings two presses, yet the trail must hold one step: the second press is
    // swallowed, unlike on the slider, where it runs the click callback.
    ASSERT_TRUE(doubleClick(stepper, POINT{8, 3}));
    EXPECT_EQ(trail, std::vector<std::string>{"up"});
}

TEST_F(StepperTest, ACallbackThatDeletesItsStepperEndsThePressQuietly) {
    vkc::pui::Stepper* stepper = addStepper();
    stepper->setUpCallback(new RunCallback([this, stepper] {
        // The word is recorded before destroy: the lambda runs inside the press of the very
        // stepper it deletes, so it touches none of its captures afterwards.
        trail.push_back("up");
        destroy(stepper);
    }));
    ASSERT_TRUE(click(stepper, POINT{8, 2}));
    // Pumping after the deletion lets messages still on their way arrive when the stepper is gone.
    win32sim::pumpMessages();
    EXPECT_EQ(trail, std::vector<std::string>{"up"});
}

TEST_F(StepperTest, TheHalvesAreDrawnSplitAtHalfTheHeightInTheColoursOfItsState) {
    struct Case {
        const char* name;
        int height;
        bool hovered;
        bool enabled;
        int kind;
    };
    const Case cases[] = {
        {"plain", 20, false, true, 2},
        {"hovered", 20, true, true, 3},
        {"disabled", 20, false, false, 1},
        {"plain, 24 high", 24, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vkc::pui::Stepper* stepper = addStepper(c.height);
        stepper->setEnabled(c.enabled);
        if (c.hovered) {
            ASSERT_TRUE(moveTo(stepper, POINT{1, 1}));
        }
        const vkc::pui::ThemeColorSet set = c.hovered ? hotColours() : coloursOf(c.kind);
        const win32sim::Image image = render(stepper);
        const int split = c.height / 2;
        // Each half is a box of its own. At a height of 20 the border rows are 0 and 9, then 10
        // and 19; at 24 they are 0 and 11, then 12 and 23. From the left come one column of
        // border, one of highlight, then the face.
        for (int top : {0, split}) {
            const int bottom = top == 0 ? split : c.height;
            SCOPED_TRACE(top);
            EXPECT_EQ(image.pixel(8, top), set.border.toCOLORREF());
            EXPECT_EQ(image.pixel(8, bottom - 1), set.border.toCOLORREF());
            EXPECT_EQ(image.pixel(0, top + 3), set.border.toCOLORREF());
            EXPECT_EQ(image.pixel(1, top + 3), set.highlight.toCOLORREF());
            EXPECT_EQ(image.pixel(2, top + 3), set.face.toCOLORREF());
        }
        // The arrows, antialiased, in the border colour: up in the upper half (its base below the middle), down
        // in the lower one (its base above the middle).
        const int upper = split / 2;
        const int lower = split + (c.height - split) / 2;
        // True where a pixel does not have the border colour, so EXPECT_FALSE below means that the
        // arrow covers the pixel.
        const auto ink = differsFrom(set.border.toCOLORREF(), 2);
        // At a height of 20, upper is 5 and lower is 15. The upper arrow covers columns 5 and 8 in
        // row 6 but not column 5 in row 3, so it narrows upwards; the lower one covers both in row
        // 13 but not column 5 in row 16, so it narrows downwards.
        EXPECT_FALSE(ink(image.pixel(8, upper + 1)));
        EXPECT_FALSE(ink(image.pixel(5, upper + 1)));
        EXPECT_TRUE(ink(image.pixel(5, upper - 2)));
        EXPECT_FALSE(ink(image.pixel(8, lower - 2)));
        EXPECT_FALSE(ink(image.pixel(5, lower - 2)));
        EXPECT_TRUE(ink(image.pixel(5, lower + 1)));
        destroy(stepper);
    }
}

TEST_F(StepperTest, WithTheFocusTheArrowAndPageKeysStepOncePerPress) {
    struct Case {
        const char* name;
        int key;
        int presses; // key downs before the release: the later ones are the key repeating
        std::vector<std::string> trail;
    };
    const Case cases[] = {
        {"Up", VK_UP, 1, {"up"}},
        {"Page Up", VK_PRIOR, 1, {"up"}},
        {"Down", VK_DOWN, 1, {"down"}},
        {"Page Down", VK_NEXT, 1, {"down"}},
        {"Up held down", VK_UP, 4, {"up"}},
        {"Page Down held down", VK_NEXT, 3, {"down"}},
        {"Left is not the stepper's", VK_LEFT, 1, {}},
        {"Home is not the stepper's", VK_HOME, 1, {}},
    };
    for (const bool dialog : {false, true}) {
        makeWindow(dialog ? 2 : 1);
        vkc::pui::Stepper* stepper = addStepper();
        // A dialog uses the arrow keys to move the focus between its controls unless the focused
        // control asks for them in its answer to WM_GETDLGCODE.
        EXPECT_EQ(SendMessageW(hwndOf(stepper), WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, DLGC_WANTARROWS)
            << "a dialog leaves the arrows to it";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dialog ? " in a dialog" : " in a panel"));
            trail.clear();
            // The focus is set anew for each case, so none depends on what the key before did to
            // it.
            stepper->focus();
            win32sim::pumpMessages();
            ASSERT_TRUE(stepper->hasFocus());
            // Key downs without a release between them stand for a held key: four of VK_UP must
            // still give one "up". The release after the loop makes the next case's key a new
            // press.
            for (int i = 0; i < c.presses; ++i) {
                win32sim::keyDown(c.key);
                win32sim::pumpMessages();
            }
            win32sim::keyUp(c.key);
            win32sim::pumpMessages();
            EXPECT_EQ(trail, c.trail);
            if (!c.trail.empty()) {
                EXPECT_EQ(vkc::pui::clickingWidget(), stepper);
            }
        }
        destroy(stepper);
    }
}

TEST_F(StepperTest, AKeyWhoseCallbackDeletesTheStepperEndsQuietly) {
    vkc::pui::Stepper* stepper = addStepper();
    // The keyboard's counterpart to the deletion during a mouse press: the stepper goes while its
    // own VK_DOWN is being handled, so the code that called back must not use it again.
    stepper->setDownCallback(new RunCallback([this, stepper] {
        trail.push_back("down");
        destroy(stepper);
    }));
    stepper->focus();
    win32sim::pressKey(VK_DOWN);
    win32sim::pumpMessages();
    EXPECT_EQ(trail, std::vector<std::string>{"down"});
}

// Every state shows, light and dark: each picture differs from the one at rest where the state says it should.
TEST_F(StepperTest, EveryStateShowsInBothThemes) {
    enum class State { Hot, PressedUp, PressedDown, Disabled, Focused };
    struct Case {
        const char* name;
        State state;
    };
    const Case cases[] = {
        {"hot", State::Hot},
        {"pressed on the upper half", State::PressedUp},
        {"pressed on the lower half", State::PressedDown},
        {"disabled", State::Disabled},
        {"focused", State::Focused},
    };
    for (const bool dark : {false, true}) {
        if (dark)
            useDarkTheme();
        else
            useLightTheme();
        const vkc::pui::ThemeColorSet plain = coloursOf(2);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dark ? ", dark" : ", light"));
            vkc::pui::Stepper* stepper = addStepper(24);
            // Taken before the state is applied and from the same stepper, so a difference in the
            // second picture is due to the state.
            const win32sim::Image rest = render(stepper);
            switch (c.state) {
            case State::Hot:
                ASSERT_TRUE(moveTo(stepper, POINT{8, 4}));
                break;
            case State::PressedUp:
            case State::PressedDown:
                // Of the 24 rows, 0 to 11 are the upper half: row 4 presses that one, row 20 the
                // lower. The button stays down until the picture is taken.
                ASSERT_TRUE(moveTo(stepper, POINT{8, c.state == State::PressedUp ? 4 : 20}));
                win32sim::mouseDown();
                win32sim::pumpMessages();
                break;
            case State::Disabled:
                stepper->setEnabled(false);
                break;
            case State::Focused:
                stepper->focus();
                win32sim::pumpMessages();
                break;
            }
            const win32sim::Image now = render(stepper);
            // A point of each half's face, away from the arrow and the focus rectangle.
            const POINT upperFace{3, 4};
            const POINT lowerFace{3, 19};
            // Makes sure the first picture really is one at rest; a stepper already drawn hot
            // would make the comparisons below meaningless.
            ASSERT_EQ(rest.pixel(upperFace.x, upperFace.y), plain.face.toCOLORREF());
            switch (c.state) {
            case State::Hot:
                EXPECT_NE(now.pixel(upperFace.x, upperFace.y), rest.pixel(upperFace.x, upperFace.y));
                EXPECT_NE(now.pixel(lowerFace.x, lowerFace.y), rest.pixel(lowerFace.x, lowerFace.y));
                break;
            case State::PressedUp:
            case State::PressedDown: {
                const bool upper = c.state == State::PressedUp;
                const COLORREF pressed = coloursOf(4).face.toCOLORREF();
                EXPECT_NE(pressed, plain.face.toCOLORREF());
                // Compares two truth values: the pressed half must have the pressed face and the
                // other half must not, so colouring the whole stepper fails as well.
                EXPECT_EQ(now.pixel(upperFace.x, upperFace.y) == pressed, upper);
                EXPECT_EQ(now.pixel(lowerFace.x, lowerFace.y) == pressed, !upper);
                win32sim::mouseUp();
                win32sim::pumpMessages();
                const win32sim::Image released = render(stepper);
                // The pointer is still over the stepper, so the face is not expected in its plain
                // colour, just no longer in the pressed one.
                EXPECT_NE(released.pixel(upperFace.x, upperFace.y), pressed) << "the release shows it up again";
                EXPECT_NE(released.pixel(lowerFace.x, lowerFace.y), pressed);
                break;
            }
            case State::Disabled:
                EXPECT_EQ(now.pixel(upperFace.x, upperFace.y), coloursOf(1).face.toCOLORREF());
                EXPECT_NE(now.pixel(0, 0), rest.pixel(0, 0)) << "a lighter border";
                break;
            case State::Focused: {
                // The focus rectangle runs two pixels inside the edges.
                int changed = 0;
                // Column 2, rows 2 to 21, is the left side of the focus rectangle: 20 pixels. The
                // rectangle is dotted, so about half of them change, and more than 5 is proof
                // enough.
                for (int y = 2; y < 22; ++y)
                    changed += now.pixel(2, y) != rest.pixel(2, y);
                EXPECT_GT(changed, 5);
                EXPECT_EQ(now.pixel(upperFace.x + 1, upperFace.y), rest.pixel(upperFace.x + 1, upperFace.y));
                break;
            }
            }
            // The pointer leaves before the next stepper appears in the same place, so that its
            // picture at rest is not a hot one.
            parkPointer();
            destroy(stepper);
        }
    }
}

TEST_F(StepperTest, LeavingRepaintsInThePlainColours) {
    vkc::pui::Stepper* stepper = addStepper();
    ASSERT_TRUE(moveTo(stepper, POINT{3, 3}));
    EXPECT_TRUE(stepper->isHovering());
    // Column 2 is the first column of the face, past the border and the highlight.
    EXPECT_EQ(render(stepper).pixel(2, 3), hotColours().face.toCOLORREF());
    parkPointer();
    EXPECT_FALSE(stepper->isHovering());
    EXPECT_EQ(render(stepper).pixel(2, 3), coloursOf(2).face.toCOLORREF());
}

TEST_F(StepperTest, APartialRepaintLinesUpWithTheWholePicture) {
    vkc::pui::Stepper* stepper = addStepper();
    const win32sim::Image whole = render(stepper);
    // Columns 4 to 11, rows 6 to 15: the part crosses the split at row 10 and cuts into both
    // arrows, so a picture laid out from the clip rectangle would not match the whole one.
    const RECT part{4, 6, 12, 16};
    InvalidateRect(hwndOf(stepper), &part, FALSE);
    const win32sim::Image repainted = render(stepper);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(repainted.pixel(x, y), whole.pixel(x, y)) << "pixel " << x << "," << y;
}

TEST_F(StepperTest, ACopyStepsWithCopiesOfTheCallbacks) {
    vkc::pui::Stepper* stepper = addStepper();
    vkc::pui::Stepper* copy =
        add(std::unique_ptr<vkc::pui::Stepper>(static_cast<vkc::pui::Stepper*>(stepper->clone())));
    ASSERT_NE(copy->upCallback(), nullptr);
    EXPECT_NE(copy->upCallback(), stepper->upCallback());
    // Moved aside so that the click cannot land on the original at 40, 40.
    copy->setFrame(vkc::aip::Rect(100, 40, kWidth, 20));
    ASSERT_TRUE(click(copy, POINT{8, 18}));
    // The copied callback still writes to this trail, because a copy of the lambda holds the same
    // fixture pointer.
    EXPECT_EQ(trail, std::vector<std::string>{"down"});
}

TEST_F(StepperTest, WithoutAnOwnerItOnlyDoesTheDefaultProcessing) {
    auto control = std::make_unique<vkc::pui::WinMfcStepper>(nullptr);
    ASSERT_TRUE(control->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{100, 100, 116, 120},
                                  CWnd::FromHandle(viewWindow()), 90));
    win32sim::render(control->GetSafeHwnd());
    ASSERT_TRUE(win32sim::click(control->GetSafeHwnd(), POINT{8, 3}));
    ASSERT_TRUE(win32sim::click(control->GetSafeHwnd(), POINT{8, 15}, MouseButton::Right));
    win32sim::pumpMessages();
    // No area may be left invalid: painting has to validate the window even without an owner, or
    // WM_PAINT would come again and again.
    EXPECT_FALSE(GetUpdateRect(control->GetSafeHwnd(), nullptr, FALSE));
    control->DestroyWindow();
}

} // namespace
} // namespace vkctest
