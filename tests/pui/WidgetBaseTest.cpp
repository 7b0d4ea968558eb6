// The common widget body through a widget kind of the tests' own: identifiers, frames and insets, placing a widget
// in a window and taking it out, the replayed settings, the interface font and the stacking of controls.
#include "BareWidget.h"
#include "PuiFixture.h"
#include "vkcpuiWidget.h"
#include "vkcpui__PluginGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using puitest::BareWidget;
using puitest::PuiFixture;
using vkc::aip::Point;
using vkc::aip::Rect;
using vkc::aip::Size;

// Name of the window property in which a control's window holds a pointer to its widget.
constexpr wchar_t kWidgetProperty[] = L"VKC_PUI_WIDGET_ID";

// Makes an unplaced widget, 60 by 30 at (10, 20). With the default inset of zero, the frame and
// the rectangle the control occupies are the same.
std::unique_ptr<BareWidget> makeDouble(const std::string& text = "a", const Rect& inset = Rect(0, 0, 0, 0),
                                       int32_t type = vkc::pui::kCustomWidget) {
    return std::make_unique<BareWidget>(type, Rect(10, 20, 60, 30), text, inset);
}

// GetWindowRect answers in screen coordinates. MapWindowPoints then treats the rectangle as two
// points, hence the count of 2, and converts them to the parent's client area.
RECT rectInParent(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

// The buffer holds 63 characters and the terminator, so longer text comes back cut. It starts
// zeroed, so a failed read gives an empty string.
std::wstring windowText(HWND window) {
    wchar_t buffer[64] = {};
    GetWindowTextW(window, buffer, 64);
    return buffer;
}

void expectRect(const Rect& rect, double x, double y, double w, double h) {
    EXPECT_EQ(rect.origin.x, x);
    EXPECT_EQ(rect.origin.y, y);
    EXPECT_EQ(rect.size.width, w);
    EXPECT_EQ(rect.size.height, h);
}

// Takes edges where the overload above takes a size: a control placed from Rect(5, 6, 70, 22)
// without an inset is expected here as 5, 6, 75, 28.
void expectRect(const RECT& rect, int left, int top, int right, int bottom) {
    EXPECT_EQ(rect.left, left);
    EXPECT_EQ(rect.top, top);
    EXPECT_EQ(rect.right, right);
    EXPECT_EQ(rect.bottom, bottom);
}

// The lambda captures nothing, so that it converts to the plain callback; the list travels through
// the LPARAM instead. Returning TRUE keeps the enumeration going.
std::vector<HWND> children(HWND parent) {
    std::vector<HWND> found;
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

using WidgetBaseTest = PuiFixture;

// Every index of the table taken: the next widget gets 0 for good and takes nothing; a freed identifier is handed out
// again and the 0 of a widget without one frees nothing when it goes.
TEST_F(WidgetBaseTest, IdentifiersRunOutAndComeBack) {
    std::vector<std::unique_ptr<BareWidget>> all;
    all.reserve(16382);
    // Identifiers are the even numbers from 2 up: the first widget gets 2 * (0 + 1) = 2 and the
    // last 2 * (16381 + 1) = 32764, which uses up the table.
    for (int i = 0; i < 16382; ++i) {
        all.push_back(makeDouble());
        ASSERT_EQ(all.back()->controlID(), 2 * (i + 1)) << "lowest free, in order";
    }
    EXPECT_EQ(all.back()->id(), 32764);

    auto spare = makeDouble();
    EXPECT_EQ(spare->controlID(), 0);
    EXPECT_EQ(spare->id(), 0);
    auto another = makeDouble();
    EXPECT_EQ(another->controlID(), 0);
    spare.reset(); // frees no identifier

    all[499].reset(); // identifier 1000
    all[9].reset();   // identifier 20
    EXPECT_EQ(another->controlID(), 0) << "a widget that found the table full keeps 0";
    // 1000 was released before 20, yet 20 is handed out first: the lowest free number wins, not
    // the one freed earliest.
    auto late = makeDouble();
    EXPECT_EQ(late->controlID(), 20);
    auto later = makeDouble();
    EXPECT_EQ(later->controlID(), 1000);
    // Two identifiers were freed and both are taken again, so the table is full once more. Had the
    // destroyed spare given back its 0 as a free entry, this could show here.
    auto last = makeDouble();
    EXPECT_EQ(last->controlID(), 0);
}

TEST_F(WidgetBaseTest, TheKeptRectangleCarriesTheInsetTheFrameDoesNot) {
    auto widget = makeDouble("a", Rect(-2, -2, 4, 4));
    widget->setFrame(Rect(10, 10, 100, 20));
    // The inset is added to the frame: the origin becomes 10 - 2 = 8, the width 100 + 4 = 104 and
    // the height 20 + 4 = 24.
    expectRect(widget->frameInWindow(), 8, 8, 104, 24);
    expectRect(widget->frame(), 10, 10, 100, 20);

    makeWindow(1);
    window->addWidget(widget.get());
    ASSERT_NE(widget->control(), nullptr);
    // The control covers the inset rectangle, so its right edge is 8 + 104 = 112 and its bottom 8
    // + 24 = 32.
    expectRect(rectInParent(widget->control()), 8, 8, 112, 32);
    expectRect(widget->frame(), 10, 10, 100, 20);
    expectRect(widget->frameInWindow(), 8, 8, 104, 24);
}

// The frame's pieces are changed through `frame` and `setFrame`, so the inset is taken off and put back once.
TEST_F(WidgetBaseTest, OriginAndSizeSettersMoveThePlacedControl) {
    struct Case {
        const char* name;
        std::function<void(vkc::pui::Widget&)> change;
        Rect expected;
    } const cases[] = {
        {"setOrigin", [](vkc::pui::Widget& w) { w.setOrigin(Point(30, 40)); }, Rect(30, 40, 100, 20)},
        {"setPosition", [](vkc::pui::Widget& w) { w.setPosition(Point(0, 5)); }, Rect(0, 5, 100, 20)},
        {"offset", [](vkc::pui::Widget& w) { w.offset(-4, 6); }, Rect(6, 16, 100, 20)},
        {"setSize", [](vkc::pui::Widget& w) { w.setSize(Size(50, 12)); }, Rect(10, 10, 50, 12)},
        {"setWidth", [](vkc::pui::Widget& w) { w.setWidth(70); }, Rect(10, 10, 70, 20)},
        {"setHeight", [](vkc::pui::Widget& w) { w.setHeight(33); }, Rect(10, 10, 100, 33)},
    };
    makeWindow(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each change runs twice, first on a widget with nothing but its kept frame and then on
        // one with a live control, because the setters have to give the same frame either way.
        auto detached = makeDouble("a", Rect(-2, -2, 4, 4));
        detached->setFrame(Rect(10, 10, 100, 20));
        c.change(*detached);
        expectRect(detached->frame(), c.expected.origin.x, c.expected.origin.y, c.expected.size.width,
                   c.expected.size.height);

        auto placed = makeDouble("a", Rect(-2, -2, 4, 4));
        placed->setFrame(Rect(10, 10, 100, 20));
        window->addWidget(placed.get());
        c.change(*placed);
        const RECT rect = rectInParent(placed->control());
        // The control lies two pixels up and left of the frame and is four larger each way. For
        // "offset" the frame starts at 10 - 4 = 6, so the control's left edge is 4. An inset
        // applied twice would shift it further.
        EXPECT_EQ(rect.left, c.expected.origin.x - 2);
        EXPECT_EQ(rect.top, c.expected.origin.y - 2);
        EXPECT_EQ(rect.right - rect.left, c.expected.size.width + 4);
        EXPECT_EQ(rect.bottom - rect.top, c.expected.size.height + 4);
        window->removeWidget(placed.get());
    }
}

TEST_F(WidgetBaseTest, PlacingMakesTheControlAndReplaysTheKeptSettings) {
    makeWindow(1);
    auto widget = makeDouble("Hello");
    // Everything set from here until the widget is added has no control to go to. It is kept in
    // the widget and must reach the control when that is made.
    widget->setFrame(Rect(5, 6, 70, 22));
    widget->setEnabled(false);
    widget->setVisible(false);
    widget->setTooltip("Tip");
    window->addWidget(widget.get());

    const HWND control = widget->control();
    ASSERT_TRUE(IsWindow(control));
    EXPECT_EQ(GetParent(control), viewWindow());
    EXPECT_EQ(GetWindowLongW(control, GWL_ID), widget->controlID());
    // The property holds the address as a Widget pointer. The cast is needed for the comparison,
    // since the base part may lie at another address than the whole object and a handle carries no
    // type to adjust it.
    EXPECT_EQ(GetPropW(control, kWidgetProperty),
              reinterpret_cast<HANDLE>(static_cast<vkc::pui::Widget*>(widget.get())));
    EXPECT_EQ(windowText(control), L"Hello");
    EXPECT_EQ(widget->keeper()->texts, 1);
    EXPECT_EQ(widget->keeper()->textsByProgram, 1) << "the replayed text is set as the framework's own";
    expectRect(rectInParent(control), 5, 6, 75, 28);
    EXPECT_FALSE(IsWindowEnabled(control));
    // Looks at the control's own style bit, because IsWindowVisible also answers false when a
    // parent is hidden.
    EXPECT_EQ(GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_EQ(widget->tooltip(), "Tip");
    EXPECT_TRUE(widget->isCreated());
    EXPECT_EQ(widget->window(), window.get());
    // Both flags mark changes made by the program and must be down again after the replay, or
    // later input by the user would be taken for the program's own.
    EXPECT_FALSE(uiGlobals()->selectingByProgram());
    EXPECT_FALSE(uiGlobals()->settingTextByProgram());

    const HWND tooltip = controls.tooltipWindow();
    ASSERT_TRUE(IsWindow(tooltip));
    EXPECT_FALSE(IsWindowVisible(tooltip));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(tooltip, GWL_STYLE)), static_cast<DWORD>(WS_POPUP));

    // Getters read the control, setters reach it.
    widget->setEnabled(true);
    widget->setVisible(true);
    EXPECT_TRUE(IsWindowEnabled(control));
    EXPECT_TRUE(widget->isVisible());
    // Changes the window behind the widget's back, as typing would, so the next read shows whether
    // the text comes from the control or from the kept copy.
    SetWindowTextW(control, L"typed");
    EXPECT_EQ(widget->text(), "typed");
}

TEST_F(WidgetBaseTest, ARemovedWidgetKeepsItsLastTextForTheNextPlacement) {
    makeWindow(1);
    auto widget = makeDouble("a");
    window->addWidget(widget.get());
    const HWND first = widget->control();

    window->removeWidget(widget.get());
    EXPECT_FALSE(IsWindow(first));
    // There is no control now, so the new text is only kept; the next placement has to show "b"
    // and not the "a" it had when it was removed.
    widget->setText("b");
    EXPECT_EQ(widget->text(), "b");
    EXPECT_TRUE(widget->isEnabled()) << "a control without a window answers nothing; the kept flag does";
    EXPECT_TRUE(widget->isVisible());
    window->addWidget(widget.get());
    EXPECT_EQ(windowText(widget->control()), L"b");

    window->removeWidget(widget.get());
    EXPECT_EQ(widget->text(), "b") << "reading the text of a removed widget keeps it";
    window->addWidget(widget.get());
    EXPECT_EQ(windowText(widget->control()), L"b");
    EXPECT_EQ(children(viewWindow()).size(), 1u);
    // One control for each of the three times the widget was added; removing it and setting its
    // text made none.
    EXPECT_EQ(widget->creations, 3);
}

// Only the thread that made the control reads its window text; any other gets the kept text.
TEST_F(WidgetBaseTest, TextIsReadFromTheControlOnlyOnItsCreatingThread) {
    makeWindow(1);
    auto widget = makeDouble("kept");
    window->addWidget(widget.get());
    SetWindowTextW(widget->control(), L"typed");
    std::string elsewhere;
    // GetWindowTextW on a window of another thread in the same process sends that thread a
    // message. The owning thread waits in join and would not answer, so a read that went to the
    // control could hang here.
    std::thread reader([&] { elsewhere = widget->text(); });
    reader.join();
    EXPECT_EQ(elsewhere, "kept");
    EXPECT_EQ(widget->text(), "typed");
}

// Adding a placed widget again makes its control anew; the old one goes first.
TEST_F(WidgetBaseTest, PlacingTwiceLeavesOneControl) {
    makeWindow(1);
    auto widget = makeDouble("a");
    window->addWidget(widget.get());
    const HWND first = widget->control();
    window->addWidget(widget.get());
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(widget->control()));
    EXPECT_EQ(children(viewWindow()).size(), 1u);
    EXPECT_EQ(window->widgets()->size(), 1u);
}

