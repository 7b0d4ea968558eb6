// The interface layer's globals record: each named event widget and flag is its own position in the record's order,
// and a new record starts with the defaults the widget and window code relies on.
#include "vkcpui__PluginGlobals.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using vkc::pui::__PluginGlobals;
using Slot = vkc::pui::Widget*& (__PluginGlobals::*)();
using Flag = bool& (__PluginGlobals::*)();

// Each accessor returns a reference into one of the record's two arrays, and its place in the
// lists below must be its index there. Adding or moving an accessor means changing the list to
// match.
TEST(UiGlobalsRecord, NamedWidgetsAndFlagsFollowTheRecordsOrder) {
    const Slot widgets[] = {
        &__PluginGlobals::clickingWidget,      &__PluginGlobals::doubleClickingWidget,
        &__PluginGlobals::mouseEnterWidget,    &__PluginGlobals::mouseMoveWidget,
        &__PluginGlobals::mouseLeaveWidget,    &__PluginGlobals::mouseDownWidget,
        &__PluginGlobals::mouseDragWidget,     &__PluginGlobals::mouseUpWidget,
        &__PluginGlobals::drawingWidget,       &__PluginGlobals::cellClickWidget,
        &__PluginGlobals::expansionWidget,     &__PluginGlobals::valueChangedWidget,
        &__PluginGlobals::valueChangingWidget,
    };
    const Flag flags[] = {
        &__PluginGlobals::colorPicking,         &__PluginGlobals::expanding,
        &__PluginGlobals::treeColumnExpanding,  &__PluginGlobals::selectingByProgram,
        &__PluginGlobals::settingTextByProgram, &__PluginGlobals::alertsEnabled,
        &__PluginGlobals::columnEntriesOwned,   &__PluginGlobals::listEntriesOwned,
        &__PluginGlobals::treeEntriesOwned,     &__PluginGlobals::treeColumnEntriesOwned,
    };
    __PluginGlobals record;
    // Asserted before the loops, so that they neither run past the record's arrays nor leave a new
    // position unchecked.
    ASSERT_EQ(std::size(widgets), record.eventWidgets.size());
    ASSERT_EQ(std::size(flags), record.flags.size());
    for (std::size_t i = 0; i < std::size(widgets); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((record.*widgets[i])(), nullptr);
        // Addresses are compared because every widget starts as null, so swapped accessors would
        // still return equal values.
        EXPECT_EQ(&(record.*widgets[i])(), &record.eventWidgets[i]);
    }
    for (std::size_t i = 0; i < std::size(flags); ++i) {
        SCOPED_TRACE(i);
        // Index 5 is alertsEnabled and 6 to 9 are the ownership flags, so these start true, while
        // colorPicking to settingTextByProgram, 0 to 4, start false.
        EXPECT_EQ((record.*flags[i])(), i >= 5) << "five lowered, then alerts on and the four entry-ownership flags";
        EXPECT_EQ(&(record.*flags[i])(), &record.flags[i]);
    }
    EXPECT_EQ(record.defaultPosition.x, 200);
    EXPECT_EQ(record.defaultPosition.y, 200);
    EXPECT_FALSE(record.modal);
    EXPECT_FALSE(record.fontSizeOverride);
    EXPECT_FALSE(record.fontSizeLarge);
    EXPECT_EQ(record.svgPageSize.width, 1000);
    EXPECT_EQ(record.svgPageSize.height, 1000);
}

} // namespace
