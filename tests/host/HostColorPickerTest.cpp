// The host's colour picker as a plug-in calls it: scripted answers written to the caller's record, one log of the
// picker and modal-parent calls in order, and the picker's own window taking the activation while it runs.
#include <stdexcept>
#include <string>
#include <vector>

#include "HostColorPicker.h"
#include "HostColors.h"
#include "HostTestSupport.h"
#include "windows.h"

using hosttest::acquire;
namespace hs = hostsim;
using Kind = hs::ColorPickerEvent::Kind;

namespace {

// The record is zeroed first, so the fields a test does not name have a known value. The gray and
// spot builders do the same.
HostColor rgb(float r, float g, float b) {
    HostColor c{};
    c.kind = kHostThreeColor;
    c.rgb = {r, g, b};
    return c;
}

HostColor gray(float level) {
    HostColor c{};
    c.kind = kHostGrayColor;
    c.gray.gray = level;
    return c;
}

HostColor spot(HostCustomColorHandle color, float tint) {
    HostColor c{};
    c.kind = kHostCustomColor;
    c.custom = {color, tint};
    return c;
}

// Records the activation messages of the windows it serves.
std::vector<std::pair<HWND, WPARAM>>& ncActivations() {
    // The window procedure is a free function and cannot reach the fixture, so the list is a
    // static shared by all the tests in the process. It outlives each of them and has to be
    // cleared by hand.
    static std::vector<std::pair<HWND, WPARAM>> seen;
    return seen;
}

LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCACTIVATE)
        ncActivations().emplace_back(hwnd, wParam);
    // The message is noted and still handed on, so that Windows carries out the activation as
    // usual. For WM_NCACTIVATE, wParam is TRUE when the window becomes active and FALSE when it
    // stops being so.
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Tests script the answers first, then call the picker through the paint suite and read the host's
// log. A hook set on the host runs while the picker's window is up, which is the one moment a test
// can look at that window.
class HostColorPicker : public ::testing::Test {
protected:
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Picker");
    const HostAIPaintStyleSuite* paint = acquire<HostAIPaintStyleSuite>(host, "AI Paint Style Suite", 8);
    const HostAIModalParentSuite* modal = acquire<HostAIModalParentSuite>(host, "AI Modal Parent Suite", 1);
    std::vector<HWND> made;

    void SetUp() override {
        ASSERT_TRUE(paint && modal);
        ncActivations().clear();
    }

    // Runs before the host member is destroyed. The popups are owned by the host's main window,
    // and Windows destroys owned windows with their owner, so a handle may already be dead and is
    // tested first.
    void TearDown() override {
        for (HWND w : made)
            if (IsWindow(w))
                DestroyWindow(w);
    }

    // A visible top-level window that records its activations, made active.
    HWND activePopup() {
        WNDCLASSEXW existing{};
        // A window class outlives the windows made from it, so it is looked up before it is
        // registered again for a later popup.
        if (!GetClassInfoExW(nullptr, L"PickerTestPopup", &existing)) {
            WNDCLASSW cls{};
            cls.lpfnWndProc = &recordingProc;
            cls.lpszClassName = L"PickerTestPopup";
            RegisterClassW(&cls);
        }
        HWND w = CreateWindowExW(0, L"PickerTestPopup", L"Panel", WS_POPUP | WS_VISIBLE, 10, 10, 120, 80,
                                 host.mainWindow(), nullptr, nullptr, nullptr);
        made.push_back(w);
        SetActiveWindow(w);
        SetFocus(w);
        // Creating and activating the popup records messages of its own. Clearing last leaves a
        // list with nothing but what the test causes afterwards.
        ncActivations().clear();
        return w;
    }
};

} // namespace