// Host language 9 is one of the large-font languages; the override, when on, decides instead.
TEST_F(WidgetBaseTest, FontSizeFollowsTheWindowKindTheLanguageAndTheOverride) {
    host.setLanguageCode("zz_ZZ", 9);
    host.setInterfaceLocale("zz_ZZ");
    makeWindow(1);
    // With a large-font language, kinds 2 and 4 get 10 points and the rest 8. With the override
    // on, the flag decides instead: 10 or 9 points for kind 2, and 8 or 7 for kind 1.
    struct Case {
        int windowType; // 0: no window
        bool override;
        bool large;
        int points;
        LONG height; // of the control's font; 0 without a window
    } const cases[] = {
        {2, false, false, 10, -13}, {4, false, false, 10, -13}, {1, false, false, 8, -11},
        {-1, false, false, 8, -11}, {0, false, false, 8, 0},    {2, true, true, 10, -13},
        {1, true, true, 8, -11},    {2, true, false, 9, -12},   {1, true, false, 7, -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.windowType << " override " << c.override << " large "
                                        << c.large);
        uiGlobals()->fontSizeOverride = c.override;
        uiGlobals()->fontSizeLarge = c.large;
        auto widget = makeDouble();
        if (c.windowType != 0) {
            window->setType(c.windowType);
            window->addWidget(widget.get());
        }
        EXPECT_EQ(widget->fontSize(), c.points);
        // Without a window the size in points is still known, but no font has been made, so there
        // is nothing more to check.
        if (c.windowType == 0) {
            EXPECT_EQ(widget->font(), nullptr);
            continue;
        }
        LOGFONTW font{};
        ASSERT_NE(widget->font(), nullptr);
        // GetObjectW returns the number of bytes it stored, so the full size shows that the
        // structure was filled before its fields are read.
        ASSERT_EQ(GetObjectW(widget->font(), sizeof font, &font), static_cast<int>(sizeof font));
        // The height is points * 96 / 72, rounded and negated: 10 points give -13, 9 give -12, 8
        // give -11 and 7 give -9.
        EXPECT_EQ(font.lfHeight, c.height);
        EXPECT_EQ(font.lfWeight, 400);
        EXPECT_FALSE(font.lfItalic);
        EXPECT_EQ(std::wstring(font.lfFaceName), L"Tahoma");
        window->removeWidget(widget.get());
    }
    // Only the interface locale changes; the host's language code stays at 9. With the override
    // off the language decides again, and kind 2 drops from 10 points to 9.
    host.setInterfaceLocale("en_US");
    uiGlobals()->fontSizeOverride = false;
    window->setType(2);
    auto widget = makeDouble();
    window->addWidget(widget.get());
    EXPECT_EQ(widget->fontSize(), 9) << "other languages take the small size";
}

