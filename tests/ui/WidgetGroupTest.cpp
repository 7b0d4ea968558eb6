/*
 * Checks a group's geometry, membership and sharing through plain handles. The group derives its
 * origin and size from the members' frames, and setters on it reach the members. The first
 * member's window decides who else may join, and adding or removing through the group also changes
 * that window. Copies of a group see each other's changes.
 */
#include "HandlesFixture.h"

#include "vkccoreWidgetGroup.h"

#include <memory>

using vkc::core::Point;
using vkc::core::Rect;
using vkc::core::WidgetGroup;

namespace vkctest {
namespace {

using WidgetGroups = HandlesFixture;

TEST_F(WidgetGroups, MeasuresAndMovesItsMembersFrames) {
    struct Case {
        const char* name;
        std::vector<Rect> frames;
        Point origin;
        double width, height;
    } cases[] = {
        {"two members", {Rect(10, 20, 50, 10), Rect(5, 40, 10, 10)}, Point(5, 20), 55, 30},
        {"one member", {Rect(-3, 4, 6, 8)}, Point(-3, 4), 6, 8},
        {"no members", {}, Point(0, 0), 0, 0},
    };
    // Origin and size are those of the smallest rectangle round the frames. With two members, x
    // runs from 5 to 60 and y from 20 to 50, so the size is 55 by 30.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<PlainHandle>> members;
        WidgetGroup group;
        for (const Rect& frame : c.frames) {
            members.push_back(std::make_unique<PlainHandle>(20, frame, ""));
            group.add(*members.back());
        }
        EXPECT_EQ(group.origin(), c.origin);
        EXPECT_EQ(group.width(), c.width);
        EXPECT_EQ(group.height(), c.height);
    }

    PlainHandle a(20, Rect(10, 20, 50, 10), ""), b(20, Rect(5, 40, 10, 10), "");
    WidgetGroup group;
    group.add(a);
    group.add(b);
    // Every member shifts by the same amount, here -5 and -20, so a goes from (10, 20) to (5, 0)
    // and b from (5, 40) to (0, 20).
    group.setOrigin(Point(0, 0));
    EXPECT_EQ(a.frame(), Rect(5, 0, 50, 10));
    EXPECT_EQ(b.frame(), Rect(0, 20, 10, 10));
    EXPECT_EQ(group.origin(), Point(0, 0));
    EXPECT_EQ(group.width(), 55);

    group.setEnabled(false);
    group.setVisible(false);
    EXPECT_FALSE(a.isEnabled());
    EXPECT_FALSE(b.isVisible());
}

TEST_F(WidgetGroups, MembersAreUniqueAndShared) {
    PlainHandle a(20, Rect(), ""), b(20, Rect(), "");
    WidgetGroup group;
    group.add(a);
    // Another handle of a member adds nothing, and neither does an empty handle.
    group.add(PlainHandle(a));
    group.add(PlainHandle());
    group.add(b);
    EXPECT_EQ(group.widgets().size(), 2u);
    EXPECT_TRUE(group.contains(a));
    EXPECT_FALSE(group.contains(PlainHandle()));
    // The test's own handle and the one in the group.
    EXPECT_EQ(countOf(a), 2);

    WidgetGroup copy(group), other;
    EXPECT_EQ(copy, group);
    EXPECT_NE(other, group);
    other = group;
    EXPECT_EQ(other, group);
    // Removing through the copy drops the one reference both share, so the count falls back to 1.
    copy.remove(a);
    EXPECT_FALSE(group.contains(a));
    EXPECT_EQ(countOf(a), 1);
    group.clear();
    EXPECT_TRUE(other.widgets().empty());
}

TEST_F(WidgetGroups, MembersStayInTheFirstMembersWindow) {
    PlainWindow home(30), elsewhere(30);
    PlainHandle first(20, Rect(), ""), foreign(20, Rect(), ""), loose(20, Rect(), "");
    ASSERT_TRUE(home.addWidget(first));
    ASSERT_TRUE(elsewhere.addWidget(foreign));
    WidgetGroup group;
    group.add(first);

    group.add(foreign);
    EXPECT_FALSE(group.contains(foreign));
    EXPECT_EQ(group.widgets().size(), 1u);
    EXPECT_EQ(*foreign.window(), elsewhere);

    // A widget in no window is put into the first member's window.
    group.add(loose);
    EXPECT_TRUE(group.contains(loose));
    ASSERT_NE(loose.window(), nullptr);
    EXPECT_EQ(*loose.window(), home);
    EXPECT_EQ(home.widgets().size(), 2u);

    group.remove(loose);
    EXPECT_FALSE(group.contains(loose));
    EXPECT_EQ(loose.window(), nullptr);
    EXPECT_EQ(home.widgets().size(), 1u);

    group.clear();
    EXPECT_EQ(first.window(), nullptr);
    EXPECT_TRUE(home.widgets().empty());
    EXPECT_EQ(*foreign.window(), elsewhere);
}

TEST_F(WidgetGroups, WithoutGlobalsAGroupHoldsNothing) {
    PlainHandle a(20, Rect(1, 2, 3, 4), "");
    const size_t before = coreGlobals()->widgetGroupRegistry.size();
    detachCoreGlobals();
    {
        // The group also has to be destroyed while detached, hence the inner block.
        WidgetGroup group;
        group.add(a);
        EXPECT_TRUE(group.widgets().empty());
        EXPECT_FALSE(group.contains(a));
        EXPECT_EQ(group.origin(), Point(0, 0));
    }
    reattachCoreGlobals();
    EXPECT_EQ(coreGlobals()->widgetGroupRegistry.size(), before);
    EXPECT_EQ(countOf(a), 1);
}

} // namespace
} // namespace vkctest
