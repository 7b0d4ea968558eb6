// The public combo box over its native control: its text style codes, the free text of its field, text set while it
// has no control, copies, entries that look like separators, choices made before it was placed, and its entry copies.
#include "EntryListsFixture.h"

#include "vkccoreComboBox.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiComboBox.h"

#include "commctrl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::core::ComboBox;
using vkc::core::ListEntry;
using vkc::core::Point;

constexpr int kPanelRow = 14; // a drop-down row's height in a host panel

// An entry without an identifier, which has no record.
ListEntry emptyEntry() {
    return ListEntry("", "", nullptr, true);
}

// Reads the text from the native field, the combo's topmost child window, so tests can compare it
// with what `currentText` answers. The null test matters because `GetTopWindow(nullptr)` would
// return a top-level window of the desktop. Without a control or a field the result is an empty
// string.
std::string fieldText(HWND combo) {
    const HWND field = combo ? GetTopWindow(combo) : nullptr;
    wchar_t buffer[128]{};
    if (field)
        GetWindowTextW(field, buffer, 128);
    // Narrowing character by character is right for the ASCII texts used here; other characters
    // would be cut to their low byte.
    std::string out;
    for (const wchar_t* c = buffer; *c; ++c)
        out.push_back(static_cast<char>(*c));
    return out;
}

// Asks the control itself, which answers `CB_ERR` (-1) when no row is chosen. That is the value
// `selectedIndex` uses too, so one expected number can serve for both.
LRESULT currentRow(HWND combo) {
    return SendMessageW(combo, CB_GETCURSEL, 0, 0);
}

// Boxes made by `combo` start without a native control. A test calls `place` before it looks at
// rows or field text, and reads both the control and the box to see that they agree.
class ComboBoxTest : public EntryListsFixture {
protected:
    // The fixture's `keep` takes the box and gives back a reference. Tests that loop over cases
    // end each round with `dropAll` and make new boxes for the next.
    ComboBox& combo(const std::vector<ListEntry>& entries = threeEntries(), const std::string& initialID = "") {
        return keep(std::make_unique<ComboBox>(Point(10, 20), 160, entries, initialID));
    }
    // The user opens the drop-down with its button (the field takes clicks elsewhere) and clicks row `row`.
    bool pick(const ComboBox& box, int row) {
        // A client rectangle starts at 0,0, so `face.right` is the width. Four pixels in from that
        // edge, at half the height, the click lands on the button and not in the field.
        RECT face{};
        GetClientRect(control(box), &face);
        return pickFromList(vkc::core::widgetImpl(box), POINT{face.right - 4, face.bottom / 2}, row, kPanelRow);
    }
};

TEST_F(ComboBoxTest, AlignmentCodesMapToTheTextStyle) {
    struct Case {
        int32_t given;
        int32_t platform;
        int32_t answered;
    };
    // A code other than 10, 20 or 30 falls back to the first style: 25 becomes 1 on the
    // interface-layer widget and is answered as 10, not as the 25 given. Zero and negative codes
    // go the same way.
    const Case cases[] = {{25, 1, 10}, {30, 3, 30}, {20, 2, 20}, {10, 1, 10}, {0, 1, 10}, {-30, 1, 10}};
    ComboBox& box = combo();
    auto* impl = dynamic_cast<vkc::pui::ComboBox*>(vkc::core::widgetImpl(box));
    ASSERT_NE(impl, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        box.setAlignment(c.given);
        EXPECT_EQ(impl->alignment(), c.platform);
        EXPECT_EQ(box.alignment(), c.answered);
    }
    // The 0 tells a handle without a combo box apart from a real one, which answers 10 even for a
    // code it does not know.
    EXPECT_EQ(ComboBox().alignment(), 0) << "an empty handle knows no alignment";
}

