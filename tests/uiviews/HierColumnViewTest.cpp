// The public tree with columns over its native tree and header: the header strip by window kind, hidden headers,
// column widths, cell clicks, selections by program and by the user, expansions, refills, updates, copies, the
// ownership of nodes, and the handle the factory makes for a platform view.
#include "TreeItems.h"
#include "UiFixture.h"

#include "vkccoreCallback.h"
#include "vkccoreHierarchicalColumnView.h"
#include "vkccoreTreeColumnEntry.h"
#include "vkccore__IntWidgetContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiHierColumnView.h"
#include "vkcpuiTreeColumnEntryData.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__PluginGlobals.h"

#include "afxcmn.h"
#include "commctrl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::core::EntryValue;
using vkc::core::HierarchicalColumnView;
using vkc::core::Rect;
using vkc::core::TreeColumnEntry;
using IndexPath = std::vector<int32_t>;
using IDPath = std::vector<std::string>;
using tree::isExpanded;
using tree::itemAt;
using tree::itemRect;
using tree::next;

// The 30 is the top edge the layout tests expect: the header strip starts there or, with a hidden
// header, the tree itself.
const Rect kFrame(20, 30, 240, 150);
const std::vector<std::string> kNames{"Name", "Kind", "Size"};
// These widths put the column edges at 0, 80, 140 and 200, and the click positions in the cell and
// selection tests are chosen from them. Changing a width means recomputing those positions.
const std::vector<double> kWidths{80, 60, 60};

// An entry whose first cell is its identifier, with the given children.
TreeColumnEntry row(const std::string& id, std::vector<TreeColumnEntry> children = {}, bool expanded = false) {
    TreeColumnEntry entry(id, {EntryValue(id), EntryValue("k-" + id), EntryValue("s-" + id)}, {1u}, true, expanded);
    // The answer of pushChild is not checked here, so a child it refused would simply be missing
    // from the row without failing the test.
    for (const TreeColumnEntry& child : children)
        entry.pushChild(child);
    return entry;
}

// The identifiers of the nodes the native items carry, depth first, children in brackets.
std::string shownTree(HWND tree, HTREEITEM first) {
    // Each item writes its identifier, then its children in brackets, then one space, so B with
    // the child B0 gives "B[B0 ] " with a space inside the bracket too. A null first item gives an
    // empty string, which ends the recursion.
    std::string out;
    for (HTREEITEM item = first; item; item = next(tree, item, TVGN_NEXT)) {
        TVITEMW read{};
        read.mask = TVIF_HANDLE | TVIF_PARAM;
        read.hItem = item;
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
        // The item's lParam is taken as a node pointer and followed, so this may run only while
        // the nodes behind the native items are still alive. A null pointer is printed rather than
        // followed.
        const auto* node = reinterpret_cast<const vkc::pui::BaseTreeColumnEntryData*>(read.lParam);
        out += node ? node->id() : "(null)";
        if (HTREEITEM child = next(tree, item, TVGN_CHILD))
            out += "[" + shownTree(tree, child) + "]";
        out += " ";
    }
    return out;
}

