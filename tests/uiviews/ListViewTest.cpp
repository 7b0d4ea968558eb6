// The public list view over its native list control: the background it takes from the host's interface colours,
// selections made by the program and by the user, its text, copies and entries.
#include "EntryListsFixture.h"

#include "vkccoreListView.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiListView.h"
#include "vkcpuiWindow.h"
#include "vkcpui__RowBackground.h"

#include "commctrl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::core::ListEntry;
using vkc::core::ListView;
using vkc::core::Rect;

// Uses the plain window fixture, as these cases create platform lists directly and need none of
// the entry helpers.
class ListBackgroundTest : public UiFixture {};

// The colours: a host panel grey of 0.25 and a dialog grey of 0.3 give these plain-row greys.
TEST_F(ListBackgroundTest, ThePlainRowColourFollowsTheWindowKindAndTheme) {
    struct Case {
        const char* name;
        bool dark;
        int windowType;
        COLORREF expected;
    };
    // In the light theme the kind of window makes no difference. In the dark theme kinds 1, 3 and
    // -1 share one grey, and the dialogs, kinds 2 and 4, share a slightly darker one.
    const Case cases[] = {
        {"light panel", false, 1, RGB(255, 255, 255)},
        {"light modal dialog", false, 2, RGB(255, 255, 255)},
        {"dark panel", true, 1, RGB(0xA9, 0xA9, 0xA9)},
        {"dark control bar", true, 3, RGB(0xA9, 0xA9, 0xA9)},
        {"dark borderless panel", true, -1, RGB(0xA9, 0xA9, 0xA9)},
        {"dark modal dialog", true, 2, RGB(0x9F, 0x9F, 0x9F)},
        {"dark floating dialog", true, 4, RGB(0x9F, 0x9F, 0x9F)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, made before the list, since the list takes its colour from
        // the window it is added to.
        makeThemedWindow(c.windowType, c.dark);
        auto* list = add(std::make_unique<vkc::pui::ListView>(vkc::aip::Rect(10, 10, 120, 80), vkc::pui::EntryVector(),
                                                              std::string()));
        ASSERT_NE(hwndOf(list), nullptr);
        EXPECT_EQ(static_cast<COLORREF>(SendMessageW(hwndOf(list), LVM_GETBKCOLOR, 0, 0)), c.expected);
        // The colour computed for the widget must equal the one the control was given, or painted
        // rows would stand out from the empty area around them.
        EXPECT_EQ(vkc::pui::__plainRowColor(list).toCOLORREF(), c.expected);
    }
}

LRESULT nativeSelection(HWND list) {
    // The search begins after the given item, so -1 makes it start with row 0. The result is the
    // first selected row, or -1 when there is none.
    return SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
}

std::string itemText(HWND list, int item) {
    // Zeroed, so a request that fills in nothing reads as an empty string. Texts longer than 127
    // characters would be cut off.
    wchar_t buffer[128]{};
    LVITEMW request{};
    request.iItem = item;
    request.pszText = buffer;
    request.cchTextMax = 128;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&request));
    std::string out;
    // Narrows one character at a time, which is correct only for ASCII, the range the texts in
    // these tests stay within.
    for (const wchar_t* c = buffer; *c; ++c)
        out.push_back(static_cast<char>(*c));
    return out;
}

// Removes the entry with `id`, or the last one, into a handle dropped at once.
bool take(ListView& view, const std::string& id) {
    // The placeholder's fields do not matter, as a successful removal overwrites them. The removed
    // entry's handle ends when the function returns, so the list must not depend on it afterwards.
    ListEntry out("", "", nullptr, true);
    return view.removeEntry(id, out);
}
bool pop(ListView& view) {
    // Works like take() for the last entry; the result is false when the list is empty.
    ListEntry out("", "", nullptr, true);
    return view.popEntry(out);
}

