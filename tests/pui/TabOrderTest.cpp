// The focus order: walking forwards and backwards past disabled and hidden widgets with wrap-around, text fields
// entered with their text selected, and a widget belonging to one order at a time.
#include "UiFixture.h"
#include "WidgetDouble.h"

#include "vkcpuiTabOrder.h"
#include "vkcpuiTextField.h"
#include "vkcpuiWindow.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vkc::pui::TabOrder;
using vkc::pui::Widget;
using vkctest::WidgetDouble;

// A text field with a control of its own (the stand-in has no edit class) that records the selections asked of it.
class SelectingField : public vkc::pui::TextField {
public:
    // Widget is a virtual base of TextField, so the most derived class has to construct it. The
    // Widget arguments TextField's own constructor would give are ignored here, which is why kind,
    // frame and text are stated a second time.
    explicit SelectingField(const std::string& text)
        : Widget(vkc::pui::kTextFieldWidget, vkc::aip::Rect(10, 70, 80, 20), text),
          TextField(vkc::aip::Rect(10, 70, 80, 20), text) {}
    void create(vkc::pui::Window* window) override {
        // The field is given the control before CreateEx runs, and CreateEx needs the window's
        // native view as parent, so the window must exist by then.
        auto* control = new CWnd();
        adoptNativeControl(control);
        control->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, creationRect(window), window->nativeView(),
                          controlID());
        // Calls Widget's create directly and steps over TextField's, because the control has
        // already been made above.
        Widget::create(window);
        setCreated(true);
    }
    // The request is recorded before it is forwarded, so the list shows what the focus order asked
    // for whatever TextField then does with it.
    void setSelection(int32_t start, int32_t length) override {
        selections.push_back({start, length});
        TextField::setSelection(start, length);
    }
    std::vector<std::pair<int32_t, int32_t>> selections;
};

// Three listed widgets stand in a row as A, B and C. The fixture takes them over through add, so
// the pointers kept here do not own them and must be nulled once a widget is destroyed.
class TabOrderTest : public vkctest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        for (int i = 0; i < 3; ++i) {
            widgets[i] = add(std::make_unique<WidgetDouble>(20, vkc::aip::Rect(10 + 90 * i, 10, 80, 20)));
            order.append(widgets[i]);
        }
    }
    // The widget holding the keyboard focus, by name; "none" when no widget of the order has it.
    std::string focused() const {
        // The null check matters after a test has destroyed a widget and cleared its entry.
        for (int i = 0; i < 3; ++i)
            if (widgets[i] && widgets[i]->hasFocus())
                return std::string(1, static_cast<char>('A' + i));
        return "none";
    }
    std::vector<Widget*> listed() const {
        return std::vector<Widget*>(order.widgets()->begin(), order.widgets()->end());
    }

    WidgetDouble* widgets[3] = {};
    TabOrder order;
};

