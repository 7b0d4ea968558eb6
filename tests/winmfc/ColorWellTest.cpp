// Colour wells: the swatch in its border (grey and lightened while disabled, a red slash on white for no colour);
// a click runs the host's colour picker on the well's colour and a choice becomes the well's colour and fires
// value changed once, while a cancel changes nothing; a press moved far enough on both axes drags the colour as
// text instead; in a borderless panel the picker's activation does not close the panel.
#include "ButtonDoubles.h"

#include "HostColorPicker.h"
#include "vkcaipArtColor.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpuiColorWell.h"
#include "vkcpuiWinMfcColorWell.h"
#include "vkcpuiWindow.h"
#include "vkcpui__PluginGlobals.h"
#include "win32sim_ole.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::aip::ArtColor;
using Event = hostsim::ColorPickerEvent;

// Makes the record a scripted picker answers with. The kind is set along with the matching member,
// because it tells the reader which member holds the colour; channels run from 0 to 1.
HostColor rgbRecord(float r, float g, float b) {
    HostColor color{};
    color.kind = kHostThreeColor;
    color.rgb = {r, g, b};
    return color;
}

// The four-ink counterpart of rgbRecord, with each ink as a fraction from 0 to 1.
HostColor cmykRecord(float c, float m, float y, float k) {
    HostColor color{};
    color.kind = kHostFourColor;
    color.cmyk = {c, m, y, k};
    return color;
}

// Keeps the records the tests judge by: the drags, the picker's event log and a count of value
// changes. The first two live outside the fixture, so they are cleared for each test.
class ColorWellTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        win32sim::clearDrags();
        hostsim::clearColorPickerLog(host);
    }
    // The checks come after the base has torn down, when the wells should have given up their drop
    // registrations and data objects. A leftover fails the test that caused it rather than a later
    // one.
    void TearDown() override {
        ControlFixture::TearDown();
        EXPECT_EQ(win32sim::registeredDropTargets(), 0u);
        EXPECT_EQ(win32sim::liveDataObjects(), 0u);
        win32sim::clearDrags();
    }

    // The well is 60 x 30, so its pixels run from (0, 0) to (59, 29), which the sampling points
    // below rely on. Each well added here feeds the same change counter.
    vkc::pui::ColorWell* addWell(const ArtColor& colour) {
        vkc::pui::ColorWell* well = add(std::make_unique<vkc::pui::ColorWell>(vkc::aip::Rect(20, 30, 60, 30), colour));
        watch(well);
        return well;
    }
    // Separate from addWell so that a test which owns its well itself can still count its changes.
    // The callback keeps the fixture's pointer and must not outlive it.
    void watch(vkc::pui::ColorWell* well) {
        well->setValueChangedCallback(new RunCallback([this] { ++changes; }));
    }
    // Counts only the picker openings, because the log also holds modal parent events: one pick in
    // a modal dialog logs three events but counts as 1.
    size_t picks() const {
        size_t count = 0;
        for (const Event& event : hostsim::colorPickerLog(host))
            count += event.kind == Event::Kind::Picker;
        return count;
    }
    // A drag runs a modal loop that lasts until the button is released, so the release has to come
    // from inside it. Call this before the move that starts the drag; afterwards would be too
    // late.
    static void releaseInsideTheDrag() {
        win32sim::onModal([](HWND) {
            win32sim::mouseUp();
            return true;
        });
    }

    // Adds up over the whole test, so a test that checks it row by row sets it back to 0 first.
    int changes = 0;
};

// Halfway between two colours, channel by channel, as a disabled swatch fades toward the background.
COLORREF halfway(COLORREF a, COLORREF b) {
    // Works in int, where the sum of two channels fits, and rounds a half up: 102 and 255 give 358
    // / 2 = 179, 0 and 255 give 128.
    const auto mid = [](int x, int y) { return static_cast<BYTE>((x + y + 1) / 2); };
    return RGB(mid(GetRValue(a), GetRValue(b)), mid(GetGValue(a), GetGValue(b)), mid(GetBValue(a), GetBValue(b)));
}

// Allows each channel to be off by 1, which absorbs a different rounding of the fade.
bool near(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= 1 && std::abs(GetGValue(a) - GetGValue(b)) <= 1 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 1;
}