// Screen coordinates are mapped to the parent's client area. The count of 2 makes MapWindowPoints
// treat the RECT as its two corner points, so both are moved.
RECT rectInParent(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Handles made by makeView and widgets put in the window by place are remembered here, so a test
// need not undo either. Entries are the test's own: its local handles are gone before TearDown
// counts what is left in the registry.
class HierColumnViewHandleTest : public UiFixture {
protected:
    // The order matters: placed_ holds bare pointers to widgets that the handles in views_ refer
    // to, so they leave the window before the handles go. Entries held by the views can be counted
    // only after that, and the base teardown comes last because the count still needs the globals.
    void TearDown() override {
        for (vkc::pui::Widget* widget : placed_)
            window()->removeWidget(widget);
        placed_.clear();
        views_.clear();
        if (auto* globals = coreGlobals()) {
            EXPECT_EQ(globals->treeColumnEntryRegistry.size(), 0u) << "an entry was left alive";
        }
        UiFixture::TearDown();
    }

    // The handle lives on the heap behind a unique_ptr, so the returned reference stays valid when
    // a later call makes views_ grow. The view is not in a window yet; tests call setEntries or
    // selectIndexPath before place to cover the detached state.
    HierarchicalColumnView& makeView(bool headerShown = true, const std::vector<double>& widths = kWidths) {
        views_.push_back(std::make_unique<HierarchicalColumnView>(kFrame, kNames, headerShown, widths));
        return *views_.back();
    }
    void place(HierarchicalColumnView& view) {
        vkc::pui::Widget* widget = vkc::core::widgetImpl(view);
        // A failed assertion leaves only this helper, not the calling test, which would go on with
        // a view that was never placed.
        ASSERT_NE(widget, nullptr);
        window()->addWidget(widget);
        placed_.push_back(widget);
    }
    // Answers null for an empty handle, or for one whose widget is of another kind. The helpers
    // below that follow the result need a handle made with a real view.
    static vkc::pui::HierColumnView* platform(const HierarchicalColumnView& view) {
        return dynamic_cast<vkc::pui::HierColumnView*>(vkc::core::widgetImpl(view));
    }
    static HWND tree(const HierarchicalColumnView& view) { return hwndOf(platform(view)); }
    static HWND header(const HierarchicalColumnView& view) {
        CHeaderCtrl* strip = platform(view)->header();
        return strip ? strip->GetSafeHwnd() : nullptr;
    }
    // The caret item is the tree control's own selection, which can differ from the path the view
    // stores. Null means the control has nothing selected.
    static HTREEITEM caret(const HierarchicalColumnView& view) { return next(tree(view), nullptr, TVGN_CARET); }
    // The user clicks `dx` pixels into the row at `path`, on its vertical middle.
    bool clickRow(const HierarchicalColumnView& view, const IndexPath& path, int dx) {
        // A path without a native item answers false instead of clicking somewhere else, so
        // callers wrap the call in ASSERT_TRUE.
        const HTREEITEM item = itemAt(tree(view), path);
        if (!item)
            return false;
        const RECT rect = itemRect(tree(view), item, false);
        // `dx` is used directly as the x coordinate of the click and is not shifted by the row's
        // indentation, so it can be compared with the column edges at any depth.
        return click(platform(view), POINT{dx, (rect.top + rect.bottom) / 2});
    }
    // The user clicks the expand button of the row at `path`.
    bool clickButton(const HierarchicalColumnView& view, const IndexPath& path) {
        const HTREEITEM item = itemAt(tree(view), path);
        if (!item)
            return false;
        return click(platform(view), tree::buttonPoint(tree(view), item));
    }
    // Counts registered nodes, not handles: sample() counts as 6 however many handles share its
    // entries. The globals are followed unchecked, so this must not be called while they are
    // detached.
    size_t liveEntries() const { return coreGlobals()->treeColumnEntryRegistry.size(); }

    // A, with children A0 {A00} and A1; B, with child B0.
    std::vector<TreeColumnEntry> sample() {
        // The tests write index paths against this shape: {0, 0, 0} is A00, {0, 1} is A1 and {1,
        // 0} is B0. It holds six nodes, the number the lifetime tests expect.
        return {row("A", {row("A0", {row("A00")}), row("A1")}), row("B", {row("B0")})};
    }

private:
    std::vector<std::unique_ptr<HierarchicalColumnView>> views_;
    // Not owned. A widget listed here must still exist at teardown, so a test that destroys its
    // view earlier adds and removes the widget itself instead of calling place.
    std::vector<vkc::pui::Widget*> placed_;
};

TEST_F(HierColumnViewHandleTest, TheHeaderStripSitsAboveTheTreeAndTheFrameCoversBoth) {
    struct Case {
        const char* name;
        int windowType;
        int height;
    };
    const Case cases[] = {{"modal dialog", 2, 19}, {"panel", 1, 17}, {"borderless panel", -1, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeWindow(c.windowType);
        HierarchicalColumnView& view = makeView();
        view.setEntries(sample());
        place(view);
        ASSERT_NE(header(view), nullptr);
        EXPECT_TRUE(IsWindowVisible(header(view)));
        const RECT strip = rectInParent(header(view));
        EXPECT_EQ(strip.bottom - strip.top, c.height);
        EXPECT_EQ(strip.top, 30);
        // The tree starts on the strip's last pixel row, overlapping it by one: 30 + 19 - 1 = 48
        // in the modal dialog and 30 + 17 - 1 = 46 in the panels.
        EXPECT_EQ(rectInParent(tree(view)).top, 30 + c.height - 1);
        EXPECT_EQ(view.frame(), kFrame);
        EXPECT_EQ(view.type(), vkc::core::kHierarchicalColumnViewWidgetType);
    }
}

TEST_F(HierColumnViewHandleTest, TheTreeTakesTheListBackgroundOfItsWindowAndTheme) {
    struct Case {
        const char* name;
        bool dark;
        int windowType;
        COLORREF expected;
    };
    // Host greys of 0.25 in panels and 0.3 in dialogs.
    const Case cases[] = {
        {"light panel", false, 1, RGB(255, 255, 255)},
        {"dark panel", true, 1, RGB(0xA9, 0xA9, 0xA9)},
        {"dark modal dialog", true, 2, RGB(0x9F, 0x9F, 0x9F)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeWindow(c.windowType);
        // Every case places its view under the light theme. The dark cases switch afterwards, so
        // their colour has to arrive through refresh and not through the creation of the control.
        useLightTheme();
        HierarchicalColumnView& view = makeView();
        place(view);
        if (c.dark)
            useDarkTheme();
        setInterfaceColours(0.25f, 0.3f);
        // A change of brightness reaches the widgets through their refresh.
        platform(view)->refresh();
        // A tree control that was given no colour answers -1 here, which is not RGB(255, 255,
        // 255), so the light case passes only if white was set explicitly.
        EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tree(view), TVM_GETBKCOLOR, 0, 0)), c.expected);
    }
}

