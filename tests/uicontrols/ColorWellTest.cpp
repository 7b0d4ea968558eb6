// Public colour wells on real controls: colour texts dropped through OLE, picks through a click on the native well
// against the scripted host picker (near greys, spot colours, cancels, the picking flag, the modal parent, missing
// suites), colours set by program by their kind, the value-changed callback's ownership and the factory row.
#include "UiFixture.h"

#include "HostColorPicker.h"
#include "HostColors.h"
#include "HostPatterns.h"
#include "vkcaipArtColor.h"
#include "vkccoreArtColor.h"
#include "vkccoreColorWell.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiColorWell.h"
#include "vkcpuiWindow.h"
#include "vkcpui__PluginGlobals.h"
#include "win32sim_ole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::aip::ArtColor;
using vkc::core::Rect;
using Event = hostsim::ColorPickerEvent;
using Well = vkc::core::ColorWell;

// What a colour is expected to be: its type and the values of that model (none for the none colour).
struct Expected {
    int32_t type;
    // In the order valuesOf() returns them, since expectColor() compares the two lists position by
    // position.
    std::vector<float> values;
};

// Flattens a colour into a list so that one comparison serves the different models. A spot colour
// gives the same list as its process counterpart, so the values alone can't tell them apart and
// the type must be compared too. A type not listed here gives an empty list, as the none colour
// does.
std::vector<float> valuesOf(const ArtColor& color) {
    switch (color.colorType()) {
    case ArtColor::TypeGray:
        return {color.grayValue()};
    case ArtColor::TypeRGB:
    case ArtColor::TypeSpotRGB: {
        const auto v = color.rgbValues();
        return {v.begin(), v.end()};
    }
    case ArtColor::TypeCMYK:
    case ArtColor::TypeSpotCMYK: {
        const auto v = color.cmykValues();
        return {v.begin(), v.end()};
    }
    case ArtColor::TypeLab:
    case ArtColor::TypeSpotLab: {
        const auto v = color.labValues();
        return {v.begin(), v.end()};
    }
    case ArtColor::TypeHSB: {
        const auto v = color.hsbValues();
        return {v.begin(), v.end()};
    }
    default:
        return {};
    }
}

// The tolerance is absolute for values up to 1 and relative above. An expected 0.4 may be off by
// 0.00001, while 123456789 / 255, about 484148, may be off by about 4.8, since a float of that
// size can't be held to the smaller bound. The size check comes before the loop because the loop
// indexes both lists. A failing ASSERT leaves this function but not the calling test.
void expectColor(const ArtColor& actual, const Expected& expected, float tolerance = 1e-5f) {
    ASSERT_EQ(actual.colorType(), expected.type);
    const std::vector<float> values = valuesOf(actual);
    ASSERT_EQ(values.size(), expected.values.size());
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], expected.values[i], tolerance * std::max(1.0f, std::fabs(expected.values[i])))
            << "value " << i;
}

// The braces zero the rest of the record, so no stray field reaches the code that reads it. The
// channels run from 0 to 1.
HostColor rgbRecord(float r, float g, float b) {
    HostColor color{};
    color.kind = kHostThreeColor;
    color.rgb = {r, g, b};
    return color;
}

vkc::core::ArtColor pub(const ArtColor& color) {
    return vkc::core::wrapArtColor(color);
}

// Dereferences without a check, so the handle must hold a colour. Tests pass the result of color()
// straight in and use the reference within the same expression, as the handle may be a temporary.
const ArtColor& implOf(const vkc::core::ArtColor& color) {
    return *vkc::core::directImpl(color);
}

class ColorWellTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        document = host.openDocument();
        ASSERT_NE(document, nullptr);
        // Cleared after the base set-up and the opening of the document, so that a test finds just
        // the events it causes itself.
        hostsim::clearColorPickerLog(host);
    }
    void TearDown() override {
        // A hook may capture a test's local variables by reference. Clearing it here covers a test
        // that an ASSERT left early, before its own clearing.
        hostsim::setColorPickerHook(host, {});
        UiFixture::TearDown();
        // Counted after the base teardown, when the windows are gone: a drop target still
        // registered or a data object still held now is a leak.
        EXPECT_EQ(win32sim::registeredDropTargets(), 0u);
        EXPECT_EQ(win32sim::liveDataObjects(), 0u);
    }

    static vkc::pui::ColorWell* platformOf(const Well& well) {
        return dynamic_cast<vkc::pui::ColorWell*>(vkc::core::widgetImpl(well));
    }
    // A well in the current window, counting its value-changed and drop callbacks; it takes drops.
    std::unique_ptr<Well> placedWell(const ArtColor& color) {
        auto well = std::make_unique<Well>(Rect(20, 30, 60, 30), pub(color));
        vkc::pui::ColorWell* platform = platformOf(*well);
        // An ASSERT can't be used in a function that returns a value, so the check is an EXPECT
        // followed by an explicit return. The caller then gets a well that is not in the window.
        EXPECT_NE(platform, nullptr);
        if (!platform)
            return well;
        // The handle copies the temporary it is given, whereas the platform widget takes the
        // pointer of a heap object. Both callbacks capture the fixture and count in its fields, so
        // the counts run on from one well to the next within a test.
        well->setValueChangedCallback(DeletionProbe([this] { ++changes; }, deleted));
        platform->setDropCallback(new DeletionProbe([this] { ++dropCallbacks; }, deleted));
        platform->setDroppable(true);
        window()->addWidget(platform);
        return well;
    }
    // Drags the text onto the native control through OLE. `taken` says whether the control accepts
    // the drop as such, not whether the text is a colour: a text that can't be read is still
    // dropped and leaves the colour as it was. A disabled well is the case for false.
    void drop(const Well& well, const std::string& text, bool taken = true) {
        const win32sim::DragIntoResult result =
            win32sim::dragInto(hwndOf(platformOf(well)), POINT{10, 10}, {win32sim::unicodeText(text)});
        EXPECT_EQ(result.dropCalled, taken);
    }
    // Registers a spot colour in the host and returns its handle. `v3` counts for the four-colour
    // kind alone. The running counter gives each spot of a test its own name, Spot A, Spot B and
    // so on.
    HostCustomColorHandle spot(int32_t kind, float v0, float v1, float v2, float v3 = 0) {
        HostCustomColorRecord record{};
        record.kind = kind;
        record.flags = kHostCustomSpotColor;
        if (kind == kHostCustomThreeColor)
            record.rgb = {v0, v1, v2};
        else if (kind == kHostCustomLabColor)
            record.lab = {v0, v1, v2};
        else
            record.cmyk = {v0, v1, v2, v3};
        return hostsim::addCustomColor(host, record, u"Spot " + std::u16string(1, char16_t(u'A' + spots++)));
    }
    HostColor spotRecord(HostCustomColorHandle color) const {
        HostColor record{};
        record.kind = kHostCustomColor;
        record.custom = {color, 0};
        return record;
    }
    // Reduces the log to its sequence of calls, so that a test can compare the order as a whole.
    std::vector<Event::Kind> logKinds() const {
        std::vector<Event::Kind> kinds;
        for (const Event& event : hostsim::colorPickerLog(host))
            kinds.push_back(event.kind);
        return kinds;
    }

    HostDocumentRef document = nullptr;
    int changes = 0;
    // Stays at 0 in the tests that read it, because the well handles a dropped colour text itself.
    int dropCallbacks = 0;
    int spots = 0;
    // Shared with the probes, which keep the counter alive themselves however late they are
    // deleted.
    std::shared_ptr<int> deleted = std::make_shared<int>(0);
};

// The colour the wells are given before a step, as fromRGB(0.2, 0.4, 0.6). It stands for
// "unchanged" in the tables, so the two must be kept equal.
const Expected kStart{ArtColor::TypeRGB, {0.2f, 0.4f, 0.6f}};