TEST_F(ColorWellTest, TheSwatchShowsTheColourInItsBorder) {
    struct Case {
        const char* name;
        ArtColor colour;
        bool enabled;
        COLORREF border;
        COLORREF colourRef; // faded halfway toward the view's background while disabled
    };
    // The channels scale by 255, so 0.4 and 0.2 become 102 and 51. The disabled rows hold the
    // unfaded colour too; the fade is worked out in the loop.
    const Case cases[] = {
        {"enabled", ArtColor::fromRGB(0.4, 0.2, 0), true, RGB(0, 0, 0), RGB(102, 51, 0)},
        {"disabled: faded toward the background", ArtColor::fromRGB(0.4, 0.2, 0), false, RGB(128, 128, 128),
         RGB(102, 51, 0)},
        {"pure red", ArtColor::fromRGB(1, 0, 0), true, RGB(0, 0, 0), RGB(255, 0, 0)},
        {"pure red disabled", ArtColor::fromRGB(1, 0, 0), false, RGB(128, 128, 128), RGB(255, 0, 0)},
        {"black disabled", ArtColor::black(), false, RGB(128, 128, 128), RGB(0, 0, 0)},
    };
    for (const bool dark : {false, true}) {
        if (dark)
            useDarkTheme();
        else
            useLightTheme();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dark ? ", dark" : ", light"));
            vkc::pui::ColorWell* well = addWell(c.colour);
            well->setEnabled(c.enabled);
            // Computed from the view's actual background, so one table serves both themes. On a
            // white background (102, 51, 0) would become (179, 153, 128).
            const COLORREF swatch = c.enabled ? c.colourRef : halfway(c.colourRef, viewBackground());
            const win32sim::Image image = render(well);
            for (POINT p : {POINT{0, 0}, POINT{59, 15}, POINT{30, 29}})
                EXPECT_EQ(image.pixel(p.x, p.y), c.border);
            // (1, 1) and (58, 28) touch the border from inside, so together with the points above
            // they hold it to a width of one pixel.
            for (POINT p : {POINT{1, 1}, POINT{30, 15}, POINT{58, 28}})
                EXPECT_PRED2(near, image.pixel(p.x, p.y), swatch);
            if (!c.enabled) {
                EXPECT_NE(image.pixel(30, 15), c.colourRef) << "a disabled swatch never looks enabled";
            }
            destroy(well);
        }
    }
}

TEST_F(ColorWellTest, NoColourIsARedSlashOnWhite) {
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        vkc::pui::ColorWell* well = addWell(ArtColor::none());
        well->setEnabled(enabled);
        const COLORREF white = enabled ? RGB(255, 255, 255) : halfway(RGB(255, 255, 255), viewBackground());
        const COLORREF slash = enabled ? RGB(255, 0, 17) : halfway(RGB(255, 0, 17), viewBackground());
        const win32sim::Image image = render(well);
        // The inner rectangle runs from (1, 1) to (59, 29), right and bottom excluded.
        EXPECT_PRED2(near, image.pixel(58, 1), slash);
        // The slash runs from the top right to the bottom left. The two neighbours of its upper
        // end belong to it as well, so a line one pixel thin would fail.
        EXPECT_PRED2(near, image.pixel(57, 1), slash);
        EXPECT_PRED2(near, image.pixel(58, 2), slash);
        EXPECT_PRED2(near, image.pixel(1, 28), slash);
        // These two points lie near the corners the slash does not touch, where the white must
        // remain.
        EXPECT_PRED2(near, image.pixel(3, 3), white);
        EXPECT_PRED2(near, image.pixel(56, 26), white);
        EXPECT_EQ(image.pixel(0, 0), enabled ? RGB(0, 0, 0) : RGB(128, 128, 128));
        destroy(well);
    }
}