TEST_F(WidgetBaseTest, TheOverrideQueryWritesTheLargeFlagOnlyWhenOn) {
    // Starts opposite to the global flag, so that an unwanted write would show. The second query,
    // with the override on, must then turn it to false.
    bool large = true;
    uiGlobals()->fontSizeOverride = false;
    uiGlobals()->fontSizeLarge = false;
    EXPECT_FALSE(vkc::pui::uiFontSizeOverride(large));
    EXPECT_TRUE(large);
    uiGlobals()->fontSizeOverride = true;
    EXPECT_TRUE(vkc::pui::uiFontSizeOverride(large));
    EXPECT_FALSE(large);
}

TEST_F(WidgetBaseTest, ALaterControlIsStackedAboveABoxBeforeIt) {
    makeWindow(1);
    auto box = makeDouble("", Rect(0, 0, 0, 0), vkc::pui::kBoxWidget);
    auto button = makeDouble("", Rect(0, 0, 0, 0), vkc::pui::kButtonWidget);
    window->addWidget(box.get());
    window->addWidget(button.get());
    // GetTopWindow returns the child at the top of the z-order, so this compares the stacking
    // itself and not the order of creation.
    EXPECT_EQ(GetTopWindow(viewWindow()), button->control());
}

TEST_F(WidgetBaseTest, FocusGoesToTheControlAndUnfocusHandsItToTheHost) {
    makeWindow(1);
    auto widget = makeDouble();
    auto other = makeDouble();
    window->addWidget(widget.get());
    widget->focus();
    EXPECT_TRUE(widget->hasFocus());
    // This widget was never placed, so it has no control that could hold the focus.
    EXPECT_FALSE(other->hasFocus());
    widget->unfocus();
    EXPECT_FALSE(widget->hasFocus());
    EXPECT_EQ(GetFocus(), host.mainWindow());
}

