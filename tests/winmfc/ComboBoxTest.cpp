// The combo box control: rows painted from the owner's entries, a chosen row's entry text written into the edit
// field, edits reporting value changing and the loss of the focus value changed, and the edit field's Enter, Escape
// and Tab: the dialog's default and cancel buttons in a modal dialog, the tab order (or the view's tab stops) for Tab.
#include "ListControlFixture.h"

#include "vkcpuiComboBox.h"
#include "vkcpuiModalDialog.h"
#include "vkcpuiTabOrder.h"
#include "vkcpuiTextField.h"
#include "vkcpuiWinMfcComboBox.h"
#include "vkcpuiWinMfcView.h"
#include "vkcpui__WinMfcComboBoxField.h"
#include "vkcutilsCallback.h"

#include <functional>
#include <memory>
#include <string>

namespace vkctest {
namespace {

// Row height in pixels, used to find rows in the open list and as the canvas height when a row is
// painted by hand. A control without an owner measures 15 instead, so its test gives its own
// height.
constexpr int kPanelRow = 14;

// The buffer starts zeroed, so a null handle or a window without text gives an empty string. Text
// beyond 255 characters is cut.
std::wstring windowText(HWND hwnd) {
    wchar_t buffer[256]{};
    GetWindowTextW(hwnd, buffer, 256);
    return buffer;
}

// A dialog button's handler counting its runs.
class Handler : public vkc::utils::Callback {
public:
    // Keeps a reference, so the counter must outlive this handler and its clones.
    explicit Handler(int& runs) : runs_(runs) {}
    void execute() override { ++runs_; }
    // The copy counts into the same variable, so a run is seen whichever of the two executes. The
    // caller gets ownership.
    vkc::utils::Callback* clone() const override { return new Handler(runs_); }

private:
    int& runs_;
};

class ComboBoxTest : public ListControlFixture {
protected:
    // Row 1, Beta, is disabled, so rows 0 and 2 are the ones that can be chosen. Combo boxes added
    // in one test share the two counters; pass different y values to keep them from overlapping.
    vkc::pui::ComboBox* addCombo(double y = 30) {
        auto* combo = add(std::make_unique<vkc::pui::ComboBox>(
            vkc::aip::Point(20, y), 160, entryList({{"Alpha", true}, {"Beta", false}, {"Gamma", true}}), ""));
        combo->setValueChangedCallback(counter(changed));
        combo->setValueChangingCallback(counter(changing));
        return combo;
    }

    static vkc::pui::WinMfcComboBox* controlOf(vkc::pui::ComboBox* combo) {
        return dynamic_cast<vkc::pui::WinMfcComboBox*>(combo->nativeControl());
    }

    // Null if the native control is of another kind or has no edit field yet, which is why tests
    // assert on the handle before they type into it.
    static HWND editOf(vkc::pui::ComboBox* combo) {
        vkc::pui::WinMfcComboBox* control = controlOf(combo);
        return control && control->editField() ? control->editField()->GetSafeHwnd() : nullptr;
    }

    static void press(int key) {
        win32sim::keyDown(key);
        win32sim::keyUp(key);
        settle();
    }

