// The platform pop-up menu on real controls: its frame and control, the choice kept from before placement, the text
// selection, the blank entry, separators, copies, and which changes rebuild the rows or only repaint. Choices by the
// user go through the open list as a click.
#include "UiFixture.h"

#include "vkccoreCallback.h"
#include "vkcpuiEntryData.h"
#include "vkcpuiPopupMenu.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__WinMfcComboSelEndOK.h"
#include "win32sim_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using vkc::pui::EntryData;
using vkc::pui::EntryVector;
using vkc::pui::PopupMenu;

constexpr int kPanelRow = 14; // a list row's height in a host panel
// The row text expected for an entry whose own text is "-": 56 en dashes in place of the single
// hyphen.
const std::wstring kSeparatorLine(56, L'\u2013');

// Wraps a lambda as a callback. A clone copies the stored function, so a lambda that captures by
// reference updates the same variables from the original and from each clone. Those variables must
// outlive every clone that may still run.
class Counter : public vkc::core::Callback {
public:
    explicit Counter(std::function<void()> run) : run_(std::move(run)) {}
    void execute() override { run_(); }
    Callback* clone() const override { return new Counter(*this); }

private:
    std::function<void()> run_;
};

// Records the menu owns once it holds them; identifiers "e0", "e1", ... by position.
EntryVector records(std::initializer_list<const char*> texts) {
    EntryVector out;
    // The number follows the position in the list, separators included: in {"A", "-", "B"} the
    // entry "B" is "e2".
    int n = 0;
    for (const char* text : texts)
        out.pushBack(new EntryData<void*>("e" + std::to_string(n++), text, true, nullptr));
    return out;
}

std::wstring rowText(HWND combo, int row) {
    wchar_t buffer[128]{};
    // CB_GETLBTEXT takes no buffer size, so the length is asked first. 128 characters or more
    // would leave no room for the terminator. A row that does not exist gives CB_ERR, which is -1,
    // passes this test and reads as empty text, so an empty result alone does not prove that the
    // row is there.
    if (SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0) >= 128)
        return L"(too long)";
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

std::vector<double> parts(const vkc::aip::Rect& r) {
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

// Asks the control itself, so that a test can compare its choice with the one the menu reports.
// The result is -1 when no row is chosen.
LRESULT cursel(HWND combo) {
    return SendMessageW(combo, CB_GETCURSEL, 0, 0);
}

class PopupMenuTest : public vkctest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The interface layer's start-up registers it before any control exists.
        vkc::pui::__registerComboSelEndOKMessage();
    }

    // Gives a menu that is not yet in a window and still belongs to the caller. `initial` is an
    // identifier such as "e1", not an entry's text.
    std::unique_ptr<PopupMenu> menu(std::initializer_list<const char*> texts, const std::string& initial = "") {
        return std::make_unique<PopupMenu>(vkc::aip::Point(8, 22), 174, records(texts), initial);
    }
    // A menu placed in the window, its value-changed callback counting into `changes`.
    PopupMenu* placed(std::initializer_list<const char*> texts, const std::string& initial = "") {
        PopupMenu* made = add(menu(texts, initial));
        made->setValueChangedCallback(new Counter([this] { ++changes; }));
        return made;
    }
    // The user opens the list and clicks row `row`.
    void pick(PopupMenu* made, int row) { ASSERT_TRUE(pickFromList(made, row, kPanelRow)) << "the list did not open"; }

    // Starts at 0 for each test, since the framework builds a new fixture object every time.
    int changes = 0;
};

TEST_F(PopupMenuTest, TheControlStandsOneUnitInsideTheFrameWithTheMenuStyle) {
    std::unique_ptr<PopupMenu> loose = menu({"A"});
    EXPECT_EQ(parts(loose->frame()), (std::vector<double>{8, 22, 174, 22}));
    // Only the origin moves, from (8, 22) to (9, 23); width and height stay 174 and 22. After
    // placement frame() must still give the unshifted values.
    EXPECT_EQ(parts(loose->frameInWindow(nullptr)), (std::vector<double>{9, 23, 174, 22}));

    PopupMenu* shown = add(std::move(loose));
    const HWND control = hwndOf(shown);
    ASSERT_NE(control, nullptr);
    // The mask keeps just the required style bits, so further bits on the control do not fail the
    // test.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & 0x50200213u, 0x50200213u);
    RECT rect{};
    GetWindowRect(control, &rect);
    // GetWindowRect answers in screen coordinates. A null source window means the screen, and the
    // count of 2 converts both corners of the rectangle, after which left and top can be compared
    // with the frame in the window.
    MapWindowPoints(nullptr, viewWindow(), reinterpret_cast<LPPOINT>(&rect), 2);
    EXPECT_EQ(rect.left, 9);
    EXPECT_EQ(rect.top, 23);
    EXPECT_EQ(rect.right - rect.left, 174);
    EXPECT_EQ(parts(shown->frame()), (std::vector<double>{8, 22, 174, 22}));
}