TEST_F(HierColumnViewHandleTest, RowsLeaveTheirItemTextBlankForTheCellsPaintedOverIt) {
    HierarchicalColumnView& view = makeView();
    // The first row has a picture and no text and the second has text cells, so the loop shows
    // that the blank item text does not depend on what the cells hold.
    view.setEntries(
        {TreeColumnEntry("pic", {EntryValue(vkc::core::ImageIDs(300, 0, 0, 0, 0, 0, 0, 0, 0, 0))}, {}, true, false),
         row("text")});
    place(view);
    // With a row selected, the empty text() below cannot be put down to a missing selection.
    ASSERT_TRUE(view.selectIndexPath({0}));
    for (const IndexPath& path : {IndexPath{0}, IndexPath{1}}) {
        wchar_t buffer[128]{};
        TVITEMW read{};
        read.mask = TVIF_HANDLE | TVIF_TEXT;
        read.hItem = itemAt(tree(view), path);
        read.pszText = buffer;
        // The buffer has room for more than the expected 64 spaces, so a longer item text would
        // show up as a difference instead of being cut to fit.
        read.cchTextMax = 128;
        ASSERT_TRUE(SendMessageW(tree(view), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read)));
        EXPECT_EQ(std::wstring(buffer), std::wstring(64, L' '));
    }
    EXPECT_EQ(view.text(), "");
    view.setText("ignored");
    EXPECT_EQ(view.text(), "");
}