    // Totals over the combo boxes of one test. GoogleTest builds a new fixture object for each
    // test, so they start at 0, but a test that loops over cases has to reset them itself.
    int changed = 0;
    int changing = 0;
};

TEST_F(ComboBoxTest, ChoosingARowWritesItsEntryIntoTheField) {
    auto* combo = addCombo();
    const HWND edit = editOf(combo);
    ASSERT_NE(edit, nullptr) << "the edit field was not wrapped";
    RECT face{};
    GetClientRect(hwndOf(combo), &face);
    // Four pixels in from the right edge at half height: this lands on the drop-down button and
    // not in the edit field.
    ASSERT_TRUE(click(combo, POINT{face.right - 4, face.bottom / 2})) << "the button part";
    const HWND list = openList();
    ASSERT_NE(list, nullptr);

    // The list keeps no texts: what shows is drawn from the entries.
    const win32sim::Image picture = win32sim::render(list);
    // The disabled row 1 is included: it has to show its text as well, even though it cannot be
    // chosen.
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_GT(picture.inkCount(rowInPicture(list, row, kPanelRow), differsFrom(GetSysColor(COLOR_WINDOW), 40)), 0u);
    }
    // Rows count disabled entries too, so row 2 is Gamma.
    ASSERT_TRUE(win32sim::click(list, rowCentre(list, 2, kPanelRow)));
    settle();
    EXPECT_EQ(combo->selectedIndex(), 2);
    EXPECT_EQ(windowText(edit), L"Gamma");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(changing, 0) << "the program's text is no edit";
}

// Up and Down in the field choose the next row that can be chosen, each change reported once.
TEST_F(ComboBoxTest, ListKeysInTheFieldPassOverDisabledRows) {
    struct Case {
        const char* name;
        int from;
        int key;
        int selected;
        // Null means the field must keep the text it had before the key.
        const wchar_t* text;
        int changes;
    };
    // Going down from 0, row 1 is disabled, so the choice lands on 2, and going up from 2 it lands
    // on 0. Down from 2 finds no further row, so the selection stays and nothing is reported.
    const Case cases[] = {
        {"down past the disabled row", 0, VK_DOWN, 2, L"Gamma", 1},
        {"up past the disabled row", 2, VK_UP, 0, L"Alpha", 1},
        {"nothing below", 2, VK_DOWN, 2, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changed = 0;
        auto* combo = addCombo();
        // CB_SETCURSEL does not send CBN_SELCHANGE, so setting the starting row is not a user's
        // choice and the count is left to the key press.
        SendMessageW(hwndOf(combo), CB_SETCURSEL, static_cast<WPARAM>(c.from), 0);
        SetFocus(editOf(combo));
        settle();
        const std::wstring before = windowText(editOf(combo));
        press(c.key);
        EXPECT_EQ(combo->selectedIndex(), c.selected);
        EXPECT_EQ(windowText(editOf(combo)), c.text ? std::wstring(c.text) : before);
        EXPECT_EQ(changed, c.changes);
        // The next case puts its combo box at the same position.
        destroy(combo);
    }
}

TEST_F(ComboBoxTest, TypingReportsChangingAndLeavingTheFieldReportsChanged) {
    auto* combo = addCombo();
    // Gives the focus somewhere to go. It reports into the same counters, so the totals below also
    // show that gaining the focus reports nothing.
    auto* other = addCombo(70);
    const HWND edit = editOf(combo);
    ASSERT_NE(edit, nullptr);
    SetFocus(edit);
    win32sim::typeText("x");
    settle();
    EXPECT_EQ(windowText(edit), L"x");
    EXPECT_EQ(changing, 1);
    EXPECT_EQ(changed, 0);

    SetFocus(editOf(other));
    settle();
    EXPECT_EQ(changed, 1) << "leaving the field";
    EXPECT_EQ(changing, 1);
}

TEST_F(ComboBoxTest, RowsArePaintedFromTheEntries) {
    struct Case {
        const char* name;
        int row;
        UINT action;
        bool ink;
        // Not looked at when ink is false; the canvas must then be pure white.
        COLORREF colour; // of the ink
    };
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const Case cases[] = {
        {"enabled entry", 0, ODA_DRAWENTIRE, true, text},
        {"disabled entry", 1, ODA_DRAWENTIRE, true, RGB(128, 128, 128)},
        {"selection field: the window text", -1, ODA_DRAWENTIRE, true, text},
        {"a row past the entries: nothing, not even the focus", 5, ODA_DRAWENTIRE | ODA_FOCUS, false, 0},
    };
    auto* combo = addCombo();
    vkc::pui::WinMfcComboBox* control = controlOf(combo);
    ASSERT_NE(control, nullptr);
    // Row -1 has no entry behind it and is drawn from this text, so the selection field case
    // depends on it.
    SetWindowTextW(editOf(combo), L"HIH");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowCanvas canvas(60, kPanelRow);
        ASSERT_TRUE(canvas.ok());
        // DrawItem is called directly with a canvas in place of the device context Windows would
        // supply, so the control's font has to be selected here.
        SelectObject(canvas.dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control->GetSafeHwnd(), WM_GETFONT, 0, 0)));
        DRAWITEMSTRUCT item = canvas.item(control->GetSafeHwnd(), c.row, c.action, 0);
        control->DrawItem(&item);
        // Smoothed glyph edges blend toward the white background, so the darkest pixel is the one
        // closest to the real text colour.
        const COLORREF darkest = canvas.darkest();
        if (c.ink)
            EXPECT_TRUE(near(darkest, c.colour, 40)) << std::hex << darkest;
        else
            EXPECT_EQ(darkest, RGB(255, 255, 255));
    }
}

TEST_F(ComboBoxTest, TheFieldKeepsEnterEscapeAndTabFromTheDialogManager) {
    auto* combo = addCombo();
    const HWND edit = editOf(combo);
    ASSERT_NE(edit, nullptr);
    // The dialog manager sends WM_GETDLGCODE to learn which keys a control wants for itself. The
    // match is exact, so one flag more or one fewer fails.
    EXPECT_EQ(SendMessageW(edit, WM_GETDLGCODE, 0, 0), 0x86);
}