// A widget never placed answers from what it keeps and touches no window.
TEST_F(WidgetBaseTest, ADetachedWidgetKeepsEverySetting) {
    auto widget = makeDouble("kept");
    widget->setEnabled(false);
    widget->setVisible(false);
    widget->setOrigin(Point(1, 2));
    // From here to the call of attachTo, each call finds no control or window to act on and has to
    // return without effect.
    widget->focus();
    widget->redraw();
    widget->refresh();
    widget->applyFont();
    widget->attachTo(nullptr);
    EXPECT_EQ(widget->text(), "kept");
    EXPECT_FALSE(widget->isEnabled());
    EXPECT_FALSE(widget->isVisible());
    EXPECT_FALSE(widget->hasFocus());
    // Setting the origin moved the frame from (10, 20) to (1, 2) and left the size of 60 by 30
    // alone.
    expectRect(widget->frame(), 1, 2, 60, 30);
    EXPECT_EQ(widget->nativeControl(), nullptr);
    EXPECT_EQ(widget->window(), nullptr);
    EXPECT_EQ(widget->tabOrder(), nullptr);
    EXPECT_EQ(widget->scaleFactor(nullptr), 1.0);
    // The tooltip window comes with the first control, so a count of zero also shows that no call
    // above made a control.
    EXPECT_EQ(controls.tooltipsMade, 0);
}

// Without the plug-in object the widget still keeps its settings; nothing reaches for the globals.
TEST(WidgetWithoutPlugin, KeepsItsSettingsAndAnswersNeutrally) {
    BareWidget widget(vkc::pui::kLabelWidget, Rect(0, 0, 10, 10), "x");
    widget.setText("y");
    EXPECT_EQ(widget.text(), "y");
    // With neither a window nor a language to go by, the smallest size applies.
    EXPECT_EQ(widget.fontSize(), 7);
    bool large = true;
    EXPECT_FALSE(vkc::pui::uiFontSizeOverride(large));
    EXPECT_TRUE(large);
    widget.unfocus();
    // Identifiers do not depend on the plug-in object, so even this widget gets a real one; 0
    // would mean that none was free.
    EXPECT_NE(widget.controlID(), 0);
}

} // namespace