// Hot and pressed show as a ring inside the border that contrasts with the swatch: one pixel under the pointer,
// two while the button is held down on the well; light and dark, on light and dark swatches.
TEST_F(ColorWellTest, HotAndPressedShowOnEverySwatch) {
    enum class State { Rest, Hot, Pressed };
    struct Case {
        const char* name;
        ArtColor colour;
        COLORREF ring;
    };
    // The ring is white on red and black swatches and black on white ones. No colour counts as a
    // light swatch because its ground is white.
    const Case cases[] = {
        {"red", ArtColor::fromRGB(1, 0, 0), RGB(255, 255, 255)},
        {"black", ArtColor::black(), RGB(255, 255, 255)},
        {"white", ArtColor::fromRGB(1, 1, 1), RGB(0, 0, 0)},
        {"no colour", ArtColor::none(), RGB(0, 0, 0)},
    };
    for (const bool dark : {false, true}) {
        if (dark)
            useDarkTheme();
        else
            useLightTheme();
        for (const Case& c : cases) {
            for (const State state : {State::Rest, State::Hot, State::Pressed}) {
                SCOPED_TRACE(std::string(c.name) + (dark ? ", dark, " : ", light, ") +
                             (state == State::Rest  ? "at rest"
                              : state == State::Hot ? "hot"
                                                    : "pressed"));
                vkc::pui::ColorWell* well = addWell(c.colour);
                // A point of the swatch off the slash of no colour.
                const COLORREF swatch = render(well).pixel(10, 10);
                // Pressed builds on hot: the pointer has to be over the well before the button
                // goes down.
                if (state != State::Rest) {
                    ASSERT_TRUE(moveTo(well, POINT{30, 15}));
                }
                if (state == State::Pressed) {
                    win32sim::mouseDown();
                    win32sim::pumpMessages();
                }
                const win32sim::Image image = render(well);
                // The expected ring thickness in pixels, which also marks where the swatch must
                // begin again.
                const int ring = state == State::Rest ? 0 : state == State::Hot ? 1 : 2;
                EXPECT_EQ(image.pixel(0, 15), RGB(0, 0, 0)) << "the border";
                // Walks inward from the left and from the top edge. For a pressed well, positions
                // 1 and 2 are ring and 3 is swatch; position 3 is swatch in each state, which
                // catches a ring that is too thick.
                for (int at = 1; at <= 3; ++at) {
                    SCOPED_TRACE(at);
                    EXPECT_EQ(image.pixel(at, 15), at <= ring ? c.ring : swatch);
                    EXPECT_EQ(image.pixel(30, at), at <= ring ? c.ring : swatch);
                }
                EXPECT_EQ(image.pixel(10, 10), swatch) << "the swatch itself is unchanged";
                if (state == State::Pressed) {
                    // The release completes a click and opens the picker, so a cancel is scripted
                    // beforehand. It leaves the colour alone, and the pixels can still be compared
                    // with the swatch taken at rest.
                    hostsim::scriptColorPicks(host, {std::nullopt});
                    win32sim::mouseUp();
                    win32sim::pumpMessages();
                    // The pointer is still over the well here, so the hot ring may remain at
                    // column 1; column 2 belongs to the pressed ring alone.
                    EXPECT_EQ(render(well).pixel(2, 15), swatch) << "the release lifts it";
                }
                parkPointer();
                EXPECT_EQ(render(well).pixel(1, 15), swatch) << "leaving shows it at rest";
                destroy(well);
            }
        }
    }
}

// The values a colour kind is compared by, in the units the text rounds them to, and how far one rounding may
// move them.
struct Reading {
    std::vector<double> values;
    double tolerance;
};