TEST_F(ComboBoxTest, EnterAndEscapeInAPanelChangeNothing) {
    auto* combo = addCombo();
    const HWND edit = editOf(combo);
    ASSERT_NE(edit, nullptr);
    SetFocus(edit);
    win32sim::typeText("ab");
    settle();
    // Typing "ab" was itself reported as changing. The changed counter needs no reset because the
    // field has not lost the focus.
    changing = 0;
    for (int key : {VK_RETURN, VK_ESCAPE}) {
        SCOPED_TRACE(key);
        // Both keys also produce control characters (13 and 27), which must not end up in the
        // text.
        press(key);
        EXPECT_EQ(windowText(edit), L"ab") << "a character got through";
        EXPECT_EQ(GetFocus(), edit);
        EXPECT_EQ(changing, 0);
        EXPECT_EQ(changed, 0);
    }
}

TEST_F(ComboBoxTest, TabMovesThroughTheTabOrderElseTheViewsTabStops) {
    struct Case {
        const char* name;
        bool tabOrder; // the order 0, 3, 1, 2 against the view's 0, 1, 2, 3
        bool shift;
        int from;
        int to;
    };
    // With the order 0, 3, 1, 2, Tab from 3 meets the disabled 1 and goes on to 2, and Shift+Tab
    // from 0 wraps to the last, 2. In the view's order, Tab from 0 skips 1 and reaches 2.
    const Case cases[] = {
        {"tab order: Tab", true, false, 0, 3},
        {"tab order: Tab passes over a disabled widget", true, false, 3, 2},
        {"tab order: Shift+Tab wraps to the end", true, true, 0, 2},
        {"no tab order: the next tab stop of the view, the disabled one passed over", false, false, 0, 2},
        {"no tab order: Shift+Tab, the previous one", false, true, 2, 0},
    };
    vkc::pui::ComboBox* combos[] = {addCombo(10), addCombo(50), addCombo(90), addCombo(130)};
    combos[1]->setEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one case, so no order carries over into the next. In the cases without a tab
        // order it stays empty and none of the combo boxes belongs to it.
        vkc::pui::TabOrder order;
        if (c.tabOrder)
            for (int i : {0, 3, 1, 2})
                order.append(combos[i]);
        SetFocus(editOf(combos[c.from]));
        win32sim::setKeyState(VK_SHIFT, c.shift);
        press(VK_TAB);
        // Released before the check, so that a failure cannot leave Shift down for the next case.
        win32sim::setKeyState(VK_SHIFT, false);
        EXPECT_EQ(GetFocus(), editOf(combos[c.to]));
    }
}

// A capital letter typed just before leaves Shift "pressed since the last look" though it is up again: Tab still
// moves forward, in a combo box's field as in a text field, which share their key handling.
TEST_F(ComboBoxTest, TabAfterACapitalLetterMovesForward) {
    struct Case {
        const char* name;
        std::function<vkc::pui::Widget*(double y)> make;
        std::function<HWND(vkc::pui::Widget*)> keys; // the window that takes the keys
    };
    const Case cases[] = {
        {"combo boxes", [this](double y) { return addCombo(y); },
         [](vkc::pui::Widget* w) { return editOf(dynamic_cast<vkc::pui::ComboBox*>(w)); }},
        {"text fields",
         [this](double y) { return add(std::make_unique<vkc::pui::TextField>(vkc::aip::Rect(20, y, 160, 22), "")); },
         [](vkc::pui::Widget* w) { return w->nativeControl()->GetSafeHwnd(); }},
    };
    // The widgets of the first case stay in the view, so the second starts 120 pixels lower, at
    // 130.
    double y = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vkc::pui::Widget* a = c.make(y);
        vkc::pui::Widget* b = c.make(y + 40);
        // Starting from the middle of three keeps the directions apart: forward is last, back is
        // a. With two widgets and wrapping, both would reach the same one.
        vkc::pui::Widget* last = c.make(y + 80);
        y += 120;
        vkc::pui::TabOrder order;
        for (vkc::pui::Widget* w : {a, b, last})
            order.append(w);
        SetFocus(c.keys(b));
        win32sim::resetKeys();
        win32sim::keyDown(VK_SHIFT);
        win32sim::typeText("X");
        win32sim::keyUp(VK_SHIFT);
        settle();
        press(VK_TAB);
        EXPECT_EQ(GetFocus(), c.keys(last)) << "Shift was up: forward";
        win32sim::setModifiers(win32sim::Shift);
        press(VK_TAB);
        win32sim::setModifiers(win32sim::NoModifiers);
        EXPECT_EQ(GetFocus(), c.keys(b)) << "Shift held: back";
    }
}

