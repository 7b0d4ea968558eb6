// The text field's control: what typing, Enter, Escape, Tab and the focus leaving report to the owner in panels and
// in modal dialogs, where its line of text sits inside the frame, and the colours of its client area and frame.
#include "ButtonDoubles.h"
#include "TextDoubles.h"

#include "vkcaipIllustrator.h"
#include "vkcpuiModalDialog.h"
#include "vkcpuiTabOrder.h"
#include "vkcpuiTextField.h"
#include "vkcpuiTheme.h"
#include "vkcpuiWinMfcModalDialog.h"
#include "vkcpuiWinMfcTextField.h"
#include "vkcpuiWindow.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcutilsCallback.h"
#include "win32sim_ole.h"

#include "afxwin.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

class TextFieldTest : public TextFixture {
protected:
    vkc::pui::TextField* addField(const std::string& text, const vkc::aip::Rect& frame = {10, 10, 120, 22}) {
        auto* field = add(std::make_unique<vkc::pui::TextField>(frame, text));
        watch(*field);
        return field;
    }
    void watch(vkc::pui::TextField& field) {
        field.setValueChangingCallback(
            new RunCallback([this, &field] { trail.push_back("changing " + field.lastKeyText()); }));
        field.setValueChangedCallback(new RunCallback(
            [this, &field] { trail.push_back("changed " + field.lastKeyText() + " " + field.text()); }));
    }

    std::vector<std::string> trail;
};

// Typing reports each change with the character just typed; Enter commits without inserting anything, and the
// focus leaving commits again.
TEST_F(TextFieldTest, InAPanelTypingReportsChangesAndEnterAndLeavingCommit) {
    auto* field = addField("");
    auto* other = addField("other", {10, 50, 120, 22});
    ASSERT_TRUE(click(field));
    ASSERT_EQ(GetFocus(), hwndOf(field));
    type("ab");
    EXPECT_EQ(trail, (std::vector<std::string>{"changing a", "changing b"}));
    trail.clear();
    type("\r");
    EXPECT_EQ(trail, (std::vector<std::string>{"changed \n ab"}));
    EXPECT_EQ(field->text(), "ab") << "Enter reached the text";
    trail.clear();
    ASSERT_TRUE(click(other));
    EXPECT_EQ(trail, (std::vector<std::string>{"changed  ab"})) << "the Enter's text outlived its event";
}

TEST_F(TextFieldTest, TypedCharactersRecordTheModifiersHeld) {
    auto* field = addField("");
    int32_t seen = -1;
    // The change the character causes reports them; afterwards they are forgotten.
    field->setValueChangingCallback(new RunCallback([field, &seen] { seen = field->lastKeyModifiers(); }));
    ASSERT_TRUE(click(field));
    struct Case {
        unsigned modifiers;
        int32_t bits;
    } const cases[] = {{win32sim::NoModifiers, 0}, {win32sim::Shift, 1}, {win32sim::Alt | win32sim::Shift, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modifiers);
        win32sim::setModifiers(c.modifiers);
        // A character typed straight to the field, as TranslateMessage would post it.
        SendMessageW(hwndOf(field), WM_CHAR, L'x', 0);
        EXPECT_EQ(seen, c.bits);
        EXPECT_EQ(field->lastKeyModifiers(), 0);
        win32sim::setModifiers(win32sim::NoModifiers);
    }
}

TEST_F(TextFieldTest, TextSetByTheFrameworkReportsNoChange) {
    auto* field = addField("first");
    field->setText("second");
    EXPECT_EQ(field->text(), "second");
    EXPECT_TRUE(trail.empty()) << trail.front();
    // The user's own change still reports.
    ASSERT_TRUE(click(field));
    type("c");
    EXPECT_EQ(trail, (std::vector<std::string>{"changing c"}));
}

TEST_F(TextFieldTest, AskedForItsDialogCodeItWantsCharactersTabAndEveryKey) {
    auto* field = addField("");
    EXPECT_EQ(SendMessageW(hwndOf(field), WM_GETDLGCODE, 0, 0), 0x86);
}