class ListViewTest : public EntryListsFixture {
protected:
    // The default entries are a, b and c with the texts Alpha, Beta and Gamma. An empty initial
    // identifier leaves nothing selected.
    ListView& list(const std::vector<ListEntry>& entries = threeEntries(), const std::string& initialID = "") {
        return keep(std::make_unique<ListView>(Rect(10, 10, 160, 120), entries, initialID));
    }
    // The user clicks row `row` where the control reports it.
    bool clickRow(const ListView& view, int row) {
        RECT bounds{};
        // LVM_GETITEMRECT reads the wanted part of the row from `left` before it writes the
        // rectangle, so this has to be set before the call.
        bounds.left = LVIR_BOUNDS;
        // Fails for a row the control does not have, in which case nothing is clicked.
        if (!SendMessageW(control(view), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds)))
            return false;
        const bool reached = click(vkc::core::widgetImpl(view),
                                   POINT{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
        // Handles messages still waiting after the click, so that the selection and any callback
        // are finished when the helper returns.
        win32sim::pumpMessages();
        return reached;
    }
};

TEST_F(ListViewTest, SelectionByIndexAndByText) {
    struct Case {
        const char* name;
        // setText() returns nothing, so the cases that use it return true themselves; for the
        // others, `result` is the real answer.
        std::function<bool(ListView&)> act;
        bool result;
        int32_t selected;
        const char* text;
    };
    // A choice that fails clears the selection instead of keeping it, so index 3 moves it from 0
    // to -1. setText() and setCustomText() select alike, but only the second reports whether an
    // entry was found.
    const Case cases[] = {
        {"index past the end", [](ListView& v) { return v.selectIndex(3); }, false, -1, ""},
        {"negative index", [](ListView& v) { return v.selectIndex(-1); }, false, -1, ""},
        {"last index", [](ListView& v) { return v.selectIndex(2); }, true, 2, "Gamma"},
        {"text of the third entry",
         [](ListView& v) {
             v.setText("Gamma");
             return true;
         },
         true, 2, "Gamma"},
        {"text no entry has",
         [](ListView& v) {
             v.setText("Delta");
             return true;
         },
         true, -1, ""},
        {"custom text of an entry", [](ListView& v) { return v.setCustomText("Beta"); }, true, 1, "Beta"},
        {"custom text no entry has", [](ListView& v) { return v.setCustomText("zzz"); }, false, -1, ""},
        {"by identifier", [](ListView& v) { return v.selectEntryByID("b"); }, true, 1, "Beta"},
        {"by a missing identifier", [](ListView& v) { return v.selectEntryByID("q"); }, false, -1, ""},
    };
    ListView& view = list();
    place(view);
    RunLog& changed = newLog();
    view.setValueChangedCallback(recorder(changed));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this step the -1 expected by the failing cases could simply be left over from
        // the case before.
        ASSERT_TRUE(view.selectIndex(0)) << "each case starts from the first entry selected";
        EXPECT_EQ(c.act(view), c.result);
        EXPECT_EQ(nativeSelection(control(view)), c.selected);
        EXPECT_EQ(view.selectedIndex(), c.selected);
        EXPECT_EQ(view.currentText(), c.text);
    }
    EXPECT_EQ(changed.runs, 0) << "the program's selections are never reported";
}

