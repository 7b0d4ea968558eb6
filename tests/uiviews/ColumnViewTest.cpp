// The column view: the platform view's rows by identifier and null slots, the public handle over the native list
// (hidden headers, widths the program and the user set, selections, updates, copies, cell clicks) and the entry
// handles it keeps alive.
#include "TreeItems.h"
#include "UiFixture.h"

#include "vkccoreColumnEntry.h"
#include "vkccoreColumnView.h"
#include "vkccore__IntWidgetContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcmath.h"
#include "vkcpuiColumnEntryData.h"
#include "vkcpuiColumnView.h"
#include "vkcpuiTextMeasure.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__PluginGlobals.h"

#include "commctrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::core::ColumnEntry;
using vkc::core::ColumnView;
using vkc::core::EntryValue;

const vkc::core::Rect kFrame(10, 10, 300, 160);
const std::vector<std::string> kNames{"Name", "Kind", "Size"};
// Widths are in the view's own units; the tests multiply them by scale() before comparing them
// with the pixels of the native list.
const std::vector<double> kWidths{100, 80, 60};

// The range constructor turns each string into a text cell. Fewer texts than the view has columns
// are allowed, as in `{"A"}` for three columns.
ColumnEntry makeEntry(const std::string& id, const std::vector<std::string>& texts, bool enabled = true) {
    std::vector<EntryValue> values(texts.begin(), texts.end());
    return ColumnEntry(id, values, {}, enabled);
}

// A platform row that counts its deletions.
class CountedRow : public vkc::pui::ColumnEntryData {
public:
    // The second text is the identifier with "1" added, so row "c" shows "c1" in column 1 and a
    // test can tell both the row and the column from one string.
    CountedRow(const std::string& id, int& deleted)
        : ColumnEntryData(id, {id, id + "1"}, std::vector<vkc::pui::EntryImageIDs>(), true), deleted_(deleted) {}
    ~CountedRow() override { ++deleted_; }

private:
    // The counter belongs to the test and must outlive each row that refers to it, including rows
    // handed to a view.
    int& deleted_;
};

// The item travels in the message's WPARAM and the column in the structure. The buffer starts
// zeroed, so a request that writes nothing reads as empty text, and text longer than 127
// characters is cut.
std::wstring itemText(HWND list, int item, int column) {
    wchar_t buffer[128]{};
    LVITEMW request{};
    request.iSubItem = column;
    request.pszText = buffer;
    request.cchTextMax = 128;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&request));
    return buffer;
}