TEST_F(PopupMenuTest, AChoiceMadeBeforePlacementShowsOnTheControl) {
    struct Case {
        const char* name;
        std::function<void(PopupMenu&)> before;
        // The index reported before the control exists, while `shown` is the one after placement.
        // They differ for a custom text that matches an entry: "C" gives -1 at first and becomes
        // row 2 once the menu is placed. A text that matches nothing returns false and keeps the
        // earlier choice, 1.
        int stored;
        int shown;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"initial identifier", [](PopupMenu&) {}, 1, 1, L"B"},
        {"index chosen", [](PopupMenu& m) { m.selectIndex(2); }, 2, 2, L"C"},
        {"custom text of an entry", [](PopupMenu& m) { EXPECT_TRUE(m.setCustomText("C")); }, -1, 2, L"C"},
        {"custom text of no entry", [](PopupMenu& m) { EXPECT_FALSE(m.setCustomText("Z")); }, 1, 1, L"B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PopupMenu> made = menu({"A", "B", "C"}, "e1");
        c.before(*made);
        EXPECT_EQ(made->selectedIndex(), c.stored);
        PopupMenu* shown = add(std::move(made));
        EXPECT_EQ(cursel(hwndOf(shown)), c.shown);
        EXPECT_EQ(shown->selectedIndex(), c.shown);
        EXPECT_EQ(shown->selectedEntryID(), "e" + std::to_string(c.shown));
        wchar_t text[16]{};
        GetWindowTextW(hwndOf(shown), text, 16);
        EXPECT_EQ(std::wstring(text), c.text);
        destroy(shown);
    }
}