TEST_F(HierColumnViewHandleTest, AHiddenHeaderStaysHiddenAndNamesNoColumns) {
    HierarchicalColumnView& view = makeView(false);
    view.setEntries(sample());
    place(view);
    ASSERT_NE(header(view), nullptr);
    EXPECT_FALSE(IsWindowVisible(header(view)));
    // Hiding and showing the whole view must bring back the tree alone; showing both controls
    // alike would reveal the strip the view was told to hide.
    view.setVisible(false);
    view.setVisible(true);
    EXPECT_FALSE(IsWindowVisible(header(view))) << "showing the view showed its hidden header";
    EXPECT_TRUE(IsWindowVisible(tree(view)));
    EXPECT_FALSE(view.headerShown());
    EXPECT_TRUE(view.columnNames().empty());
    // Hiding the header drops the names but not the columns: three names were given, so three
    // columns remain in the count and in the native header.
    EXPECT_EQ(view.columnCount(), 3u);
    ASSERT_EQ(SendMessageW(header(view), HDM_GETITEMCOUNT, 0, 0), 3);
    for (int c = 0; c < 3; ++c) {
        // The buffer starts with a text no column has, so a read that fails leaves "unread" and
        // cannot pass for an empty name.
        wchar_t text[32] = L"unread";
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = 32;
        SendMessageW(header(view), HDM_GETITEMW, c, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(std::wstring(text), L"") << "column " << c;
    }
    EXPECT_EQ(rectInParent(tree(view)).top, 30) << "the tree left room for a hidden header";
}

TEST_F(HierColumnViewHandleTest, StoredWidthsBecomeTheHeadersOwnOnceCreated) {
    // Two widths for three columns, one of them negative. Before creation they come back exactly
    // as given; once the header exists, -40 reads as 40, 60 stays, and the third column gets a
    // measured width.
    HierarchicalColumnView& view = makeView(true, {-40, 60});
    EXPECT_EQ(view.columnWidths(), (std::vector<double>{-40, 60}));
    EXPECT_EQ(view.columnNames(), kNames);
    place(view);
    const std::vector<double> widths = view.columnWidths();
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_EQ(widths[0], 40);
    EXPECT_EQ(widths[1], 60);
    EXPECT_GT(widths[2], 0) << "the column without a stored width was not measured";
    // A list shorter than the columns is accepted after creation too, and the sign is dropped in
    // the same way: -70 reads back as 70.
    view.setColumnWidths({-70});
    EXPECT_EQ(view.columnWidths()[0], 70);
}

TEST_F(HierColumnViewHandleTest, ACellReleaseRunsTheCallbackOnlyInsideACell) {
    HierarchicalColumnView& view = makeView();
    view.setEntries(sample());
    place(view);
    int runs = 0;
    int depth = -1;
    // -2 means the callback did not run. It has to differ from -1, which clickedColumn answers
    // outside a click.
    int column = -2;
    std::string clicked;
    vkc::pui::Widget* reported = nullptr;
    view.setCellClickCallback(Calls([&] {
        ++runs;
        depth = host.contextDepth();
        column = view.clickedColumn();
        // clickedEntry hands out a new handle that the caller must delete, hence the unique_ptr.
        // It names an entry only during the callback, so the identifier is copied out here.
        const std::unique_ptr<TreeColumnEntry> entry(view.clickedEntry());
        clicked = entry ? entry->id() : "(null)";
        reported = uiGlobals()->cellClickWidget();
    }));
    struct Case {
        const char* name;
        int x;
        int runs;
        int column;
    };
    // Column 1 spans 80 to 140 and column 2 spans 140 to 200. So 83 is within the column but too
    // near its edge to count as inside the cell, while 110 and 170 are the two middles.
    const Case cases[] = {
        {"3 px into column 1", 80 + 3, 0, -2},
        {"the middle of column 1", 80 + 30, 1, 1},
        {"the middle of column 2", 140 + 30, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runs = 0;
        column = -2;
        ASSERT_TRUE(clickRow(view, {1}, c.x));
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(column, c.column);
        if (c.runs) {
            EXPECT_EQ(clicked, "B");
            EXPECT_EQ(depth, 1);
            EXPECT_EQ(reported, platform(view));
        }
    }
    // Once the click is over, the context depth is back to 0 and the clicked column and entry are
    // forgotten.
    EXPECT_EQ(host.contextDepth(), 0);
    EXPECT_EQ(view.clickedColumn(), -1);
    EXPECT_EQ(view.clickedEntry(), nullptr);
}

TEST_F(HierColumnViewHandleTest, ProgramSelectionsAreCheckedKeptAndReportNothing) {
    HierarchicalColumnView& view = makeView();
    int changes = 0;
    view.setValueChangedCallback(Calls([&] { ++changes; }));
    std::vector<TreeColumnEntry> entries = sample();
    view.setEntries(entries);
    // Chosen while detached, shown once the items exist.
    ASSERT_TRUE(view.selectIndexPath({1}));
    place(view);
    EXPECT_EQ(caret(view), itemAt(tree(view), {1}));
    const std::unique_ptr<TreeColumnEntry> selected(view.selectedEntry());
    ASSERT_NE(selected, nullptr);
    // Entries compare equal when they are handles to the same node, so this checks that the view
    // answers the caller's own entry and not a look-alike.
    EXPECT_EQ(*selected, entries[1]);

    view.clearSelection();
    EXPECT_EQ(caret(view), nullptr);
    EXPECT_EQ(view.selectedIndexPath(), IndexPath{1}) << "clearing the native selection dropped the stored path";

    ASSERT_TRUE(view.selectIndexPath({0, 0, 0}));
    EXPECT_EQ(view.selectedIDPath(), (IDPath{"A", "A0", "A00"}));
    // The bad paths are: empty, negative, past the two roots, past A's two children, and below B0,
    // which has none. After each refusal the stored path still names A00 while the native tree has
    // no selection.
    for (const IndexPath& bad : {IndexPath{}, IndexPath{-1}, IndexPath{2}, IndexPath{0, 2}, IndexPath{1, 0, 0}}) {
        SCOPED_TRACE(::testing::PrintToString(bad));
        EXPECT_FALSE(view.selectIndexPath(bad));
        EXPECT_EQ(view.selectedIndexPath(), (IndexPath{0, 0, 0}));
        EXPECT_EQ(caret(view), nullptr);
    }
    EXPECT_EQ(changes, 0);
}

TEST_F(HierColumnViewHandleTest, IdentifierPathsTakeTheFirstMatchOfEachLevel) {
    HierarchicalColumnView& view = makeView();
    // Both roots are called X. The search settles on the first and looks for the next identifier
    // only beneath it, so "two" under the second root cannot be reached by identifiers, though
    // index path {1, 0} would name it.
    view.setEntries({row("X", {row("one")}), row("X", {row("two")})});
    place(view);
    EXPECT_TRUE(view.hasEntry({"X", "one"}));
    EXPECT_FALSE(view.hasEntry({"X", "two"})) << "the search went on under a later root";
    EXPECT_FALSE(view.selectIDPath({"X", "two"}));
    EXPECT_TRUE(view.selectIDPath({"X", "one"}));
    EXPECT_EQ(view.selectedIndexPath(), (IndexPath{0, 0}));
    EXPECT_FALSE(view.hasEntry({}));
}

TEST_F(HierColumnViewHandleTest, TheUsersSelectionReportsOnceWithTheEntryShown) {
    HierarchicalColumnView& view = makeView();
    std::vector<TreeColumnEntry> entries = sample();
    // B must be expanded before the view is filled, because a child of a collapsed row has no
    // place on screen to click.
    entries[1].setExpanded(true);
    view.setEntries(entries);
    place(view);
    int changes = 0;
    int depth = -1;
    vkc::pui::Widget* reported = nullptr;
    view.setValueChangedCallback(Calls([&] {
        ++changes;
        depth = host.contextDepth();
        reported = vkc::pui::valueChangedWidget();
    }));
    ASSERT_TRUE(clickRow(view, {1, 0}, 60));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(reported, platform(view));
    EXPECT_EQ(view.selectedIndexPath(), (IndexPath{1, 0}));
    EXPECT_EQ(view.selectedIDPath(), (IDPath{"B", "B0"}));
    const std::unique_ptr<TreeColumnEntry> chosen(view.selectedEntry());
    const std::unique_ptr<TreeColumnEntry> b0(entries[1].childAt(0));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(*chosen, *b0);
}

TEST_F(HierColumnViewHandleTest, TheUsersExpansionIsKeptAndReportedWithItsEntry) {
    HierarchicalColumnView& view = makeView();
    std::vector<TreeColumnEntry> entries = sample();
    view.setEntries(entries);
    place(view);
    int runs = 0;
    int depth = -1;
    std::string expanded;
    view.setExpansionCallback(Calls([&] {
        ++runs;
        depth = host.contextDepth();
        const std::unique_ptr<TreeColumnEntry> entry(view.expandedEntry());
        expanded = entry ? entry->id() : "(null)";
    }));
    const vkc::core::Callback* held = view.expansionCallback();
    ASSERT_NE(held, nullptr);

    ASSERT_TRUE(clickButton(view, {0}));
    EXPECT_TRUE(isExpanded(tree(view), itemAt(tree(view), {0})));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(expanded, "A");
    // The expanded entry is known only while the callback runs, as with the clicked entry.
    EXPECT_EQ(view.expandedEntry(), nullptr);
    // A0 can be clicked only because the previous click opened A.
    ASSERT_TRUE(clickButton(view, {0, 0}));
    EXPECT_EQ(expanded, "A0");
    // The tree writes the flags into the entries' own nodes.
    view.pullExpanded();
    // The test's own handles see the new flags because they share their nodes with the view; B was
    // never clicked and stays unflagged.
    EXPECT_TRUE(entries[0].isExpanded());
    const std::unique_ptr<TreeColumnEntry> a0(entries[0].childAt(0));
    EXPECT_TRUE(a0->isExpanded());
    EXPECT_FALSE(entries[1].isExpanded());
}

TEST_F(HierColumnViewHandleTest, ARefillExpandsTheFlaggedNodesAndKeepsTheScrollPosition) {
    HierarchicalColumnView& view = makeView();
    std::vector<TreeColumnEntry> entries;
    for (int i = 0; i < 20; ++i)
        entries.push_back(row("R" + std::to_string(i)));
    // Three depths flagged; A1 and B0 are not.
    const std::vector<TreeColumnEntry> top = sample();
    // The sample goes in front so that {0} is A and {1} is B. With the twenty plain rows and the
    // opened children there are 25 visible rows, enough to make the tree scroll.
    entries.insert(entries.begin(), top.begin(), top.end());
    entries[0].setExpanded(true);
    const std::unique_ptr<TreeColumnEntry> a0(entries[0].childAt(0));
    a0->setExpanded(true);
    const std::unique_ptr<TreeColumnEntry> a00(a0->childAt(0));
    a00->setExpanded(true); // a leaf: nothing to expand
    view.setEntries(entries);
    place(view);
    // The callbacks are set after place, so the counts cover just the refill by update(), which
    // must report neither the expansions nor the selection it restores.
    int runs = 0;
    view.setExpansionCallback(Calls([&] { ++runs; }));
    int changes = 0;
    view.setValueChangedCallback(Calls([&] { ++changes; }));
    const HWND hwnd = tree(view);
    SetScrollPos(hwnd, SB_VERT, 4, TRUE);
    // The position is read back rather than taken to be 4, since the control may limit it. A value
    // of 0 would make the comparison after the update meaningless.
    const int before = GetScrollPos(hwnd, SB_VERT);
    ASSERT_GT(before, 0) << "the tree does not scroll";
    view.update();
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), before);
    EXPECT_TRUE(isExpanded(hwnd, itemAt(hwnd, {0})));
    EXPECT_TRUE(isExpanded(hwnd, itemAt(hwnd, {0, 0})));
    EXPECT_FALSE(isExpanded(hwnd, itemAt(hwnd, {1})));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(HierColumnViewHandleTest, SettingEntriesAgainShowsEachChildOnce) {
    HierarchicalColumnView& view = makeView();
    std::vector<TreeColumnEntry> entries = sample();
    place(view);
    view.setEntries(entries);
    // The same entries are given twice because a refill that added children to nodes already
    // holding them would show each child double.
    view.setEntries(entries);
    EXPECT_EQ(shownTree(tree(view), next(tree(view), nullptr, TVGN_ROOT)), "A[A0[A00 ] A1 ] B[B0 ] ");
    // A child whose identifier a sibling before it has is left out with its subtree.
    view.setEntries({row("P", {row("same"), row("other"), row("same", {row("under")})})});
    EXPECT_EQ(shownTree(tree(view), next(tree(view), nullptr, TVGN_ROOT)), "P[same other ] ");
    // Empty entries take no place.
    view.setEntries({TreeColumnEntry("", {}, {}, true, false), row("C")});
    EXPECT_EQ(shownTree(tree(view), next(tree(view), nullptr, TVGN_ROOT)), "C ");
    // Index paths count only the entries that were kept: C was second in the list, but the empty
    // entry before it took no place, so C is at {0}.
    ASSERT_TRUE(view.selectIndexPath({0}));
    const std::unique_ptr<TreeColumnEntry> c(view.selectedEntry());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->id(), "C");
}