int itemCount(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

// Starting at -1 searches from the first item. The result is the first selected row, or -1 when
// none is selected.
int nativeSelection(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

int nativeWidth(HWND list, int column) {
    return static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

HWND headerOf(HWND list) {
    return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
}

// A handle whose `entries()` is null gives an empty list, the same as one with no entries.
std::vector<std::string> idsOf(const ColumnView& view) {
    std::vector<std::string> ids;
    if (const auto* list = view.entries())
        for (const ColumnEntry* e : *list)
            ids.push_back(e->id());
    return ids;
}

class ColumnViewTest : public UiFixture {
protected:
    // The order matters. Widgets leave the window first, so it holds no pointer to a view whose
    // handle is gone; then the handles go and release their entries; only after that can the
    // registries be expected to be empty.
    void TearDown() override {
        for (vkc::pui::Widget* widget : placed_)
            if (window())
                window()->removeWidget(widget);
        placed_.clear();
        views_.clear();
        if (auto* globals = coreGlobals()) {
            EXPECT_EQ(globals->widgetRegistry.size(), 0u) << "a view was left registered";
            EXPECT_EQ(globals->columnEntryRegistry.size(), 0u) << "an entry was left alive";
        }
        win32sim::mouseMove(POINT{2, 2});
        UiFixture::TearDown();
    }

    // Each handle is allocated on its own, so the returned reference stays valid when a test asks
    // for a second view and the vector grows.
    ColumnView& view(bool header = true, const std::vector<double>& widths = kWidths) {
        views_.push_back(std::make_unique<ColumnView>(kFrame, kNames, header, widths));
        return *views_.back();
    }
    // Adding the widget to the window is the point from which the tests talk to a native list;
    // before it, the view only stores what it is given. The widget is remembered so that TearDown
    // can take it out again.
    void place(ColumnView& handle) {
        vkc::pui::Widget* widget = vkc::core::widgetImpl(handle);
        window()->addWidget(widget);
        placed_.push_back(widget);
    }
    static vkc::pui::ColumnView* impl(const ColumnView& handle) {
        return dynamic_cast<vkc::pui::ColumnView*>(vkc::core::widgetImpl(handle));
    }
    static HWND control(const ColumnView& handle) { return hwndOf(vkc::core::widgetImpl(handle)); }
    double scale(const ColumnView& handle) const { return impl(handle)->scaleFactor(window()); }
    // The middle of a cell, in the list's client coordinates, from the widths the view reports.
    POINT cellCentre(const ColumnView& handle, int row, int column) const {
        // LVM_GETITEMRECT reads the wanted part of the item from `left` before it fills the
        // rectangle, so this has to be set before the call.
        RECT bounds{};
        bounds.left = LVIR_BOUNDS;
        SendMessageW(control(handle), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
        const std::vector<double> widths = handle.columnWidths();
        // Sums the columns before the wanted one and adds half of its own width. For column 2 of
        // widths 100, 80 and 60 this gives 180 + 30 = 210, which is 315 pixels at a scale of 1.5.
        // Starting from the row's left edge keeps the point right when the list is scrolled
        // sideways.
        double x = 0;
        for (int c = 0; c < column; ++c)
            x += widths[static_cast<size_t>(c)];
        x += widths[static_cast<size_t>(column)] / 2;
        return POINT{bounds.left + static_cast<int>(x * scale(handle)), (bounds.top + bounds.bottom) / 2};
    }

private:
    std::vector<std::unique_ptr<ColumnView>> views_;
    // Not owned: the widgets belong to the handles in `views_` or to whatever else made them.
    std::vector<vkc::pui::Widget*> placed_;
};

// ---- the platform view

TEST_F(ColumnViewTest, RowsGoInAndOutByIdentifierAndRefusedRowsAreFreed) {
    int deleted = 0;
    ColumnView& handle = view();
    place(handle);
    vkc::pui::ColumnView* v = impl(handle);
    for (const char* id : {"a", "b", "c"})
        v->pushEntry(new CountedRow(id, deleted));
    const auto shown = [&] {
        std::vector<std::string> ids;
        for (const vkc::pui::BaseColumnEntryData* row : *v->entries())
            ids.push_back(row ? row->id() : "(null)");
        return ids;
    };
    // The row goes behind "b", to position 2. The native list has to follow, so "c" moves from
    // item 2 to item 3, which the texts below confirm.
    EXPECT_TRUE(v->insertEntry(new CountedRow("n", deleted), "b"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"a", "b", "n", "c"}));
    EXPECT_EQ(itemText(control(handle), 2, 0), L"n");
    EXPECT_EQ(itemText(control(handle), 3, 1), L"c1");

    struct Refusal {
        const char* name;
        bool pushed; // else inserted after `after`
        const char* id;
        const char* after;
    };
    for (const Refusal& r : {Refusal{"push of a shown identifier", true, "b", ""},
                             Refusal{"insert of a shown identifier", false, "a", "c"},
                             Refusal{"insert after an unknown identifier", false, "z", "q"}}) {
        SCOPED_TRACE(r.name);
        // The counter is compared with its value before the call, so each refusal must free
        // exactly one row: none would be a leak, and two would mean that a shown row went with it.
        const int before = deleted;
        if (r.pushed)
            v->pushEntry(new CountedRow(r.id, deleted));
        else
            EXPECT_FALSE(v->insertEntry(new CountedRow(r.id, deleted), r.after));
        EXPECT_EQ(deleted, before + 1) << "the refused row was kept";
        EXPECT_EQ(shown(), (std::vector<std::string>{"a", "b", "n", "c"}));
    }
    // A row handed in again is the one shown: refusing it must not free it.
    v->pushEntry(v->entries()->at(0));
    EXPECT_EQ(shown().front(), "a");

    // Removing and popping pass ownership to the caller, hence the unique_ptrs. An unknown
    // identifier gives null and leaves the rows alone.
    std::unique_ptr<vkc::pui::BaseColumnEntryData> removed(v->removeEntry("n"));
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->id(), "n");
    std::unique_ptr<vkc::pui::BaseColumnEntryData> popped(v->popEntry());
    ASSERT_NE(popped, nullptr);
    EXPECT_EQ(popped->id(), "c");
    EXPECT_EQ(v->removeEntry("zz"), nullptr);
    EXPECT_EQ(itemCount(control(handle)), 2);
    EXPECT_TRUE(v->selectEntryByID("b"));
    EXPECT_EQ(nativeSelection(control(handle)), 1);
    // A failed selection is not a no-op: it also clears the selection that was there, in the
    // native list too.
    EXPECT_FALSE(v->selectEntryByID("n"));
    EXPECT_EQ(nativeSelection(control(handle)), -1) << "a refused identifier left the old row selected";
    // The remaining rows refer to the local `deleted`, while the view lives on until TearDown.
    // They have to be freed here, or their destructors would count into a variable that no longer
    // exists.
    v->clearEntries(true);
    EXPECT_EQ(itemCount(control(handle)), 0);
}

TEST_F(ColumnViewTest, ANullSlotIsAnEmptyRowSoItemsStayRowPositions) {
    int deleted = 0;
    ColumnView& handle = view();
    vkc::pui::ColumnView* v = impl(handle);
    vkc::pui::ColumnEntryVector rows;
    rows.pushBack(new CountedRow("a", deleted));
    rows.pushBack(nullptr);
    rows.pushBack(new CountedRow("c", deleted));
    v->setEntries(rows, false);
    // The empty slot can be selected like a row and answers with an empty identifier. This happens
    // before the list exists, so the selection must be carried over when the view is placed.
    EXPECT_TRUE(v->selectIndex(1));
    EXPECT_EQ(v->selectedEntryID(), "");
    place(handle);
    const HWND list = control(handle);
    // If the null slot were left out of the native list, "c" would be item 1 and each index from
    // there on would point to the wrong row.
    ASSERT_EQ(itemCount(list), 3);
    EXPECT_EQ(itemText(list, 1, 0), L"");
    EXPECT_EQ(itemText(list, 1, 1), L"");
    EXPECT_EQ(itemText(list, 2, 1), L"c1");
    EXPECT_EQ(nativeSelection(list), 1);
    render(vkc::core::widgetImpl(handle)); // paints the null slot
    EXPECT_TRUE(v->selectEntryByID("c"));
    EXPECT_EQ(nativeSelection(list), 2);
    v->clearEntries(true);
    // Two rows were counted and the null slot was skipped.
    EXPECT_EQ(deleted, 2);
}

// ---- the public view

TEST_F(ColumnViewTest, AHiddenHeaderHasNoNamesButKeepsItsColumns) {
    ColumnView& handle = view(false);
    place(handle);
    // The platform view answers null where the public handle answers an empty vector; the number
    // of columns does not depend on either.
    EXPECT_EQ(impl(handle)->columnNames(), nullptr);
    EXPECT_TRUE(handle.columnNames().empty());
    EXPECT_EQ(handle.columnCount(), 3);
    EXPECT_FALSE(handle.headerShown());
    const HWND header = headerOf(control(handle));
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
    for (int c = 0; c < 3; ++c) {
        // The buffer starts as "unset", so an empty result shows that the header wrote an empty
        // text and not that the request was ignored.
        wchar_t text[32] = L"unset";
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = 32;
        SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(std::wstring(text), L"") << "column " << c;
    }
    ColumnView& shown = view(true);
    EXPECT_EQ(shown.columnNames(), kNames);
}

TEST_F(ColumnViewTest, WidthsAreStoredUntilShownAndThenReadFromTheList) {
    ColumnView& handle = view(true, {});
    // One width for three columns: it is returned as given, sign included, until the list exists.
    // The list then shows 80, the amount without the sign, and sizes the other two columns from
    // their text.
    handle.setColumnWidths({-80});
    EXPECT_EQ(handle.columnWidths(), (std::vector<double>{-80}));
    handle.setEntries({makeEntry("a", {"a much longer cell text", "k"}), makeEntry("b", {"b", ""})});
    place(handle);
    const HWND list = control(handle);
    const double s = scale(handle);
    EXPECT_EQ(nativeWidth(list, 0), vkc::math::roundToInt(80 * s));
    // Columns without a stored width are as wide as their widest text, name or cell, with room around it.
    const int points = impl(handle)->fontSize();
    // Repeats the automatic width: the text measured at one and a half times the font size in
    // height, with a quarter added as room. Column 1 takes the wider of "Kind" and "k"; column 2
    // has only its name to go by.
    const auto measured = [&](const std::string& text) {
        return 1.25 * vkc::pui::textWidthForHeight(text, 1.5 * points, points);
    };
    EXPECT_EQ(nativeWidth(list, 1), vkc::math::roundToInt(std::max(measured("Kind"), measured("k")) * s));
    EXPECT_EQ(nativeWidth(list, 2), vkc::math::roundToInt(measured("Size") * s));

    handle.setColumnWidths({-90, 40});
    EXPECT_EQ(nativeWidth(list, 0), vkc::math::roundToInt(90 * s));
    // Once shown, a width is read back from whole pixels, so it may differ slightly from the one
    // set. At a scale of 1.33, 90 becomes 119.7, the list holds 120, and the view reports about
    // 90.2.
    EXPECT_EQ(handle.columnWidths()[0], vkc::math::roundToInt(90 * s) / s);
    EXPECT_EQ(handle.columnWidths()[1], vkc::math::roundToInt(40 * s) / s);
    // Only two widths were set, but the list answers for each of its columns.
    EXPECT_EQ(handle.columnWidths().size(), 3u);
}

TEST_F(ColumnViewTest, TheUsersWidthsSurviveUpdatesUnlessWidthsAreFixed) {
    for (const bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed" : "free");
        ColumnView& handle = view();
        handle.setFixedWidths(fixed);
        handle.setEntries({makeEntry("a", {"a", "k", "s"})});
        place(handle);
        const HWND header = headerOf(control(handle));
        const double s = scale(handle);
        // The right edge of the first column, where the header lets the user drag. The simulated
        // mouse takes screen coordinates, so the point is converted first.
        POINT divider{static_cast<LONG>(vkc::math::roundToInt(100 * s)), 5};
        ClientToScreen(header, &divider);
        win32sim::mouseMove(divider);
        win32sim::mouseDown();
        win32sim::mouseMove(POINT{divider.x + 30, divider.y});
        win32sim::mouseUp();
        win32sim::pumpMessages();
        const int dragged = nativeWidth(control(handle), 0);
        // The drag is 30 pixels on screen, so it is added after scaling and not multiplied. With
        // fixed widths the same drag must change nothing.
        EXPECT_EQ(dragged, fixed ? vkc::math::roundToInt(100 * s) : vkc::math::roundToInt(100 * s) + 30);
        handle.update();
        EXPECT_EQ(nativeWidth(control(handle), 0), dragged) << "the rebuild lost the user's width";
        EXPECT_EQ(nativeWidth(control(handle), 2), vkc::math::roundToInt(60 * s));
        EXPECT_EQ(itemText(control(handle), 0, 2), L"s");

        // The copy takes the widths the program set, not the dragged one, and does not take over
        // the fixed flag.
        std::unique_ptr<ColumnView> copy(dynamic_cast<ColumnView*>(handle.duplicate()));
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->fixedWidths());
        EXPECT_EQ(copy->columnWidths(), kWidths);
    }
}

TEST_F(ColumnViewTest, TheProgramsSelectionsAreSilentAndTheUsersFireOnce) {
    ColumnView& handle = view();
    handle.setEntries({makeEntry("a", {"A"}), makeEntry("b", {"B"}), makeEntry("c", {"C"})});
    int runs = 0;
    vkc::pui::Widget* fired = nullptr;
    auto deleted = std::make_shared<int>(0);
    // The probe counts deletions in a shared counter, which shows when the view lets go of the
    // copy it holds; the original lives until the end of the test.
    const DeletionProbe probe(
        [&] {
            ++runs;
            fired = vkc::pui::valueChangedWidget();
        },
        deleted);
    handle.setValueChangedCallback(probe);
    EXPECT_NE(handle.valueChangedCallback(), &probe) << "the view holds the caller's callback, not a copy";
    // Made before the list exists, shown once it does.
    EXPECT_TRUE(handle.selectIndex(1));
    place(handle);
    EXPECT_EQ(nativeSelection(control(handle)), 1);
    EXPECT_TRUE(handle.selectIndex(0));
    // Index 3 is one past the last of three rows. It is refused, and the selection made just
    // before is dropped.
    EXPECT_FALSE(handle.selectIndex(3));
    EXPECT_EQ(nativeSelection(control(handle)), -1);
    EXPECT_EQ(runs, 0) << "a selection of the program's was reported";

    ASSERT_TRUE(click(vkc::core::widgetImpl(handle), cellCentre(handle, 2, 0)));
    EXPECT_EQ(runs, 1);
    // The widget that fired was read inside the callback, where `valueChangedWidget()` names the
    // view being reported.
    EXPECT_EQ(fired, vkc::core::widgetImpl(handle));
    EXPECT_EQ(handle.selectedIndex(), 2);
    EXPECT_EQ(handle.selectedEntryID(), "c");
    // `selectedEntry()` makes a new handle that the caller must delete. It compares equal to the
    // listed entry because both stand for the same row.
    std::unique_ptr<ColumnEntry> selected(handle.selectedEntry());
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(*selected == *(*handle.entries())[2]);

    // A direct call runs the callback without any change of selection.
    handle.valueChanged();
    EXPECT_EQ(runs, 2);
    handle.setValueChangedCallback(probe);
    EXPECT_EQ(*deleted, 1) << "the callback replaced was kept";
    handle.clearSelection();
    EXPECT_EQ(handle.selectedEntry(), nullptr);
    EXPECT_EQ(nativeSelection(control(handle)), -1);
}

// A row the program selects is scrolled into view, wherever the list was scrolled to.
TEST_F(ColumnViewTest, ARowSelectedByTheProgramIsScrolledIntoView) {
    struct Case {
        const char* name;
        std::function<bool(ColumnView&)> select;
        int row;
    };
    const Case cases[] = {
        {"by index, far below", [](ColumnView& v) { return v.selectIndex(150); }, 150},
        {"by identifier, at the end", [](ColumnView& v) { return v.selectEntryByID("e199"); }, 199},
        {"by index, back near the top", [](ColumnView& v) { return v.selectIndex(3); }, 3},
    };
    ColumnView& handle = view();
    std::vector<ColumnEntry> many;
    for (int i = 0; i < 200; ++i)
        many.push_back(makeEntry("e" + std::to_string(i), {"Entry " + std::to_string(i)}));
    handle.setEntries(many);
    place(handle);
    const HWND native = control(handle);
    // A row counts as shown only when it lies wholly inside the client area; one cut off at an
    // edge does not pass.
    const auto shown = [native](int row) {
        RECT bounds{};
        bounds.left = LVIR_BOUNDS;
        RECT client{};
        GetClientRect(native, &client);
        return SendMessageW(native, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds)) &&
               bounds.top >= client.top && bounds.bottom <= client.bottom;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the far end: row 3 with the list scrolled to 150, rows 150 and 199
        // with it at the top. Without this a row might be in view already and the case would prove
        // nothing.
        SetScrollPos(native, SB_VERT, c.row < 100 ? 150 : 0, FALSE);
        ASSERT_FALSE(shown(c.row)) << "the case starts with its row out of view";
        ASSERT_TRUE(c.select(handle));
        EXPECT_EQ(handle.selectedIndex(), c.row);
        EXPECT_TRUE(shown(c.row));
    }
}