// Tab walks the owner's tab order when it has one, skipping disabled and hidden widgets and selecting the whole text
// of a field it reaches; without one it walks the view's tab stops.
TEST_F(TextFieldTest, TabMovesThroughTheTabOrderOrTheViewsTabStops) {
    auto* a = addField("alpha", {10, 10, 120, 22});
    auto* disabled = addField("off", {10, 40, 120, 22});
    auto* hidden = addField("hid", {10, 70, 120, 22});
    auto* b = addField("beta", {10, 100, 120, 22});
    auto* c = addField("gamma", {10, 130, 120, 22});
    disabled->setEnabled(false);
    hidden->setVisible(false);
    vkc::pui::TabOrder order;
    for (vkc::pui::Widget* w : std::vector<vkc::pui::Widget*>{a, disabled, hidden, b, c})
        order.append(w);

    ASSERT_TRUE(click(a));
    pressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), hwndOf(b));
    EXPECT_EQ(selection(b), std::make_pair(0, 4)) << "a field reached by Tab starts fully selected";
    EXPECT_EQ(b->text(), "beta") << "Tab reached the text";
    pressWith(win32sim::Shift, VK_TAB);
    EXPECT_EQ(GetFocus(), hwndOf(a));

    // Without a tab order: the view's tab stops, wrapping past either end.
    while (order.takeFirst()) {
    }
    struct Step {
        unsigned modifiers;
        const vkc::pui::Widget* focus;
    } const steps[] = {{win32sim::NoModifiers, b},
                       {win32sim::NoModifiers, c},
                       {win32sim::NoModifiers, a},
                       {win32sim::Shift, c},
                       {win32sim::Shift, b}};
    for (const Step& step : steps) {
        pressWith(step.modifiers, VK_TAB);
        EXPECT_EQ(GetFocus(), hwndOf(step.focus)) << "after Tab with modifiers " << step.modifiers;
    }
    EXPECT_EQ(a->text(), "alpha");
}

