// Public sliders and steppers over their interface-layer widgets and real controls: slider values with and without
// a track, drags through the window stand-in, presses on either half of a stepper, callback copies, duplicates,
// empty handles and the factory rows.
#include "UiFixture.h"

#include "vkccoreSlider.h"
#include "vkccoreStepper.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiSlider.h"
#include "vkcpuiStepper.h"
#include "vkcpuiWindow.h"

#include "afxcmn.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::core::Rect;
using vkc::core::Slider;
using vkc::core::Stepper;

class SliderStepperTest : public UiFixture {
protected:
    // Places the handle's widget in the fixture's window; the handle keeps owning it.
    HWND place(const vkc::core::Widget& handle) {
        vkc::pui::Widget* widget = vkc::core::widgetImpl(handle);
        window()->addWidget(widget);
        return hwndOf(widget);
    }
    // The raw position in the track's own units, so a test can compare it with the 0 to 1 fraction
    // the handle reports.
    static LRESULT position(HWND track) { return SendMessageW(track, TBM_GETPOS, 0, 0); }
    // TBM_GETTHUMBRECT fills the rectangle in the track's client coordinates. The midpoint is
    // where a press takes hold of the thumb; a left edge of 90 and a right edge of 100 give x =
    // 95.
    static POINT thumbCentre(HWND track) {
        RECT r{};
        SendMessageW(track, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&r));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

TEST_F(SliderStepperTest, SliderValuesAreClampedAndReadInHundredthsOnceShown) {
    struct Case {
        double given;
        double kept;  // before the slider shows
        double shown; // read back from its track
    } const cases[] = {
        {1.5, 1.0, 1.0},      {-0.2, 0.0, 0.0},    {0.333, 0.333, 0.33},
        {0.666, 0.666, 0.67}, {0.004, 0.004, 0.0}, {1.0, 1.0, 1.0},
    };
    // One placed slider serves every row. Neighbouring rows expect different shown values,
    // starting from 0.0 here, so a setValue() that left the track alone would read back the
    // previous row's value and fail.
    Slider shown(Rect(10, 10, 200, 20), 0.0);
    ASSERT_NE(place(shown), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        Slider kept(Rect(10, 40, 200, 20), c.given);
        EXPECT_DOUBLE_EQ(kept.value(), c.kept);
        kept.setValue(c.given);
        EXPECT_DOUBLE_EQ(kept.value(), c.kept);
        shown.setValue(c.given);
        EXPECT_DOUBLE_EQ(shown.value(), c.shown);
    }
    EXPECT_EQ(shown.type(), vkc::core::kSliderWidgetType);
}

// A value that is no number is refused: the slider keeps the value it had (a new one starts at 0), placed or not.
TEST_F(SliderStepperTest, ASliderRefusesAValueThatIsNoNumber) {
    // Every ordered comparison with NaN is false, so limits tested with < and > alone can let it
    // through. That is why it has a test apart from the out-of-range values.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        bool placed;
        // None of these values is 0, so a slider that fell back to its starting value would show,
        // and 0.75 is a whole number of hundredths, so the placed row loses nothing to the track.
        double before;
    } const cases[] = {{"kept", false, 0.25}, {"shown", true, 0.75}, {"kept at 1", false, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slider made(Rect(10, 40, 200, 20), nan);
        EXPECT_EQ(made.value(), 0.0);
        Slider slider(Rect(10, 10, 200, 20), c.before);
        if (c.placed) {
            ASSERT_NE(place(slider), nullptr);
        }
        slider.setValue(nan);
        EXPECT_DOUBLE_EQ(slider.value(), c.before);
    }
}

TEST_F(SliderStepperTest, TheThumbIsPlacedFromTheStartOfTheTracksRange) {
    Slider slider(Rect(10, 10, 200, 20), 0.0);
    const HWND track = place(slider);
    ASSERT_NE(track, nullptr);
    struct Case {
        int minimum;
        int maximum;
        double value;
        LRESULT position;
    } const cases[] = {{20, 120, 0.5, 70}, {20, 120, 0.0, 20}, {20, 120, 1.0, 120}, {0, 200, 0.25, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minimum) + ".." + std::to_string(c.maximum));
        // The range goes straight to the control, with the minimum in the low word and the maximum
        // in the high word. The handle is not told, so both checks below depend on setValue() and
        // value() going by the track's current range.
        SendMessageW(track, TBM_SETRANGE, TRUE, MAKELONG(c.minimum, c.maximum));
        slider.setValue(c.value);
        EXPECT_EQ(position(track), c.position);
        EXPECT_DOUBLE_EQ(slider.value(), c.value);
    }
}