TEST_F(ColorWellTest, DroppedColourTextsBecomeTheWellsColourWithoutCallbacks) {
    struct Case {
        const char* text;
        std::optional<Expected> expected; // nothing: the colour stays as it was
    };
    // The well keeps a hue in radians: 120 degrees is 120 / 180 of pi, two thirds of it.
    constexpr float kTwoThirdsPi = float(2 * std::numbers::pi / 3);
    // Channels are divided by 255 and not clamped, so 300 gives 300 / 255. Missing digits count as
    // 0, nine digits are still read and ten refuse the text. Lab's second and third values are
    // stored 128 too high: 0 gives -128, 128 gives 0 and 255 gives 127. Text after a complete
    // match is ignored, but case, separators, percent and degree signs and the closing bracket
    // must be exact.
    const Case cases[] = {
        {"RGB(255,128,0)", Expected{ArtColor::TypeRGB, {1, 128 / 255.0f, 0}}},
        {"RGB(255,128,0)xyz", Expected{ArtColor::TypeRGB, {1, 128 / 255.0f, 0}}},
        {"RGB(,,)", Expected{ArtColor::TypeRGB, {0, 0, 0}}},
        {"RGB(300,0,0)", Expected{ArtColor::TypeRGB, {300 / 255.0f, 0, 0}}},
        {"RGB(123456789,0,7)", Expected{ArtColor::TypeRGB, {123456789 / 255.0f, 0, 7 / 255.0f}}},
        {"Lab(50,128,128)", Expected{ArtColor::TypeLab, {50, 0, 0}}},
        {"Lab(100,0,255)", Expected{ArtColor::TypeLab, {100, -128, 127}}},
        {"HSB(120\u00B0,50%,75%)", Expected{ArtColor::TypeHSB, {kTwoThirdsPi, 0.5f, 0.75f}}},
        {"Gray(40%)", Expected{ArtColor::TypeGray, {0.4f}}},
        {"CMYK(0%,100%,100%,0%)", Expected{ArtColor::TypeCMYK, {0, 1, 1, 0}}},
        {"None", Expected{ArtColor::TypeNone, {}}},
        {"Nonesense", Expected{ArtColor::TypeNone, {}}},
        {"rgb(1,2,3)", std::nullopt},
        {"RGB (1,2,3)", std::nullopt},
        {"RGB(1;2;3)", std::nullopt},
        {"RGB(12", std::nullopt},
        {"RGB(1,2,3", std::nullopt},
        {"RGB(-1,2,3)", std::nullopt},
        {"RGB(1234567890,0,0)", std::nullopt},
        {"HSB(120,50%,75%)", std::nullopt},
        {"Gray(40)", std::nullopt},
        {"CMYK(0%,100%,100%)", std::nullopt},
        {"Lab(50,128)", std::nullopt},
        {"Purple", std::nullopt},
        {"NON", std::nullopt},
    };
    const std::unique_ptr<Well> well = placedWell(ArtColor::fromRGB(0.2, 0.4, 0.6));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Set back before each text. Otherwise a refused text would leave the colour of the row
        // before, and the check against the start colour would fail.
        well->setColor(pub(ArtColor::fromRGB(0.2, 0.4, 0.6)));
        drop(*well, c.text);
        expectColor(implOf(well->color()), c.expected.value_or(kStart));
    }
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(dropCallbacks, 0);
}

