// The widgets that own labels, check boxes, radio buttons, text fields, text views, pop-up menus and combo boxes:
// where their controls stand, which maker each asks, with which style and caption, the rows a list control gets and
// the text an edit control gets at creation; and the mark pictures the check-box and radio controls load.
#include "PuiFixture.h"
#include "vkcpuiCGdiPlusBitmapResource.h"
#include "vkcpuiCheckbox.h"
#include "vkcpuiComboBox.h"
#include "vkcpuiEntryData.h"
#include "vkcpuiLabel.h"
#include "vkcpuiLoadPNGImage.h"
#include "vkcpuiPanel.h"
#include "vkcpuiPopupMenu.h"
#include "vkcpuiRadioButton.h"
#include "vkcpuiTextField.h"
#include "vkcpuiTextView.h"
#include "vkcpui__PluginGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using puitest::PuiFixture;
using puitest::RecordingControl;
using vkc::aip::Point;
using vkc::aip::Rect;
using vkc::pui::EntryData;
using vkc::pui::EntryVector;
using vkc::pui::ImageIDRecord;
using vkc::pui::Widget;

// Only the first slot is set. That is enough to build the picture kinds of labels and radio
// buttons used below.
ImageIDRecord pictures() {
    ImageIDRecord ids;
    ids.ids[0] = 500;
    return ids;
}