TEST_F(HostColorPicker, WritesTheScriptedAnswerOrCancelsLeavingTheRecordAlone) {
    host.openDocument();
    HostCustomColorRecord labDefinition{};
    labDefinition.kind = kHostCustomLabColor;
    labDefinition.lab = {50.0f, 20.0f, -30.0f};
    labDefinition.flags = kHostCustomSpotColor;
    HostCustomColorHandle labSpot = hs::addCustomColor(host, labDefinition, u"Lab spot");
    HostCustomColorRecord rgbDefinition{};
    rgbDefinition.kind = kHostCustomThreeColor;
    rgbDefinition.rgb = {0.1f, 0.2f, 0.3f};
    HostCustomColorHandle rgbSpot = hs::addCustomColor(host, rgbDefinition, u"RGB spot");
    ASSERT_TRUE(labSpot && rgbSpot);
    HostColor none{};
    none.kind = kHostNoColor;

    struct Case {
        const char* name;
        // An empty answer stands for the user cancelling.
        std::optional<HostColor> answer;
    };
    const Case cases[] = {
        {"cancel", std::nullopt},
        {"blue", rgb(0, 0, 1)},
        {"gray", gray(0.25f)},
        {"RGB spot", spot(rgbSpot, 0.5f)},
        {"Lab spot", spot(labSpot, 1.0f)},
        {"none", none},
    };
    const HostColor start = rgb(0.4f, 0.2f, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One answer is scripted for each case, so the check for 0 left below shows that a cancel
        // uses up its answer just as a choice does.
        hs::scriptColorPicks(host, {c.answer});
        HostColor record = start;
        const HostBool chosen = paint->showColorPicker(&record);
        EXPECT_EQ(chosen != 0, c.answer.has_value());
        // After a cancel the record must still equal what went in, so the starting colour takes
        // the place of the answer.
        const HostColor& expected = c.answer ? *c.answer : start;
        EXPECT_EQ(record.kind, expected.kind);
        // Just the fields that belong to the kind are compared; for the colour of no kind, the
        // kind is all there is.
        if (expected.kind == kHostThreeColor) {
            EXPECT_EQ(record.rgb.red, expected.rgb.red);
            EXPECT_EQ(record.rgb.green, expected.rgb.green);
            EXPECT_EQ(record.rgb.blue, expected.rgb.blue);
        } else if (expected.kind == kHostGrayColor) {
            EXPECT_EQ(record.gray.gray, expected.gray.gray);
        } else if (expected.kind == kHostCustomColor) {
            EXPECT_EQ(record.custom.color, expected.custom.color);
            EXPECT_EQ(record.custom.tint, expected.custom.tint);
        }
        EXPECT_EQ(hs::colorPicksLeft(host), 0u);
        ASSERT_FALSE(hs::colorPickerLog(host).empty());
        // The log grows across the cases, so the latest call is its last entry.
        EXPECT_EQ(hs::colorPickerLog(host).back().chosen, c.answer.has_value());
    }
}

TEST_F(HostColorPicker, CancelsPastTheScriptAndRefusesANullRecord) {
    hs::scriptColorPicks(host, {rgb(1, 0, 0), std::nullopt, rgb(0, 1, 0)});
    int hookRuns = 0;
    hs::setColorPickerHook(host, [&](HostWindowRef) { ++hookRuns; });

    // The null record is turned away before the hook runs and before an answer is taken, but the
    // call is logged all the same.
    EXPECT_EQ(paint->showColorPicker(nullptr), 0);
    EXPECT_EQ(hookRuns, 0);
    EXPECT_EQ(hs::colorPicksLeft(host), 3u) << "a null record takes no answer";

    std::vector<int> answers;
    std::vector<float> greens;
    for (int i = 0; i < 4; ++i) {
        HostColor record = gray(0.5f);
        answers.push_back(paint->showColorPicker(&record));
        // The value -1 marks a record that is still gray. Over the four rounds, red gives green 0,
        // the cancel gives -1, green gives 1, and the call past the three scripted answers cancels
        // and gives -1.
        greens.push_back(record.kind == kHostThreeColor ? record.rgb.green : -1.0f);
    }
    EXPECT_EQ(answers, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(greens, (std::vector<float>{0, -1, 1, -1}));
    EXPECT_EQ(hookRuns, 4);
    // One call with the null record and four with a real one; the null one came first and is entry
    // 0.
    ASSERT_EQ(hs::colorPickerLog(host).size(), 5u);
    EXPECT_FALSE(hs::colorPickerLog(host)[0].hadRecord);
}

TEST_F(HostColorPicker, LogsPickerAndModalParentCallsInOrderWithTheRecordGiven) {
    HWND dialog = activePopup();
    hs::scriptColorPicks(host, {rgb(0, 0, 1)});
    host.setCallLogEnabled(true);

    // The suite takes a pointer to the window reference, so a parent is passed by address, and a
    // null pointer, as further down, names no parent.
    HostWindowRef parent = dialog;
    EXPECT_EQ(modal->setModalParent(&parent), kHostNoErr);
    EXPECT_EQ(hs::currentModalParent(host), dialog);
    HostColor record = rgb(0.4f, 0.2f, 0.0f);
    EXPECT_EQ(paint->showColorPicker(&record), 1);
    EXPECT_EQ(modal->modalParentDone(), kHostNoErr);
    EXPECT_EQ(hs::currentModalParent(host), nullptr);
    EXPECT_EQ(modal->setModalParent(nullptr), kHostNoErr);

    const auto& log = hs::colorPickerLog(host);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].kind, Kind::ModalParent);
    EXPECT_EQ(log[0].parent, dialog);
    EXPECT_EQ(log[1].kind, Kind::Picker);
    EXPECT_TRUE(log[1].hadRecord);
    EXPECT_TRUE(log[1].chosen);
    EXPECT_EQ(log[1].given.kind, kHostThreeColor);
    // The record itself is blue by now; the log kept a copy of the colour it held when the call
    // came in.
    EXPECT_FLOAT_EQ(log[1].given.rgb.red, 0.4f);
    EXPECT_FLOAT_EQ(log[1].given.rgb.green, 0.2f);
    EXPECT_EQ(log[2].kind, Kind::ModalParentDone);
    EXPECT_EQ(log[3].kind, Kind::ModalParent);
    EXPECT_EQ(log[3].parent, nullptr);

    // Suite, version and entry number of each call. The general call log must show the same order
    // as the picker's own log: parent set, picker, parent done, parent set to null.
    const std::vector<hs::HostCall> expected = {{"AI Modal Parent Suite", 1, 0},
                                                {"AI Paint Style Suite", 8, 19},
                                                {"AI Modal Parent Suite", 1, 1},
                                                {"AI Modal Parent Suite", 1, 0}};
    EXPECT_EQ(host.callLog(), expected);

    hs::clearColorPickerLog(host);
    EXPECT_TRUE(hs::colorPickerLog(host).empty());
}