TEST_F(ColorWellTest, ADroppedColourIsPaintedAndADisabledWellTakesNone) {
    const std::unique_ptr<Well> well = placedWell(ArtColor::fromRGB(0.2, 0.4, 0.6));
    vkc::pui::ColorWell* platform = platformOf(*well);
    drop(*well, "RGB(255,128,0)");
    // The middle of the 60 by 30 well. The green of 128 / 255 comes back as exactly 128, so the
    // dropped value loses nothing on its way to the screen.
    EXPECT_EQ(pixel(platform, 30, 15), RGB(255, 128, 0));

    // Two ways in are closed when the well is disabled: the drop through OLE is not accepted, and
    // a drop handed straight to the widget changes nothing. The colour is still that of the first
    // drop.
    well->setEnabled(false);
    drop(*well, "CMYK(0%,0%,100%,0%)", false);
    platform->fireDrop("CMYK(0%,0%,100%,0%)", vkc::aip::Point(10, 10)); // handed to it anyway
    expectColor(implOf(well->color()), Expected{ArtColor::TypeRGB, {1, 128 / 255.0f, 0}});
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(dropCallbacks, 0);
}

TEST_F(ColorWellTest, AClickStoresThePickedColourInItsProcessModelWithNearGreysAsGrey) {
    HostColor pattern{};
    pattern.kind = kHostPatternColor;
    pattern.pattern.pattern = hostsim::newPattern(host);
    struct Case {
        const char* name;
        std::optional<HostColor> answer;  // nothing: cancelled
        std::optional<Expected> expected; // nothing: unchanged
        int changes;
    };
    // The grey test works in steps of 1 / 255. A difference of 0.0002 is 0.051 of a step, under a
    // tenth, and becomes grey; 0.01 is 2.55 steps and stays RGB. Spot colours lose their spot kind
    // when picked. A pattern can't be stored, but the pick was confirmed, so the callback still
    // runs; a cancel runs nothing.
    const Case cases[] = {
        {"RGB within a tenth of a step: grey", rgbRecord(0.5f, 0.5f, 0.5002f), Expected{ArtColor::TypeGray, {0.5f}}, 1},
        {"RGB beyond it", rgbRecord(0.5f, 0.5f, 0.51f), Expected{ArtColor::TypeRGB, {0.5f, 0.5f, 0.51f}}, 1},
        {"spot RGB: process RGB", spotRecord(spot(kHostCustomThreeColor, 0.2f, 0.4f, 0.6f)),
         Expected{ArtColor::TypeRGB, {0.2f, 0.4f, 0.6f}}, 1},
        {"spot CMYK: process CMYK", spotRecord(spot(kHostCustomFourColor, 0.1f, 0.2f, 0.3f, 0.4f)),
         Expected{ArtColor::TypeCMYK, {0.1f, 0.2f, 0.3f, 0.4f}}, 1},
        {"spot Lab without chroma: grey", spotRecord(spot(kHostCustomLabColor, 50, 0.00005f, -0.00005f)),
         Expected{ArtColor::TypeGray, {0.5f}}, 1},
        {"spot Lab at (-1, -1): grey", spotRecord(spot(kHostCustomLabColor, 50, -1, -1)),
         Expected{ArtColor::TypeGray, {0.5f}}, 1},
        {"spot Lab with chroma: process Lab", spotRecord(spot(kHostCustomLabColor, 50, 20, -30)),
         Expected{ArtColor::TypeLab, {50, 20, -30}}, 1},
        {"a pattern keeps the colour but reports", pattern, std::nullopt, 1},
        {"cancel", std::nullopt, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter belongs to the fixture and not to the well, so a new well alone would not
        // start it at 0.
        changes = 0;
        const std::unique_ptr<Well> well = placedWell(ArtColor::fromRGB(0.2, 0.4, 0.6));
        // A cancel is queued as an answer too. With none left after the click, the picker was
        // really asked, even where the colour stays the same.
        hostsim::scriptColorPicks(host, {c.answer});
        ASSERT_TRUE(click(platformOf(*well)));
        EXPECT_EQ(hostsim::colorPicksLeft(host), 0u);
        // Greys come from the host's conversions, so they are only as exact as those.
        expectColor(implOf(well->color()), c.expected.value_or(kStart), 1e-3f);
        EXPECT_EQ(changes, c.changes);
    }
}

TEST_F(ColorWellTest, ThePickerRunsUnderThePickingFlagAndModalToADialog) {
    struct Case {
        const char* name;
        // 1 makes a panel and 2 a modal dialog, the values the rows below pair with those names.
        int windowType;
        bool flagBefore;
        std::vector<Event::Kind> calls;
    };
    // A panel sets no modal parent before the picker, yet the closing call comes in both cases.
    const std::vector<Event::Kind> inPanel = {Event::Kind::Picker, Event::Kind::ModalParentDone};
    const std::vector<Event::Kind> inDialog = {Event::Kind::ModalParent, Event::Kind::Picker,
                                               Event::Kind::ModalParentDone};
    const Case cases[] = {
        {"panel", 1, false, inPanel},
        {"panel, flag already up", 1, true, inPanel},
        {"modal dialog", 2, false, inDialog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the window of the row before. The log is cleared afterwards, so that the calls
        // compared below start with the click.
        makeWindow(c.windowType);
        hostsim::clearColorPickerLog(host);
        // Set by assigning through the returned reference. The last row starts with the flag down,
        // so the test ends with it down as well.
        vkc::pui::__uiGlobals()->colorPicking() = c.flagBefore;
        const std::unique_ptr<Well> well = placedWell(ArtColor(0.25));
        hostsim::scriptColorPicks(host, {rgbRecord(0, 0, 1)});
        // Empty until the hook runs, which tells a picker that was not called from one called with
        // the flag down.
        std::optional<bool> flagWhilePicking;
        hostsim::setColorPickerHook(host,
                                    [&](HostWindowRef) { flagWhilePicking = vkc::pui::__uiGlobals()->colorPicking(); });
        ASSERT_TRUE(click(platformOf(*well)));
        EXPECT_EQ(flagWhilePicking, std::optional<bool>(true));
        // The flag goes back to its earlier value instead of simply being lowered. The second row
        // would catch the difference, since it starts with the flag up.
        EXPECT_EQ(vkc::pui::__uiGlobals()->colorPicking(), c.flagBefore);
        EXPECT_EQ(logKinds(), c.calls);
        const std::vector<Event>& log = hostsim::colorPickerLog(host);
        // The empty check protects front(), which must not be called on an empty log. The
        // comparison of the calls above has already reported that failure.
        if (c.windowType == 2 && !log.empty()) {
            EXPECT_EQ(log.front().parent, hostWindow()) << "the dialog's own window is the picker's parent";
        }
        EXPECT_EQ(hostsim::currentModalParent(host), nullptr);
        // A grey well hands the picker the RGB record of its grey: 25 % ink is 75 % light.
        const auto picker =
            std::find_if(log.begin(), log.end(), [](const Event& e) { return e.kind == Event::Kind::Picker; });
        // Both ASSERTs guard what follows: the iterator is dereferenced next, and `given` is
        // meaningful just when a record was handed over.
        ASSERT_NE(picker, log.end());
        ASSERT_TRUE(picker->hadRecord);
        EXPECT_EQ(picker->given.kind, kHostThreeColor);
        EXPECT_NEAR(picker->given.rgb.red, 0.75f, 1e-5f);
        EXPECT_NEAR(picker->given.rgb.green, 0.75f, 1e-5f);
        EXPECT_NEAR(picker->given.rgb.blue, 0.75f, 1e-5f);
        expectColor(implOf(well->color()), Expected{ArtColor::TypeRGB, {0, 0, 1}});
        hostsim::setColorPickerHook(host, {});
    }
}

TEST_F(ColorWellTest, AMissingSuiteStopsThePickBeforeAnyHostCall) {
    const std::unique_ptr<Well> well = placedWell(ArtColor::fromRGB(0.2, 0.4, 0.6));
    // In this order: a suite once acquired stays, so the paint style suite is refused before anything takes it.
    const std::pair<const char*, int32_t> refused[] = {{"AI Paint Style Suite", 8}, {"AI Modal Parent Suite", 1}};
    for (const auto& [suite, version] : refused) {
        SCOPED_TRACE(suite);
        // Lifts the refusal of the previous round, so that one suite is missing at a time and the
        // failure can be put down to it.
        host.clearFailures();
        host.refuseSuite(suite, version);
        // Scripting replaces the queue and doesn't add to it: the first round leaves its pick
        // unused, and after the second there is still one left.
        hostsim::scriptColorPicks(host, {rgbRecord(0, 0, 1)});
        ASSERT_TRUE(click(platformOf(*well)));
        EXPECT_TRUE(hostsim::colorPickerLog(host).empty());
        EXPECT_EQ(hostsim::colorPicksLeft(host), 1u);
        expectColor(implOf(well->color()), kStart);
        EXPECT_EQ(changes, 0);
    }
    host.clearFailures();
    // No new pick is scripted. The one left over from the last round is used, which shows that the
    // refused clicks did not disturb the well.
    ASSERT_TRUE(click(platformOf(*well)));
    EXPECT_EQ(logKinds(), (std::vector<Event::Kind>{Event::Kind::Picker, Event::Kind::ModalParentDone}));
    EXPECT_EQ(changes, 1);
}

TEST_F(ColorWellTest, ColoursSetByProgramByTheirKindRunNothing) {
    // The first stop is (1, 0.5, 0) and the second (0, 0, 1), so the expected result can't be
    // mistaken for the gradient's end or a mixture.
    const HostGradientHandle sunset =
        hostsim::addGradient(host, document, u"Sunset", kHostLinearGradient,
                             {hostsim::rgbStop(50, 0, 1, 0.5f, 0, 1), hostsim::rgbStop(50, 100, 0, 0, 1, 1)});
    ASSERT_NE(sunset, nullptr);
    auto gradient = [](HostGradientHandle handle) {
        HostColor record{};
        record.kind = kHostGradientColor;
        record.gradient.gradient = handle;
        return ArtColor(record);
    };
    HostColor pattern{};
    pattern.kind = kHostPatternColor;
    pattern.pattern.pattern = hostsim::newPattern(host);
    struct Case {
        const char* name;
        ArtColor color;
        std::optional<Expected> expected; // nothing: unchanged
    };
    // Kinds without a plain colour of their own are refused, except a known gradient, which gives
    // its first stop. Unlike a pick from the picker, a spot colour set by program keeps its spot
    // type.
    const Case cases[] = {
        {"none", ArtColor::none(), std::nullopt},
        {"pattern", ArtColor(pattern), std::nullopt},
        {"gradient: its start", gradient(sunset), Expected{ArtColor::TypeRGB, {1, 0.5f, 0}}},
        {"gradient the host does not know", gradient(hostsim::newGradient(host)), std::nullopt},
        {"CMYK", ArtColor(0, 1, 1, 0), Expected{ArtColor::TypeCMYK, {0, 1, 1, 0}}},
        {"HSB", ArtColor::fromHSB(1, 0.5, 0.25), Expected{ArtColor::TypeHSB, {1, 0.5f, 0.25f}}},
        {"spot stays spot", ArtColor(spotRecord(spot(kHostCustomThreeColor, 0, 1, 0))),
         Expected{ArtColor::TypeSpotRGB, {0, 1, 0}}},
    };
    const std::unique_ptr<Well> well = placedWell(ArtColor::fromRGB(0.2, 0.4, 0.6));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start colour is set before each row, so that an ignored colour shows as unchanged
        // and not as the result of the row before.
        well->setColor(pub(ArtColor::fromRGB(0.2, 0.4, 0.6)));
        well->setColor(pub(c.color));
        expectColor(implOf(well->color()), c.expected.value_or(kStart));
    }
    EXPECT_EQ(changes, 0);
    well->setColor(pub(ArtColor(0, 1, 1, 0)));
    EXPECT_EQ(pixel(platformOf(*well), 30, 15), RGB(255, 0, 0)) << "a colour set by program is painted";
}

TEST_F(ColorWellTest, TheValueChangedCallbackIsACopyTheWellOwns) {
    auto deletions = std::make_shared<int>(0);
    int runs = 0;
    {
        // The handle, the probe and the duplicate all live in this scope, so that the deletions
        // can be counted in full once it closes.
        Well well(Rect(0, 0, 30, 20), pub(ArtColor(0.5)));
        const DeletionProbe given([&] { ++runs; }, deletions);
        well.setValueChangedCallback(given);
        EXPECT_NE(well.valueChangedCallback(), &given);
        well.valueChanged();
        EXPECT_EQ(runs, 1);
        // The well that reported last can be looked up globally. It is named here although the
        // report came from a direct call and not from a click.
        EXPECT_EQ(vkc::pui::valueChangedWidget(), vkc::core::widgetImpl(well));

        std::unique_ptr<vkc::core::Widget> copy(well.duplicate());
        auto* copied = dynamic_cast<Well*>(copy.get());
        ASSERT_NE(copied, nullptr);
        EXPECT_NE(copied->valueChangedCallback(), well.valueChangedCallback());
        expectColor(implOf(copied->color()), Expected{ArtColor::TypeGray, {0.5f}});
        // The duplicate has its own clone of the callback. Both clones capture the same counter by
        // reference, which is why it goes from 1 to 2.
        copied->valueChanged();
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(*deletions, 0);
    }
    EXPECT_EQ(*deletions, 3) << "the argument, the well's copy and the duplicate's copy";
}

TEST_F(ColorWellTest, AnEmptyHandleIsGreyOneAndDoesNothing) {
    Well empty;
    // Without a widget the handle answers a fixed grey of 1, and the setter below doesn't change
    // that answer.
    expectColor(implOf(empty.color()), Expected{ArtColor::TypeGray, {1}});
    int runs = 0;
    // There is no widget to hold the callback, so it is not kept, and the later valueChanged() has
    // nothing to run.
    empty.setValueChangedCallback(DeletionProbe([&] { ++runs; }, deleted));
    empty.setColor(pub(ArtColor(0.2)));
    empty.valueChanged();
    EXPECT_EQ(empty.valueChangedCallback(), nullptr);
    EXPECT_EQ(runs, 0);
    expectColor(implOf(empty.color()), Expected{ArtColor::TypeGray, {1}});
    // An empty well reports the unknown kind, whereas an empty box or divider keeps its own kind
    // code.
    EXPECT_EQ(empty.type(), vkc::core::kUnknownWidgetType);
}

TEST_F(ColorWellTest, TheFactoryWrapsAPlatformWellInAColourWellHandle) {
    Well well(Rect(0, 0, 30, 20), pub(ArtColor(0, 0, 1, 0)));
    std::unique_ptr<Well> wrapped(vkc::core::__wrapAs<Well>(vkc::core::widgetImpl(well)));
    ASSERT_NE(wrapped, nullptr);
    // Equal because both handles stand for the same platform widget. The colour set through one is
    // therefore read through the other below.
    EXPECT_TRUE(*wrapped == well);
    EXPECT_EQ(wrapped->type(), vkc::core::kColorWellWidgetType);
    wrapped->setColor(pub(ArtColor::fromRGB(0, 1, 0)));
    expectColor(implOf(well.color()), Expected{ArtColor::TypeRGB, {0, 1, 0}});
}

TEST_F(ColorWellTest, WithoutTheGlobalsAWellStaysEmpty) {
    detachCoreGlobals();
    {
        // Made while the globals are detached, so no platform widget comes about and the given
        // yellow is dropped. The well must end before the globals are attached again, hence the
        // scope.
        Well made(Rect(0, 0, 30, 20), pub(ArtColor(0, 0, 1, 0)));
        EXPECT_TRUE(made.isEmpty());
        expectColor(implOf(made.color()), Expected{ArtColor::TypeGray, {1}});
    }
    reattachCoreGlobals();
}

} // namespace
} // namespace vkctest