class ComboBoxDialogTest : public ListControlFixture {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the type is already in place by
    // then.
    ComboBoxDialogTest() { windowType = 0; }
};

TEST_F(ComboBoxDialogTest, EnterAndEscapeInTheFieldAreTheDialogsButtons) {
    struct Case {
        const char* name;
        int key;
        int32_t result;
        int defaults;
        int cancels;
    };
    const Case cases[] = {
        {"Enter", VK_RETURN, vkc::pui::ModalDialog::kDefaultResult, 1, 0},
        {"Escape", VK_ESCAPE, vkc::pui::ModalDialog::kCancelResult, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handlers refer to these counters, which are declared before the options and the
        // dialog and so outlive both.
        int defaults = 0;
        int cancels = 0;
        vkc::pui::ModalDialog::ButtonOptions ok;
        ok.show = true;
        ok.label = "Go";
        ok.callback = new Handler(defaults);
        vkc::pui::ModalDialog::ButtonOptions cancel;
        cancel.show = true;
        cancel.label = "Stop";
        cancel.callback = new Handler(cancels);
        auto dialog = std::make_unique<vkc::pui::ModalDialog>("Combo", vkc::aip::Size(240, 120), ok, cancel);
        vkc::pui::ComboBox combo(vkc::aip::Point(10, 10), 150, entryList({{"Alpha", true}}), "");
        dialog->addWidget(&combo);
        const HWND control = UiFixture::hwndOf(&combo);
        ASSERT_NE(control, nullptr);
        HWND focusAtKey = nullptr;
        // show() does not return until the dialog has ended, so the keys have to be sent from
        // inside the modal loop. The field's handle is kept for the checks afterwards.
        win32sim::onModal([&](HWND) {
            SetFocus(control); // the combo hands the focus to its field
            focusAtKey = GetFocus();
            win32sim::typeText("z");
            win32sim::pressKey(c.key);
            return true;
        });
        dialog->show();
        EXPECT_NE(focusAtKey, control) << "the field did not take the focus";
        EXPECT_EQ(GetParent(focusAtKey), control);
        EXPECT_EQ(dialog->result(), c.result);
        EXPECT_EQ(defaults, c.defaults);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_FALSE(IsWindowVisible(dialog->nativeDialog()->GetSafeHwnd())) << "the dialog did not end";
        // Ending the dialog hides its window without destroying it, so the field's text can still
        // be read.
        EXPECT_EQ(windowText(focusAtKey), L"z") << "the key's character reached the field";
        // The combo box is declared after the dialog and is destroyed first. Taking it out here
        // keeps the dialog from holding a pointer to a dead widget.
        dialog->removeWidget(&combo);
    }
}

TEST_F(ComboBoxTest, WithoutAnOwnerTheControlsOnlyDoTheirDefault) {
    auto control = std::make_unique<vkc::pui::WinMfcComboBox>(nullptr);
    ASSERT_TRUE(control->Create(0x50A10052, RECT{10, 150, 150, 172}, view(), 44));
    ASSERT_NE(control->editField(), nullptr);
    const HWND edit = control->editField()->GetSafeHwnd();
    // Gives the list a row 0 with no entry behind it, which DrawItem is asked to paint below.
    control->AddString(L"");
    SetFocus(edit);
    win32sim::typeText("q");
    // With no owner there is no widget to pass these keys on to; they must still leave no
    // character in the field.
    press(VK_RETURN);
    press(VK_TAB);
    EXPECT_EQ(windowText(edit), L"q");
    MEASUREITEMSTRUCT measured{};
    control->MeasureItem(&measured);
    EXPECT_EQ(measured.itemHeight, 15u);
    RowCanvas canvas(40, 15);
    // The focus action is included, so the white canvas expected below also rules out a focus
    // rectangle.
    DRAWITEMSTRUCT item = canvas.item(control->GetSafeHwnd(), 0, ODA_DRAWENTIRE | ODA_FOCUS, 0);
    control->DrawItem(&item);
    EXPECT_EQ(canvas.darkest(), RGB(255, 255, 255)) << "a row without an entry shows nothing";
    // Destroys the window while the object is still whole; in the base class destructor, messages
    // would no longer reach the derived class's handlers.
    control->DestroyWindow();
}

} // namespace
} // namespace vkctest
