// Radio buttons: groups that keep their buttons exclusive through state changes, user clicks, double clicks and keys;
// group membership; the click handler and the application's callback; the public handle's state codes, pictures,
// copies, empty form and factory row.
#include "UiFixture.h"

#include "vkccoreRadioButton.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiRadioButton.h"
#include "vkcpuiWinMfcImageRadioButton.h"
#include "vkcpuiWinMfcTextRadioButton.h"
#include "vkcpuiWindow.h"
#include "vkcpui__PluginGlobals.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::core::Point;
using vkc::pui::RadioButton;
using vkc::pui::RadioButtonGroup;
using States = std::array<int, 3>;

class RadioButtonTest : public UiFixture {
protected:
    // Three text radio buttons, one under the other, in the fixture's window, all in `group`.
    void makeGroup(const States& states) {
        // The buttons stand at y 10, 40 and 70. Each gets its state before it joins, and joining a
        // platform group changes no state, so start states that break exclusivity, such as {1, 1,
        // -1}, can be set up. Calling this again while the earlier buttons still live would leave
        // them in the group beside the new ones.
        for (size_t i = 0; i < buttons.size(); ++i) {
            buttons[i] = add(std::make_unique<RadioButton>(vkc::aip::Point(10, 10 + 30.0 * i), 120.0,
                                                           "Choice " + std::to_string(i + 1), states[i], false));
            group.add(buttons[i]);
        }
    }
    // Reads all three buttons, so it must not be called once one of them has been destroyed.
    States states() const { return {buttons[0]->state(), buttons[1]->state(), buttons[2]->state()}; }
    // A user click, far enough in time from the last one not to make a double click with it.
    bool clickAlone(const vkc::pui::Widget* widget) {
        win32sim::advanceClock(60);
        return click(widget);
    }
    static RadioButton* platformOf(const vkc::core::RadioButton& handle) {
        return dynamic_cast<RadioButton*>(vkc::core::widgetImpl(handle));
    }

    // The fixture's teardown deletes the buttons, each leaving the group first.
    RadioButtonGroup group;
    // Plain pointers without ownership. A slot may still point at a destroyed button, so tests
    // read just the ones they know to be alive.
    std::array<RadioButton*, 3> buttons{};
};

// What a step does to button `index`: set a state by program, check it, or click it as the user does.
enum class Act { SetState, SetChecked, Click, DoubleClick };

struct Step {
    Act act;
    int index;
    // The state for SetState, on for anything but 0 with SetChecked, and unused by the two kinds
    // of click.
    int value;
    // The states of all three buttons, not just the one acted on, so that side effects on the
    // others are caught.
    States after;
};