TEST_F(ComboBoxTest, AnyTextGoesInTheFieldAndSelectsOnlyAnEntryOfThatText) {
    struct Case {
        const char* text;
        LRESULT row;
        const char* selectedID;
    };
    // The text has to match an entry exactly, case included: "Gamma" chooses row 2, while "gamma"
    // stays free text with row -1. An empty text is accepted and chooses nothing.
    const Case cases[] = {{"zzz", -1, ""}, {"Gamma", 2, "c"}, {"gamma", -1, ""}, {"", -1, ""}};
    ComboBox& box = combo(threeEntries(), "b");
    place(box);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from a chosen entry shows that a free text drops the earlier choice; otherwise
        // a -1 could just mean that nothing had been chosen yet.
        ASSERT_TRUE(box.selectEntryByID("a"));
        EXPECT_TRUE(box.setCustomText(c.text));
        EXPECT_EQ(fieldText(control(box)), c.text);
        EXPECT_EQ(currentRow(control(box)), c.row);
        EXPECT_EQ(box.currentText(), c.text);
        EXPECT_EQ(box.selectedEntryID(), c.selectedID);
    }
    std::unique_ptr<ListEntry> chosen(box.selectedEntry());
    EXPECT_EQ(chosen, nullptr) << "a free text chooses no entry";
}

TEST_F(ComboBoxTest, TextSetWithoutAControlChangesNothing) {
    ComboBox& never = combo();
    never.setText("x");
    EXPECT_EQ(never.currentText(), "");

    ComboBox& box = combo();
    place(box);
    ASSERT_TRUE(box.setCustomText("kept"));
    EXPECT_EQ(box.currentText(), "kept");
    // Taking the box out of its window ends its control, but the text "kept" must survive. The
    // later `setText` finds no field to write to, so "x" must not replace it.
    unplace(box);
    ASSERT_EQ(control(box), nullptr);
    box.setText("x");
    EXPECT_EQ(box.currentText(), "kept") << "the field's last text is the cached one";
}

TEST_F(ComboBoxTest, DuplicateIsPlainWithCallbacksOfTheSameTargets) {
    ComboBox& box = combo(threeEntries(), "c");
    box.setBold(true);
    box.setItalic(true);
    box.setAlignment(30);
    RunLog& changed = newLog();
    RunLog& changing = newLog();
    const RecordingCallback onChanged = recorder(changed);
    const RecordingCallback onChanging = recorder(changing);
    box.setValueChangedCallback(onChanged);
    box.setValueChangingCallback(onChanging);
    ASSERT_NE(box.valueChangedCallback(), nullptr);
    EXPECT_NE(box.valueChangedCallback(), &onChanged) << "the combo box keeps a copy";

    // `duplicate` hands over a new object that the caller must delete, hence the `unique_ptr`. The
    // cast comes back null if the copy is not a combo box.
    std::unique_ptr<ComboBox> copy(dynamic_cast<ComboBox*>(box.duplicate()));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isBold());
    EXPECT_FALSE(copy->isItalic());
    // The source was set to 30, so 10 shows that the alignment went back to its default, like bold
    // and italic. The chosen entry, in contrast, is carried over.
    EXPECT_EQ(copy->alignment(), 10);
    EXPECT_TRUE(box.isBold()) << "the source keeps its style";
    EXPECT_EQ(copy->selectedEntryID(), "c");

    ASSERT_NE(copy->valueChangedCallback(), nullptr);
    ASSERT_NE(copy->valueChangingCallback(), nullptr);
    EXPECT_NE(copy->valueChangedCallback(), box.valueChangedCallback());
    EXPECT_NE(copy->valueChangingCallback(), box.valueChangingCallback());
    // The copy's callbacks are separate objects but write to the source's logs. Running one once
    // and the other twice would also reveal the two being swapped.
    copy->valueChanged();
    copy->valueChanging();
    copy->valueChanging();
    EXPECT_EQ(changed.runs, 1);
    EXPECT_EQ(changing.runs, 2);

    // New entries of the same identifiers and texts, without user data.
    ASSERT_NE(copy->entries(), nullptr);
    ASSERT_EQ(copy->entries()->size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ListEntry* made = (*copy->entries())[i];
        const ListEntry* source = (*box.entries())[i];
        EXPECT_EQ(made->id(), source->id());
        EXPECT_EQ(made->text(), source->text());
        EXPECT_EQ(made->userData(), nullptr);
        // Equal identifiers and texts do not make two entries equal.
        EXPECT_FALSE(*made == *source);
    }
}