TEST_F(SliderStepperTest, EveryStepOfADragRunsValueChangingTheLastOneToo) {
    Slider slider(Rect(10, 10, 200, 20), 0.5);
    const HWND track = place(slider);
    ASSERT_NE(track, nullptr);
    std::vector<double> seen;
    // Set just before the button is let go, so the callback can tell the runs caused by the
    // release from those caused by moving.
    bool released = false;
    int afterRelease = 0;
    auto deleted = std::make_shared<int>(0);
    slider.setValueChangingCallback(DeletionProbe(
        [&] {
            seen.push_back(slider.value());
            afterRelease += released ? 1 : 0;
        },
        deleted));
    // Measured after placing, with the thumb at 0.5. A press beside the thumb would land on the
    // channel and page the track instead of starting a drag.
    const POINT centre = thumbCentre(track);
    vkc::pui::Widget* widget = vkc::core::widgetImpl(slider);
    ASSERT_TRUE(moveTo(widget, centre));
    win32sim::mouseDown();
    win32sim::pumpMessages();
    // Each target is an offset from the centre where the press happened, not from the previous
    // step, so the pointer ends 30 pixels to the right of its start.
    for (int dx : {10, 20, 30})
        ASSERT_TRUE(moveTo(widget, POINT{centre.x + dx, centre.y}));
    // Marks where the dragging runs end in `seen`. The order check further down stops here, which
    // leaves the runs of the release out of it.
    const size_t whileDragging = seen.size();
    EXPECT_GE(whileDragging, 3u) << "one run per step";
    released = true;
    win32sim::mouseUp();
    win32sim::pumpMessages();
    EXPECT_GE(afterRelease, 1) << "the step that ends the drag runs it too";
    // Fatal on purpose: back() on an empty vector is undefined.
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(slider.value(), 0.5);
    EXPECT_DOUBLE_EQ(seen.back(), slider.value()) << "the last run sees where the thumb stayed";
    // Equal neighbours pass, since a run need not have moved the value; a fall would mean the
    // callback read an outdated position.
    for (size_t i = 1; i < whileDragging; ++i)
        EXPECT_GE(seen[i], seen[i - 1]) << "dragging right only raises the value";

    const size_t before = seen.size();
    slider.valueChanging();
    EXPECT_EQ(seen.size(), before + 1) << "the handle runs it as a drag would";
    // Whatever context a run enters must be left again by its end, for the drag's runs as well as
    // the direct one.
    EXPECT_EQ(host.contextDepth(), 0);
}