TEST_F(ListViewTest, TheUsersSelectionRunsTheCallbackOnce) {
    ListView& view = list();
    place(view);
    RunLog& changed = newLog();
    view.setValueChangedCallback(recorder(changed));
    // The program's choice of row 1 stays silent, and it ensures that the click on row 2 is a real
    // change.
    ASSERT_TRUE(view.selectIndex(1));
    EXPECT_EQ(changed.runs, 0);

    ASSERT_TRUE(clickRow(view, 2));
    EXPECT_EQ(changed.runs, 1);
    EXPECT_EQ(changed.firing, vkc::core::widgetImpl(view));
    EXPECT_EQ(changed.contextDepth, 1) << "the callback runs in the host's context";
    EXPECT_EQ(host.contextDepth(), 0);
    EXPECT_EQ(view.selectedIndex(), 2);
    EXPECT_EQ(view.selectedEntryID(), "c");
    void* data = nullptr;
    EXPECT_TRUE(view.selectedUserData(data));
    // The user data given with entry c, so the callback's selection leads to the right entry as
    // well as the right row.
    EXPECT_EQ(data, reinterpret_cast<void*>(3));

    // Clearing from the program is silent like selecting: the count stays at 1 from the click.
    view.deselectAll();
    EXPECT_EQ(nativeSelection(control(view)), -1);
    EXPECT_EQ(view.currentText(), "");
    EXPECT_EQ(changed.runs, 1);
}