TEST_F(TabOrderTest, FocusMovesToTheNextEnabledVisibleWidgetAndWrapsAround) {
    enum Direction { Next, Previous };
    enum Change { None, DisableB, HideB, OnlyAEnabled, NoneEnabled };
    struct Case {
        const char* name;
        Change change;
        Direction direction;
        int from; // -1: a widget the order does not list
        const char* expected;
    } const cases[] = {
        {"next after A", None, Next, 0, "B"},
        {"next after C wraps to A", None, Next, 2, "A"},
        {"previous before A wraps to C", None, Previous, 0, "C"},
        {"previous before C", None, Previous, 2, "B"},
        {"B disabled, next after A", DisableB, Next, 0, "C"},
        {"B hidden, next after A", HideB, Next, 0, "C"},
        {"B disabled, previous before C", DisableB, Previous, 2, "A"},
        {"only A enabled, next after A", OnlyAEnabled, Next, 0, "A"},
        {"only A enabled, previous before A", OnlyAEnabled, Previous, 0, "A"},
        {"a widget not listed, next", None, Next, -1, "A"},
        {"a widget not listed, previous", None, Previous, -1, "C"},
        {"nothing enabled", NoneEnabled, Next, 0, "none"},
    };
    // Added to the window but to no order. It serves as the unlisted starting point and as the
    // place where the focus waits before each case.
    auto* stranger = add(std::make_unique<WidgetDouble>(20, vkc::aip::Rect(10, 40, 80, 20)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the widgets, so what the previous case disabled or hid has to be undone
        // first.
        for (WidgetDouble* widget : widgets) {
            widget->setEnabled(true);
            widget->setVisible(true);
        }
        // With the focus parked outside the order, a walk that moves nothing reads "none". It also
        // gives "only A enabled" its meaning: the answer "A" shows that A was really focused, not
        // that it had kept the focus.
        stranger->focus();
        switch (c.change) {
        case None:
            break;
        case DisableB:
            widgets[1]->setEnabled(false);
            break;
        case HideB:
            widgets[1]->setVisible(false);
            break;
        case OnlyAEnabled:
            widgets[1]->setEnabled(false);
            widgets[2]->setEnabled(false);
            break;
        case NoneEnabled:
            for (WidgetDouble* widget : widgets)
                widget->setEnabled(false);
            break;
        }
        Widget* from = stranger;
        if (c.from >= 0)
            from = widgets[c.from];
        if (c.direction == Next)
            order.focusNext(from);
        else
            order.focusPrevious(from);
        EXPECT_EQ(focused(), c.expected);
    }
}

TEST_F(TabOrderTest, ATextFieldIsEnteredWithItsWholeTextSelected) {
    // The text is six bytes of UTF-8 but five characters, so the expected selection {0, 5} shows
    // that the length counts characters.
    auto* field = add(std::make_unique<SelectingField>("h\xC3\xA9llo"));
    order.append(field);
    order.focusNext(widgets[2]);
    EXPECT_EQ(field->selections, (std::vector<std::pair<int32_t, int32_t>>{{0, 5}}));
    EXPECT_TRUE(field->hasFocus());

    // Another widget of the text field's kind gets nothing, and the walk stops there all the same.
    auto* lookalike = add(std::make_unique<WidgetDouble>(vkc::pui::kTextFieldWidget));
    // Appending A and B here takes them out of the fixture's order; C stays behind and is not part
    // of this walk.
    TabOrder other;
    other.append(widgets[0]);
    other.append(lookalike);
    other.append(widgets[1]);
    // C holds the focus beforehand. The step from A lands on the lookalike, which has the kind
    // number but is no TextField, so the focus stays on C and B is not tried in its place.
    widgets[2]->focus();
    other.focusNext(widgets[0]);
    EXPECT_FALSE(lookalike->hasFocus());
    EXPECT_EQ(focused(), "C");
}

TEST_F(TabOrderTest, AppendAndPrependListAWidgetOnceAndPointItAtTheOrder) {
    EXPECT_EQ(widgets[0]->tabOrder(), &order);
    // Listing a widget again does not move it: A stays first after append and C stays last after
    // prepend.
    order.append(widgets[0]);
    order.prepend(widgets[2]);
    // Null is ignored at both ends, so the list compared below still has three entries.
    order.append(nullptr);
    order.prepend(nullptr);
    EXPECT_EQ(listed(), (std::vector<Widget*>{widgets[0], widgets[1], widgets[2]}));
    EXPECT_FALSE(order.contains(nullptr));

    auto* front = add(std::make_unique<WidgetDouble>(20));
    order.prepend(front);
    EXPECT_EQ(listed().front(), front);
    EXPECT_TRUE(order.contains(front));
    EXPECT_EQ(front->tabOrder(), &order);
}

TEST_F(TabOrderTest, AWidgetListedByAnotherOrderLeavesItFirst) {
    TabOrder other;
    other.append(widgets[1]);
    EXPECT_EQ(widgets[1]->tabOrder(), &other);
    EXPECT_FALSE(order.contains(widgets[1]));
    EXPECT_EQ(listed(), (std::vector<Widget*>{widgets[0], widgets[2]}));
    // The move works in the other direction too: prepending B takes it out of the second order and
    // points it back at the first.
    order.prepend(widgets[1]);
    EXPECT_FALSE(other.contains(widgets[1]));
    EXPECT_EQ(widgets[1]->tabOrder(), &order);
}

TEST_F(TabOrderTest, TakingUnlistsTheEndWidgetsAndForgetsTheirOrder) {
    EXPECT_EQ(order.takeFirst(), widgets[0]);
    EXPECT_EQ(widgets[0]->tabOrder(), nullptr);
    EXPECT_EQ(order.takeLast(), widgets[2]);
    EXPECT_EQ(widgets[2]->tabOrder(), nullptr);
    EXPECT_EQ(listed(), std::vector<Widget*>{widgets[1]});
    EXPECT_EQ(order.takeFirst(), widgets[1]);
    // Three takes have emptied the order, and taking from either end now answers null.
    EXPECT_EQ(order.takeFirst(), nullptr);
    EXPECT_EQ(order.takeLast(), nullptr);
}

TEST_F(TabOrderTest, ADestroyedWidgetLeavesItsOrderAndAGoneOrderIsForgotten) {
    destroy(widgets[1]);
    // The pointer dangles after destroy, and focused() would otherwise call into the dead widget.
    widgets[1] = nullptr;
    EXPECT_EQ(listed(), (std::vector<Widget*>{widgets[0], widgets[2]}));
    // With B gone, C is the direct successor of A.
    order.focusNext(widgets[0]);
    EXPECT_EQ(focused(), "C");

    auto* listedElsewhere = add(std::make_unique<WidgetDouble>(20));
    {
        // The order ends before its widget does. Its destructor has to clear the widget's back
        // pointer, or tabOrder() would return a dangling address.
        TabOrder shortLived;
        shortLived.append(listedElsewhere);
    }
    EXPECT_EQ(listedElsewhere->tabOrder(), nullptr);
}

} // namespace