TEST_F(ComboBoxTest, APlacedCopyShowsTheSourcesText) {
    struct Case {
        const char* name;
        std::function<void(ComboBox&)> prepare;
        const char* text;
        int32_t selected;
    };
    const Case cases[] = {
        {"free text", [](ComboBox& b) { b.setCustomText("free"); }, "free", -1},
        {"an entry chosen", [](ComboBox& b) { b.selectEntryByID("c"); }, "Gamma", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComboBox& box = combo();
        place(box);
        c.prepare(box);
        // The source is prepared while it has a control, and the copy is made before it has one of
        // its own. Placing the copy must therefore fill its field from what was copied, even for a
        // text that matches no entry.
        auto& copy = keep(std::unique_ptr<ComboBox>(dynamic_cast<ComboBox*>(box.duplicate())));
        place(copy);
        EXPECT_EQ(fieldText(control(copy)), c.text);
        EXPECT_EQ(copy.currentText(), c.text);
        EXPECT_EQ(copy.selectedIndex(), c.selected);
        dropAll();
    }
}

TEST_F(ComboBoxTest, AHyphenEntryIsAnOrdinaryChoice) {
    std::vector<ListEntry> entries = threeEntries();
    // Inserting at position 1 gives a, dash, b, c, so the native list must have four rows. The
    // pointer 9 is just a mark to recognise later and is not dereferenced.
    entries.insert(entries.begin() + 1, ListEntry("dash", "-", reinterpret_cast<void*>(9), true));
    ComboBox& box = combo(entries);
    place(box);
    RunLog& changed = newLog();
    box.setValueChangedCallback(recorder(changed));
    EXPECT_EQ(SendMessageW(control(box), CB_GETCOUNT, 0, 0), 4);
    EXPECT_TRUE((*box.entries())[1]->isEnabled());

    ASSERT_TRUE(pick(box, 1)) << "the list did not open";
    EXPECT_EQ(changed.runs, 1);
    EXPECT_EQ(changed.firing, vkc::core::widgetImpl(box));
    // The depth is recorded while the callback runs. The host's own depth must be back at 0
    // afterwards, so the context was entered and left again.
    EXPECT_EQ(changed.contextDepth, 1) << "the callback runs in the host's context";
    EXPECT_EQ(host.contextDepth(), 0);
    EXPECT_EQ(box.selectedEntryID(), "dash");
    EXPECT_EQ(box.currentText(), "-");
    void* data = nullptr;
    EXPECT_TRUE(box.selectedUserData(data));
    EXPECT_EQ(data, reinterpret_cast<void*>(9));
}

TEST_F(ComboBoxTest, AChoiceMadeBeforePlacingShowsWithoutACallback) {
    struct Case {
        const char* name;
        std::string initialID;
        int32_t selectBefore;
        LRESULT row;
        const char* text;
    };
    // A `selectBefore` of -1 skips the selection by index. The first case relies on the initial
    // identifier "c", which is row 2, and the last one leaves both the row and the text empty.
    const Case cases[] = {{"initial entry", "c", -1, 2, "Gamma"},
                          {"selected by index", "", 1, 1, "Beta"},
                          {"nothing chosen", "", -1, -1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComboBox& box = combo(threeEntries(), c.initialID);
        RunLog& changed = newLog();
        // Set before the selection and the placing, so the count of 0 covers both steps.
        box.setValueChangedCallback(recorder(changed));
        if (c.selectBefore >= 0) {
            ASSERT_TRUE(box.selectIndex(c.selectBefore));
        }
        place(box);
        EXPECT_EQ(currentRow(control(box)), c.row);
        EXPECT_EQ(box.selectedIndex(), c.row);
        EXPECT_EQ(fieldText(control(box)), c.text);
        EXPECT_EQ(box.currentText(), c.text);
        EXPECT_EQ(changed.runs, 0);
        dropAll();
    }
}

TEST_F(ComboBoxTest, TypingRunsValueChangingInTheHostsContext) {
    ComboBox& box = combo();
    // A second combo box gives the focus somewhere to go, which is what ends the editing of the
    // first.
    ComboBox& other = combo();
    place(box);
    place(other);
    RunLog& changing = newLog();
    RunLog& changed = newLog();
    box.setValueChangingCallback(recorder(changing));
    box.setValueChangedCallback(recorder(changed));
    SetFocus(GetTopWindow(control(box)));
    win32sim::typeText("ok");
    win32sim::pumpMessages();
    // Two typed characters make two runs. The changed callback waits until the focus leaves the
    // field, and "ok" matches no entry, so the index stays -1.
    EXPECT_EQ(changing.runs, 2);
    EXPECT_EQ(changing.contextDepth, 1);
    EXPECT_EQ(box.currentText(), "ok");
    EXPECT_EQ(changed.runs, 0);
    SetFocus(GetTopWindow(control(other)));
    win32sim::pumpMessages();
    EXPECT_EQ(changed.runs, 1) << "leaving the field";
    EXPECT_EQ(box.selectedIndex(), -1);
}

TEST_F(ComboBoxTest, UpdateShowsEntryChangesAndKeepsTheFieldsText) {
    ComboBox& box = combo(threeEntries(), "b");
    place(box);
    ASSERT_EQ(box.currentText(), "Beta");
    (*box.entries())[0]->setText("First");
    // The renamed entry is not the chosen one. The update has to show its new text without losing
    // "Beta" from the field or the choice of "b".
    box.update();
    EXPECT_EQ(box.currentText(), "Beta");
    EXPECT_EQ(box.selectedEntryID(), "b") << "an entry with the field's text is chosen again";

    ASSERT_TRUE(box.setCustomText("free"));
    box.update();
    EXPECT_EQ(box.currentText(), "free");
    EXPECT_EQ(box.selectedIndex(), -1);
}

TEST_F(ComboBoxTest, EmptyEntriesTakeNoPlace) {
    const std::vector<ListEntry> entries = {ListEntry("a", "Alpha", reinterpret_cast<void*>(1), true), emptyEntry(),
                                            ListEntry("c", "Gamma", reinterpret_cast<void*>(3), true)};
    ComboBox& box = combo(entries);
    place(box);
    ASSERT_NE(box.entries(), nullptr);
    // Three entries are given and two are kept, so "c" moves to index 1 in the box as well as in
    // the control. Choosing index 1 must then yield the user data 3.
    EXPECT_EQ(box.entries()->size(), 2u);
    EXPECT_EQ(SendMessageW(control(box), CB_GETCOUNT, 0, 0), 2);
    ASSERT_TRUE(box.selectIndex(1));
    void* data = nullptr;
    EXPECT_TRUE(box.selectedUserData(data));
    EXPECT_EQ(data, reinterpret_cast<void*>(3)) << "the entry chosen is not the one shown";

    box.setEntries({emptyEntry(), ListEntry("n", "New", nullptr, true)});
    EXPECT_EQ(box.entries()->size(), 1u);
    EXPECT_FALSE(box.pushEntry(emptyEntry()));
    EXPECT_EQ(box.entries()->size(), 1u);
}

TEST_F(ComboBoxTest, EntryChangesKeepTheCopiesAndTheRowsInStep) {
    ComboBox& box = combo();
    place(box);
    ListEntry out("untouched", "untouched", nullptr, true);
    // A failed removal must leave `out` as it was, which its distinct starting value makes
    // visible.
    EXPECT_FALSE(box.removeEntry("missing", out));
    EXPECT_EQ(out.id(), "untouched");
    EXPECT_FALSE(box.pushEntry(ListEntry("b", "Again", nullptr, true))) << "an identifier already there";
    EXPECT_FALSE(box.insertEntry("missing", ListEntry("n", "New", nullptr, true)));

    // The new entry goes after the one named: a, n, b, c. Removing "b" and then popping the last,
    // "c", leaves a and n, in the box and in the control alike.
    EXPECT_TRUE(box.insertEntry("a", ListEntry("n", "New", nullptr, true)));
    EXPECT_TRUE(box.removeEntry("b", out));
    EXPECT_EQ(out.text(), "Beta");
    EXPECT_TRUE(box.popEntry(out));
    EXPECT_EQ(out.id(), "c");
    std::vector<std::string> ids;
    for (const ListEntry* entry : *box.entries())
        ids.push_back(entry->id());
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "n"}));
    EXPECT_EQ(SendMessageW(control(box), CB_GETCOUNT, 0, 0), 2);

    box.clearEntries();
    // A cleared box still answers a list, though an empty one; a null list is what an empty handle
    // gives.
    EXPECT_TRUE(box.entries()->empty());
    EXPECT_FALSE(box.popEntry(out));
    EXPECT_EQ(out.id(), "c") << "nothing to pop leaves out alone";
}