TEST_F(HierColumnViewHandleTest, UpdateShowsEditsAndKeepsTheSelectionByIdentifiers) {
    HierarchicalColumnView& view = makeView();
    std::vector<TreeColumnEntry> entries = sample();
    view.setEntries(entries);
    place(view);
    ASSERT_TRUE(view.selectIndexPath({1, 0}));
    // A new first child of B moves B0 down; the selection follows it.
    TreeColumnEntry b0(*std::unique_ptr<TreeColumnEntry>(entries[1].childAt(0)));
    TreeColumnEntry out = row("unused");
    // popChild takes the last child and puts it in `out`, replacing the placeholder; B has only
    // B0, so B is empty until the two pushes.
    ASSERT_TRUE(entries[1].popChild(out));
    ASSERT_TRUE(entries[1].pushChild(row("Bnew")));
    ASSERT_TRUE(entries[1].pushChild(b0));
    b0.setValues({EntryValue("edited")});
    view.update();
    EXPECT_EQ(shownTree(tree(view), next(tree(view), nullptr, TVGN_ROOT)), "A[A0[A00 ] A1 ] B[Bnew B0 ] ");
    // A selection kept by position would still be {1, 0}, which is now Bnew. The identifiers B and
    // B0 lead to {1, 1} instead.
    EXPECT_EQ(view.selectedIndexPath(), (IndexPath{1, 1}));
    EXPECT_EQ(caret(view), itemAt(tree(view), {1, 1}));
    const std::unique_ptr<TreeColumnEntry> chosen(view.selectedEntry());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->values()[0].text(), "edited");
}