// Brings a colour into the units of its drag text, so that two colours can be compared within what
// rounding to whole units allows. Spot colours are read by the same values as the plain colours of
// their model.
Reading readingOf(const ArtColor& colour) {
    // Rounding to a whole unit moves a value by at most a half, and the rest is room for floating
    // point. An RGB channel of 0.5 is 127.5, is written as 128 and so uses up the whole half.
    constexpr double kHalf = 0.5 + 1e-3;
    switch (colour.colorType()) {
    case ArtColor::TypeGray:
        return {{colour.grayValue() * 100.0}, kHalf};
    case ArtColor::TypeRGB:
    case ArtColor::TypeSpotRGB: {
        const auto c = colour.rgbValues();
        return {{c[0] * 255.0, c[1] * 255.0, c[2] * 255.0}, kHalf};
    }
    case ArtColor::TypeCMYK:
    case ArtColor::TypeSpotCMYK: {
        const auto c = colour.cmykValues();
        return {{c[0] * 100.0, c[1] * 100.0, c[2] * 100.0, c[3] * 100.0}, kHalf};
    }
    case ArtColor::TypeLab:
    case ArtColor::TypeSpotLab: {
        const auto c = colour.labValues();
        return {{c[0], c[1], c[2]}, kHalf};
    }
    case ArtColor::TypeHSB: {
        const auto c = colour.hsbValues();
        // A hue a hair below a full turn comes back as 0: compare it on the circle.
        const double degrees = std::remainder(c[0] * 180.0 / std::numbers::pi, 360.0);
        // For the hue 0.001 radian short of a turn this gives about -0.06 degrees, close to the 0
        // that is read back; a plain difference would be almost 360.
        return {{degrees, c[1] * 100.0, c[2] * 100.0}, kHalf};
    }
    default:
        // Kinds without numbers give an empty list, so two of them compare as equal whatever they
        // hold.
        return {{}, 0};
    }
}

// Compares the numbers only. RGB, Lab and HSB all have three, so the callers check the colour type
// separately.
void expectSameColour(const ArtColor& arrived, const ArtColor& sent) {
    const Reading want = readingOf(sent);
    const Reading got = readingOf(arrived);
    // Has to stop here on a mismatch, since the loop indexes both lists by the length of the
    // first. It leaves this helper only; the calling test goes on.
    ASSERT_EQ(got.values.size(), want.values.size());
    for (size_t i = 0; i < want.values.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got.values[i], want.values[i], want.tolerance);
    }
}

// Every kind, at its range's ends and between them: the value a well drags out is the value a well reads back.
struct RoundTrip {
    const char* name;
    ArtColor colour;
    // Stated on its own rather than taken from the colour, so the expected type does not depend on
    // what the sent colour reports.
    int32_t arrivesAs;
};

// Shared by the test that converts the text directly and the one that drags between wells. The Lab
// extremes matter because a and b are written offset by 128: -128 becomes 0 and 127 becomes 255.
std::vector<RoundTrip> roundTrips() {
    return {
        {"gray", ArtColor(0.37), ArtColor::TypeGray},
        {"gray: no ink and full ink", ArtColor(0.0), ArtColor::TypeGray},
        {"black", ArtColor::black(), ArtColor::TypeGray},
        {"RGB", ArtColor::fromRGB(1, 0.5, 0.2), ArtColor::TypeRGB},
        {"CMYK", ArtColor(0.1, 0.2, 0.33, 1), ArtColor::TypeCMYK},
        {"Lab grey", ArtColor::fromLab(50, 0, 0), ArtColor::TypeLab},
        {"Lab with negative a and b", ArtColor::fromLab(62.5, -40, -97), ArtColor::TypeLab},
        {"Lab at the ends of its axes", ArtColor::fromLab(100, -128, 127), ArtColor::TypeLab},
        {"HSB at 120 degrees", ArtColor::fromHSB(2 * std::numbers::pi / 3, 0.5, 0.75), ArtColor::TypeHSB},
        {"HSB of half a radian", ArtColor::fromHSB(0.5, 0.25, 1), ArtColor::TypeHSB},
        {"HSB just short of a turn", ArtColor::fromHSB(2 * std::numbers::pi - 0.001, 1, 1), ArtColor::TypeHSB},
    };
}

// Exercises the writer and the reader alone, without a window or a mouse, so a failure here points
// to the text conversion and not to the drag.
TEST_F(ColorWellTest, EachColourKindReadsBackAsTheColourItsDragTextCarries) {
    for (const RoundTrip& c : roundTrips()) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> text = vkc::pui::__colorDragText(c.colour);
        ASSERT_TRUE(text.has_value());
        SCOPED_TRACE(*text);
        const std::optional<ArtColor> read = vkc::pui::colorFromDropText(*text);
        ASSERT_TRUE(read.has_value()) << "the reader takes every text the wells write";
        EXPECT_EQ(read->colorType(), c.arrivesAs);
        expectSameColour(*read, c.colour);
    }
}