TEST_F(ListViewTest, ASelectionMadeBeforePlacingShowsWithoutACallback) {
    struct Case {
        const char* name;
        std::string initialID;
        int32_t selectBefore;
        LRESULT row;
    };
    // `selectBefore` of -1 means that no call is made. The second case relies on the identifier
    // given to the constructor, where c is row 2.
    const Case cases[] = {{"selected by index", "", 1, 1}, {"initial entry", "c", -1, 2}, {"none", "", -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListView& view = list(threeEntries(), c.initialID);
        RunLog& changed = newLog();
        view.setValueChangedCallback(recorder(changed));
        if (c.selectBefore >= 0) {
            ASSERT_TRUE(view.selectIndex(c.selectBefore));
        }
        // The native control gets its selection here, after the callback was set, so a report made
        // while placing would be counted.
        place(view);
        EXPECT_EQ(nativeSelection(control(view)), c.row);
        EXPECT_EQ(view.selectedIndex(), c.row);
        EXPECT_EQ(changed.runs, 0);
        // Ends this case's view so that the next case starts with its own view alone.
        dropAll();
    }
}

TEST_F(ListViewTest, DuplicateHasNewEntriesAndNoCallback) {
    ListView& view = list(threeEntries(), "b");
    RunLog& changed = newLog();
    view.setValueChangedCallback(recorder(changed));
    // The caller owns the copy. If the cast failed, the result would be null and the next line
    // would stop the test.
    std::unique_ptr<ListView> copy(dynamic_cast<ListView*>(view.duplicate()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->valueChangedCallback(), nullptr);
    EXPECT_EQ(copy->selectedEntryID(), "b");
    EXPECT_EQ(copy->frame(), view.frame());
    ASSERT_NE(copy->entries(), nullptr);
    ASSERT_EQ(copy->entries()->size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ListEntry* made = (*copy->entries())[i];
        EXPECT_EQ(made->id(), (*view.entries())[i]->id());
        EXPECT_EQ(made->text(), (*view.entries())[i]->text());
        EXPECT_EQ(made->userData(), nullptr);
        // Equality compares the nodes behind the handles, so entries with the same identifier and
        // text are still unequal when the copy has made its own.
        EXPECT_FALSE(*made == *(*view.entries())[i]);
    }
    // Preset to a value that is not null, so the null read afterwards must have been written by
    // the call. It returns true because an entry is selected, even though the copy carries no user
    // data.
    void* data = reinterpret_cast<void*>(7);
    EXPECT_TRUE(copy->selectedUserData(data));
    EXPECT_EQ(data, nullptr);
}

TEST_F(ListViewTest, UpdateShowsNewTextsAndKeepsTheSelectedEntry) {
    ListView& view = list(threeEntries(), "c");
    place(view);
    (*view.entries())[2]->setText("Third");
    // The text was changed in the entry alone; the control keeps its own text for the row until
    // update().
    EXPECT_EQ(itemText(control(view), 2), "Gamma") << "shown before the update";
    view.update();
    EXPECT_EQ(itemText(control(view), 2), "Third");
    EXPECT_EQ(nativeSelection(control(view)), 2);
    EXPECT_EQ(view.currentText(), "Third");

    // Entries replaced: the entry of the chosen identifier stays chosen where it now stands.
    view.setEntries({ListEntry("x", "Ex", nullptr, true), ListEntry("c", "Cee", nullptr, true)});
    // c moves from index 2 to 1. Its node is a new one, so the choice can only have followed the
    // identifier.
    EXPECT_EQ(SendMessageW(control(view), LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(itemText(control(view), 1), "Cee");
    EXPECT_EQ(nativeSelection(control(view)), 1);
    // Replaced by entries without it: nothing is chosen.
    view.setEntries({ListEntry("x", "Ex", nullptr, true)});
    EXPECT_EQ(nativeSelection(control(view)), -1);
    // Index 0 still exists and holds x, yet the choice is dropped rather than moved to it.
    EXPECT_EQ(view.selectedIndex(), -1);
}

TEST_F(ListViewTest, EmptyEntriesTakeNoPlace) {
    const std::vector<ListEntry> entries = {ListEntry("a", "Alpha", reinterpret_cast<void*>(1), true),
                                            ListEntry("", "", nullptr, true),
                                            ListEntry("c", "Gamma", reinterpret_cast<void*>(3), true)};
    ListView& view = list(entries);
    place(view);
    // The empty entry is left out of the view's own list as well, so entries and rows share the
    // same indexes.
    EXPECT_EQ(view.entries()->size(), 2u);
    EXPECT_EQ(SendMessageW(control(view), LVM_GETITEMCOUNT, 0, 0), 2);
    // Row 1 is Gamma. Counted in the vector passed in, index 1 would be the empty entry, so this
    // click tells the two ways of counting apart.
    ASSERT_TRUE(clickRow(view, 1));
    std::unique_ptr<ListEntry> chosen(view.selectedEntry());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->id(), "c") << "the entry picked is not the one shown";
}

TEST_F(ListViewTest, EntryChangesKeepTheCopiesAndTheRowsInStep) {
    ListView& view = list();
    place(view);
    // Starts with a recognisable value, to show that a removal that finds nothing leaves the
    // handle alone.
    ListEntry out("untouched", "untouched", nullptr, true);
    EXPECT_FALSE(view.removeEntry("missing", out));
    EXPECT_EQ(out.id(), "untouched");
    // Inserts after the entry named: b is at 1, so the new row is 2 and Gamma moves to 3.
    EXPECT_TRUE(view.insertEntry("b", ListEntry("n", "New", nullptr, true)));
    EXPECT_EQ(itemText(control(view), 2), "New");
    // One of four rows goes, leaving three, and Beta moves up to row 0.
    EXPECT_TRUE(view.removeEntry("a", out));
    EXPECT_EQ(out.text(), "Alpha");
    EXPECT_EQ(SendMessageW(control(view), LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(itemText(control(view), 0), "Beta");
    view.clearEntries();
    EXPECT_EQ(SendMessageW(control(view), LVM_GETITEMCOUNT, 0, 0), 0);
    // With the list empty nothing is popped, and `out` still holds Alpha from the removal above.
    EXPECT_FALSE(view.popEntry(out));
    EXPECT_EQ(out.id(), "a");
}

// The selected entry keeps its selection through edits of other rows and moves with its row, on the control and
// in the stored index of a list not yet placed; only removing it clears the selection.
TEST_F(ListViewTest, TheSelectedEntryMovesWithItsRow) {
    struct Case {
        const char* name;
        std::function<bool(ListView&)> edit;
        int32_t selected;
        const char* id;
    };
    // b starts at 1. An insertion after a moves it to 2, removing a moves it to 0, and changes
    // behind it leave it at 1. Only removing b itself ends the selection.
    const Case cases[] = {
        {"push", [](ListView& v) { return v.pushEntry(ListEntry("d", "Delta", nullptr, true)); }, 1, "b"},
        {"insert before it", [](ListView& v) { return v.insertEntry("a", ListEntry("n", "New", nullptr, true)); }, 2,
         "b"},
        {"insert after it", [](ListView& v) { return v.insertEntry("b", ListEntry("n", "New", nullptr, true)); }, 1,
         "b"},
        {"remove the row before", [](ListView& v) { return take(v, "a"); }, 0, "b"},
        {"remove the row after", [](ListView& v) { return take(v, "c"); }, 1, "b"},
        {"pop", [](ListView& v) { return pop(v); }, 1, "b"},
        {"remove the selected row", [](ListView& v) { return take(v, "b"); }, -1, ""},
        {"entries set again, reordered",
         [](ListView& v) {
             // Gives the order c, b, a, and with z put in front z, c, b, a, so b ends at 2. The
             // entries are copied into the vector before setEntries() replaces the list they are
             // read from.
             std::vector<ListEntry> order{*(*v.entries())[2], *(*v.entries())[1], *(*v.entries())[0]};
             order.insert(order.begin(), ListEntry("z", "Zeta", nullptr, true));
             v.setEntries(order);
             return true;
         },
         2, "b"},
    };
    // Without a control the view has only its stored index to adjust, so each edit is tried in
    // both states.
    for (const bool placed : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (placed ? ", placed" : ", not placed"));
            ListView& view = list(threeEntries(), "b");
            RunLog& changed = newLog();
            view.setValueChangedCallback(recorder(changed));
            if (placed)
                place(view);
            ASSERT_TRUE(c.edit(view));
            EXPECT_EQ(view.selectedIndex(), c.selected);
            EXPECT_EQ(view.selectedEntryID(), c.id);
            if (placed) {
                EXPECT_EQ(nativeSelection(control(view)), c.selected);
            } else {
                // Placing after the edit makes the control take its selection from the stored
                // index. An index left at its old value would select a neighbouring row.
                place(view);
                EXPECT_EQ(nativeSelection(control(view)), c.selected) << "the stored index followed the rows";
            }
            // An update chooses again from what the view has stored, so this shows that the edit
            // left the stored choice correct and not just the native row.
            view.update();
            EXPECT_EQ(view.selectedEntryID(), c.id) << "after an update";
            EXPECT_EQ(changed.runs, 0) << "no edit reports a value change";
            dropAll();
        }
    }
}

// An edit rebuilds only the rows it changes: each row the control holds is marked, and a row that lost its mark was
// made again.
TEST_F(ListViewTest, AnEditRebuildsOnlyTheRowsItChanges) {
    struct Case {
        const char* name;
        std::function<void(ListView&)> edit;
        // The number of rows expected to have lost their mark, whether they were added or made
        // again.
        int rebuilt;
    };
    // Removing needs no new row, as the rows behind the gap move up with their marks. Setting
    // equal entries needs none either, since a row is remade only when what it shows changes.
    const Case cases[] = {
        {"push", [](ListView& v) { v.pushEntry(ListEntry("d", "Delta", nullptr, true)); }, 1},
        {"insert", [](ListView& v) { v.insertEntry("a", ListEntry("n", "New", nullptr, true)); }, 1},
        {"remove", [](ListView& v) { take(v, "b"); }, 0},
        {"pop", [](ListView& v) { pop(v); }, 0},
        {"update without a change", [](ListView& v) { v.update(); }, 0},
        {"update after one text changed",
         [](ListView& v) {
             (*v.entries())[1]->setText("Bee");
             v.update();
         },
         1},
        {"entries set again, the same",
         [](ListView& v) {
             // The inner lambda finishes its copy before setEntries() starts, so the list is not
             // read while it is being replaced.
             v.setEntries([&] {
                 std::vector<ListEntry> same;
                 for (const ListEntry* e : *v.entries())
                     same.push_back(*e);
                 return same;
             }());
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListView& view = list();
        place(view);
        const HWND native = control(view);
        const auto count = [native] { return static_cast<int>(SendMessageW(native, LVM_GETITEMCOUNT, 0, 0)); };
        // Reads only the row's lParam, which the test uses as its mark. A failed read gives -1,
        // which is below 100 and so counts as a rebuilt row.
        const auto mark = [native](int row) {
            LVITEMW item{};
            item.mask = LVIF_PARAM;
            item.iItem = row;
            return SendMessageW(native, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) ? item.lParam : LPARAM{-1};
        };
        for (int row = 0; row < count(); ++row) {
            LVITEMW item{};
            item.mask = LVIF_PARAM;
            item.iItem = row;
            // The rows are marked 100, 101 and 102. The test depends on a newly made row having a
            // value below 100.
            item.lParam = 100 + row;
            ASSERT_TRUE(SendMessageW(native, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        }
        c.edit(view);
        // Checked first, since the loop below uses the row number as an index into the entries.
        ASSERT_EQ(count(), static_cast<int>(view.entries()->size()));
        int rebuilt = 0;
        for (int row = 0; row < count(); ++row) {
            // After an insertion behind a, the marks read 100, unmarked, 101, 102, which counts
            // one rebuilt row. The text check beside it catches a row that kept its mark but shows
            // the wrong entry.
            rebuilt += mark(row) < 100 ? 1 : 0;
            EXPECT_EQ(itemText(native, row), (*view.entries())[static_cast<size_t>(row)]->text()) << row;
        }
        EXPECT_EQ(rebuilt, c.rebuilt);
        dropAll();
    }
}

// A row the program selects is scrolled into view, wherever the list was scrolled to; also one selected before the
// list was placed.
TEST_F(ListViewTest, ARowSelectedByTheProgramIsScrolledIntoView) {
    struct Case {
        const char* name;
        std::function<bool(ListView&)> select;
        int row;
    };
    // The targets lie both below and above the starting position, so scrolling is tried in both
    // directions and through each way of selecting.
    const Case cases[] = {
        {"by index, far below", [](ListView& v) { return v.selectIndex(150); }, 150},
        {"by identifier, at the end", [](ListView& v) { return v.selectEntryByID("e199"); }, 199},
        {"by index, back near the top", [](ListView& v) { return v.selectIndex(3); }, 3},
        {"by text", [](ListView& v) { return v.setCustomText("Entry 120"); }, 120},
    };
    std::vector<ListEntry> many;
    // With 200 rows only a small part fits in the view, so a target row can be put out of sight.
    for (int i = 0; i < 200; ++i)
        many.emplace_back("e" + std::to_string(i), "Entry " + std::to_string(i), nullptr, true);
    // A row counts as shown only when its full height is within the client area; one cut off at an
    // edge does not.
    const auto shown = [](HWND native, int row) {
        RECT bounds{};
        bounds.left = LVIR_BOUNDS;
        RECT client{};
        GetClientRect(native, &client);
        return SendMessageW(native, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds)) &&
               bounds.top >= client.top && bounds.bottom <= client.bottom;
    };
    ListView& view = list(many);
    place(view);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves the list far from the target first: row 3 starts with the list at 150, while rows
        // 120, 150 and 199 start with it at the top.
        SetScrollPos(control(view), SB_VERT, c.row < 100 ? 150 : 0, FALSE);
        ASSERT_FALSE(shown(control(view), c.row)) << "the case starts with its row out of view";
        ASSERT_TRUE(c.select(view));
        EXPECT_EQ(view.selectedIndex(), c.row);
        EXPECT_TRUE(shown(control(view), c.row));
    }
    // Row 180 is chosen through the initial identifier, before there is a control to scroll, so
    // the scrolling has to happen while the list is placed.
    ListView& early = list(many, "e180");
    place(early);
    EXPECT_TRUE(shown(control(early), 180)) << "a selection made before the list was placed";
}

// A disabled entry's row is drawn in grey and takes no click: the selection stays and nothing is reported. The
// program may still select it.
TEST_F(ListViewTest, ADisabledRowIsGreyAndCannotBeChosenByTheUser) {
    struct Case {
        const char* name;
        int row;
        // Selects a double click, whose two presses are both aimed at the row and must both be
        // refused.
        bool twice;
        int32_t selected;
        int runs;
    };
    const Case cases[] = {
        {"click on the disabled row", 1, false, 0, 0},
        {"double click on the disabled row", 1, true, 0, 0},
        {"click on an enabled row", 2, false, 2, 1},
    };
    // Only the middle row is disabled, so an enabled neighbour on the same control serves for
    // comparison.
    ListView& view = list({ListEntry("a", "Alpha", nullptr, true), ListEntry("b", "Beta", nullptr, false),
                           ListEntry("c", "Gamma", nullptr, true)});
    place(view);
    vkc::pui::Widget* widget = vkc::core::widgetImpl(view);
    const auto rowRect = [&](int row) {
        RECT bounds{};
        // Names the wanted part of the row, as the message reads this field before it fills in the
        // rectangle.
        bounds.left = LVIR_BOUNDS;
        SendMessageW(control(view), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
        return bounds;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from row 0, so an expected 0 means that the click left the selection
        // alone.
        ASSERT_TRUE(view.selectIndex(0));
        // A new log for each case makes its count start from nothing.
        RunLog& changed = newLog();
        view.setValueChangedCallback(recorder(changed));
        const RECT r = rowRect(c.row);
        const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ASSERT_TRUE(c.twice ? doubleClick(widget, at) : click(widget, at));
        win32sim::pumpMessages();
        EXPECT_EQ(view.selectedIndex(), c.selected);
        EXPECT_EQ(nativeSelection(control(view)), c.selected);
        EXPECT_EQ(changed.runs, c.runs);
    }
    EXPECT_TRUE(view.selectIndex(1)) << "the program may select a disabled entry";

    // No row may be painted as selected while the pixels are compared.
    view.deselectAll();
    // Read near the top right corner of the first row, where the short text does not reach.
    const COLORREF background = pixel(widget, rowRect(0).right - 2, rowRect(0).top + 2);
    const auto dark = [](COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; };
    EXPECT_GT(inkCount(widget, rowRect(0), dark), 0u) << "an enabled row's text is black";
    // This rules out black text, and the next check rules out a row with no text at all; together
    // they leave text in a lighter colour.
    EXPECT_EQ(inkCount(widget, rowRect(1), dark), 0u) << "the disabled row's text is not";
    EXPECT_GT(inkCount(widget, rowRect(1), differsFrom(background)), 0u) << "the disabled row still shows its text";
}

TEST_F(ListViewTest, TheFactoryWrapsAListViewAndAnEmptyHandleAnswersEmpty) {
    ListView& view = list(threeEntries(), "a");
    // Makes a second handle for the same platform list. It shares the list of entries, as the
    // equal pointers below show, and does not make a copy.
    std::unique_ptr<ListView> found(vkc::core::__wrapAs<ListView>(vkc::core::widgetImpl(view)));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->entries(), view.entries());
    EXPECT_EQ(found->selectedEntryID(), "a");
    // Ending the wrapper must not take the platform list or its entries along; the first handle
    // still finds all three.
    found.reset();
    EXPECT_EQ(view.entries()->size(), 3u);

    // A handle without a platform list answers with -1, false or null, so callers can ask it
    // without checking first.
    ListView empty;
    EXPECT_EQ(empty.selectedIndex(), -1);
    EXPECT_FALSE(empty.setCustomText("Alpha"));
    EXPECT_EQ(empty.entries(), nullptr);
    EXPECT_EQ(empty.duplicate(), nullptr);
}

} // namespace
} // namespace vkctest