TEST_F(PopupMenuTest, OnlyTheUsersChoiceRunsTheCallback) {
    PopupMenu* shown = placed({"A", "B", "C", "D"});
    vkc::pui::Widget* fired = nullptr;
    // Replaces the callback set by placed(). The widget is read while the callback runs, which is
    // when the test needs it to name the menu that changed.
    shown->setValueChangedCallback(new Counter([&] {
        ++changes;
        fired = vkc::pui::valueChangedWidget();
    }));
    // The three calls choose rows 2, 1 and 2 in turn. Each one really changes the choice, so a
    // count of 0 shows that choices made by code are not reported.
    EXPECT_TRUE(shown->selectIndex(2));
    EXPECT_TRUE(shown->selectEntryByID("e1"));
    shown->setText("C");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(shown->selectedIndex(), 2);

    // Row 3 differs from the current row 2, so the click is a real change and must be counted
    // once.
    pick(shown, 3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(fired, shown);
    EXPECT_EQ(shown->selectedIndex(), 3);
    EXPECT_EQ(shown->currentText(), "D");
}

TEST_F(PopupMenuTest, SetTextChoosesTheFirstRowStartingWithIt) {
    struct Case {
        const char* text;
        // "ver" finds "Vertical and horizontal" too, as letter case does not matter in this
        // search.
        int selected;
    } const cases[] = {{"Ver", 0}, {"ver", 0}, {"Obj", 2}, {"Nothing", 1}};
    PopupMenu* shown =
        placed({"Vertical and horizontal", "Preferences constrain angle", "Object's dominant axis", "Just collapse"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts every case from row 1, which no matching text here selects. A result left over
        // from the case before can therefore not pass for a match.
        shown->selectIndex(1);
        // A text no row starts with leaves the choice as it was.
        shown->setText(c.text);
        EXPECT_EQ(shown->selectedIndex(), c.selected);
        EXPECT_EQ(cursel(hwndOf(shown)), c.selected);
    }
    EXPECT_EQ(changes, 0);
}

TEST_F(PopupMenuTest, CustomTextChoosesTheEntryOfExactlyThatTextNotOneStartingWithIt) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> texts;
        const char* custom;
        bool beforePlacement;
        // In every case the wanted entry is row 1. A search by prefix or without regard to case,
        // as the combo box's own string search does, would stop at row 0 for "Verb" when that row
        // is "Verbose" or "verb".
        int chosen;
    };
    const Case cases[] = {
        {"a longer text first", {"Verbose", "Verb"}, "Verb", false, 1},
        {"a longer text first, set before placement", {"Verbose", "Verb"}, "Verb", true, 1},
        {"the same text in another case first", {"verb", "Verb"}, "Verb", false, 1},
        {"the same text in another case first, set before placement", {"verb", "Verb"}, "Verb", true, 1},
        {"the longer text itself", {"Verb", "Verbose"}, "Verbose", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PopupMenu> made = menu(c.texts);
        PopupMenu* shown = nullptr;
        // The two branches cover separate moments: a text kept until the control is made, and a
        // text applied to a control that already has its rows. Both must end on the same row.
        if (c.beforePlacement) {
            EXPECT_TRUE(made->setCustomText(c.custom));
            shown = add(std::move(made));
        } else {
            shown = add(std::move(made));
            EXPECT_TRUE(shown->setCustomText(c.custom));
        }
        EXPECT_EQ(cursel(hwndOf(shown)), c.chosen);
        EXPECT_EQ(shown->selectedIndex(), c.chosen);
        EXPECT_EQ(shown->selectedEntryID(), "e" + std::to_string(c.chosen));
        destroy(shown);
    }
}

TEST_F(PopupMenuTest, AnEntryPushedAddsItsRowAndKeepsTheChoiceUnreported) {
    // The separator takes up a row of its own, so the initial "e2" is row 2.
    PopupMenu* shown = placed({"A", "-", "B"}, "e2");
    const HWND control = hwndOf(shown);
    ASSERT_EQ(SendMessageW(control, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(rowText(control, 1), kSeparatorLine);
    EXPECT_FALSE(shown->entries()->at(1)->isEnabled()) << "a separator cannot be chosen";
    EXPECT_TRUE(shown->entries()->at(0)->isEnabled());

    // The text is UTF-8, where the bytes C3 A9 encode U+00E9; the control must show that one
    // character. The new row goes to the end, so the chosen index 2 still means "B".
    shown->pushEntry(new EntryData<void*>("z", "Z\xC3\xA9", true, nullptr));
    ASSERT_EQ(SendMessageW(control, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(rowText(control, 3), L"Z\u00E9");
    EXPECT_EQ(shown->selectedIndex(), 2);
    EXPECT_EQ(cursel(control), 2);
    EXPECT_EQ(changes, 0);
}

// A row's text the host fails to convert: a refusal of invalid UTF-8 leaves the row empty in its place, any other
// failure ('MEM!') still shows the text, never a blank row.
TEST_F(PopupMenuTest, ARowTheHostFailsToConvertShowsItsTextUnlessTheTextIsInvalid) {
    struct Case {
        const char* name;
        int entry; // of the string suite, failing every call with 'MEM!'; -1: none
        const char* text;
        std::wstring row;
    } const cases[] = {
        {"converted", -1, "Vertical \xC3\xA9", L"Vertical \u00E9"},
        {"the string not made", 0, "Vertical \xC3\xA9", L"Vertical \u00E9"},
        {"its units not given", 32, "Vertical \xC3\xA9", L"Vertical \u00E9"},
        {"invalid UTF-8", -1, "Vertical \xFF", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The failure is set before the menu is built and lifted only after it is placed, so it
        // covers the filling of the rows.
        if (c.entry >= 0)
            host.failEntry("AI Unicode String Suite", 7, c.entry, kHostOutOfMemoryErr);
        PopupMenu* shown = add(std::make_unique<PopupMenu>(vkc::aip::Point(8, 22), 174, records({c.text, "B"}), ""));
        host.clearFailures();
        const HWND control = hwndOf(shown);
        // Two rows are required even when the first text is refused. Dropping that row would move
        // "B" to row 0 and put rows and entries out of step.
        ASSERT_EQ(SendMessageW(control, CB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(rowText(control, 0), c.row);
        EXPECT_EQ(rowText(control, 1), L"B");
    }
}

TEST_F(PopupMenuTest, ARefreshRepaintsAndKeepsTheChoice) {
    PopupMenu* shown = placed({"A", "B", "C"}, "e2");
    const HWND control = hwndOf(shown);
    render();
    // The counts add up over the control's life, so only the difference matters: the total must
    // grow over the refresh while the number of erasing invalidations stays the same.
    const win32sim::Invalidations before = win32sim::invalidations(control);
    window()->refreshAll();
    const win32sim::Invalidations after = win32sim::invalidations(control);
    EXPECT_EQ(shown->selectedIndex(), 2);
    EXPECT_EQ(cursel(control), 2);
    EXPECT_GT(after.count, before.count) << "not repainted";
    EXPECT_EQ(after.erasing, before.erasing) << "repainted with erasing";
    EXPECT_EQ(changes, 0);
}

TEST_F(PopupMenuTest, TheBlankEntryIsAddedOnceAndRemovedBeforeTheFirstIsChosen) {
    PopupMenu* shown = placed({"A", "B"}, "e1");
    shown->selectBlankEntry();
    // The second call must find the blank entry already there. The size is then 2 + 1 = 3, with
    // the blank entry last, at index 2.
    shown->selectBlankEntry();
    ASSERT_EQ(shown->entries()->size(), 3u);
    EXPECT_EQ(shown->entries()->at(2)->id(), PopupMenu::kBlankEntryID);
    EXPECT_EQ(shown->selectedEntryID(), "VKCBlankEntry");
    EXPECT_EQ(shown->selectedIndex(), 2);
    EXPECT_EQ(rowText(hwndOf(shown), 2), L"");

    // The choice goes to row 0, not back to "e1", which was chosen before the blank entry.
    shown->removeBlankEntry();
    EXPECT_EQ(shown->entries()->size(), 2u);
    EXPECT_FALSE(shown->hasEntry("VKCBlankEntry"));
    EXPECT_EQ(shown->selectedIndex(), 0);
    // Without a blank entry the first entry is chosen all the same.
    shown->selectIndex(1);
    shown->removeBlankEntry();
    EXPECT_EQ(shown->selectedIndex(), 0);

    // With no entries there is nothing to fall back on, so the index is -1. This menu counts into
    // the same `changes`, so the final check covers both menus.
    PopupMenu* empty = placed({});
    empty->removeBlankEntry();
    EXPECT_EQ(empty->selectedIndex(), -1);
    EXPECT_EQ(changes, 0);
}

TEST_F(PopupMenuTest, ACopyHasItsOwnRecordsTheChoiceAndTheCallback) {
    std::unique_ptr<PopupMenu> source = menu({"A", "B", "C"});
    int runs = 0;
    source->setValueChangedCallback(new Counter([&runs] { ++runs; }));
    source->selectIndex(1);
    {
        // The clone lives only in this block. It is destroyed with its records before the source
        // is placed, and the source's entries are read again afterwards.
        std::unique_ptr<vkc::pui::Widget> cloned(source->clone());
        auto* copy = dynamic_cast<PopupMenu*>(cloned.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(parts(copy->frame()), parts(source->frame()));
        EXPECT_EQ(copy->selectedIndex(), 1);
        ASSERT_EQ(copy->entries()->size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            // Different pointers with equal texts show that the records were duplicated, not
            // shared.
            EXPECT_NE(copy->entries()->at(i), source->entries()->at(i));
            EXPECT_EQ(copy->entries()->at(i)->text(), source->entries()->at(i)->text());
        }
        EXPECT_NE(copy->controlID(), source->controlID());
        // Run on the copy alone, yet `runs` rises to 1: the copy carries a callback that reaches
        // the same counter.
        copy->fireValueChanged();
        EXPECT_EQ(runs, 1);
    }
    // Placed, the source's choice is its control's.
    PopupMenu* shown = add(std::move(source));
    // Sent straight to the control, past the menu's own methods. The menu was last told to select
    // 1, so a copy that reports 2 must have taken its choice from the control.
    SendMessageW(hwndOf(shown), CB_SETCURSEL, 2, 0);
    const PopupMenu copy(*shown);
    EXPECT_EQ(const_cast<PopupMenu&>(copy).selectedIndex(), 2);
    // A copy of a placed menu starts without a control of its own, although the source has one.
    EXPECT_EQ(copy.nativeControl(), nullptr);
    // The source's records are untouched by the copies' deletion.
    EXPECT_EQ(shown->entries()->at(2)->text(), "C");
}

} // namespace
