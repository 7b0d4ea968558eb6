// Public boxes and dividers: their kind codes and orientations with and without a widget, a box that cannot be
// disabled and keeps its caption, the factory row that tells a divider from a box, duplicates, and what they draw.
#include "UiFixture.h"

#include "vkccoreBox.h"
#include "vkccoreDivider.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiBox.h"
#include "vkcpuiWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vkctest {
namespace {

using vkc::core::Box;
using vkc::core::Divider;
using vkc::core::Rect;

class BoxTest : public UiFixture {
protected:
    // Boxes and dividers share the one platform class, so this cast works for both handles and
    // isDivider() has to tell them apart. A widget of another class gives null.
    static vkc::pui::Box* platformOf(const vkc::core::Widget& handle) {
        return dynamic_cast<vkc::pui::Box*>(vkc::core::widgetImpl(handle));
    }
    // Adds the handle's widget to the fixture's window first and then asks for its native control.
    // Tests compare the result with null before they rely on it.
    HWND place(const vkc::core::Widget& handle) {
        vkc::pui::Widget* widget = vkc::core::widgetImpl(handle);
        window()->addWidget(widget);
        return hwndOf(widget);
    }
    // Reads at most 63 characters plus the terminator. The buffer starts zeroed, so a failed read
    // gives an empty string.
    static std::wstring captionOf(HWND control) {
        wchar_t text[64] = {};
        GetWindowTextW(control, text, 64);
        return text;
    }
};

TEST_F(BoxTest, KindsAndOrientationsHoldAlsoForEmptyHandles) {
    const Box box(Rect(0, 0, 100, 50), "Options");
    const Divider across(Rect(0, 60, 100, 2), true);
    const Divider down(Rect(110, 0, 2, 100), false);
    const Box emptyBox;
    const Divider emptyDivider;
    struct Case {
        const char* name;
        // A reference, so the handles in a table must be declared before it and outlive it.
        const vkc::core::Widget& handle;
        vkc::core::WidgetType type;
        bool empty;
    };
    const Case cases[] = {
        {"box", box, vkc::core::kBoxWidgetType, false},
        {"horizontal divider", across, vkc::core::kDividerWidgetType, false},
        {"vertical divider", down, vkc::core::kDividerWidgetType, false},
        {"empty box", emptyBox, vkc::core::kBoxWidgetType, true},
        {"empty divider", emptyDivider, vkc::core::kDividerWidgetType, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.handle.type(), c.type);
        EXPECT_EQ(c.handle.isEmpty(), c.empty);
    }
    EXPECT_EQ(across.orientation(), vkc::core::kHorizontalDivider);
    EXPECT_EQ(down.orientation(), vkc::core::kVerticalDivider);
    // The kind code comes from the handle's class and survives without a widget, while the
    // orientation needs one and falls back to none.
    EXPECT_EQ(emptyDivider.orientation(), vkc::core::kNoDividerOrientation);
    EXPECT_TRUE(platformOf(across)->isDivider());
    EXPECT_FALSE(platformOf(box)->isDivider());
}

TEST_F(BoxTest, ABoxStaysEnabledAndKeepsItsCaption) {
    Box box(Rect(10, 10, 200, 80), "Options");
    Divider line(Rect(10, 100, 200, 2), true);
    const HWND control = place(box);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(place(line), nullptr);
    EXPECT_EQ(box.text(), "Options");

    // Disabling is ignored by both kinds. The box is checked on the handle and on the native
    // window, since the two could drift apart.
    box.setEnabled(false);
    line.setEnabled(false);
    EXPECT_TRUE(box.isEnabled());
    EXPECT_TRUE(line.isEnabled());
    EXPECT_TRUE(IsWindowEnabled(control));

    // Text beyond ASCII takes the caption through the conversion between the handle's narrow
    // string and the window's wide one.
    box.setText("Größe");
    EXPECT_EQ(box.text(), "Größe");
    EXPECT_EQ(captionOf(control), L"Größe");
    // The caption is kept apart from what the window shows.
    SetWindowTextW(control, L"Elsewhere");
    EXPECT_EQ(box.text(), "Größe");

    line.setText("unseen");
    EXPECT_EQ(line.text(), "unseen");

    // An empty handle has nowhere to store the caption, so the setter is dropped. It also reads as
    // disabled, unlike the box above that refuses to be disabled.
    Box empty;
    empty.setText("x");
    EXPECT_EQ(empty.text(), "");
    EXPECT_FALSE(empty.isEnabled());
}

TEST_F(BoxTest, TheFactoryTellsADividerFromABox) {
    Box box(Rect(0, 0, 100, 50), "Options");
    Divider line(Rect(0, 60, 100, 2), false);
    struct Case {
        const char* name;
        const vkc::core::Widget& handle;
        vkc::core::WidgetType type;
    };
    const Case cases[] = {
        {"box", box, vkc::core::kBoxWidgetType},
        {"divider", line, vkc::core::kDividerWidgetType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vkc::core::Widget* handle = nullptr;
        vkc::core::__IntWidgetContainer* container = nullptr;
        ASSERT_TRUE(vkc::core::wrapPlatformWidget(vkc::core::widgetImpl(c.handle), handle, container));
        // The factory returns a new handle through the reference argument, and the caller has to
        // delete it.
        const std::unique_ptr<vkc::core::Widget> made(handle);
        EXPECT_EQ(made->type(), c.type);
        // Both casts are compared with the expected kind, so a row fails if the handle is of the
        // wrong class as well as if it is not of the right one.
        EXPECT_EQ(dynamic_cast<Divider*>(made.get()) != nullptr, c.type == vkc::core::kDividerWidgetType);
        EXPECT_EQ(dynamic_cast<Box*>(made.get()) != nullptr, c.type == vkc::core::kBoxWidgetType);
        EXPECT_EQ(container, vkc::core::__widgetContainer(c.handle)) << "a registered widget shares its container";
    }
}

TEST_F(BoxTest, DuplicatesAreNewWidgetsOfTheSameShape) {
    Box box(Rect(5, 5, 100, 50), "Options");
    Divider line(Rect(5, 60, 2, 100), false);
    std::unique_ptr<vkc::core::Widget> boxCopy(box.duplicate());
    std::unique_ptr<vkc::core::Widget> lineCopy(line.duplicate());
    auto* copiedBox = dynamic_cast<Box*>(boxCopy.get());
    auto* copiedLine = dynamic_cast<Divider*>(lineCopy.get());
    ASSERT_NE(copiedBox, nullptr);
    ASSERT_NE(copiedLine, nullptr);
    // Equality means the same widget here: the copy matches in caption and frame and is still
    // unequal.
    EXPECT_FALSE(*copiedBox == box);
    EXPECT_EQ(copiedBox->text(), "Options");
    EXPECT_EQ(copiedBox->frame(), box.frame());
    EXPECT_EQ(copiedLine->orientation(), vkc::core::kVerticalDivider);
    copiedBox->setText("Copy");
    EXPECT_EQ(box.text(), "Options");
}

TEST_F(BoxTest, WithoutTheGlobalsHandlesStayEmpty) {
    // The inner scope ends the handles before the globals return. The checks in it are EXPECTs,
    // because a failing ASSERT would leave the test and skip the reattaching.
    detachCoreGlobals();
    {
        const Box box(Rect(0, 0, 100, 50), "Options");
        const Divider line(Rect(0, 60, 100, 2), true);
        EXPECT_TRUE(box.isEmpty());
        EXPECT_TRUE(line.isEmpty());
        EXPECT_EQ(box.text(), "");
        EXPECT_EQ(line.orientation(), vkc::core::kNoDividerOrientation);
        EXPECT_EQ(line.type(), vkc::core::kDividerWidgetType);
    }
    reattachCoreGlobals();
}

TEST_F(BoxTest, TheBoxAndItsDividersDrawInTheWindow) {
    Box box(Rect(20, 20, 200, 80), "Options");
    Divider across(Rect(20, 120, 200, 2), true);
    Divider down(Rect(240, 20, 2, 100), false);
    ASSERT_NE(place(box), nullptr);
    ASSERT_NE(place(across), nullptr);
    ASSERT_NE(place(down), nullptr);
    // Ink is whatever differs from the view's background colour, so the checks don't depend on the
    // exact colours drawn.
    const auto ink = differsFrom(viewBackground());
    const win32sim::Image image = render();
    // Each draws its own lines and nothing beyond its frame: the window between them stays blank.
    EXPECT_GT(image.inkCount(RECT{20, 26, 220, 100}, ink), 0u) << "the box's frame";
    // A RECT's right and bottom edges are exclusive: rows 120 and 121 are exactly the two of a
    // divider at y 120 with height 2.
    EXPECT_GT(image.inkCount(RECT{20, 120, 220, 122}, ink), 0u) << "the horizontal line";
    EXPECT_GT(image.inkCount(RECT{240, 20, 242, 120}, ink), 0u) << "the vertical line";
    // Well inside the frame, which spans 20 to 220 across and 20 to 100 down. A filled box would
    // leave ink here.
    EXPECT_EQ(image.inkCount(RECT{30, 35, 210, 90}, ink), 0u) << "inside the box";
    EXPECT_EQ(image.inkCount(RECT{250, 20, 390, 200}, ink), 0u) << "beside the vertical line";
}

} // namespace
} // namespace vkctest