// Pins the exact spelling, which a round trip cannot do: it would also pass if writer and reader
// changed together.
TEST_F(ColorWellTest, TheDragTextsAreTheFormsTheReaderTakes) {
    HostColor pattern{};
    pattern.kind = kHostPatternColor;
    struct Case {
        const char* name;
        ArtColor colour;
        std::optional<std::string> text;
    };
    // Channels round a half up, so 0.5 x 255 = 127.5 is written as 128, and the Lab b of -64
    // becomes -64 + 128 = 64. No colour has a text of its own, while a pattern has none and gives
    // an empty optional.
    const Case cases[] = {
        {"RGB", ArtColor::fromRGB(1, 0.5, 0), "RGB(255,128,0)"},
        {"CMYK", ArtColor(0.1, 0.2, 0.3, 0.4), "CMYK(10%,20%,30%,40%)"},
        {"gray", ArtColor(0.5), "Gray(50%)"},
        {"Lab: a and b offset by 128", ArtColor::fromLab(50, 0, -64), "Lab(50,128,64)"},
        {"HSB: the hue in degrees", ArtColor::fromHSB(2 * std::numbers::pi / 3, 0.5, 0.75), "HSB(120\u00B0,50%,75%)"},
        {"none", ArtColor::none(), "None"},
        {"pattern", ArtColor(pattern), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vkc::pui::__colorDragText(c.colour), c.text);
    }
}

TEST_F(ColorWellTest, AColourDraggedOntoAWellArrivesAsItLeft) {
    vkc::pui::ColorWell* source = addWell(ArtColor::none());
    source->setDraggable(true);
    source->setDroppable(true);
    // Placed from x = 120, clear of the source, which ends at 80, so the pointer is over one well
    // at a time.
    vkc::pui::ColorWell* other =
        add(std::make_unique<vkc::pui::ColorWell>(vkc::aip::Rect(120, 30, 60, 30), ArtColor::none()));
    other->setDroppable(true);
    for (const RoundTrip& c : roundTrips()) {
        for (vkc::pui::ColorWell* target : {other, source}) {
            SCOPED_TRACE(std::string(c.name) + (target == source ? ", onto itself" : ", onto another well"));
            win32sim::clearDrags();
            source->setColor(c.colour);
            // Empties the second well for each run, so a colour left by an earlier drop cannot
            // pass for the new one.
            other->setColor(ArtColor::none());
            win32sim::advanceClock(60); // each press starts a drag of its own, not a double click
            ASSERT_TRUE(moveTo(source, POINT{5, 5}));
            win32sim::mouseDown();
            win32sim::pumpMessages();
            const HWND to = hwndOf(target);
            // Registered before the release, so that inside the drag the pointer first reaches the
            // middle of the target and the button goes up there. The window handle is captured by
            // value, and the point is turned into screen coordinates for the mouse.
            win32sim::onModal([to](HWND) {
                POINT p{30, 15};
                ClientToScreen(to, &p);
                win32sim::mouseMove(p);
                return true;
            });
            releaseInsideTheDrag();
            // Moving 5 pixels on both axes starts the drag. The call comes back once the drag is
            // over, so its record can be read straight away.
            ASSERT_TRUE(moveTo(source, POINT{10, 10}));
            const std::vector<win32sim::DragRecord> drags = win32sim::drags();
            ASSERT_EQ(drags.size(), 1u);
            EXPECT_EQ(drags[0].dropWindow, to);
            EXPECT_EQ(target->color().colorType(), c.arrivesAs) << drags[0].text;
            expectSameColour(target->color(), c.colour);
        }
    }
    EXPECT_EQ(changes, 0) << "a drop fires no value change";
    // The press turned into a drag, so its release must not count as a click and open the picker.
    EXPECT_EQ(picks(), 0u);
}