TEST_F(HierColumnViewHandleTest, APoppedShownChildGoesAtTheNextUpdateWithoutDanglingNodes) {
    HierarchicalColumnView& view = makeView();
    std::vector<TreeColumnEntry> entries = sample();
    entries[0].setExpanded(true);
    view.setEntries(entries);
    place(view);
    {
        // `out` is the test's handle to the popped A1, and the inner block ends its life before
        // the render below, while the native tree still has an item for it. That is the moment
        // when a dangling node would be followed.
        TreeColumnEntry out = row("unused");
        ASSERT_TRUE(entries[0].popChild(out));
        EXPECT_EQ(out.id(), "A1");
    }
    // Painted while the tree still shows the popped child, then updated.
    render(platform(view));
    view.update();
    render(platform(view));
    EXPECT_EQ(shownTree(tree(view), next(tree(view), nullptr, TVGN_ROOT)), "A[A0[A00 ] ] B[B0 ] ");
}

TEST_F(HierColumnViewHandleTest, DuplicateMakesNewEntriesOfTheSameShape) {
    HierarchicalColumnView& view = makeView();
    std::vector<TreeColumnEntry> entries = sample();
    // One disabled entry gives the walk a false flag to compare; with everything enabled, a copy
    // that ignored the flag would pass.
    entries[1].setEnabled(false);
    view.setEntries(entries);
    view.setFixedWidths(true);
    std::unique_ptr<vkc::core::Widget> copied(view.duplicate());
    auto* copy = dynamic_cast<HierarchicalColumnView*>(copied.get());
    ASSERT_NE(copy, nullptr);
    // The fixed-widths setting is not carried over to the copy, although the widths and names are.
    EXPECT_FALSE(copy->fixedWidths());
    EXPECT_EQ(copy->columnWidths(), kWidths);
    EXPECT_EQ(copy->columnNames(), kNames);
    struct Walk {
        static void same(const TreeColumnEntry& a, const TreeColumnEntry& b, const std::string& where) {
            SCOPED_TRACE(where);
            // Different nodes are required at every level, along with equal contents. User data is
            // the exception: the copy must have none.
            EXPECT_NE(a, b) << "the copy shares an entry";
            EXPECT_EQ(a.id(), b.id());
            ASSERT_EQ(a.values().size(), b.values().size());
            for (size_t i = 0; i < a.values().size(); ++i)
                EXPECT_EQ(a.values()[i].text(), b.values()[i].text());
            EXPECT_EQ(a.isEnabled(), b.isEnabled());
            EXPECT_EQ(a.isExpanded(), b.isExpanded());
            EXPECT_TRUE(b.userData().empty());
            ASSERT_EQ(a.childCount(), b.childCount());
            for (uint32_t i = 0; i < a.childCount(); ++i)
                same(*std::unique_ptr<TreeColumnEntry>(a.childAt(i)), *std::unique_ptr<TreeColumnEntry>(b.childAt(i)),
                     where + "/" + std::to_string(i));
        }
    };
    // The copy's top level, read through its selection.
    for (int32_t i = 0; i < 2; ++i) {
        // The copy is never placed in a window, so this also relies on selecting while detached.
        ASSERT_TRUE(copy->selectIndexPath({i}));
        const std::unique_ptr<TreeColumnEntry> top(copy->selectedEntry());
        ASSERT_NE(top, nullptr);
        Walk::same(entries[static_cast<size_t>(i)], *top, std::to_string(i));
    }
}