TEST_F(RadioButtonTest, TheGroupFollowsEveryChange) {
    struct Case {
        const char* name;
        States start;
        int selected; // -1: none
        std::vector<Step> steps;
    };
    // Turning a button off has a fixed order of consequences. A single mixed button is turned on
    // first, and the others then go off: {1, 1, -1} with the second turned off ends as {0, 0, 1}.
    // Failing that, the selected button comes back if none is on, unless it is the very one turned
    // off. In {1, -1, 0} with the third selected, the mixed second wins over the selected third.
    // Two mixed buttons are left alone.
    const Case cases[] = {
        {"on turns the others off, then mixed turns the on button mixed",
         {1, 0, 0},
         0,
         {{Act::SetState, 1, 1, {0, 1, 0}}, {Act::SetState, 2, -1, {0, -1, -1}}}},
        {"turning the only on button off brings the selected one back",
         {0, 1, 0},
         0,
         {{Act::SetState, 1, 0, {1, 0, 0}}}},
        {"turning the selected button off when it is the only one on leaves all off",
         {1, 0, 0},
         0,
         {{Act::SetState, 0, 0, {0, 0, 0}}}},
        {"without a selected button nothing comes back", {0, 1, 0}, -1, {{Act::SetState, 1, 0, {0, 0, 0}}}},
        {"a lone mixed button turns on when the on one goes off", {1, -1, 0}, 2, {{Act::SetState, 0, 0, {0, 1, 0}}}},
        {"two mixed buttons stay mixed", {-1, -1, 1}, 2, {{Act::SetState, 2, 0, {-1, -1, 0}}}},
        {"a lone mixed button turns on even while another is on", {1, 1, -1}, 0, {{Act::SetState, 1, 0, {0, 0, 1}}}},
        {"a state outside the three touches no other button", {1, 0, 0}, 0, {{Act::SetState, 1, 7, {1, 7, 0}}}},
        {"checking and unchecking are on and off",
         {1, 0, 0},
         1,
         {{Act::SetChecked, 2, 1, {0, 0, 1}}, {Act::SetChecked, 2, 0, {0, 1, 0}}}},
        {"a click turns the button on and the others off",
         {1, 0, 0},
         0,
         {{Act::Click, 2, 0, {0, 0, 1}}, {Act::Click, 2, 0, {0, 0, 1}}, {Act::Click, 0, 0, {1, 0, 0}}}},
        {"a click on a mixed group", {-1, -1, 0}, 0, {{Act::Click, 1, 0, {0, 1, 0}}}},
        {"a double click", {1, 0, 0}, 0, {{Act::DoubleClick, 1, 0, {0, 1, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeGroup(c.start);
        // The selection follows the adding, because the group doesn't accept a button that is not
        // in its list.
        group.setSelectedButton(c.selected < 0 ? nullptr : buttons[c.selected]);
        ASSERT_EQ(states(), c.start) << "adding buttons changes no state";
        for (const Step& step : c.steps) {
            RadioButton* button = buttons[step.index];
            switch (step.act) {
            case Act::SetState:
                button->setState(step.value);
                break;
            case Act::SetChecked:
                button->setChecked(step.value != 0);
                break;
            case Act::Click:
                ASSERT_TRUE(clickAlone(button));
                break;
            case Act::DoubleClick:
                ASSERT_TRUE(doubleClick(button, centreOf(button)));
                break;
            }
            EXPECT_EQ(states(), step.after);
        }
        // The group is a fixture member that all rows use. Destroying the buttons empties it, so
        // that makeGroup() starts the next row with three and not six.
        for (RadioButton* button : buttons)
            destroy(button);
        EXPECT_TRUE(group.buttons()->isEmpty()) << "destroyed buttons leave their group";
    }
}

TEST_F(RadioButtonTest, MembershipIgnoresForeignAndRepeatedButtons) {
    makeGroup({1, 0, 0});
    // Declared before the stranger and so destroyed after it: the stranger can still leave its
    // group when it goes.
    RadioButtonGroup other;
    auto stranger = std::make_unique<RadioButton>(vkc::aip::Point(0, 0), 80.0, "Stranger", 0, false);
    other.add(stranger.get());

    // Three additions without effect: a button that belongs to another group, one already in this
    // group, and null. The size stays at 3 and both groups keep their buttons.
    group.add(stranger.get());
    group.add(buttons[1]);
    group.add(nullptr);
    EXPECT_EQ(group.buttons()->size(), 3u);
    EXPECT_FALSE(group.contains(stranger.get()));
    EXPECT_FALSE(group.contains(nullptr));
    EXPECT_EQ(stranger->group(), &other);
    EXPECT_EQ(buttons[1]->group(), &group);

    group.setSelectedButton(buttons[2]);
    group.setSelectedButton(stranger.get());
    EXPECT_EQ(group.selectedButton(), buttons[2]) << "an unlisted button is not taken";
    group.remove(stranger.get());
    EXPECT_EQ(stranger->group(), &other) << "removing a button of another group does nothing";

    // The stranger's own group is not this one's: turning it on leaves these buttons alone.
    stranger->setState(1);
    EXPECT_EQ(states(), (States{1, 0, 0}));

    // A removed button is free again and no longer follows.
    group.remove(buttons[0]);
    EXPECT_EQ(buttons[0]->group(), nullptr);
    // The removed button was on and stays on, giving two buttons on. As a member it would have
    // been turned off.
    buttons[1]->setState(1);
    EXPECT_EQ(states(), (States{1, 1, 0}));
    group.add(buttons[0]);
    EXPECT_EQ(group.buttons()->back(), buttons[0]) << "added again, at the end";

    // Null clears the selection, whereas the unlisted button above was ignored and left the old
    // selection in place.
    group.setSelectedButton(nullptr);
    EXPECT_EQ(group.selectedButton(), nullptr);
}

TEST_F(RadioButtonTest, ADestroyedSelectedButtonIsNeverTurnedOnAgain) {
    // With the first button selected, turning the second off would bring the first back. The test
    // destroys it in between, so nothing may come back.
    makeGroup({0, 1, 0});
    group.setSelectedButton(buttons[0]);
    destroy(buttons[0]);
    EXPECT_EQ(group.buttons()->size(), 2u);
    EXPECT_EQ(group.selectedButton(), nullptr);
    // With a dangling selection this would write into the destroyed button.
    buttons[1]->setState(0);
    EXPECT_EQ(buttons[1]->state(), 0);
    EXPECT_EQ(buttons[2]->state(), 0);
}

TEST_F(RadioButtonTest, AGroupGoingFirstLeavesItsButtonsFree) {
    // Held by a pointer of its own so that the group can be ended while both buttons are still
    // alive, the reverse of the fixture's usual order.
    auto members = std::make_unique<RadioButtonGroup>();
    auto first = std::make_unique<RadioButton>(vkc::aip::Point(0, 0), 80.0, "First", 1, false);
    auto second = std::make_unique<RadioButton>(vkc::aip::Point(0, 30), 80.0, "Second", 0, false);
    members->add(first.get());
    members->add(second.get());
    // The group must clear the buttons' references to it here. Otherwise the state change below
    // would reach into a deleted group.
    members.reset();
    EXPECT_EQ(first->group(), nullptr);
    second->setState(1);
    EXPECT_EQ(first->state(), 1) << "no group: nothing follows";
}

TEST_F(RadioButtonTest, EveryClickRunsTheCallbackAfterTheGroupFollowed) {
    makeGroup({1, 0, 0});
    struct Seen {
        States states;
        int depth;
    };
    std::vector<Seen> seen;
    buttons[1]->setClickCallback(new DeletionProbe(
        [&] {
            // Records the states at the moment of the callback. Looking after the click could not
            // show whether the others were turned off before or after it ran.
            seen.push_back({states(), host.contextDepth()});
        },
        std::make_shared<int>(0)));
    ASSERT_TRUE(clickAlone(buttons[1]));
    ASSERT_TRUE(clickAlone(buttons[1]));
    ASSERT_EQ(seen.size(), 2u) << "a click on a button already on runs the callback again";
    for (const Seen& s : seen) {
        EXPECT_EQ(s.states, (States{0, 1, 0}));
        EXPECT_EQ(s.depth, 1) << "inside one application context";
    }
    EXPECT_EQ(vkc::pui::clickingWidget(), buttons[1]);

    // Down, up, double click, up: two clicks and the double click.
    seen.clear();
    ASSERT_TRUE(doubleClick(buttons[1], centreOf(buttons[1])));
    EXPECT_EQ(seen.size(), 3u);
    // The double click is recorded on its own although it runs the ordinary click callback.
    EXPECT_EQ(vkc::pui::__uiGlobals()->doubleClickingWidget(), buttons[1]);
    EXPECT_EQ(buttons[1]->doubleClickCallback(), nullptr) << "the double click has no callback of its own";
    // The application context entered for a callback is left again, so no click leaves the depth
    // raised for the next one.
    EXPECT_EQ(host.contextDepth(), 0);
}

TEST_F(RadioButtonTest, AnUngroupedButtonTurnsOnAndStaysOn) {
    RadioButton* loose = add(std::make_unique<RadioButton>(vkc::aip::Point(10, 10), 120.0, "Loose", 0, false));
    int runs = 0;
    loose->setClickCallback(new DeletionProbe([&] { ++runs; }, std::make_shared<int>(0)));
    // The second pass clicks a button that is already on. It doesn't toggle off, and the callback
    // runs all the same.
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(clickAlone(loose));
        EXPECT_EQ(loose->state(), 1);
        EXPECT_EQ(runs, i);
    }
    // Without a group the platform button stores the mixed state and nothing corrects it.
    loose->setState(-1);
    EXPECT_EQ(loose->state(), -1) << "kept as given";
}

TEST_F(RadioButtonTest, TheCallbackIsOwnedOnceAndMayEndItsButton) {
    auto deleted = std::make_shared<int>(0);
    {
        RadioButton* button = add(std::make_unique<RadioButton>(vkc::aip::Point(10, 10), 120.0, "Owner", 0, false));
        button->setClickCallback(new DeletionProbe({}, deleted));
        button->setClickCallback(new DeletionProbe({}, deleted));
        EXPECT_EQ(*deleted, 1) << "a replaced callback goes";
        // Passes back the pointer the button already owns. Deleting the old callback before
        // comparing the two would leave the button with a deleted one.
        button->setClickCallback(button->clickCallback());
        EXPECT_EQ(*deleted, 1) << "setting the same one again keeps it";
        destroy(button);
        EXPECT_EQ(*deleted, 2);
    }

    // A callback that replaces itself, then one that destroys its own button, while a user click runs them.
    makeGroup({1, 0, 0});
    int replacedRuns = 0;
    RadioButton* target = buttons[2];
    // The outer probe is replaced while its own code runs. It may be deleted only after it
    // returns, as its captures are still in use; the count of 3 is read after the click is over.
    target->setClickCallback(new DeletionProbe(
        [&] { target->setClickCallback(new DeletionProbe([&] { ++replacedRuns; }, deleted)); }, deleted));
    ASSERT_TRUE(clickAlone(target));
    EXPECT_EQ(*deleted, 3) << "the replaced callback went once it returned";
    ASSERT_TRUE(clickAlone(target));
    EXPECT_EQ(replacedRuns, 1);

    // This replaces the inner probe of the step before, which brings the count to 4. The new one
    // is the fifth, and it goes together with the button.
    target->setClickCallback(new DeletionProbe([&] { destroy(target); }, deleted));
    EXPECT_EQ(*deleted, 4);
    ASSERT_TRUE(clickAlone(target));
    EXPECT_EQ(*deleted, 5) << "the running callback went with its button, after it returned";
    // From here on `target` points at a destroyed button, so the checks look at the group and at
    // the two buttons left.
    EXPECT_EQ(group.buttons()->size(), 2u);
    EXPECT_EQ(buttons[0]->state(), 0) << "the click turned the others off before the callback ran";
    EXPECT_EQ(buttons[1]->state(), 0);
}

// ---- the public handle

TEST_F(RadioButtonTest, PublicStatesOutsideTheThreeBecomeOff) {
    // Both the constructor and the setter turn an unknown code into off. The neighbours 2 and -2
    // are included because a check on the sign or on not being 0 would let them through.
    struct Case {
        int given;
        int stored;
    } const cases[] = {{-1, -1}, {0, 0}, {1, 1}, {5, 0}, {-2, 0}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        vkc::core::RadioButton made(Point(0, 0), "Made", 80, c.given);
        EXPECT_EQ(platformOf(made)->state(), c.stored);
        // Starts on, so that a stored 0 shows the setter wrote off and didn't simply ignore the
        // unknown code.
        vkc::core::RadioButton set(Point(0, 0), "Set", 80, 1);
        set.setState(c.given);
        EXPECT_EQ(platformOf(set)->state(), c.stored);
        EXPECT_EQ(set.state(), c.stored);
    }
    vkc::core::RadioButton button(Point(0, 0), "Read", 80);
    // The platform button takes the 9 as it is, past the handle's own filter. The handle must
    // therefore filter on reading as well as on writing.
    platformOf(button)->setState(9);
    EXPECT_EQ(button.state(), 0) << "a stored code outside the three reads as off";
    button.setChecked(true);
    EXPECT_EQ(button.state(), 1);
    EXPECT_EQ(button.type(), vkc::core::kRadioButtonWidgetType);
    EXPECT_EQ(button.text(), "Read");
    EXPECT_EQ(button.group(), nullptr);
}

TEST_F(RadioButtonTest, PublicClickRunsTheHandlerWithoutTurningTheButtonOn) {
    vkc::core::RadioButton button(Point(0, 0), "Quiet", 80, 0, true);
    int runs = 0;
    auto deleted = std::make_shared<int>(0);
    const DeletionProbe probe([&] { ++runs; }, deleted);
    button.setClickCallback(probe);
    EXPECT_NE(button.clickCallback(), &probe) << "the handle hands over a copy";
    // Unlike a click by the user, this runs the callback and leaves the state at 0.
    button.click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(button.state(), 0);
    EXPECT_TRUE(button.flag());

    // In a platform group the click lets the group follow the unchanged state: the selected button comes back.
    vkc::core::RadioButton other(Point(0, 30), "Other", 80, 0);
    // Declared after both handles, so it is destroyed first and releases the buttons while they
    // still exist.
    RadioButtonGroup platformGroup;
    platformGroup.add(platformOf(button));
    platformGroup.add(platformOf(other));
    platformGroup.setSelectedButton(platformOf(other));
    // Both buttons are off before the call. The group finds none on and brings back the selected
    // one, so `other` goes from 0 to 1 although `button` was clicked.
    button.click();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(other.state(), 1);
    EXPECT_EQ(button.state(), 0);

    button.setEnabled(false);
    button.click();
    EXPECT_EQ(runs, 2) << "a disabled button runs nothing";
}

TEST_F(RadioButtonTest, ADuplicateKeepsStatePicturesAndACopyOfTheCallbackInNoGroup) {
    vkc::core::ImageWithRolloverIDs ids(9001, 9002, 9003, 9004);
    vkc::core::RadioButton pictured(vkc::core::Rect(10, 20, 30, 30), ids, 1, true);
    vkc::core::SVGWithRolloverIDs svg;
    svg.setID(0, 7001);
    // Mixed and outside the group, with an SVG in place of PNG pictures, so that each source
    // differs in the parts a copy could lose.
    vkc::core::RadioButton drawn(vkc::core::Rect(50, 20, 30, 30), vkc::core::ImageWithRolloverIDs(), -1);
    drawn.setSVGIDs(svg);
    vkc::core::RadioButton captioned(Point(10, 60), "Caption", 90, 1);
    // Both members are on. That is possible because joining a platform group turns nothing off,
    // and it lets the end of the test notice if the copy had joined too.
    RadioButtonGroup platformGroup;
    platformGroup.add(platformOf(pictured));
    platformGroup.add(platformOf(captioned));

    auto deleted = std::make_shared<int>(0);
    int runs = 0;
    // The argument is a temporary that counts as deleted at once. The handle keeps a clone of its
    // own.
    pictured.setClickCallback(DeletionProbe([&] { ++runs; }, deleted));

    struct Case {
        const char* name;
        vkc::core::RadioButton& source;
    } const cases[] = {{"PNG pictures", pictured}, {"SVG pictures", drawn}, {"caption", captioned}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<vkc::core::Widget> made(c.source.duplicate());
        auto* copy = dynamic_cast<vkc::core::RadioButton*>(made.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(*copy == c.source);
        EXPECT_EQ(copy->state(), c.source.state());
        EXPECT_EQ(copy->flag(), c.source.flag());
        EXPECT_EQ(copy->text(), c.source.text());
        EXPECT_EQ(copy->frame(), c.source.frame());
        for (size_t i = 0; i < vkc::core::ImageWithRolloverIDs::kCount; ++i)
            EXPECT_EQ(copy->imageIDs().id(i), c.source.imageIDs().id(i)) << i;
        for (size_t i = 0; i < vkc::core::SVGWithRolloverIDs::kCount; ++i)
            EXPECT_EQ(copy->svgIDs().id(i), c.source.svgIDs().id(i)) << i;
        // Group membership is not copied, neither in the platform group nor in the public one. Two
        // of the three sources are members of a platform group.
        EXPECT_EQ(platformOf(*copy)->group(), nullptr);
        EXPECT_EQ(copy->group(), nullptr);
    }

    std::unique_ptr<vkc::core::Widget> made(pictured.duplicate());
    auto* copy = dynamic_cast<vkc::core::RadioButton*>(made.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->clickCallback(), nullptr);
    EXPECT_NE(copy->clickCallback(), pictured.clickCallback());
    copy->click();
    EXPECT_EQ(runs, 1);
    // Were the copy a member of the source's group, turning it on would turn the other two off.
    copy->setState(1);
    EXPECT_EQ(pictured.state(), 1) << "the copy's state does not reach the source's group";
    EXPECT_EQ(captioned.state(), 1);
    // Compared as a difference, since the argument and the copies made in the loop have already
    // added to the count.
    const int before = *deleted;
    made.reset();
    EXPECT_EQ(*deleted, before + 1) << "the copy's callback went with it";
}

TEST_F(RadioButtonTest, TheControlShowsACaptionOrPictures) {
    vkc::core::RadioButton captioned(Point(10, 20), "Caption", 90);
    vkc::core::RadioButton pictured(vkc::core::Rect(10, 60, 30, 30), vkc::core::ImageWithRolloverIDs(9001, 0, 0, 0));
    for (const vkc::core::RadioButton* handle : {&captioned, &pictured})
        window()->addWidget(vkc::core::widgetImpl(*handle));
    // The button picks its native control by what it shows: a text control for the caption, an
    // image control for the pictures.
    EXPECT_NE(dynamic_cast<vkc::pui::WinMfcTextRadioButton*>(platformOf(captioned)->nativeControl()), nullptr);
    EXPECT_NE(dynamic_cast<vkc::pui::WinMfcImageRadioButton*>(platformOf(pictured)->nativeControl()), nullptr);
    EXPECT_EQ(pictured.text(), "");
    // A button with pictures has no caption to store, so the text is dropped and reads as empty.
    pictured.setText("Ignored");
    EXPECT_EQ(pictured.text(), "");
    EXPECT_EQ(captioned.frame(), vkc::core::Rect(10, 20, 90, 20)) << "the frame hides the mark's inset";
    RECT placed{};
    GetWindowRect(hwndOf(platformOf(captioned)), &placed);
    // GetWindowRect gives screen coordinates. The rectangle is mapped as its two corner points
    // into the view, where y 20 for the mark and 17 for the control can be compared.
    MapWindowPoints(nullptr, viewWindow(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.top, 17) << "the control stands 3 above the mark";

    // The rollover flag lives in both picture records and survives new pictures.
    pictured.setRolloverBackground(true);
    pictured.setImageIDs(vkc::core::ImageWithRolloverIDs(9005, 0, 0, 0));
    EXPECT_TRUE(platformOf(pictured)->imageIDs().rolloverBackground);
    // Set through the handle once, the flag must reach the SVG record too, although this button
    // uses PNG pictures.
    EXPECT_TRUE(platformOf(pictured)->svgIDs().rolloverBackground);
    EXPECT_EQ(pictured.imageIDs().id(0), 9005);
    pictured.setRolloverBackground(false);
    EXPECT_FALSE(pictured.hasRolloverBackground());
    EXPECT_EQ(pictured.imageIDs().id(0), 9005);
}

// A group record of a public group, counting its deletions.
class GroupRecordProbe : public vkc::core::__IntRadioGroupContainer {
public:
    // Keeps a reference to the counter, so the counter must be declared before the handles that
    // may delete the record.
    explicit GroupRecordProbe(int& deleted) : deleted_(deleted) {}
    ~GroupRecordProbe() override { ++deleted_; }

private:
    int& deleted_;
};

TEST_F(RadioButtonTest, TheLastHandleDeletesTheGroupRecord) {
    int deleted = 0;
    auto first = std::make_unique<vkc::core::RadioButton>(Point(0, 0), "Grouped", 80);
    auto* record = new GroupRecordProbe(deleted);
    // Attached by hand and not through a public group, so that a probe can take the place of the
    // record and its deletion can be counted.
    vkc::core::__widgetContainer(*first)->data->extra = static_cast<vkc::core::__IntRadioGroupContainer*>(record);
    EXPECT_EQ(first->group(), record);
    {
        // Copying a handle shares the same button and its record, unlike duplicate(), which makes
        // a new button. The end of this copy must therefore delete nothing.
        vkc::core::RadioButton second(*first);
        EXPECT_EQ(second.group(), record);
    }
    EXPECT_EQ(deleted, 0) << "another handle still holds the button";
    first.reset();
    EXPECT_EQ(deleted, 1);
}

// Buttons join a group in order; one that is on when it joins turns off those on before it, so the group leaves the
// adding with at most one button on, the last one that came in on.
TEST_F(RadioButtonTest, AButtonJoiningOnTurnsTheGroupsOthersOff) {
    struct Case {
        const char* name;
        std::array<int, 3> before;
        std::array<int, 3> after;
    } const cases[] = {
        {"one on stays on", {1, 0, 0}, {1, 0, 0}},
        {"two on next to each other: the later wins", {1, 1, 0}, {0, 1, 0}},
        {"two on apart: the later wins", {1, 0, 1}, {0, 0, 1}},
        {"all on: the last wins", {1, 1, 1}, {0, 0, 1}},
        {"none on stays none", {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the group, so the group is destroyed first while the buttons are still
        // there.
        std::vector<std::unique_ptr<vkc::core::RadioButton>> handles;
        for (int i = 0; i < 3; ++i)
            handles.push_back(
                std::make_unique<vkc::core::RadioButton>(Point(10, 10 + 30.0 * i), "Joins", 120, c.before[size_t(i)]));
        // Here the public group makes the buttons exclusive as they join, which the platform group
        // alone doesn't. With {1, 1, 1} the second turns the first off and the third turns the
        // second off, leaving {0, 0, 1}.
        vkc::core::RadioGroup group;
        for (const auto& handle : handles)
            ASSERT_TRUE(group.add(*handle));
        for (size_t i = 0; i < handles.size(); ++i)
            EXPECT_EQ(handles[i]->state(), c.after[i]) << "button " << i;
    }
}

TEST_F(RadioButtonTest, APublicGroupStaysExclusiveForClicksKeysAndSetState) {
    // Three public buttons in one public group and a fourth in a group of its own, all in the fixture's window.
    std::vector<std::unique_ptr<vkc::core::RadioButton>> handles;
    for (int i = 0; i < 4; ++i)
        handles.push_back(std::make_unique<vkc::core::RadioButton>(
            Point(10, 10 + 30.0 * i), "Choice " + std::to_string(i + 1), 120, i == 0 ? 1 : 0));
    vkc::core::RadioGroup group;
    vkc::core::RadioGroup alone;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(group.add(*handles[i]));
    ASSERT_TRUE(alone.add(*handles[3]));
    // The refusal is reported by the return value. The button keeps its first group, as the two
    // checks that follow confirm.
    EXPECT_FALSE(alone.add(*handles[0])) << "a button in a group stays in it";
    EXPECT_TRUE(group.contains(*handles[0]));
    EXPECT_FALSE(group.contains(*handles[3]));
    EXPECT_NE(handles[0]->group(), nullptr);
    // Clicks, focus and keys need native controls, so the widgets join the window before any row
    // runs.
    for (const auto& handle : handles)
        window()->addWidget(vkc::core::widgetImpl(*handle));
    // The fourth button is on from here to the end. It is the control in each row: a change made
    // in the other group must not reach it.
    handles[3]->setState(1);

    // A key goes to the button the case names, which has the focus first.
    enum class By { Click, SetState, Key };
    // The rows build on one another: each starts from the states the one before left behind, so
    // adding or moving a row changes what the later ones must expect. An arrow moves within the
    // group and counts as a click on the button it reaches. It wraps at both ends, passes over
    // disabled buttons and does nothing where no other button is available.
    struct Case {
        const char* name;
        By by;
        int index;
        int key;
        std::array<int, 4> after;
        int clicks;        // how many click callbacks ran
        int disabled = -1; // a button disabled for the case
    } const cases[] = {
        {"the user clicks the second", By::Click, 1, 0, {0, 1, 0, 1}, 1},
        {"the user clicks the third", By::Click, 2, 0, {0, 0, 1, 1}, 1},
        {"the program turns the first on", By::SetState, 0, 0, {1, 0, 0, 1}, 0},
        {"the user clicks the first again", By::Click, 0, 0, {1, 0, 0, 1}, 1},
        {"Space on the second", By::Key, 1, VK_SPACE, {0, 1, 0, 1}, 1},
        {"Down from the second reaches the third", By::Key, 1, VK_DOWN, {0, 0, 1, 1}, 1},
        {"Right from the third wraps to the first", By::Key, 2, VK_RIGHT, {1, 0, 0, 1}, 1},
        {"Up from the first wraps to the third", By::Key, 0, VK_UP, {0, 0, 1, 1}, 1},
        {"Left from the third reaches the second", By::Key, 2, VK_LEFT, {0, 1, 0, 1}, 1},
        {"Space on the first", By::Key, 0, VK_SPACE, {1, 0, 0, 1}, 1},
        {"an arrow on a button alone in its group moves nowhere", By::Key, 3, VK_DOWN, {1, 0, 0, 1}, 0},
        {"another key clicks nothing", By::Key, 1, 'A', {1, 0, 0, 1}, 0},
        {"Down from the first passes over a disabled second", By::Key, 0, VK_DOWN, {0, 0, 1, 1}, 1, 1},
    };
    int clicks = 0;
    for (const auto& handle : handles)
        handle->setClickCallback(DeletionProbe([&] { ++clicks; }, std::make_shared<int>(0)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vkc::pui::Widget* widget = vkc::core::widgetImpl(*handles[c.index]);
        clicks = 0;
        // Disabled for this row alone and enabled again after the checks, because the buttons are
        // shared by all rows.
        if (c.disabled >= 0)
            handles[c.disabled]->setEnabled(false);
        switch (c.by) {
        case By::Click:
            ASSERT_TRUE(clickAlone(widget));
            break;
        case By::SetState:
            // Turns the others off like a click, but runs no callback, so the row expects 0
            // clicks.
            handles[c.index]->setState(1);
            break;
        case By::Key:
            widget->focus();
            // The key goes to the control with the focus. Without this check a failed change of
            // focus would look like a key that had no effect.
            ASSERT_EQ(GetFocus(), hwndOf(widget));
            win32sim::pressKey(c.key);
            // Lets the messages of the key press be handled before the states are read.
            win32sim::pumpMessages();
            break;
        }
        std::array<int, 4> states{};
        for (size_t i = 0; i < handles.size(); ++i)
            states[i] = handles[i]->state();
        EXPECT_EQ(states, c.after);
        EXPECT_EQ(clicks, c.clicks);
        if (c.disabled >= 0)
            handles[c.disabled]->setEnabled(true);
    }
    // The window belongs to the fixture and outlives these handles, so the widgets are taken out
    // of it before the handles go.
    for (const auto& handle : handles)
        window()->removeWidget(vkc::core::widgetImpl(*handle));
}

TEST_F(RadioButtonTest, EmptyHandlesAnswerNothingAndTheFactoryWrapsRadioButtons) {
    vkc::core::RadioButton empty;
    auto deleted = std::make_shared<int>(0);
    int runs = 0;
    empty.setClickCallback(DeletionProbe([&] { ++runs; }, deleted));
    // None of these calls has a widget to act on. The getters below must answer with their
    // defaults and not with the values just given.
    empty.setState(1);
    empty.setChecked(true);
    empty.click();
    empty.setImageIDs(vkc::core::ImageWithRolloverIDs(1, 2, 3, 4));
    empty.setRolloverBackground(true);
    EXPECT_EQ(empty.state(), 0);
    EXPECT_FALSE(empty.flag());
    EXPECT_EQ(empty.group(), nullptr);
    EXPECT_EQ(empty.clickCallback(), nullptr);
    EXPECT_EQ(empty.imageIDs().id(0), 0);
    EXPECT_FALSE(empty.hasRolloverBackground());
    // There is nothing to copy, so the result is null and not another empty handle; callers of
    // duplicate() have to allow for that.
    EXPECT_EQ(empty.duplicate(), nullptr);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(*deleted, 1) << "only the argument itself; nothing was cloned";

    vkc::core::RadioButton button(Point(0, 0), "Wrapped", 80, -1);
    std::unique_ptr<vkc::core::RadioButton> found(
        vkc::core::__wrapAs<vkc::core::RadioButton>(vkc::core::widgetImpl(button)));
    ASSERT_NE(found, nullptr);
    // The found handle shares the container of the existing one and is no second, separate owner
    // of the button. The mixed state read below comes from that same button.
    EXPECT_EQ(vkc::core::__widgetContainer(*found), vkc::core::__widgetContainer(button));
    EXPECT_EQ(found->state(), -1);
}

} // namespace
} // namespace vkctest