// The tests compare positions in the parent's client coordinates, so the results do not depend on
// where the window stands on the screen.
RECT rectInParent(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

std::wstring windowText(HWND window) {
    wchar_t buffer[256] = {};
    // The call returns 0 both for an empty text and for a failure, and either way the result is an
    // empty string. The buffer holds up to 255 characters, well above the 56 dashes of the longest
    // row expected here.
    const int length = GetWindowTextW(window, buffer, 256);
    return std::wstring(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

// Answers null for a widget that has no control, so the IsWindow checks fail cleanly instead of
// dereferencing a null pointer.
HWND controlOf(Widget& widget) {
    return widget.nativeControl() ? widget.nativeControl()->GetSafeHwnd() : nullptr;
}

class OwnersTest : public PuiFixture {
public:
    // The records a list widget holds; the test keeps them, so the widgets must not delete them.
    EntryVector entryList(const std::vector<const char*>& texts) {
        // The flag is global, so it is put down before the list reaches a widget. Otherwise both
        // the widget and the records vector would delete the same entries.
        if (auto* globals = vkc::pui::__uiGlobals())
            globals->listEntriesOwned() = false;
        EntryVector list;
        // Identifiers run a, b, c and count only real entries. The list {"A", "-", null, "B"} gets
        // a, b, none and c, so a slot's index and its letter drift apart after a null.
        int n = 0;
        for (const char* text : texts) {
            if (!text) {
                list.pushBack(nullptr);
                continue;
            }
            records.push_back(
                std::make_unique<EntryData<void*>>(std::string(1, static_cast<char>('a' + n++)), text, true, nullptr));
            // The list holds raw pointers. They stay valid when records grows, because only the
            // unique_ptrs move and not the entries they own.
            list.pushBack(records.back().get());
        }
        return list;
    }

protected:
    void TearDown() override {
        // The order matters: the widgets hold raw pointers to the records, so they go first, and
        // the base fixture is taken down only after both.
        widgets.clear();
        records.clear();
        PuiFixture::TearDown();
    }

    // Takes ownership until TearDown and returns the widget in its own type, so a test can go on
    // using it after the window has its pointer too.
    template <class W> W* keep(std::unique_ptr<W> widget) {
        W* raw = widget.get();
        widgets.push_back(std::move(widget));
        return raw;
    }

    // Gives null when there is no control or when it is of another class, so callers assert the
    // result before reading its log.
    RecordingControl* recording(Widget& widget) { return dynamic_cast<RecordingControl*>(widget.nativeControl()); }

    // Members are destroyed in reverse order of declaration, which would delete the records before
    // the widgets. TearDown therefore clears both by hand.
    std::vector<std::unique_ptr<Widget>> widgets;
    std::vector<std::unique_ptr<EntryData<void*>>> records;
};

using Factory = std::function<std::unique_ptr<Widget>(OwnersTest&)>;

TEST_F(OwnersTest, EachKindReportsItsFrameAndPlacesItsControlAtTheKeptRectangle) {
    // The two rectangles are written differently: reported holds an origin and a size, control
    // holds edges. A text label of 100 x 14 at (10, 20) has its control one unit to the right, so
    // its edges are 11, 20, 111 and 34.
    struct Case {
        const char* name;
        Factory make;
        Rect reported;
        RECT control;
    };
    // The image label is the odd one: its control stands at exactly the 0 it was given, and it
    // reports -1, because a label's control is one unit to the right of the frame it reports.
    const Case cases[] = {
        {"text label", [](OwnersTest&) { return std::make_unique<vkc::pui::Label>(Point(10, 20), 100, "Caption"); },
         Rect(10, 20, 100, 14), RECT{11, 20, 111, 34}},
        {"image label fills its frame",
         [](OwnersTest&) { return std::make_unique<vkc::pui::Label>(Rect(0, 0, 300, 104), pictures()); },
         Rect(-1, 0, 300, 104), RECT{0, 0, 300, 104}},
        {"check box stands 3 higher",
         [](OwnersTest&) { return std::make_unique<vkc::pui::Checkbox>(Point(10, 20), 100, "Box", 0); },
         Rect(10, 20, 100, 20), RECT{10, 17, 110, 37}},
        {"text radio button as a check box",
         [](OwnersTest&) { return std::make_unique<vkc::pui::RadioButton>(Point(10, 20), 100, "One", 0, false); },
         Rect(10, 20, 100, 20), RECT{10, 17, 110, 37}},
        {"image radio button fills its frame",
         [](OwnersTest&) { return std::make_unique<vkc::pui::RadioButton>(Rect(5, 6, 40, 30), pictures(), 0, false); },
         Rect(5, 6, 40, 30), RECT{5, 6, 45, 36}},
        {"text view fills its frame",
         [](OwnersTest&) { return std::make_unique<vkc::pui::TextView>(Rect(5, 6, 200, 80), "Text", true); },
         Rect(5, 6, 200, 80), RECT{5, 6, 205, 86}},
        {"pop-up menu one unit in",
         [](OwnersTest& t) {
             return std::make_unique<vkc::pui::PopupMenu>(Point(10, 20), 100, t.entryList({"A"}), "");
         },
         Rect(10, 20, 100, 22), RECT{11, 21, 111, 43}},
        {"combo box one unit in",
         [](OwnersTest& t) { return std::make_unique<vkc::pui::ComboBox>(Point(10, 20), 100, t.entryList({"A"}), ""); },
         Rect(10, 20, 100, 22), RECT{11, 21, 111, 43}},
    };
    // One window serves all cases. The widgets of earlier cases stay in it, and keep holds them
    // alive until TearDown.
    makeWindow(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widget* widget = keep(c.make(*this));
        // Taken before the widget has a control, so this frame comes from what the constructor
        // stored.
        const Rect before = widget->frame();
        EXPECT_EQ(before.origin.x, c.reported.origin.x);
        EXPECT_EQ(before.origin.y, c.reported.origin.y);
        EXPECT_EQ(before.size.width, c.reported.size.width);
        EXPECT_EQ(before.size.height, c.reported.size.height);

        window->addWidget(widget);
        const HWND control = controlOf(*widget);
        ASSERT_TRUE(IsWindow(control));
        EXPECT_EQ(GetParent(control), viewWindow());
        // The control's identifier has to match the one the widget reports, since that number is
        // what links the two.
        EXPECT_EQ(GetWindowLongW(control, GWL_ID), widget->controlID());
        const RECT placed = rectInParent(control);
        EXPECT_EQ(placed.left, c.control.left);
        EXPECT_EQ(placed.top, c.control.top);
        EXPECT_EQ(placed.right, c.control.right);
        EXPECT_EQ(placed.bottom, c.control.bottom);
        EXPECT_TRUE(widget->isCreated());
        // The frame read back through the control is the one reported before it existed.
        const Rect after = widget->frame();
        // Reading back has to undo the shift made at placement: the check box stands at 17 but
        // must report 20 again. The width is not compared.
        EXPECT_EQ(after.origin.x, before.origin.x);
        EXPECT_EQ(after.origin.y, before.origin.y);
        EXPECT_EQ(after.size.height, before.size.height);
    }
}

TEST_F(OwnersTest, ButtonKindsAskTheirMakerAndCreateOwnerDrawnWithCaptionAndFont) {
    // Text kinds expect a caption and a font, while picture kinds expect an empty caption and no
    // font.
    struct Case {
        const char* name;
        Factory make;
        const char* kind;
        const wchar_t* caption;
        bool font;
        int customEvents; // -1: not a label
    };
    const Case cases[] = {
        {"text label",
         [](OwnersTest&) {
             // The literal is cut in two because a hexadecimal escape takes every hex digit that
             // follows: joined, the last escape would swallow the letter e. The bytes are UTF-8
             // for the two letters that the caption must show as U+00FC and U+00DF.
             return std::make_unique<vkc::pui::Label>(Point(0, 0), 80,
                                                      "Gr\xC3\xBC\xC3\x9F"
                                                      "e");
         },
         "text label", L"Gr\u00FC\u00DFe", true, 1},
        {"image label", [](OwnersTest&) { return std::make_unique<vkc::pui::Label>(Rect(0, 0, 30, 30), pictures()); },
         "image label", L"", false, 0},
        {"check box", [](OwnersTest&) { return std::make_unique<vkc::pui::Checkbox>(Point(0, 30), 80, "A & B", -1); },
         "check box", L"A & B", true, -1},
        {"text radio button",
         [](OwnersTest&) { return std::make_unique<vkc::pui::RadioButton>(Point(0, 60), 80, "One", 1, true); },
         "text radio button", L"One", true, -1},
        {"image radio button",
         [](OwnersTest&) { return std::make_unique<vkc::pui::RadioButton>(Rect(0, 90, 30, 30), pictures(), 0, false); },
         "image radio button", L"", false, -1},
    };
    makeWindow(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widget* widget = keep(c.make(*this));
        window->addWidget(widget);
        // The recorder's list must not be empty before back is called on it. The last entry then
        // belongs to the widget just added.
        ASSERT_FALSE(controls.made.empty());
        const auto& made = controls.made.back();
        EXPECT_EQ(made.kind, c.kind);
        EXPECT_EQ(made.owner, widget);
        EXPECT_EQ(widget->nativeControl(), made.control);
        const HWND control = controlOf(*widget);
        ASSERT_TRUE(IsWindow(control));
        // A check box is a tab stop (WS_TABSTOP), the others are not.
        const DWORD style = std::string(c.kind) == "check box" ? 0x5001000Bu : 0x5000000Bu;
        // The mask keeps the upper half of the style and the lowest four bits. 0x5 at the top
        // stands for a visible child window, and 0xB at the bottom is the owner-drawn button type.
        // Bits 4 to 15 are not compared.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & 0xFFFF000Fu, style);
        EXPECT_EQ(windowText(control), c.caption);
        // A control that never received a font answers 0 to WM_GETFONT, so this tells whether the
        // widget sent one.
        EXPECT_EQ(SendMessageW(control, WM_GETFONT, 0, 0) != 0, c.font);
        // Other kinds carry -1 and skip the check, as the cast would give null for them.
        if (c.customEvents >= 0) {
            EXPECT_EQ(dynamic_cast<vkc::pui::Label*>(widget)->customEventsEnabled(), c.customEvents == 1)
                << "a text label tracks presses so that it can start a drag";
        }
    }
}

TEST_F(OwnersTest, EditAndListKindsAskTheirMakerWithTheirStyle) {
    // The text rows differ only in a few low bits: alignments 1, 2 and 3 end in +0, +1 and +2, and
    // a read-only view adds 0x800. Read-only and right-aligned together turn 0x50211004 into
    // 0x50211806.
    struct Case {
        const char* name;
        Factory make;
        int alignment;
        const char* kind;
        DWORD style;
    };
    // The makers shared by several rows are kept as variables, so those rows differ only in
    // alignment and expected style.
    auto field = [](OwnersTest&) { return std::make_unique<vkc::pui::TextField>(Rect(0, 0, 100, 20), "x"); };
    auto editable = [](OwnersTest&) { return std::make_unique<vkc::pui::TextView>(Rect(0, 0, 100, 60), "x", true); };
    auto readOnly = [](OwnersTest&) { return std::make_unique<vkc::pui::TextView>(Rect(0, 0, 100, 60), "x", false); };
    const Case cases[] = {
        {"text field, left", field, 1, "text field", 0x50010080},
        {"text field, centred", field, 2, "text field", 0x50010081},
        {"text field, right", field, 3, "text field", 0x50010082},
        {"editable text view", editable, 1, "text view", 0x50211004},
        {"editable text view, centred", editable, 2, "text view", 0x50211005},
        {"read-only text view, right", readOnly, 3, "text view", 0x50211806},
        {"read-only text view", readOnly, 1, "text view", 0x50211804},
        {"pop-up menu",
         [](OwnersTest& t) { return std::make_unique<vkc::pui::PopupMenu>(Point(0, 0), 80, t.entryList({"A"}), ""); },
         0, "pop-up menu", 0x50200213},
        {"combo box",
         [](OwnersTest& t) { return std::make_unique<vkc::pui::ComboBox>(Point(0, 0), 80, t.entryList({"A"}), ""); }, 0,
         "combo box", 0x50A10052},
    };
    makeWindow(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widget* widget = keep(c.make(*this));
        // Set before the widget is added, so the style recorded at creation already has to contain
        // it. The list kinds carry 0 and skip the step.
        if (c.alignment)
            dynamic_cast<vkc::pui::TextWidget*>(widget)->setAlignment(c.alignment);
        window->addWidget(widget);
        ASSERT_FALSE(controls.made.empty());
        EXPECT_EQ(controls.made.back().kind, c.kind);
        EXPECT_EQ(controls.made.back().owner, widget);
        EXPECT_EQ(controls.made.back().style, c.style);
        EXPECT_EQ(controls.made.back().id, widget->controlID());
        EXPECT_EQ(widget->nativeControl(), controls.made.back().control);
        // Each of these kinds must have been given a font, so a zero answer is a failure for every
        // row.
        EXPECT_NE(SendMessageW(controlOf(*widget), WM_GETFONT, 0, 0), 0);
    }
}

// Window types 2 and 4 get the three extra units, turning 20 into 23. The types 1, 3 and -1 keep
// the height they were given.
TEST_F(OwnersTest, TextFieldGrowsByThreeOnceWhenFirstMadeInADialogWindow) {
    struct Case {
        int windowType;
        double height;
    };
    const Case cases[] = {{1, 20}, {3, 20}, {-1, 20}, {2, 23}, {4, 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowType);
        makeWindow(c.windowType);
        // The field belongs to this pass of the loop, which is why it is taken out of the window
        // before the pass ends.
        auto field = std::make_unique<vkc::pui::TextField>(Rect(10, 20, 100, 20), "abc");
        window->addWidget(field.get());
        EXPECT_EQ(rectInParent(controlOf(*field)).bottom - rectInParent(controlOf(*field)).top, c.height);
        // Making the control again (a new alignment, a second placement) keeps the height.
        field->setAlignment(3);
        ASSERT_TRUE(IsWindow(controlOf(*field)));
        // The last control made must carry the right-aligned style, which proves that a new one
        // was created and not the old one altered.
        EXPECT_EQ(controls.made.back().style, 0x50010082u);
        // The height is checked again after the second creation. If the growth were applied every
        // time, 23 would have become 26.
        EXPECT_EQ(field->frameInWindow().size.height, c.height);
        window->removeWidget(field.get());
        // A second placement makes yet another control, and neither the height nor the text may
        // change through it.
        window->addWidget(field.get());
        EXPECT_EQ(rectInParent(controlOf(*field)).bottom - rectInParent(controlOf(*field)).top, c.height);
        EXPECT_EQ(field->text(), "abc");
        window->removeWidget(field.get());
    }
}

// Setting a window's text by program can look like typing to code that watches the control. The
// global flag tells the two apart, so it has to be up while WM_SETTEXT arrives and down again
// afterwards.
TEST_F(OwnersTest, EditControlsGetTheirFirstTextAsSetByTheFramework) {
    struct Case {
        const char* name;
        Factory make;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {"text field",
         [](OwnersTest&) {
             // Split for the same reason as the label's caption above: the letter e would
             // otherwise be read as part of the escape. The three bytes at the end are the euro
             // sign, which must arrive as U+20AC.
             return std::make_unique<vkc::pui::TextField>(Rect(0, 0, 100, 20), "Gr\xC3\xBC\xC3\x9F"
                                                                               "e \xE2\x82\xAC");
         },
         L"Gr\u00FC\u00DFe \u20AC"},
        {"text view",
         [](OwnersTest&) { return std::make_unique<vkc::pui::TextView>(Rect(0, 0, 100, 60), "one", true); }, L"one"},
    };
    makeWindow(1);
    auto* globals = vkc::pui::__uiGlobals();
    ASSERT_NE(globals, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widget* widget = keep(c.make(*this));
        window->addWidget(widget);
        // The recording control logs each message together with the state of the flag at that
        // moment, which cannot be found out afterwards.
        RecordingControl* control = recording(*widget);
        ASSERT_NE(control, nullptr);
        int texts = 0;
        for (const auto& entry : control->log) {
            if (entry.message != WM_SETTEXT)
                continue;
            ++texts;
            EXPECT_TRUE(entry.settingByProgram) << "a text set while the flag was down reads as the user's edit";
            EXPECT_EQ(entry.text, c.shown);
        }
        // The checks inside the loop would pass on a log without any text message, so at least one
        // is demanded here.
        EXPECT_GE(texts, 1);
        EXPECT_EQ(windowText(controlOf(*widget)), c.shown);
        // A flag left up would make real edits by the user look like the program's own.
        EXPECT_FALSE(globals->settingTextByProgram()) << "the flag is put back";
    }
}

TEST_F(OwnersTest, ListControlsGetOneRowPerSlotWithRedrawingOffMeanwhile) {
    // The separator row is expected to be exactly 56 en dashes, not hyphens.
    const std::wstring dashes(56, L'\u2013');
    struct Case {
        const char* name;
        bool popup;
        std::vector<std::wstring> rows;
        bool separatorEnabled;
    };
    const Case cases[] = {
        {"pop-up menu: the separator is a disabled line of dashes", true, {L"A", dashes, L"", L"B\u00E9"}, false},
        {"combo box: \"-\" is an ordinary row", false, {L"A", L"-", L"", L"B\u00E9"}, true},
    };
    makeWindow(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Four slots give four rows. The null slot must yield an empty row, because a skipped one
        // would shift the last entry from row 3 to row 2 and break the match between rows and
        // slots.
        const EntryVector list = entryList({"A", "-", nullptr, "B\xC3\xA9"});
        std::unique_ptr<Widget> made;
        if (c.popup)
            made = std::make_unique<vkc::pui::PopupMenu>(Point(0, 0), 80, list, "");
        else
            made = std::make_unique<vkc::pui::ComboBox>(Point(0, 0), 80, list, "");
        // The widget is moved into the fixture before it is placed. The pointer returned stays
        // good because only the ownership moves.
        Widget* widget = keep(std::move(made));
        auto* entries = dynamic_cast<vkc::pui::EntriesWidget*>(widget);
        window->addWidget(widget);
        RecordingControl* control = recording(*widget);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->rows(), c.rows);
        // The pop-up menu disables the separator's own record, while a combo box leaves the same
        // record enabled.
        EXPECT_EQ(entries->entries()->at(1)->isEnabled(), c.separatorEnabled);
        EXPECT_TRUE(entries->entries()->at(0)->isEnabled());

        // Redrawing is off from before the first row until after the last.
        std::vector<UINT> order;
        // The log is boiled down to codes: 0 for redrawing off, 1 for on and 2 for a run of added
        // rows. Neighbouring additions count once, so four rows give 0, 2, 1, and a switch in
        // between would show up as extra codes.
        for (const auto& entry : control->log)
            if (entry.message == WM_SETREDRAW)
                order.push_back(entry.wParam ? 1 : 0);
            else if (entry.message == RecordingControl::kAddString && (order.empty() || order.back() != 2))
                order.push_back(2);
        EXPECT_EQ(order, (std::vector<UINT>{0, 2, 1}));

        // A record added later adds its own row and touches no other.
        const size_t before = control->log.size();
        // The fixture takes the record before the widget gets its raw pointer, so the entry
        // outlives its use in the list.
        records.push_back(std::make_unique<EntryData<void*>>("z", "Z", true, nullptr));
        entries->pushEntry(records.back().get());
        std::vector<std::wstring> grown = c.rows;
        grown.push_back(L"Z");
        EXPECT_EQ(control->rows(), grown);
        std::vector<UINT> rowEdits;
        // Only messages logged after the addition are looked at, and text changes are left out.
        // What remains must be one single insertion, so emptying and refilling the whole list
        // would fail.
        for (size_t i = before; i < control->log.size(); ++i)
            if (control->log[i].message != WM_SETTEXT)
                rowEdits.push_back(control->log[i].message);
        EXPECT_EQ(rowEdits, std::vector<UINT>{RecordingControl::kInsertString});
    }
}

TEST_F(OwnersTest, ListWidgetsSelectTheInitialEntryAndFollowTheControlOnceMade) {
    // Identifiers come from entryList, which names the three entries a, b and c. The initial "b"
    // therefore selects index 1 and "c" index 2, while an empty or unknown one gives -1 for no
    // selection.
    struct Case {
        const char* name;
        bool popup;
        const char* initialID;
        int32_t selected;
    };
    const Case cases[] = {
        {"pop-up, second entry", true, "b", 1},         {"pop-up, no identifier", true, "", -1},
        {"pop-up, unknown identifier", true, "zz", -1}, {"combo, third entry", false, "c", 2},
        {"combo, unknown identifier", false, "zz", -1},
    };
    makeWindow(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EntryVector list = entryList({"A", "B", "C"});
        std::unique_ptr<Widget> made;
        if (c.popup)
            made = std::make_unique<vkc::pui::PopupMenu>(Point(0, 0), 80, list, c.initialID);
        else
            made = std::make_unique<vkc::pui::ComboBox>(Point(0, 0), 80, list, c.initialID);
        auto* entries = dynamic_cast<vkc::pui::EntriesWidget*>(keep(std::move(made)));
        // There is no control yet, so this answer comes from the selection the widget itself
        // worked out at construction.
        EXPECT_EQ(entries->selectedIndex(), c.selected);

        window->addWidget(entries);
        RecordingControl* control = recording(*entries);
        ASSERT_NE(control, nullptr);
        // Index 2 is the last of three entries. Index 3 is one past the end: it must be refused,
        // and the control's row must stay where it was.
        EXPECT_TRUE(entries->selectIndex(2));
        EXPECT_EQ(control->currentRow, 2);
        EXPECT_FALSE(entries->selectIndex(3));
        EXPECT_EQ(control->currentRow, 2);
        // Written straight into the control without telling the widget, so the next check passes
        // only if the widget asks its control and does not answer from a stored index.
        control->currentRow = 0; // the user chose the first row
        EXPECT_EQ(entries->selectedIndex(), 0);
    }
}

TEST_F(OwnersTest, StateSettersStoreAnyValueAndRepaintTheControl) {
    makeWindow(1);
    auto box = std::make_unique<vkc::pui::Checkbox>(Point(0, 0), 80, "Box", -1);
    auto radio = std::make_unique<vkc::pui::RadioButton>(Point(0, 30), 80, "One", 1, true);
    // The values given to the constructors must be readable before any control exists.
    EXPECT_EQ(box->state(), -1);
    EXPECT_EQ(radio->state(), 1);
    EXPECT_TRUE(radio->flag());
    window->addWidget(box.get());
    window->addWidget(radio.get());
    // The two widget types are driven through a pair of functions each, so one loop can run the
    // same steps on both.
    struct Case {
        const char* name;
        Widget* widget;
        std::function<void(int32_t)> set;
        std::function<int32_t()> get;
    };
    const Case cases[] = {
        {"check box", box.get(), [&](int32_t s) { box->setState(s); }, [&] { return box->state(); }},
        {"radio button", radio.get(), [&](int32_t s) { radio->setState(s); }, [&] { return radio->state(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last value lies outside -1 to 1 and must still come back unchanged, as the setter
        // neither clamps nor rejects.
        for (const int32_t state : {0, 1, -1, 7}) {
            const HWND control = controlOf(*c.widget);
            // Clears the update region first. Otherwise a repaint left from the creation or the
            // previous state would make the check below pass by itself.
            ValidateRect(control, nullptr);
            c.set(state);
            EXPECT_EQ(c.get(), state);
            RECT dirty{};
            // The update region must not be empty after the setter, even though nothing is painted
            // during the test.
            EXPECT_TRUE(GetUpdateRect(control, &dirty, FALSE)) << "the painter reads the state at its next paint";
        }
    }
}

TEST_F(OwnersTest, PictureKindsShowNoTextAndKeepNoTextStyle) {
    makeWindow(1);
    // None of these four is added to the window, so the setters are tested on stored state alone.
    vkc::pui::Label textLabel(Point(0, 0), 80, "a");
    vkc::pui::Label imageLabel(Rect(0, 0, 30, 30), pictures());
    vkc::pui::RadioButton textRadio(Point(0, 0), 80, "a", 0, false);
    vkc::pui::RadioButton imageRadio(Rect(0, 0, 30, 30), pictures(), 0, false);
    struct Case {
        const char* name;
        Widget* widget;
        vkc::pui::Label* label;
        const char* text;
    };
    const Case cases[] = {
        {"text label", &textLabel, &textLabel, "new"},
        {"image label", &imageLabel, &imageLabel, ""},
        {"text radio button", &textRadio, nullptr, "new"},
        {"image radio button", &imageRadio, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every kind receives the same text. The picture kinds must ignore it and go on answering
        // with an empty string.
        c.widget->setText("new");
        EXPECT_EQ(c.widget->text(), c.text);
        // Radio buttons carry a null label pointer, so they leave here and only labels go through
        // the style checks.
        if (!c.label)
            continue;
        const bool image = c.label->hasImage();
        c.label->setAlignment(3);
        c.label->setBold(true);
        c.label->setItalic(true);
        // A picture label ignores all three style setters, so its alignment reads 0 and not the 3
        // that was set.
        EXPECT_EQ(c.label->alignment(), image ? 0 : 3);
        EXPECT_EQ(c.label->isBold(), !image);
        EXPECT_EQ(c.label->isItalic(), !image);
    }
}

TEST_F(OwnersTest, LabelKeepsItsLookAndItsCopyDropsTheLinks) {
    makeWindow(1);
    vkc::pui::Label label(Point(10, 20), 100, "Link");
    vkc::aip::Color light(0.1, 0.2, 0.3, 1.0), dark(0.7, 0.8, 0.9, 1.0);
    // The outputs start with known colours, so it can be seen that a call answering false has left
    // them alone.
    vkc::aip::Color outLight = light, outDark = dark;
    EXPECT_FALSE(label.textColors(outLight, outDark));
    EXPECT_EQ(outLight.r, 0.1) << "no colours set: the outputs stay as they were";

    vkc::pui::Panel panel("Linked", vkc::aip::Size(100, 40), false, false, nullptr); // no host panel needed
    label.setPopupPanel(&panel);
    label.setBackground(vkc::pui::Label::kRoundedBackground);
    label.setBackgroundColors(light, dark);
    // The two colours are passed the other way round than for the background. A copy that mixed up
    // the two pairs, or light and dark, would show wrong numbers below.
    label.setTextColors(dark, light);
    label.setDraggable(true);
    window->addWidget(&label);
    // Clears the pending paint, so the update region checked below can only come from unlinking
    // the panel.
    ValidateRect(controlOf(label), nullptr);
    label.setPopupPanel(nullptr);
    RECT dirty{};
    EXPECT_TRUE(GetUpdateRect(controlOf(label), &dirty, FALSE)) << "an unlinked label loses its link look at once";
    EXPECT_EQ(label.popupPanel(), nullptr);
    // Linked again before copying. Without this the copy's null panel would prove nothing.
    label.setPopupPanel(&panel);

    // The clone belongs to the caller, so it goes into a unique_ptr before anything can fail.
    std::unique_ptr<Widget> copied(label.clone());
    auto* copy = dynamic_cast<vkc::pui::Label*>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), "Link");
    EXPECT_EQ(copy->frame().origin.x, 10);
    // The height was never passed in; 14 is what a text label gives itself, and the copy has to
    // keep it.
    EXPECT_EQ(copy->frame().size.height, 14);
    EXPECT_EQ(copy->background(), vkc::pui::Label::kRoundedBackground);
    vkc::aip::Color copyLight, copyDark;
    copy->backgroundColors(copyLight, copyDark);
    EXPECT_EQ(copyLight.g, 0.2);
    EXPECT_EQ(copyDark.g, 0.8);
    // This time the answer must be true, and the swapped order makes the light red 0.7 and the
    // dark red 0.1.
    ASSERT_TRUE(copy->textColors(copyLight, copyDark));
    EXPECT_EQ(copyLight.r, 0.7);
    EXPECT_EQ(copyDark.r, 0.1);
    EXPECT_EQ(copy->popupPanel(), nullptr);
    // Dragging was switched on for the original, so this shows that the copy starts without it,
    // just as it starts without the panel.
    EXPECT_FALSE(copy->isDraggable());
    // The label lives on the stack, so the window must let go of it before the function returns.
    window->removeWidget(&label);
}

TEST_F(OwnersTest, KindsWithoutAMakerStayWithoutAControl) {
    // The list kinds get an empty list, since only the missing control matters here.
    const std::vector<std::pair<const char*, Factory>> kinds = {
        {"text label", [](OwnersTest&) { return std::make_unique<vkc::pui::Label>(Point(0, 0), 80, "a"); }},
        {"image label", [](OwnersTest&) { return std::make_unique<vkc::pui::Label>(Rect(0, 0, 9, 9), pictures()); }},
        {"check box", [](OwnersTest&) { return std::make_unique<vkc::pui::Checkbox>(Point(0, 0), 80, "a", 0); }},
        {"radio button",
         [](OwnersTest&) { return std::make_unique<vkc::pui::RadioButton>(Point(0, 0), 80, "a", 0, false); }},
        {"text field", [](OwnersTest&) { return std::make_unique<vkc::pui::TextField>(Rect(0, 0, 80, 20), "a"); }},
        {"text view", [](OwnersTest&) { return std::make_unique<vkc::pui::TextView>(Rect(0, 0, 80, 20), "a", 1); }},
        {"pop-up menu",
         [](OwnersTest& t) { return std::make_unique<vkc::pui::PopupMenu>(Point(0, 0), 80, t.entryList({}), ""); }},
        {"combo box",
         [](OwnersTest& t) { return std::make_unique<vkc::pui::ComboBox>(Point(0, 0), 80, t.entryList({}), ""); }},
    };
    makeWindow(1);
    // Two ways to end up without a control: first the table is there but each maker answers null,
    // then there is no table at all. The widgets have to cope with both alike.
    for (const bool noTable : {false, true}) {
        // Refusing is switched off again in the second round, where the missing table alone has to
        // prevent the control.
        controls.refuse = !noTable;
        vkc::pui::__setNativeControls(noTable ? nullptr : &controls);
        for (const auto& [name, make] : kinds) {
            SCOPED_TRACE(std::string(name) + (noTable ? ", no table" : ", maker answers null"));
            Widget* widget = keep(make(*this));
            window->addWidget(widget);
            EXPECT_EQ(widget->nativeControl(), nullptr);
            EXPECT_FALSE(widget->isCreated());
            // The widget still belongs to the window; only its control is missing.
            EXPECT_EQ(widget->window(), window.get());
            // Changing the text and redrawing both have to get by without a control, so reaching
            // the next case is itself part of the check.
            widget->setText("b");
            widget->redraw();
        }
    }
    // The table is put back so that the rest of the fixture finds it in place.
    vkc::pui::__setNativeControls(&controls);
    // The recorder must have noted nothing in either round, so a refused request leaves no
    // half-made entry behind.
    EXPECT_TRUE(controls.made.empty());
}

// The marks the check-box and radio controls load at every paint, as the plug-in ships them: each decodes at its
// size, and no two look the same, so every state and theme can be told apart.
TEST_F(OwnersTest, MarkPicturesDecodeAtTheirSizesAndDifferByStateAndTheme) {
    struct Mark {
        uint16_t id;
        UINT width;
        UINT height;
    };
    // Twelve pictures in two groups of six: identifiers 155 to 160 are 14 x 14, and 161 to 166 are
    // 12 x 13.
    std::vector<Mark> marks;
    for (uint16_t id = 155; id <= 160; ++id)
        marks.push_back({id, 14, 14});
    for (uint16_t id = 161; id <= 166; ++id)
        marks.push_back({id, 12, 13});
    std::vector<std::vector<Gdiplus::ARGB>> pixels;
    for (const Mark& mark : marks) {
        SCOPED_TRACE(mark.id);
        CGdiPlusBitmapResource bitmap;
        ASSERT_TRUE(vkc::pui::loadPNGImage(mark.id, &bitmap));
        // The pointer is checked as well as the return value, since the lines below dereference
        // it.
        ASSERT_NE(bitmap.m_pBitmap, nullptr);
        EXPECT_EQ(bitmap.m_pBitmap->GetWidth(), mark.width);
        EXPECT_EQ(bitmap.m_pBitmap->GetHeight(), mark.height);
        std::vector<Gdiplus::ARGB> image;
        int opaque = 0;
        // Pixels are stored row by row, so two pictures of one size compare pixel by pixel when
        // their vectors are compared.
        for (UINT y = 0; y < mark.height; ++y) {
            for (UINT x = 0; x < mark.width; ++x) {
                Gdiplus::Color color;
                bitmap.m_pBitmap->GetPixel(static_cast<INT>(x), static_cast<INT>(y), &color);
                image.push_back(color.GetValue());
                // The comparison adds 1 for each fully opaque pixel. Partly transparent edges do
                // not count.
                opaque += color.GetA() == 255;
            }
        }
        // More than half of the pixels must be opaque: over 98 of 196 for the larger marks and
        // over 78 of 156 for the smaller ones.
        EXPECT_GT(opaque, static_cast<int>(mark.width * mark.height / 2)) << "a mark is drawn, not left empty";
        pixels.push_back(std::move(image));
    }
    // Each pair is compared once, 66 in all. Pictures from different groups differ already in
    // length, 196 against 156 pixels, so the real comparison happens among the 15 pairs within
    // each group.
    for (size_t a = 0; a < pixels.size(); ++a)
        for (size_t b = a + 1; b < pixels.size(); ++b)
            EXPECT_NE(pixels[a], pixels[b]) << marks[a].id << " and " << marks[b].id << " look the same";
}

} // namespace