// A node that counts the live nodes of its kind; its clones are of its kind too.
class CountedNode : public vkc::pui::TreeColumnEntryData {
public:
    // The counter is held by reference, so it must outlive every node and every clone made from
    // one.
    CountedNode(const std::string& id, int& live)
        : TreeColumnEntryData(id, std::vector<std::string>{id}, std::vector<vkc::pui::EntryImageIDs>{}, true, false),
          live_(live) {
        ++live_;
    }
    // The copy constructor has to count as well, since clone() goes through it; otherwise the
    // destructors of clones would take the count below the true number.
    CountedNode(const CountedNode& other) : TreeColumnEntryData(other), live_(other.live_) { ++live_; }
    ~CountedNode() override { --live_; }
    BaseTreeColumnEntryData* clone() const override { return new CountedNode(*this); }

private:
    int& live_;
};

TEST_F(HierColumnViewHandleTest, PlatformViewsDeleteOnlyTheNodesTheyOwn) {
    int live = 0;
    vkc::pui::TreeColumnEntryVector nodes;
    // Three nodes: p with its child c, and q. Each expected count below is a multiple of these
    // three, so a child that was missed or deleted twice would show.
    auto* parent = new CountedNode("p", live);
    parent->children.pushBack(new CountedNode("c", live));
    nodes.pushBack(parent);
    nodes.pushBack(new CountedNode("q", live));
    auto source = std::make_unique<vkc::pui::HierColumnView>(vkc::aip::Rect(0, 0, 100, 100), kNames, true, kWidths);
    source->setEntries(nodes, false);
    ASSERT_EQ(live, 3);

    std::unique_ptr<vkc::pui::Widget> copy(source->clone());
    EXPECT_EQ(live, 6) << "the copy did not clone every node";
    // Clearing with true frees the copy's three clones, taking the count from 6 to 3 while the
    // source's nodes stay.
    dynamic_cast<vkc::pui::HierColumnView&>(*copy).clearEntries(true);
    EXPECT_EQ(live, 3) << "the copy's clones were not freed";

    {
        // Whether a view deletes its nodes when it is destroyed depends on this global flag at
        // that moment, so the reset must happen inside the scope.
        vkc::pui::__FlagScope borrowed(&vkc::pui::__PluginGlobals::treeColumnEntriesOwned, false);
        source.reset();
    }
    EXPECT_EQ(live, 3) << "a view that does not own its nodes deleted them";
    auto owner = std::make_unique<vkc::pui::HierColumnView>(vkc::aip::Rect(0, 0, 100, 100), kNames, true, kWidths);
    // The same nodes are handed to a second view, which is possible only because the first one
    // left them alone. Destroyed with the flag on, this view deletes them, including the nested c.
    owner->setEntries(nodes, false);
    {
        vkc::pui::__FlagScope owned(&vkc::pui::__PluginGlobals::treeColumnEntriesOwned, true);
        owner.reset();
    }
    EXPECT_EQ(live, 0);
}