TEST_F(ColorWellTest, ADragStartsOnlyOnceThePressMovedTwoPixelsOnBothAxes) {
    struct Case {
        const char* name;
        POINT to;
        bool drags;
    };
    // Each press is at (5, 5). (25, 5) moves 20 on one axis and 0 on the other and does not drag,
    // (6, 6) moves only 1 on each, and (3, 3) moves 2 on both, which is just enough. The direction
    // does not matter.
    const Case cases[] = {
        {"20 px right only", POINT{25, 5}, false}, {"20 px down only", POINT{5, 25}, false},
        {"1 px diagonally", POINT{6, 6}, false},   {"3 px diagonally", POINT{8, 8}, true},
        {"2 px up and left", POINT{3, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win32sim::clearDrags();
        hostsim::clearColorPickerLog(host);
        vkc::pui::ColorWell* well = addWell(ArtColor::fromRGB(1, 0.5, 0));
        well->setDraggable(true);
        ASSERT_TRUE(moveTo(well, POINT{5, 5}));
        win32sim::mouseDown();
        win32sim::pumpMessages();
        // The release is set up only where a drag is expected; the other rows have no modal loop
        // and release the button themselves further down.
        if (c.drags)
            releaseInsideTheDrag();
        ASSERT_TRUE(moveTo(well, c.to));
        const std::vector<win32sim::DragRecord> drags = win32sim::drags();
        if (c.drags) {
            ASSERT_EQ(drags.size(), 1u);
            EXPECT_EQ(drags[0].text, "RGB(255,128,0)");
            EXPECT_EQ(drags[0].formats, std::vector<CLIPFORMAT>{CF_UNICODETEXT});
            // Only copying is offered, so a drop target cannot ask for the colour to be moved out
            // of the well.
            EXPECT_EQ(drags[0].allowedEffects, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
            // The drag took the release: the well got it afterwards, and no picker opened.
            EXPECT_FALSE(well->isTracking());
            EXPECT_EQ(well->clickOrDragState(), vkc::pui::CustomEventsWidget::kDrag);
        } else {
            EXPECT_TRUE(drags.empty());
            win32sim::mouseUp();
            win32sim::pumpMessages();
        }
        // The same release is either the end of a drag or a click: a movement below the threshold
        // still opens the picker once.
        EXPECT_EQ(picks(), c.drags ? 0u : 1u);
        destroy(well);
    }
}

TEST_F(ColorWellTest, AWellThatIsNotDraggableOrHasNoTextFormDoesNotDrag) {
    HostColor pattern{};
    pattern.kind = kHostPatternColor;
    for (bool draggable : {false, true}) {
        SCOPED_TRACE(draggable);
        // Each round breaks one condition only: a red well that is not draggable, then a draggable
        // well whose pattern has no text.
        vkc::pui::ColorWell* well = addWell(draggable ? ArtColor(pattern) : ArtColor::fromRGB(1, 0, 0));
        well->setDraggable(draggable);
        ASSERT_TRUE(moveTo(well, POINT{5, 5}));
        win32sim::mouseDown();
        win32sim::pumpMessages();
        // 10 pixels on both axes is well past the threshold, so distance cannot be the reason that
        // no drag starts.
        ASSERT_TRUE(moveTo(well, POINT{15, 15}));
        win32sim::mouseUp();
        win32sim::pumpMessages();
        EXPECT_TRUE(win32sim::drags().empty());
        destroy(well);
    }
}

TEST_F(ColorWellTest, AClickPicksAColourThatTheWellKeepsAndReports) {
    vkc::pui::ColorWell* well = addWell(ArtColor::fromRGB(1, 0, 0));
    ASSERT_EQ(pixel(well, 30, 15), RGB(255, 0, 0));
    hostsim::scriptColorPicks(host, {rgbRecord(0, 0, 1)});
    bool pickingSeen = false;
    // The hook runs while the picker is open, the only time the flag can be seen raised. It refers
    // to a local variable, so it is removed at the end of the test.
    hostsim::setColorPickerHook(
        host, [&](HostWindowRef) { pickingSeen = vkc::pui::__uiGlobals() && vkc::pui::__uiGlobals()->colorPicking(); });
    ASSERT_TRUE(click(well));
    EXPECT_TRUE(pickingSeen) << "the picking flag is raised while the picker runs";
    EXPECT_FALSE(vkc::pui::__uiGlobals()->colorPicking());
    EXPECT_EQ(well->color().colorType(), ArtColor::TypeRGB);
    EXPECT_EQ(well->color(), ArtColor::fromRGB(0, 0, 1));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(vkc::pui::valueChangedWidget(), well);
    EXPECT_EQ(pixel(well, 30, 15), RGB(0, 0, 255)) << "the well repaints in the new colour";
    const std::vector<Event>& log = hostsim::colorPickerLog(host);
    ASSERT_EQ(log.size(), 2u) << "no modal parent outside a modal dialog";
    EXPECT_EQ(log[0].kind, Event::Kind::Picker);
    // Stops the test if the picker was opened without a starting colour, before the fields of that
    // colour are read.
    ASSERT_TRUE(log[0].hadRecord);
    EXPECT_EQ(log[0].given.kind, kHostThreeColor);
    EXPECT_FLOAT_EQ(log[0].given.rgb.red, 1.0f);
    EXPECT_EQ(log[1].kind, Event::Kind::ModalParentDone);
    hostsim::setColorPickerHook(host, {});
}

TEST_F(ColorWellTest, ACancelChangesNothingAndFiresNothing) {
    vkc::pui::ColorWell* well = addWell(ArtColor(0.2, 0.3, 0.4, 0.1));
    // An empty answer stands for the user cancelling the picker.
    hostsim::scriptColorPicks(host, {std::nullopt});
    ASSERT_TRUE(click(well));
    EXPECT_EQ(picks(), 1u);
    EXPECT_EQ(well->color(), ArtColor(0.2, 0.3, 0.4, 0.1));
    EXPECT_EQ(changes, 0);
    // The modal parent is given back after a cancel too, not only after a choice.
    EXPECT_EQ(hostsim::colorPickerLog(host).back().kind, Event::Kind::ModalParentDone);
}

TEST_F(ColorWellTest, ThePickerStartsFromAHostRecordAndNearGreysComeBackGrey) {
    struct Case {
        const char* name;
        ArtColor start;
        int32_t givenKind;
        HostColor answer;
        int32_t storedType;
    };
    // The first two answers sit on either side of the limit for grey: channels 0.0002 apart are
    // stored as grey, channels 0.01 apart stay RGB. The type stored follows the answer, not the
    // colour the well started with.
    const Case cases[] = {
        {"grey goes as RGB; a near grey comes back grey", ArtColor(0.5), kHostThreeColor,
         rgbRecord(0.5f, 0.5f, 0.5002f), ArtColor::TypeGray},
        {"a clear RGB stays RGB", ArtColor::fromRGB(0, 1, 0), kHostThreeColor, rgbRecord(0.5f, 0.5f, 0.51f),
         ArtColor::TypeRGB},
        {"HSB goes as RGB", ArtColor::fromHSB(1, 0.5, 0.5), kHostThreeColor, rgbRecord(0.2f, 0.4f, 0.6f),
         ArtColor::TypeRGB},
        {"CMYK goes as it is and stays CMYK", ArtColor(0.1, 0.2, 0.3, 0), kHostFourColor, cmykRecord(0, 1, 1, 0),
         ArtColor::TypeCMYK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hostsim::clearColorPickerLog(host);
        changes = 0;
        vkc::pui::ColorWell* well = addWell(c.start);
        hostsim::scriptColorPicks(host, {c.answer});
        // Calls the picking directly, without a mouse click, since only the conversion to and from
        // the host's record matters here.
        well->pickColor();
        ASSERT_FALSE(hostsim::colorPickerLog(host).empty());
        // Outside a modal dialog no parent event comes first, so the front of the log is the
        // picker itself.
        EXPECT_EQ(hostsim::colorPickerLog(host).front().given.kind, c.givenKind);
        EXPECT_EQ(well->color().colorType(), c.storedType);
        EXPECT_EQ(changes, 1);
        destroy(well);
    }
}

TEST_F(ColorWellTest, InAModalDialogThePickerIsModalToTheDialog) {
    // Type 2 is the modal dialog; it has to be made before the well so that the well is added to
    // it.
    makeWindow(2);
    vkc::pui::ColorWell* well = addWell(ArtColor::fromRGB(1, 0, 0));
    hostsim::scriptColorPicks(host, {rgbRecord(0, 1, 0)});
    ASSERT_TRUE(click(well));
    const std::vector<Event>& log = hostsim::colorPickerLog(host);
    // One event more than in an ordinary window, and the order counts: the parent is named before
    // the picker opens and released after it closes.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, Event::Kind::ModalParent);
    EXPECT_EQ(log[0].parent, hostWindow());
    EXPECT_EQ(log[1].kind, Event::Kind::Picker);
    EXPECT_EQ(log[2].kind, Event::Kind::ModalParentDone);
    EXPECT_EQ(changes, 1);
}

TEST_F(ColorWellTest, AWellInABorderlessPanelPicksWithoutThePanelClosing) {
    vkc::pui::BorderlessPanel panel(false, vkc::aip::Point(100, 100), vkc::aip::Size(120, 80));
    ASSERT_NE(panel.window(), nullptr);
    // Built by hand because it goes into the panel's window and not the fixture's. The test keeps
    // the ownership and gives the panel a plain pointer.
    auto owned = std::make_unique<vkc::pui::ColorWell>(vkc::aip::Rect(10, 10, 40, 20), ArtColor::fromRGB(1, 0, 0));
    vkc::pui::ColorWell* well = owned.get();
    watch(well);
    panel.window()->addWidget(well);
    panel.show();
    // The panel has to be active first, otherwise the picker could not take the activation away
    // from it.
    SetActiveWindow(panel.nativeDialog()->GetSafeHwnd());
    win32sim::pumpMessages();
    ASSERT_TRUE(panel.isVisible());
    hostsim::scriptColorPicks(host, {rgbRecord(0, 0, 1)});
    bool openWhilePicking = false;
    hostsim::setColorPickerHook(host, [&](HostWindowRef) { openWhilePicking = panel.isVisible(); });
    ASSERT_TRUE(win32sim::click(hwndOf(well), POINT{20, 10}));
    win32sim::pumpMessages();
    // The closing a loss of activation schedules would have run by now.
    win32sim::advanceClock(10);
    win32sim::pumpMessages();
    EXPECT_TRUE(openWhilePicking);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(panel.keepOpenOnce) << "the panel consumed the flag";
    EXPECT_EQ(well->color(), ArtColor::fromRGB(0, 0, 1));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(win32sim::render(hwndOf(well)).pixel(20, 10), RGB(0, 0, 255));
    hostsim::setColorPickerHook(host, {});
    // The well is declared after the panel and so is destroyed before it; taking it out here keeps
    // the panel from holding a pointer to a dead widget.
    panel.window()->removeWidget(well);
}

TEST_F(ColorWellTest, ACopyKeepsTheColourAndCopiesTheCallbacks) {
    vkc::pui::ColorWell* well = addWell(ArtColor(0.1, 0.2, 0.3, 0.4));
    // The caller owns what clone returns, so it goes straight into a smart pointer.
    const std::unique_ptr<vkc::pui::Widget> copy(well->clone());
    auto* copied = dynamic_cast<vkc::pui::ColorWell*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->color(), well->color());
    ASSERT_NE(copied->valueChangedCallback(), nullptr);
    // The copy must have a callback object of its own, not a pointer to the original's, so that
    // neither well depends on the other's lifetime.
    EXPECT_NE(copied->valueChangedCallback(), well->valueChangedCallback());
}

TEST_F(ColorWellTest, WithoutAnOwnerNothingIsDrawnAndNothingPicked) {
    auto control = std::make_unique<vkc::pui::WinMfcColorWell>(nullptr);
    ASSERT_TRUE(control->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{100, 100, 140, 120},
                                CWnd::FromHandle(viewWindow()), 90));
    const win32sim::Image image = win32sim::render(control->GetSafeHwnd());
    // An enabled well paints its border black at this corner, so any other colour shows that
    // nothing was drawn.
    EXPECT_NE(image.pixel(0, 0), RGB(0, 0, 0));
    ASSERT_TRUE(win32sim::click(control->GetSafeHwnd(), POINT{10, 10}));
    win32sim::pumpMessages();
    EXPECT_EQ(picks(), 0u);
    control->DestroyWindow();
}

} // namespace
} // namespace vkctest
