// What the user typed into a text control outlives the control: re-creating it for a new alignment, or taking the
// widget out of its window and putting it back, shows the typed text again. And a focused text control that goes
// loses the focus first, as on Windows: taken out of its window the widget commits the value; destroyed, it goes
// quietly, its parts still alive while its control hears of the focus loss (run under the sanitizers to see the
// object that was used half destroyed).
#include "ListControlFixture.h"

#include "vkcpuiComboBox.h"
#include "vkcpuiTextField.h"
#include "vkcpuiTextView.h"
#include "vkcpuiWindow.h"
#include "win32sim_input.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::pui::Widget;

class TypedTextTest : public ListControlFixture {
protected:
    // The window that takes the typing: the combo box's edit field, else the control itself.
    static HWND typingWindow(Widget* widget) {
        const HWND control = hwndOf(widget);
        const HWND edit = control ? FindWindowExW(control, nullptr, L"Edit", nullptr) : nullptr;
        return edit ? edit : control;
    }
    static std::wstring windowText(HWND window) {
        wchar_t buffer[64] = {};
        GetWindowTextW(window, buffer, 64);
        return buffer;
    }
    // The user clicks into the control and types.
    static void typeInto(Widget* widget, const std::string& text) {
        SetFocus(typingWindow(widget));
        win32sim::typeText(text);
        settle();
    }
};

TEST_F(TypedTextTest, ReCreatingATextControlKeepsWhatTheUserTyped) {
    using Change = std::function<void(Widget*, vkc::pui::Window*)>;
    const Change realign = [](Widget* widget, vkc::pui::Window*) {
        dynamic_cast<vkc::pui::TextWidget*>(widget)->setAlignment(2);
    };
    const Change removeAndAdd = [](Widget* widget, vkc::pui::Window* window) {
        window->removeWidget(widget);
        window->addWidget(widget);
    };
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Widget>()> make;
        Change change;
        int alignment; // expected afterwards
    };
    const Case cases[] = {
        {"a text field aligned anew",
         [] { return std::make_unique<vkc::pui::TextField>(vkc::aip::Point(20, 30), 120, ""); }, realign, 2},
        {"a text view aligned anew",
         [] { return std::make_unique<vkc::pui::TextView>(vkc::aip::Rect(20, 30, 120, 60), "", true); }, realign, 2},
        {"a text field taken out and put back",
         [] { return std::make_unique<vkc::pui::TextField>(vkc::aip::Point(20, 30), 120, ""); }, removeAndAdd, 1},
        {"a combo box taken out and put back",
         [] {
             return std::make_unique<vkc::pui::ComboBox>(vkc::aip::Point(20, 30), 160,
                                                         entryList({{"Alpha", true}, {"Beta", true}}), "");
         },
         removeAndAdd, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widget* widget = add(c.make());
        typeInto(widget, "hello");
        ASSERT_EQ(windowText(typingWindow(widget)), L"hello");
        const HWND before = hwndOf(widget);

        c.change(widget, window());
        settle();
        ASSERT_NE(hwndOf(widget), nullptr);
        EXPECT_NE(hwndOf(widget), before) << "the control was made anew";
        EXPECT_EQ(windowText(typingWindow(widget)), L"hello");
        EXPECT_EQ(widget->text(), "hello");
        if (auto* text = dynamic_cast<vkc::pui::TextWidget*>(widget)) {
            EXPECT_EQ(text->alignment(), c.alignment);
        }
        destroy(widget);
    }
}

// A character beyond the Basic Multilingual Plane comes as two UTF-16 units: the owner hears of it once, as the
// character typed, and never sees half of it in the text.
TEST_F(TypedTextTest, ACharacterTypedAsTwoUnitsReachesTheOwnerWhole) {
    const std::string face = "\xF0\x9F\x98\x80";      // U+1F600
    const std::string ideograph = "\xF0\xA0\x80\x8B"; // U+2000B, CJK Extension B
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Widget>()> make;
        bool reportsKeys;
    };
    const Case cases[] = {
        {"a text field", [] { return std::make_unique<vkc::pui::TextField>(vkc::aip::Point(20, 30), 120, ""); }, true},
        {"a text view", [] { return std::make_unique<vkc::pui::TextView>(vkc::aip::Rect(20, 30, 120, 60), "", true); },
         true},
        {"a combo box",
         [] {
             return std::make_unique<vkc::pui::ComboBox>(vkc::aip::Point(20, 30), 160, entryList({{"Alpha", true}}),
                                                         "");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widget* widget = add(c.make());
        std::vector<std::string> texts;
        std::vector<std::string> keys;
        dynamic_cast<vkc::pui::ValueChangingWidget*>(widget)->setValueChangingCallback(new RunCallback([&] {
            texts.push_back(widget->text());
            if (auto* field = dynamic_cast<vkc::pui::TextField*>(widget))
                keys.push_back(field->lastKeyText());
            if (auto* view = dynamic_cast<vkc::pui::TextView*>(widget))
                keys.push_back(view->lastKeyText());
        }));
        typeInto(widget, "7" + face + ideograph);
        EXPECT_EQ(texts, (std::vector<std::string>{"7", "7" + face, "7" + face + ideograph}));
        if (c.reportsKeys) {
            EXPECT_EQ(keys, (std::vector<std::string>{"7", face, ideograph}));
        }
        EXPECT_EQ(widget->text(), "7" + face + ideograph);
        destroy(widget);
    }
}

TEST_F(TypedTextTest, AFocusedTextControlThatGoesLosesTheFocusFirst) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Widget>()> make;
        bool destroyed; // else taken out of its window
        int commits;
    };
    const auto field = [] { return std::make_unique<vkc::pui::TextField>(vkc::aip::Point(20, 30), 120, ""); };
    const auto view = [] { return std::make_unique<vkc::pui::TextView>(vkc::aip::Rect(20, 30, 120, 60), "", true); };
    const auto combo = [] {
        return std::make_unique<vkc::pui::ComboBox>(vkc::aip::Point(20, 30), 160, entryList({{"Alpha", true}}), "");
    };
    const Case cases[] = {
        {"a text field taken out", field, false, 1}, {"a text view taken out", view, false, 1},
        {"a combo box taken out", combo, false, 1},  {"a text field destroyed", field, true, 0},
        {"a text view destroyed", view, true, 0},    {"a combo box destroyed", combo, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widget* widget = add(c.make());
        int changed = 0;
        dynamic_cast<vkc::pui::ValueChangedWidget*>(widget)->setValueChangedCallback(counter(changed));
        typeInto(widget, "typed");
        ASSERT_EQ(changed, 0);
        ASSERT_EQ(GetFocus(), typingWindow(widget));

        if (c.destroyed) {
            release(widget).reset();
        } else {
            window()->removeWidget(widget);
            EXPECT_EQ(widget->text(), "typed") << "the commit reads what was typed";
        }
        settle();
        EXPECT_EQ(changed, c.commits);
        EXPECT_EQ(GetFocus(), viewWindow()) << "the focus went to the view";
        if (!c.destroyed)
            destroy(widget);
    }
}

} // namespace
} // namespace vkctest