TEST_F(HierColumnViewHandleTest, TheLastHandleReleasesEntriesButNotTheCallersOnes) {
    std::vector<TreeColumnEntry> entries = sample();
    {
        HierarchicalColumnView view(kFrame, kNames, true, kWidths);
        view.setEntries(entries);
        // Copying a handle shares the one platform view. The widget is taken off the window before
        // both handles leave the block, since the last of them ends it.
        HierarchicalColumnView second = view;
        window()->addWidget(vkc::core::widgetImpl(second));
        window()->removeWidget(vkc::core::widgetImpl(second));
    }
    EXPECT_EQ(liveEntries(), 6u);
    EXPECT_EQ(entries[0].id(), "A");
    EXPECT_EQ(std::unique_ptr<TreeColumnEntry>(entries[0].childAt(0))->id(), "A0");
    entries.clear();
    EXPECT_EQ(liveEntries(), 0u);
}

TEST_F(HierColumnViewHandleTest, ClearingEntriesEmptiesTheTreeAndLetsTheEntriesGo) {
    HierarchicalColumnView& view = makeView();
    view.setEntries(sample());
    place(view);
    // The temporary vector from sample() is gone by now, so the view alone keeps these six entries
    // alive, and clearing it must bring the count to 0.
    EXPECT_EQ(liveEntries(), 6u);
    view.clearEntries();
    EXPECT_EQ(liveEntries(), 0u);
    EXPECT_EQ(next(tree(view), nullptr, TVGN_ROOT), nullptr);
    EXPECT_EQ(view.selectedEntry(), nullptr);
}

TEST_F(HierColumnViewHandleTest, CallbacksAreHeldAsCopies) {
    HierarchicalColumnView& view = makeView();
    int runs = 0;
    const Calls callback([&] { ++runs; });
    view.setValueChangedCallback(callback);
    view.setCellClickCallback(callback);
    view.setExpansionCallback(callback);
    for (vkc::core::Callback* held :
         {view.valueChangedCallback(), view.cellClickCallback(), view.expansionCallback()}) {
        // These pointers stay the view's property and are not deleted here, unlike the entry
        // handles the view gives out. Each must be a copy, yet it counts into the same `runs`
        // through the captured reference.
        ASSERT_NE(held, nullptr);
        EXPECT_NE(held, &callback);
        held->execute();
    }
    EXPECT_EQ(runs, 3);
    // Of the three callbacks, this runs the value-changed one alone, so the count goes from 3 to
    // 4.
    view.valueChanged();
    EXPECT_EQ(runs, 4);
}

TEST_F(HierColumnViewHandleTest, TheFactoryWrapsAPlatformViewInThisHandle) {
    HierarchicalColumnView& view = makeView();
    view.setEntries(sample());
    ASSERT_TRUE(view.selectIndexPath({1}));
    std::unique_ptr<HierarchicalColumnView> wrapped(vkc::core::__wrapAs<HierarchicalColumnView>(platform(view)));
    ASSERT_NE(wrapped, nullptr);
    // The wrapper is a second handle to the same platform view, so it equals the first and sees
    // the selection made through it.
    EXPECT_EQ(*wrapped, view);
    const std::unique_ptr<TreeColumnEntry> b(wrapped->selectedEntry());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->id(), "B");
}

TEST_F(HierColumnViewHandleTest, AnEmptyHandleAnswersNothing) {
    HierarchicalColumnView empty;
    EXPECT_TRUE(empty.isEmpty());
    // An empty handle has no view to keep the entries, so they go with the temporary vector, and
    // the count at the end of this part is 0.
    empty.setEntries(sample());
    EXPECT_FALSE(empty.selectIndexPath({0}));
    EXPECT_TRUE(empty.selectedIndexPath().empty());
    EXPECT_EQ(empty.selectedEntry(), nullptr);
    EXPECT_EQ(empty.columnCount(), 0u);
    EXPECT_EQ(empty.clickedColumn(), -1);
    EXPECT_EQ(empty.duplicate(), nullptr);
    EXPECT_EQ(liveEntries(), 0u);

    // A handle built while the core globals are absent comes out empty instead of failing. The
    // globals are put back before `early` is destroyed and before TearDown reads the registry.
    detachCoreGlobals();
    HierarchicalColumnView early(kFrame, kNames, true);
    reattachCoreGlobals();
    EXPECT_TRUE(early.isEmpty());
}

} // namespace
} // namespace vkctest