TEST_F(HostColorPicker, ItsWindowTakesTheActivationWhileItRunsAndGivesItBack) {
    HWND panel = activePopup();
    struct Case {
        const char* name;
        bool modalParent;
    };
    for (const Case& c : {Case{"under the main window", false}, Case{"under the modal parent", true}}) {
        SCOPED_TRACE(c.name);
        // Drops the messages of the previous round, so each round is compared with its own two.
        ncActivations().clear();
        if (c.modalParent) {
            HostWindowRef parent = panel;
            modal->setModalParent(&parent);
        }
        HWND seen = nullptr, activeInside = nullptr, focusInside = nullptr, owner = nullptr;
        bool visibleInside = false;
        // The hook copies out what it sees, because the window is gone once the call returns. No
        // answers are scripted, so the picker cancels, but its window still opens and the hook
        // still runs.
        hs::setColorPickerHook(host, [&](HostWindowRef picker) {
            seen = picker;
            activeInside = GetActiveWindow();
            focusInside = GetFocus();
            visibleInside = IsWindowVisible(picker) != 0;
            // For a top-level window this value is the owner, not a parent.
            owner = reinterpret_cast<HWND>(GetWindowLongPtrW(picker, GWLP_HWNDPARENT));
        });
        HostColor record = gray(0);
        paint->showColorPicker(&record);
        if (c.modalParent)
            modal->modalParentDone();

        ASSERT_NE(seen, nullptr);
        EXPECT_NE(seen, panel);
        EXPECT_EQ(activeInside, seen);
        EXPECT_EQ(focusInside, seen);
        EXPECT_TRUE(visibleInside);
        EXPECT_EQ(owner, c.modalParent ? panel : host.mainWindow());
        EXPECT_FALSE(IsWindow(seen));
        EXPECT_EQ(GetActiveWindow(), panel);
        EXPECT_EQ(GetFocus(), panel);
        // Exactly one loss and one return of the activation. An extra pair would mean that the
        // panel was activated in between.
        const std::vector<std::pair<HWND, WPARAM>> expected = {{panel, FALSE}, {panel, TRUE}};
        EXPECT_EQ(ncActivations(), expected);
    }
}

TEST_F(HostColorPicker, AHookThatThrowsStillGivesTheActivationBackAndAnswersNothing) {
    HWND panel = activePopup();
    hs::scriptColorPicks(host, {rgb(1, 1, 1)});
    hs::setColorPickerHook(host, [](HostWindowRef) { throw std::runtime_error("hook failed"); });
    HostColor record = gray(0.5f);
    // The exception stays inside the host and the caller sees an ordinary cancel with its record
    // untouched.
    EXPECT_EQ(paint->showColorPicker(&record), 0);
    EXPECT_EQ(record.kind, kHostGrayColor);
    EXPECT_EQ(GetActiveWindow(), panel);
    // The answer is still waiting, so it is taken after the hook has run; a normal cancel would
    // have used it up.
    EXPECT_EQ(hs::colorPicksLeft(host), 1u);
}