// A disabled entry's row is drawn in grey and takes no click: no selection, no report, no cell click. The program
// may still select it.
TEST_F(ColumnViewTest, ADisabledRowIsGreyAndCannotBeChosenByTheUser) {
    struct Case {
        const char* name;
        int row;
        bool twice;
        int selected;
        int runs;
        int cellClicks;
    };
    // The expected selection of 0 is the row chosen before each click, so a refused click must
    // leave the old selection standing and not clear it.
    const Case cases[] = {
        {"click on the disabled row", 1, false, 0, 0, 0},
        {"double click on the disabled row", 1, true, 0, 0, 0},
        {"click on an enabled row", 2, false, 2, 1, 1},
    };
    ColumnView& handle = view();
    handle.setEntries(
        {makeEntry("a", {"Alpha", "x"}), makeEntry("b", {"Beta", "y"}, false), makeEntry("c", {"Gamma", "z"})});
    place(handle);
    vkc::pui::Widget* widget = vkc::core::widgetImpl(handle);
    int runs = 0;
    int cellClicks = 0;
    handle.setValueChangedCallback(Calls([&] { ++runs; }));
    handle.setCellClickCallback(Calls([&] { ++cellClicks; }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters are reset after this selection, so they cover the click alone.
        ASSERT_TRUE(handle.selectIndex(0));
        runs = 0;
        cellClicks = 0;
        const POINT at = cellCentre(handle, c.row, 0);
        ASSERT_TRUE(c.twice ? doubleClick(widget, at) : click(widget, at));
        // Lets posted messages arrive before the checks; otherwise a late report would be missed
        // in the cases that expect none.
        win32sim::pumpMessages();
        EXPECT_EQ(handle.selectedIndex(), c.selected);
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(cellClicks, c.cellClicks);
    }
    EXPECT_TRUE(handle.selectIndex(1)) << "the program may select a disabled entry";

    // A selected row may be painted in other colours, so the selection is removed before pixels
    // are compared.
    handle.clearSelection();
    const auto rowRect = [&](int row) {
        RECT bounds{};
        bounds.left = LVIR_BOUNDS;
        SendMessageW(control(handle), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
        return bounds;
    };
    // Sampled just inside the top right corner of an enabled row, away from its text.
    const COLORREF background = pixel(widget, rowRect(0).right - 2, rowRect(0).top + 2);
    // All three channels must be below 100: black passes, while a grey such as (109, 109, 109)
    // does not.
    const auto dark = [](COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; };
    EXPECT_GT(inkCount(widget, rowRect(0), dark), 0u) << "an enabled row's text is black";
    EXPECT_EQ(inkCount(widget, rowRect(1), dark), 0u) << "the disabled row's text is not";
    // The check for dark pixels alone would also pass for a row with no text at all; this one
    // requires something other than background to be drawn.
    EXPECT_GT(inkCount(widget, rowRect(1), differsFrom(background)), 0u) << "the disabled row still shows its text";
}

TEST_F(ColumnViewTest, UpdateShowsEditsAndKeepsTheSelectedEntry) {
    ColumnView& handle = view();
    ColumnEntry a = makeEntry("A", {"first", "x"});
    ColumnEntry b = makeEntry("B", {"second", "y"});
    handle.setEntries({a, b});
    place(handle);
    ASSERT_TRUE(handle.selectEntryByID("B"));
    // `b` shares its row with the entry the view holds, so the edit reaches the view's data at
    // once, while the native list keeps its old text until `update()` rebuilds it.
    b.setValues({EntryValue("edited"), EntryValue("z")});
    EXPECT_EQ(itemText(control(handle), 1, 0), L"second") << "shown before the update";
    handle.update();
    EXPECT_EQ(itemText(control(handle), 1, 0), L"edited");
    EXPECT_EQ(itemText(control(handle), 1, 1), L"z");
    EXPECT_EQ(nativeSelection(control(handle)), 1);
    EXPECT_EQ(handle.selectedEntryID(), "B");
}

TEST_F(ColumnViewTest, EmptyEntriesTakeNoPlace) {
    ColumnView& handle = view();
    const ColumnEntry a = makeEntry("A", {"a"});
    const ColumnEntry b = makeEntry("B", {"b"});
    // The empty entry sits in the middle on purpose. If it kept its place, index 1 would name it
    // and "B" would be at index 2.
    handle.setEntries({a, ColumnEntry("", {EntryValue("x")}, {}, true), b});
    place(handle);
    EXPECT_EQ(idsOf(handle), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(itemCount(control(handle)), 2);
    ASSERT_TRUE(handle.selectIndex(1));
    std::unique_ptr<ColumnEntry> selected(handle.selectedEntry());
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(*selected == b) << "an empty entry shifted the selection onto another entry";
    EXPECT_TRUE(handle.hasEntry("B"));
    EXPECT_FALSE(handle.hasEntry(""));
}

TEST_F(ColumnViewTest, ACellClickNamesItsEntryAndColumnOnlyWhileItRuns) {
    ColumnView& handle = view();
    const ColumnEntry a = makeEntry("A", {"a", "a1", "a2"});
    const ColumnEntry b = makeEntry("B", {"b", "b1", "b2"});
    handle.setEntries({a, b});
    place(handle);
    struct Seen {
        // The starting values differ from the expected ones, so a callback that never ran, or read
        // nothing, cannot pass by chance.
        int runs = 0;
        std::unique_ptr<ColumnEntry> entry;
        int column = -1;
        vkc::pui::Widget* widget = nullptr;
        int depth = -1;
    } seen;
    auto deleted = std::make_shared<int>(0);
    const DeletionProbe probe(
        [&] {
            ++seen.runs;
            // The clicked entry and column exist only during the callback, so they are captured
            // here. The entry comes as a new handle, which the unique_ptr takes over.
            seen.entry.reset(handle.clickedEntry());
            seen.column = handle.clickedColumn();
            seen.widget = uiGlobals()->cellClickWidget();
            seen.depth = host.contextDepth();
        },
        deleted);
    handle.setCellClickCallback(probe);
    ASSERT_NE(handle.cellClickCallback(), nullptr);
    EXPECT_NE(handle.cellClickCallback(), &probe);

    ASSERT_TRUE(click(vkc::core::widgetImpl(handle), cellCentre(handle, 1, 2)));
    EXPECT_EQ(seen.runs, 1);
    ASSERT_NE(seen.entry, nullptr);
    EXPECT_TRUE(*seen.entry == b);
    EXPECT_EQ(seen.column, 2);
    EXPECT_EQ(seen.widget, vkc::core::widgetImpl(handle));
    // The host's context is entered once around the callback and left again afterwards; a depth
    // other than 0 after the click would mean the two are out of balance.
    EXPECT_EQ(seen.depth, 1);
    EXPECT_EQ(host.contextDepth(), 0);
    EXPECT_EQ(handle.clickedEntry(), nullptr);
    EXPECT_EQ(handle.clickedColumn(), -1);

    // A click below the rows is no cell.
    RECT client{};
    GetClientRect(control(handle), &client);
    // Four pixels above the bottom edge, well below the two rows, so the run count has to stay at
    // 1.
    ASSERT_TRUE(click(vkc::core::widgetImpl(handle), POINT{20, client.bottom - 4}));
    EXPECT_EQ(seen.runs, 1);
    handle.setCellClickCallback(probe);
    EXPECT_EQ(*deleted, 1) << "the callback replaced was kept";
}

TEST_F(ColumnViewTest, DuplicateMakesNewEntriesWithoutUserData) {
    ColumnView& handle = view();
    // This entry has an SVG cell and user data, the other is disabled: between them they cover
    // what a copy takes over and what it leaves out.
    const ColumnEntry a("A", {EntryValue("a"), EntryValue(vkc::core::SVGIDs(7, 8))}, {11, 12}, true);
    const ColumnEntry b = makeEntry("B", {"b"}, false);
    handle.setEntries({a, b});
    ASSERT_TRUE(handle.selectIndex(1));
    std::unique_ptr<ColumnView> copy(dynamic_cast<ColumnView*>(handle.duplicate()));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(*copy != handle);
    EXPECT_EQ(copy->selectedIndex(), 1);
    ASSERT_EQ(idsOf(*copy), idsOf(handle));
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ColumnEntry& source = *(*handle.entries())[i];
        const ColumnEntry& made = *(*copy->entries())[i];
        // The copied entries are independent, with rows of their own. Editing one in the copy does
        // not change the source, unlike copying a `ColumnEntry` handle.
        EXPECT_TRUE(made != source);
        ASSERT_EQ(made.values().size(), source.values().size());
        for (size_t c = 0; c < made.values().size(); ++c) {
            EXPECT_EQ(made.values()[c].type(), source.values()[c].type());
            EXPECT_EQ(made.values()[c].text(), source.values()[c].text());
            EXPECT_EQ(made.values()[c].svgIDs().id(1), source.values()[c].svgIDs().id(1));
        }
        EXPECT_EQ(made.isEnabled(), source.isEnabled());
        EXPECT_TRUE(made.userData().empty());
    }
    // The user data is left out of the copy, not moved: the source still has both numbers.
    EXPECT_EQ(a.userData().size(), 2u);
}

TEST_F(ColumnViewTest, TheViewKeepsItsEntriesAliveAndLeavesThemToTheirHandles) {
    auto& registry = coreGlobals()->columnEntryRegistry;
    {
        // Held directly and not through `view()`, because the test has to destroy the view midway
        // and look at the registry afterwards.
        auto handle = std::make_unique<ColumnView>(kFrame, kNames, true, kWidths);
        ColumnEntry kept = makeEntry("kept", {"k"});
        // The second entry's own handle is gone at the end of this statement. From then on the
        // view's handle is the only one that keeps it registered.
        handle->setEntries({kept, makeEntry("temporary", {"t"})});
        EXPECT_EQ(registry.size(), 2u) << "the view holds the entry its caller dropped";
        handle.reset();
        // Destroying the view releases both of its handles: "temporary" had no other and goes,
        // while "kept" stays with its row intact.
        EXPECT_EQ(registry.size(), 1u);
        EXPECT_EQ(kept.id(), "kept") << "the view freed a row that belongs to an entry";
        EXPECT_EQ(vkc::core::columnEntryData(kept)->columnTexts()[0], "k");
    }
    ColumnView& handle = view();
    handle.setEntries({makeEntry("x", {"x"}), makeEntry("y", {"y"})});
    place(handle);
    handle.clearEntries();
    EXPECT_EQ(registry.size(), 0u);
    EXPECT_EQ(itemCount(control(handle)), 0);
    EXPECT_TRUE(impl(handle)->entries()->isEmpty());
    // Painting after the entries were freed would reach their rows if the platform view still had
    // pointers to them.
    render(vkc::core::widgetImpl(handle));
}

TEST_F(ColumnViewTest, AHandleForAViewFoundInAWindowLeavesItNoRowsWhenItGoes) {
    // This view lives on the stack and outlasts the handle made for it below, so the handle must
    // not delete it.
    vkc::pui::ColumnView loose(vkc::aip::Rect(0, 0, 100, 100), kNames, true, kWidths);
    {
        std::unique_ptr<ColumnView> wrapped(vkc::core::__wrapAs<ColumnView>(&loose));
        ASSERT_NE(wrapped, nullptr);
        EXPECT_FALSE(wrapped->isEmpty());
        // A wrapped view starts without an entry list, which is null and not merely empty;
        // `setEntries` creates it.
        EXPECT_EQ(wrapped->entries(), nullptr);
        wrapped->setEntries({makeEntry("w", {"w"})});
        EXPECT_EQ(idsOf(*wrapped), std::vector<std::string>{"w"});
        EXPECT_EQ(loose.entries()->size(), 1u);
    }
    // The rows belonged to the handle's entries and went with them, so the surviving view must
    // have been emptied first.
    EXPECT_TRUE(loose.entries()->isEmpty()) << "the view points at a row its handle freed";
}

TEST_F(ColumnViewTest, AnEmptyHandleAnswersEmpty) {
    ColumnView empty;
    EXPECT_TRUE(empty.isEmpty());
    // The setters run first, so the answers below also show that nothing was stored in a handle
    // that has no view behind it.
    empty.setEntries({makeEntry("a", {"a"})});
    empty.setColumnWidths({10});
    EXPECT_EQ(empty.entries(), nullptr);
    EXPECT_EQ(empty.selectedIndex(), -1);
    EXPECT_FALSE(empty.selectIndex(0));
    EXPECT_EQ(empty.selectedEntry(), nullptr);
    EXPECT_EQ(empty.columnCount(), 0);
    EXPECT_TRUE(empty.columnWidths().empty());
    EXPECT_EQ(empty.cellClickCallback(), nullptr);
    EXPECT_EQ(empty.clickedColumn(), -1);
    EXPECT_EQ(empty.duplicate(), nullptr);
    EXPECT_EQ(empty.text(), "");
}

TEST_F(ColumnViewTest, TheBackgroundFollowsTheWindowKindAndTheme) {
    struct Case {
        const char* name;
        bool dark;
        int windowType;
        COLORREF expected;
    };
    const Case cases[] = {
        {"light dialog", false, 2, RGB(255, 255, 255)},
        {"dark panel", true, 1, RGB(0xA9, 0xA9, 0xA9)},
        {"dark modal dialog", true, 2, RGB(0x9F, 0x9F, 0x9F)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is made anew for each case and before the view, so the view is placed in a
        // window that already has its kind and theme.
        makeThemedWindow(c.windowType, c.dark);
        ColumnView& handle = view();
        place(handle);
        EXPECT_EQ(static_cast<COLORREF>(SendMessageW(control(handle), LVM_GETBKCOLOR, 0, 0)), c.expected);
    }
}

} // namespace
} // namespace vkctest