TEST_F(ComboBoxTest, EntriesOutliveTheComboBoxThroughTheirHandles) {
    ListEntry popped = emptyEntry();
    {
        auto box = std::make_unique<ComboBox>(Point(10, 20), 160, threeEntries(), "a");
        // Copying the handle shares the combo box instead of duplicating it, so the pop made
        // through `box` is seen here: two entries are left, with "a" still chosen.
        ComboBox shared(*box);
        ASSERT_TRUE(box->popEntry(popped));
        box.reset();
        EXPECT_EQ(shared.entries()->size(), 2u) << "a copy of the handle keeps the combo box";
        EXPECT_EQ(shared.selectedEntryID(), "a");
    }
    EXPECT_EQ(popped.text(), "Gamma") << "the popped entry lives on in its handle";
}

TEST_F(ComboBoxTest, AnEmptyHandleAnswersEmpty) {
    ComboBox empty;
    ListEntry out("o", "o", nullptr, true);
    // A recognisable value, so that the failed call can be shown not to have written to it.
    void* data = reinterpret_cast<void*>(7);
    EXPECT_EQ(empty.selectedIndex(), -1);
    EXPECT_FALSE(empty.selectIndex(0));
    EXPECT_EQ(empty.currentText(), "");
    EXPECT_FALSE(empty.setCustomText("x"));
    EXPECT_EQ(empty.entries(), nullptr);
    EXPECT_EQ(empty.selectedEntry(), nullptr);
    EXPECT_FALSE(empty.selectedUserData(data));
    EXPECT_EQ(data, reinterpret_cast<void*>(7));
    EXPECT_FALSE(empty.pushEntry(ListEntry("n", "n", nullptr, true)));
    EXPECT_FALSE(empty.popEntry(out));
    EXPECT_EQ(empty.valueChangedCallback(), nullptr);
    EXPECT_EQ(empty.duplicate(), nullptr);
}

TEST_F(ComboBoxTest, TheFactoryWrapsAComboBoxSharingItsEntries) {
    ComboBox& box = combo(threeEntries(), "b");
    std::unique_ptr<ComboBox> found(vkc::core::__wrapAs<ComboBox>(vkc::core::widgetImpl(box)));
    ASSERT_NE(found, nullptr);
    // The pointers are compared, not the contents: both handles must lead to the same list, and
    // deleting the second must leave its three entries in place.
    EXPECT_EQ(found->entries(), box.entries());
    EXPECT_EQ(found->selectedEntryID(), "b");
    found.reset();
    EXPECT_EQ(box.entries()->size(), 3u) << "the wrapped handle took the entries with it";
}

} // namespace
} // namespace vkctest