// One line of text sits centred: the client area is inset by half the height the text does not take, 3 pixels on
// the right and 3 on the left (4 for the large-font languages).
TEST_F(TextFieldTest, TheClientAreaCentresOneLineOfText) {
    struct Case {
        int language;
        LONG left;
    } const cases[] = {{0, 3}, {8, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        host.setLanguageCode("zz_ZZ", c.language);
        host.setInterfaceLocale("zz_ZZ");
        auto* field = addField("Mg");
        const RECT inset = clientInset(hwndOf(field));
        const LONG textHeight = measuredLineHeight(field->fontSize(), L"Mg");
        ASSERT_GT(textHeight, 0);
        EXPECT_EQ(inset.top, (22 - textHeight) / 2);
        EXPECT_EQ(inset.bottom, (22 - textHeight) / 2);
        EXPECT_EQ(inset.left, c.left);
        EXPECT_EQ(inset.right, 3);
        destroy(field);
    }
}

// The field measures its text on a DC of its own: a frame change leaves a pending repaint pending.
TEST_F(TextFieldTest, RecomputingTheFrameKeepsAPendingRepaint) {
    auto* field = addField("text");
    render(field);
    const HWND hwnd = hwndOf(field);
    InvalidateRect(hwnd, nullptr, FALSE);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(GetUpdateRect(hwnd, nullptr, FALSE));
}

// The client area's brush and colours by theme, window kind and state: white (light) or a grey from the window's
// background (dark), darkened when disabled, when the text takes the disabled variant 50.
TEST_F(TextFieldTest, ColoursFollowThemeWindowKindAndState) {
    struct Case {
        const char* name;
        bool dark;
        int windowType;
        bool enabled;
    } const cases[] = {
        {"light panel", false, 1, true}, {"light panel, disabled", false, 1, false},
        {"dark panel", true, 1, true},   {"dark panel, disabled", true, 1, false},
        {"dark dialog", true, 2, true},  {"dark floating dialog, disabled", true, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.dark ? useDarkTheme() : useLightTheme();
        makeWindow(c.windowType);
        auto* field = addField("text");
        field->setEnabled(c.enabled);
        const int element = c.windowType == 1 ? 10 : 20;
        const COLORREF expected = fieldBackground(element, c.dark, c.enabled);
        if (!c.dark) {
            EXPECT_EQ(expected, c.enabled ? RGB(255, 255, 255) : RGB(211, 211, 211));
        }

        const Answer answer = askColours(field, c.enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
        EXPECT_NE(answer.brush, nullptr);
        EXPECT_EQ(answer.background, expected);
        EXPECT_EQ(answer.text, c.enabled ? kSentinelText : themeColorRef(element, 50));

        // The client area (right of the text) and the band around it are painted in the same colour.
        const win32sim::Image picture = render(field);
        const POINT centre = centreOf(field);
        const RECT inset = clientInset(hwndOf(field));
        EXPECT_EQ(picture.pixel(picture.width() - inset.right - 2, inset.top + centre.y / 4), expected)
            << "client area";
        EXPECT_EQ(picture.pixel(2, 11), expected) << "band";
    }
}

// Inside the two frame lines, everything up to the client area takes the field's background, whatever the theme,
// the state and the room the text leaves above and below it.
TEST_F(TextFieldTest, EverythingBetweenTheFrameAndTheClientAreaIsTheBackground) {
    struct Case {
        const char* name;
        bool dark;
        bool enabled;
        double height;
        int windowType; // the dialog's text is larger
    } const cases[] = {
        {"light", false, true, 22, 1},      {"light, disabled", false, false, 22, 1},
        {"dark", true, true, 22, 1},        {"dark, disabled", true, false, 22, 1},
        {"dark, tall", true, true, 31, 1},  {"light, tall, disabled", false, false, 30, 1},
        {"dark dialog", true, true, 22, 2}, {"light dialog, disabled", false, false, 25, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.dark ? useDarkTheme() : useLightTheme();
        makeWindow(c.windowType);
        auto* field = addField("text", {10, 10, 120, c.height});
        field->setEnabled(c.enabled);
        const COLORREF expected = fieldBackground(c.windowType == 1 ? 10 : 20, c.dark, c.enabled);
        const win32sim::Image picture = render(field);
        const RECT inset = clientInset(hwndOf(field));
        const int w = picture.width();
        const int h = picture.height();
        size_t stray = 0;
        for (int y = 2; y < h - 2; ++y)
            for (int x = 2; x < w - 2; ++x) {
                const bool inClient = x >= inset.left && x < w - inset.right && y >= inset.top && y < h - inset.bottom;
                if (!inClient && picture.pixel(x, y) != expected)
                    ++stray;
            }
        EXPECT_EQ(stray, 0u) << "client area inset " << inset.left << "," << inset.top << "," << inset.right << ","
                             << inset.bottom;
        destroy(field);
    }
}

// Two frame lines: the inner one in the colour set's border, the outer one in the focus colour while the field has
// the focus, else the set's background.
TEST_F(TextFieldTest, TheOuterFrameLineShowsTheFocus) {
    struct Case {
        const char* name;
        int windowType;
        int panelFlag;
    } const cases[] = {{"panel", 1, 1}, {"dialog", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeWindow(c.windowType);
        auto* field = addField("text");
        auto* other = addField("other", {10, 50, 120, 22});
        vkc::pui::ThemeColorSet set;
        vkc::pui::themeColorSet(c.panelFlag, 2, set);
        ASSERT_TRUE(click(other));
        EXPECT_EQ(pixel(field, 0, 11), set.background.toCOLORREF());
        EXPECT_EQ(pixel(field, 1, 11), set.border.toCOLORREF());
        ASSERT_TRUE(click(field));
        EXPECT_EQ(pixel(field, 0, 11), themeColorRef(10, 70));
        EXPECT_EQ(pixel(field, 1, 11), set.border.toCOLORREF());
    }
}

// The field takes dropped text for its owner; its drop target goes with its window.
TEST_F(TextFieldTest, DroppedTextReachesTheOwnerAndTheTargetGoesWithTheWindow) {
    const size_t targetsBefore = win32sim::registeredDropTargets();
    auto* field = addField("text");
    EXPECT_EQ(win32sim::registeredDropTargets(), targetsBefore + 1);
    field->setDroppable(true);
    std::string dropped;
    vkc::aip::Point at;
    field->setDropCallback(new RunCallback([&] {
        dropped = field->droppedText();
        at = field->dropPoint();
    }));
    const win32sim::DragIntoResult result =
        win32sim::dragInto(hwndOf(field), POINT{5, 6}, {win32sim::unicodeText("Grüße €")});
    EXPECT_TRUE(result.dropCalled);
    EXPECT_EQ(result.effect, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(dropped, "Grüße €");
    EXPECT_EQ(at.x, 5);
    EXPECT_EQ(at.y, 6);

    destroy(field);
    EXPECT_EQ(win32sim::registeredDropTargets(), targetsBefore);
}

// Both kinds report pointer moves for tooltips: a rest shows the field's tooltip, leaving the field hides it.
TEST_F(TextFieldTest, ThePointerRestingOnTheFieldShowsItsTooltipAndLeavingHidesIt) {
    auto* field = addField("text");
    field->setTooltip("Your name");
    ASSERT_TRUE(moveTo(field, POINT{10, 5}));
    win32sim::advanceClock(60);
    CDialog* tooltip = nativeControls()->sharedTooltip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(IsWindowVisible(tooltip->GetSafeHwnd()));
    EXPECT_TRUE(clickView(POINT{300, 250}));
    EXPECT_FALSE(IsWindowVisible(tooltip->GetSafeHwnd()));
}

TEST_F(TextFieldTest, PrintingDrawsTheFrameToo) {
    auto* field = addField("text");
    ASSERT_TRUE(click(field));
    const Printed printed(hwndOf(field));
    EXPECT_EQ(printed.pixel(0, 11), themeColorRef(10, 70));
    EXPECT_EQ(printed.pixel(2, 11), RGB(255, 255, 255));
}

// ---- in modal dialogs

// A dialog button's handler running a piece of test code.
class ButtonHandler : public vkc::utils::Callback {
public:
    explicit ButtonHandler(std::function<void()> run) : run_(std::move(run)) {}
    void execute() override { run_(); }
    vkc::utils::Callback* clone() const override { return new ButtonHandler(run_); }

private:
    std::function<void()> run_;
};

class TextFieldDialogTest : public TextFieldTest {
protected:
    TextFieldDialogTest() { windowType = 0; }

    std::unique_ptr<vkc::pui::ModalDialog> makeDialog() {
        vkc::pui::ModalDialog::ButtonOptions ok;
        vkc::pui::ModalDialog::ButtonOptions cancel;
        ok.show = cancel.show = true;
        ok.label = "Go";
        cancel.label = "Stop";
        ok.callback = new ButtonHandler([this] { trail.push_back("default"); });
        cancel.callback = new ButtonHandler([this] { trail.push_back("cancel"); });
        return std::make_unique<vkc::pui::ModalDialog>("Fields", vkc::aip::Size(240, 120), ok, cancel);
    }

    vkc::pui::TextField* addDialogField(vkc::pui::ModalDialog& dialog, const std::string& text, double y) {
        fields_.push_back(std::make_unique<vkc::pui::TextField>(vkc::aip::Rect(10, y, 120, 22), text));
        vkc::pui::TextField* field = fields_.back().get();
        watch(*field);
        dialog.addWidget(field);
        return field;
    }

    void TearDown() override {
        fields_.clear();
        TextFieldTest::TearDown();
    }

private:
    std::vector<std::unique_ptr<vkc::pui::TextField>> fields_;
};

// Enter and Escape act as the dialog's buttons and end it; neither character reaches the text.
TEST_F(TextFieldDialogTest, EnterAndEscapeEndTheDialogWithoutTouchingTheText) {
    struct Case {
        int key;
        int result;
        const char* handler;
    } const cases[] = {{VK_RETURN, vkc::pui::ModalDialog::kDefaultResult, "default"},
                       {VK_ESCAPE, vkc::pui::ModalDialog::kCancelResult, "cancel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        trail.clear();
        auto dialog = makeDialog();
        auto* field = addDialogField(*dialog, "kept", 10);
        HWND focusAtKey = nullptr;
        win32sim::onModal([&](HWND) {
            focusAtKey = GetFocus();
            win32sim::pressKey(c.key);
            return true;
        });
        dialog->show();
        EXPECT_EQ(focusAtKey, hwndOf(field));
        EXPECT_EQ(dialog->result(), c.result);
        EXPECT_EQ(field->text(), "kept");
        ASSERT_FALSE(trail.empty());
        EXPECT_EQ(trail.front(), c.handler);
        EXPECT_EQ(std::count(trail.begin(), trail.end(), std::string(c.handler)), 1);
        EXPECT_FALSE(IsWindowVisible(dialog->nativeDialog()->GetSafeHwnd()));
    }
}

// A field whose window is a dialog kind without a running dialog behind its view does what the edit control does:
// Enter and Escape change nothing, and their characters are still swallowed.
TEST_F(TextFieldDialogTest, WithoutADialogBehindTheViewEnterAndEscapeDoNothing) {
    makeWindow(2);
    auto* field = add(std::make_unique<vkc::pui::TextField>(vkc::aip::Rect(10, 10, 120, 22), "kept"));
    watch(*field);
    ASSERT_TRUE(click(field));
    trail.clear();
    pressKey(VK_RETURN);
    pressKey(VK_ESCAPE);
    EXPECT_EQ(field->text(), "kept");
    EXPECT_TRUE(trail.empty()) << trail.front();
}

TEST_F(TextFieldDialogTest, TheFirstEnabledFieldStartsWithTheFocusAndItsWholeTextSelected) {
    auto dialog = makeDialog();
    auto* first = addDialogField(*dialog, "first", 10);
    auto* second = addDialogField(*dialog, "second", 40);
    first->setEnabled(false);
    HWND focus = nullptr;
    std::pair<int, int> selected{-1, -1};
    win32sim::onModal([&](HWND) {
        focus = GetFocus();
        selected = selection(second);
        win32sim::pressKey(VK_ESCAPE);
        return true;
    });
    dialog->show();
    EXPECT_EQ(focus, hwndOf(second));
    EXPECT_EQ(selected, std::make_pair(0, 6));
}

} // namespace
} // namespace vkctest