// The points are relative to the stepper, which is 20 high. Row 10 still belongs to the upper half
// and row 11 is the first of the lower one, so the two middle cases pin the boundary.
TEST_F(SliderStepperTest, APressRunsTheCallbackOfTheHalfItLandsOn) {
    struct Case {
        int y;
        const char* ran;
    } const cases[] = {{0, "up"}, {10, "up"}, {11, "down"}, {19, "down"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        Stepper stepper(Rect(20, 20, 16, 20));
        std::vector<std::string> ran;
        std::vector<int> depths;
        vkc::pui::Widget* recorded = nullptr;
        auto deleted = std::make_shared<int>(0);
        // The depth and the clicking widget are read while the callback runs, because they
        // describe the event in progress; after the click the depth is back at 0.
        const auto record = [&](const char* which) {
            ran.push_back(which);
            depths.push_back(host.contextDepth());
            recorded = vkc::pui::clickingWidget();
        };
        stepper.setUpCallback(DeletionProbe([&] { record("up"); }, deleted));
        stepper.setDownCallback(DeletionProbe([&] { record("down"); }, deleted));
        ASSERT_NE(place(stepper), nullptr);
        ASSERT_TRUE(click(vkc::core::widgetImpl(stepper), POINT{8, c.y}));
        // Comparing the whole vector checks two things at once: which half answered, and that it
        // ran exactly once.
        EXPECT_EQ(ran, std::vector<std::string>{c.ran});
        EXPECT_EQ(depths, std::vector<int>{1});
        EXPECT_EQ(recorded, vkc::core::widgetImpl(stepper));
        EXPECT_EQ(host.contextDepth(), 0);
    }
}

TEST_F(SliderStepperTest, HandlesKeepCopiesOfTheirCallbacks) {
    auto deleted = std::make_shared<int>(0);
    std::vector<std::string> ran;
    const DeletionProbe up([&] { ran.push_back("up"); }, deleted);
    const DeletionProbe down([&] { ran.push_back("down"); }, deleted);
    const DeletionProbe changing([&] { ran.push_back("changing"); }, deleted);
    {
        // The inner block ends the handles and their duplicates before the final counts, while the
        // three original probes outside it stay alive and add nothing to `deleted`.
        Stepper stepper(Rect(0, 0, 16, 20));
        stepper.setUpCallback(up);
        stepper.setDownCallback(down);
        EXPECT_NE(stepper.upCallback(), &up);
        EXPECT_NE(stepper.downCallback(), &down);
        ASSERT_NE(stepper.upCallback(), nullptr);
        stepper.upCallback()->execute();
        stepper.downCallback()->execute();

        Slider slider(Rect(0, 30, 100, 20), 0.25);
        slider.setValueChangingCallback(changing);
        EXPECT_NE(slider.valueChangingCallback(), &changing);

        // Duplicates hold copies of their own.
        std::unique_ptr<vkc::core::Widget> stepperCopy(stepper.duplicate());
        // duplicate() returns a base pointer that the caller must delete, hence the unique_ptr;
        // the casts below check that the concrete type survived.
        std::unique_ptr<vkc::core::Widget> sliderCopy(slider.duplicate());
        auto* steppers = dynamic_cast<Stepper*>(stepperCopy.get());
        auto* sliders = dynamic_cast<Slider*>(sliderCopy.get());
        ASSERT_NE(steppers, nullptr);
        ASSERT_NE(sliders, nullptr);
        EXPECT_NE(steppers->upCallback(), stepper.upCallback());
        EXPECT_NE(steppers->downCallback(), stepper.downCallback());
        EXPECT_NE(sliders->valueChangingCallback(), slider.valueChangingCallback());
        EXPECT_DOUBLE_EQ(sliders->value(), 0.25);
        EXPECT_EQ(steppers->type(), vkc::core::kStepperWidgetType);
        // Equality follows the underlying widget, and a duplicate has one of its own.
        EXPECT_FALSE(*steppers == stepper);
        steppers->upCallback()->execute();
        sliders->valueChanging();
        // Neither setting, duplicating nor running a callback may destroy a copy; all deletions
        // wait for the end of the block.
        EXPECT_EQ(*deleted, 0);
    }
    // The first two runs come from the stepper, the last two from the duplicates. The six
    // deletions are up, down and changing for the originals, and the same three again for the
    // duplicates.
    EXPECT_EQ(ran, (std::vector<std::string>{"up", "down", "up", "changing"}));
    EXPECT_EQ(*deleted, 6) << "every copy went with its widget";
}

// A default-constructed handle has no widget, so its setters drop what they are given and its
// getters answer 0.0 or null. The probe is not even copied, which the deletion count would reveal.
TEST_F(SliderStepperTest, EmptyHandlesAnswerNothingAndTheFactoryWrapsBoth) {
    Slider slider;
    Stepper stepper;
    auto deleted = std::make_shared<int>(0);
    int runs = 0;
    const DeletionProbe probe([&] { ++runs; }, deleted);
    slider.setValue(0.5);
    slider.setValueChangingCallback(probe);
    slider.valueChanging();
    stepper.setUpCallback(probe);
    stepper.setDownCallback(probe);
    EXPECT_EQ(slider.value(), 0.0);
    EXPECT_EQ(slider.valueChangingCallback(), nullptr);
    EXPECT_EQ(stepper.upCallback(), nullptr);
    EXPECT_EQ(stepper.downCallback(), nullptr);
    EXPECT_EQ(slider.duplicate(), nullptr);
    EXPECT_EQ(stepper.duplicate(), nullptr);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(*deleted, 0) << "nothing was cloned";

    Slider realSlider(Rect(0, 0, 100, 20), 0.75);
    Stepper realStepper(Rect(0, 30, 16, 20));
    // __wrapAs() makes a second handle, owned by the caller, over the same widget. That is why the
    // found slider reads 0.75 and the found stepper compares equal, unlike a duplicate.
    std::unique_ptr<Slider> foundSlider(vkc::core::__wrapAs<Slider>(vkc::core::widgetImpl(realSlider)));
    std::unique_ptr<Stepper> foundStepper(vkc::core::__wrapAs<Stepper>(vkc::core::widgetImpl(realStepper)));
    ASSERT_NE(foundSlider, nullptr);
    ASSERT_NE(foundStepper, nullptr);
    EXPECT_DOUBLE_EQ(foundSlider->value(), 0.75);
    EXPECT_TRUE(*foundStepper == realStepper);
    // The widget's real type decides: asking for a stepper over a slider's widget gives null
    // instead of a handle of the wrong kind.
    EXPECT_EQ(vkc::core::__wrapAs<Stepper>(vkc::core::widgetImpl(realSlider)), nullptr);
}

} // namespace
} // namespace vkctest
