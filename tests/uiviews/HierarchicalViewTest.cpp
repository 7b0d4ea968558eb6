// The public tree view over its native tree control: the entries it shows, selections and expansions made by the
// program and by the user, refills, copies, and the lifetime of the nodes it shows.
#include "TreeItems.h"
#include "UiFixture.h"

#include "vkccoreHierarchicalView.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiHierarchicalView.h"
#include "vkcpuiTreeEntryData.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcpui__RowBackground.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::core::EntryValue;
using vkc::core::HierarchicalView;
using vkc::core::ImageIDs;
using vkc::core::TreeEntry;
using Path = std::vector<int32_t>;
using Ids = std::vector<std::string>;

// The refill test asserts a scroll position above 0, so its 30 roots must need more height than
// this frame gives.
const vkc::core::Rect kFrame(10, 10, 180, 200);

// The identifier also serves as the text, so for entries made here the identifier path and the
// text path read the same. Entries are always enabled; a test that needs a disabled one, or a text
// unlike its identifier, constructs TreeEntry directly.
TreeEntry makeEntry(const std::string& id, std::vector<TreeEntry> children = {}, bool expanded = false,
                    void* userData = nullptr) {
    TreeEntry made(id, EntryValue(id), userData, true, expanded);
    for (const TreeEntry& child : children)
        made.pushChild(child);
    return made;
}

class HierarchicalViewTest : public UiFixture {
protected:
    // Widgets leave the window first, while the handles they came from still exist, because
    // placed_ holds bare pointers taken from the handles in views_. The base class is torn down
    // last, since the loop still needs its window.
    void TearDown() override {
        for (vkc::pui::Widget* widget : placed_)
            window()->removeWidget(widget);
        placed_.clear();
        views_.clear();
        UiFixture::TearDown();
    }

    // Each call makes another view and keeps it until TearDown. The vector stores pointers, so a
    // reference returned earlier stays valid when a later call makes the vector grow.
    HierarchicalView& view() {
        views_.push_back(std::make_unique<HierarchicalView>(kFrame));
        return *views_.back();
    }
    // Adds the view's platform widget to the window, after which control() can be asked for the
    // native tree. Tests that check behaviour before the control exists simply delay this call.
    void place(HierarchicalView& handle) {
        vkc::pui::Widget* widget = vkc::core::widgetImpl(handle);
        window()->addWidget(widget);
        placed_.push_back(widget);
    }
    // Gives the platform view behind a public handle, for checks on nodes that the public class
    // does not expose. The cast yields null when the widget is of another type.
    static vkc::pui::HierarchicalView* impl(const HierarchicalView& handle) {
        return dynamic_cast<vkc::pui::HierarchicalView*>(vkc::core::widgetImpl(handle));
    }
    static HWND control(const HierarchicalView& handle) { return hwndOf(vkc::core::widgetImpl(handle)); }
    // The user clicks the label of the item at `path`.
    void pick(const HierarchicalView& handle, const std::vector<int>& path) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test runs
        // on after the failure is recorded. The item must be reachable by a click: callers open
        // its parents first or start from entries flagged as expanded.
        const HTREEITEM item = tree::itemAt(control(handle), path);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(click(vkc::core::widgetImpl(handle), tree::labelPoint(control(handle), item)));
    }
    // The user clicks the button of the item at `path`.
    void toggle(const HierarchicalView& handle, const std::vector<int>& path) {
        // Whether this opens or closes the node depends on its present state, so two calls with
        // the same path cancel out, as with {0} in the expansion test.
        const HTREEITEM item = tree::itemAt(control(handle), path);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(click(vkc::core::widgetImpl(handle), tree::buttonPoint(control(handle), item)));
    }

    // A {A1, A2 {A2x}}, B {B1, B2}.
    std::vector<TreeEntry> sample(bool open = false) {
        // `open` flags A, A2 and B, the three nodes with children; leaves stay unflagged. Only B1
        // carries user data. Each call builds new nodes, so two results have the same identifiers
        // but share no node, which the test of new entries depends on.
        return {makeEntry("A", {makeEntry("A1"), makeEntry("A2", {makeEntry("A2x")}, open)}, open),
                makeEntry("B", {makeEntry("B1", {}, false, &userData), makeEntry("B2")}, open)};
    }

    // Only the address matters: tests compare it with the pointer an entry hands back.
    int userData = 0;

private:
    std::vector<std::unique_ptr<HierarchicalView>> views_;
    // Not owned; the entries are valid only as long as the handles in views_.
    std::vector<vkc::pui::Widget*> placed_;
};

// A second fill must replace the native items, not append to them. Counts are checked at the roots
// and at two depths below, because an append could go wrong at one level alone.
TEST_F(HierarchicalViewTest, SettingTheSameEntriesTwiceShowsEachChildOnce) {
    HierarchicalView& v = view();
    place(v);
    const std::vector<TreeEntry> entries = sample();
    v.setEntries(entries);
    v.setEntries(entries);
    const HWND hwnd = control(v);
    EXPECT_EQ(tree::childCount(hwnd, nullptr), 2);
    EXPECT_EQ(tree::childCount(hwnd, tree::itemAt(hwnd, {0})), 2);
    EXPECT_EQ(tree::childCount(hwnd, tree::itemAt(hwnd, {0, 1})), 1);
    EXPECT_EQ(tree::childCount(hwnd, tree::itemAt(hwnd, {1})), 2);
    EXPECT_EQ(tree::text(hwnd, tree::itemAt(hwnd, {0, 1, 0})), L"A2x");
    EXPECT_TRUE(v.hasEntry({"A", "A2", "A2x"}));
    // B1 exists, but under B. The path has to match level by level, so finding the identifier
    // elsewhere in the tree is not enough.
    EXPECT_FALSE(v.hasEntry({"A", "B1"}));
}

TEST_F(HierarchicalViewTest, EmptyEntriesTakeNoPlace) {
    HierarchicalView& v = view();
    place(v);
    const TreeEntry b = makeEntry("B");
    // The middle entry has a text but an empty identifier, and that is what makes it empty here:
    // three entries go in and two items are shown.
    v.setEntries({makeEntry("A"), TreeEntry("", EntryValue("gap"), nullptr, true, false), b});
    EXPECT_EQ(tree::childCount(control(v), nullptr), 2);
    // Index paths count the shown entries. A is 0 and B is 1, although B was third in the list
    // passed in.
    ASSERT_TRUE(v.selectIndexPath({1}));
    const std::unique_ptr<TreeEntry> selected(v.selectedEntry());
    ASSERT_NE(selected, nullptr);
    // Equality of entries means the same underlying node, not the same fields: the duplicate test
    // compares two entries with one identifier and finds them unequal. This check therefore proves
    // that the view kept the node it was given.
    EXPECT_TRUE(*selected == b);
}

TEST_F(HierarchicalViewTest, TheUsersSelectionRunsTheCallbackOnceInsideTheHostContext) {
    HierarchicalView& v = view();
    place(v);
    const std::vector<TreeEntry> entries = sample();
    v.setEntries(entries);
    int runs = 0;
    // Starts at -1, a depth no run would record, so a callback that was never run cannot pass for
    // one run outside the context.
    int depth = -1;
    vkc::pui::Widget* fired = nullptr;
    const Calls callback([&] {
        ++runs;
        depth = host.contextDepth();
        fired = vkc::pui::valueChangedWidget();
    });
    v.setValueChangedCallback(callback);
    ASSERT_NE(v.valueChangedCallback(), nullptr);
    // The setter stores a copy, so the pointer read back differs from the address of the local
    // object.
    EXPECT_NE(v.valueChangedCallback(), &callback);

    // `out` is preset to an address that is not an entry's user data. With nothing selected the
    // call must return false and leave the pointer as it was.
    void* out = &runs;
    EXPECT_FALSE(v.selectedUserData(out));
    EXPECT_EQ(out, &runs);

    // sample() leaves B closed, so its button has to be clicked before B1 has a label to click.
    // The count of 1 after both clicks also shows that expanding a node is not reported as a
    // change of value.
    toggle(v, {1});
    pick(v, {1, 0});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(depth, 1);
    // The depth was 1 inside the callback and is 0 again here, so the context entered for the
    // callback was also left.
    EXPECT_EQ(host.contextDepth(), 0);
    EXPECT_EQ(fired, vkc::core::widgetImpl(v));
    EXPECT_EQ(v.selectedIndexPath(), (Path{1, 0}));
    EXPECT_EQ(v.selectedIDPath(), (Ids{"B", "B1"}));
    EXPECT_EQ(v.selectedTextPath(), (Ids{"B", "B1"}));
    EXPECT_EQ(v.text(), "B1");

    // childAt() and selectedEntry() return new handles that the caller must delete, hence the
    // unique_ptr around each result.
    const std::unique_ptr<TreeEntry> b1(entries[1].childAt(0));
    const std::unique_ptr<TreeEntry> selected(v.selectedEntry());
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(*selected == *b1);
    EXPECT_TRUE(v.selectedUserData(out));
    EXPECT_EQ(out, &userData);

    // The entry reports the expansion the user made.
    const std::unique_ptr<TreeEntry> b(entries[1].childAt(0));
    // Selecting B from the program gives access to its entry without another callback; `runs` is
    // still 1 below.
    v.selectIndexPath({1});
    const std::unique_ptr<TreeEntry> shown(v.selectedEntry());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isExpanded());
    EXPECT_EQ(runs, 1);

    // Calling valueChanged() directly does run the callback, unlike a selection made by the
    // program, so the count goes from 1 to 2.
    v.valueChanged();
    EXPECT_EQ(runs, 2);
    // The view holds its own copy, which runs the same function.
    v.valueChangedCallback()->execute();
    EXPECT_EQ(runs, 3);
}

// A disabled node is drawn in grey and cannot be chosen by the user: a click leaves the selection, and Up and Down
// pass over it to the next node that can be chosen, or stay where they are when none is left that way. The program
// may still select it.
TEST_F(HierarchicalViewTest, ADisabledNodeIsGreyAndCannotBeChosenByTheUser) {
    // `selected` is the path expected after the action, and `runs` the number of callbacks that
    // this one action causes.
    struct Case {
        const char* name;
        std::function<void(HierarchicalView&)> act;
        Path selected;
        int runs;
    };
    // Builds an action that presses one key. The control needs the focus first, since key presses
    // go to the focused window, and the messages are pumped so that the selection has settled
    // before the checks.
    const auto key = [](int vk) {
        return [vk](HierarchicalView& v) {
            SetFocus(control(v));
            win32sim::pressKey(vk);
            win32sim::pumpMessages();
        };
    };
    // The order matters, because each case starts from the selection the one before it left. From
    // 0 the click on 1 changes nothing, Down passes 1 and reaches 2, Down again finds only the
    // disabled 3 and stays, Up returns to 0, Up stays there, and the last click goes to 2.
    const Case cases[] = {
        {"click on the disabled node", [this](HierarchicalView& v) { pick(v, {1}); }, {0}, 0},
        {"Down passes over it", key(VK_DOWN), {2}, 1},
        {"Down with nothing choosable below", key(VK_DOWN), {2}, 0},
        {"Up passes over it", key(VK_UP), {0}, 1},
        {"Up at the top", key(VK_UP), {0}, 0},
        {"click on an enabled node", [this](HierarchicalView& v) { pick(v, {2}); }, {2}, 1},
    };
    HierarchicalView& v = view();
    place(v);
    // B and D are disabled through the fourth constructor argument. B lies between two nodes that
    // can be chosen, and D is the last, so one list covers both passing over a node and having
    // nowhere to go.
    const std::vector<TreeEntry> entries = {makeEntry("A"), TreeEntry("B", EntryValue("B"), nullptr, false, false),
                                            makeEntry("C"), TreeEntry("D", EntryValue("D"), nullptr, false, false)};
    v.setEntries(entries);
    int runs = 0;
    v.setValueChangedCallback(Calls([&] { ++runs; }));
    ASSERT_TRUE(v.selectIndexPath({0}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the counter is reset; the selection carries over to the next case on purpose.
        runs = 0;
        c.act(v);
        EXPECT_EQ(v.selectedIndexPath(), c.selected);
        // The native caret is compared as well, so the public answer and what the control shows
        // cannot drift apart unnoticed.
        EXPECT_EQ(tree::caret(control(v)), tree::itemAt(control(v), c.selected));
        EXPECT_EQ(runs, c.runs);
    }
    EXPECT_TRUE(v.selectIndexPath({1})) << "the program may select a disabled node";

    // With the selection cleared, no row is painted as selected while its pixels are counted.
    v.clearSelection();
    vkc::pui::Widget* widget = vkc::core::widgetImpl(v);
    const auto rowRect = [&](int row) {
        RECT r = tree::itemRect(control(v), tree::itemAt(control(v), {row}), false);
        return r;
    };
    // Takes the background from a point 2 pixels inside the right and top edges of the first row,
    // away from the short label at its left.
    const COLORREF background = pixel(widget, rowRect(0).right - 2, rowRect(0).top + 2);
    // A pixel counts as dark when all three channels are below 100: black passes, while a middle
    // grey such as 128, 128, 128 does not.
    const auto dark = [](COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; };
    const RECT label0 = tree::labelRect(control(v), tree::itemAt(control(v), {0}));
    const RECT label1 = tree::labelRect(control(v), tree::itemAt(control(v), {1}));
    EXPECT_GT(inkCount(widget, label0, dark), 0u) << "an enabled node's text is black";
    // No dark pixels alone could also mean that the text was not drawn. The next check, for pixels
    // that differ from the background, rules that out.
    EXPECT_EQ(inkCount(widget, label1, dark), 0u) << "the disabled node's text is not";
    EXPECT_GT(inkCount(widget, label1, differsFrom(background)), 0u) << "the disabled node still shows its text";
}

TEST_F(HierarchicalViewTest, TheUsersExpansionSetsTheFlagAndNamesTheEntryOnlyInsideTheCallback) {
    HierarchicalView& v = view();
    place(v);
    const std::vector<TreeEntry> entries = sample();
    v.setEntries(entries);
    std::vector<std::string> seen;
    int depth = -1;
    // Each run records the identifier with + for expanded or - for collapsed, or "null" when the
    // view names no entry. One list of strings thus shows the order of runs, the entry and its new
    // state.
    v.setExpansionCallback(Calls([&] {
        const std::unique_ptr<TreeEntry> expanded(v.expandedEntry());
        seen.push_back(expanded ? expanded->id() + (expanded->isExpanded() ? "+" : "-") : "null");
        depth = host.contextDepth();
    }));
    ASSERT_NE(v.expansionCallback(), nullptr);
    // A must be open before the button of A2 can be clicked. The third click closes A again, which
    // gives A+, A2+, A-.
    toggle(v, {0});
    toggle(v, {0, 1});
    toggle(v, {0});
    EXPECT_EQ(seen, (Ids{"A+", "A2+", "A-"}));
    EXPECT_EQ(depth, 1);
    // Running the callback by hand involves no expansion by the user, so expandedEntry() has
    // nothing to name and the function records "null".
    v.expansionCallback()->execute();
    EXPECT_EQ(seen.back(), "null");
    EXPECT_EQ(v.expandedEntry(), nullptr);
    // The test's own handles see the change because they share their nodes with the view. A2 keeps
    // its flag although its parent A was closed after it.
    const std::unique_ptr<TreeEntry> a2(entries[0].childAt(1));
    EXPECT_TRUE(a2->isExpanded());
    EXPECT_FALSE(entries[0].isExpanded());
}

TEST_F(HierarchicalViewTest, AnExpansionUnderASharedIdentifierNamesNoOtherEntry) {
    HierarchicalView& v = view();
    place(v);
    // The first root "r" has no child "r"; the expanded node is the second root's child.
    v.setEntries({makeEntry("r"), makeEntry("r", {makeEntry("r", {makeEntry("leaf")})})});
    std::vector<bool> named;
    // Records only whether an entry was named. The expanded entry is found through its identifier
    // path, which is ambiguous when siblings share an identifier.
    v.setExpansionCallback(Calls([&] {
        const std::unique_ptr<TreeEntry> expanded(v.expandedEntry());
        named.push_back(expanded != nullptr);
    }));
    // Opens the second root so that the button of its child can be clicked. The second click is
    // the one under test, so only named[1] is checked for its value.
    toggle(v, {1});
    toggle(v, {1, 0});
    ASSERT_EQ(named.size(), 2u);
    // The path {"r", "r"} is looked up under the first root, which has no child "r".
    EXPECT_FALSE(named[1]);
}

TEST_F(HierarchicalViewTest, ARefillExpandsExactlyTheFlaggedNodesAndKeepsTheScrollPosition) {
    HierarchicalView& v = view();
    place(v);
    // Enough rows to scroll; flags at three depths.
    std::vector<TreeEntry> entries;
    // Makes n0 to n29, all closed and without children; n0 is then replaced by the nested entry
    // below.
    for (int i = 0; i < 30; ++i)
        entries.push_back(makeEntry("n" + std::to_string(i)));
    entries[0] = makeEntry(
        "top",
        {makeEntry("mid", {makeEntry("low", {makeEntry("leaf")}, true)}, true), makeEntry("closed", {makeEntry("x")})},
        true);
    // With the three flags followed, 34 rows are on show: top, mid, low, leaf and closed, then the
    // 29 plain roots.
    v.setEntries(entries);
    int expansions = 0;
    int changes = 0;
    // Both callbacks are set after the first fill and before the update, so they count only what
    // the refill reports. It has to open nodes in the control without passing that off as the
    // user's doing.
    v.setExpansionCallback(Calls([&] { ++expansions; }));
    v.setValueChangedCallback(Calls([&] { ++changes; }));
    const HWND hwnd = control(v);
    // The position is read back rather than taken to be 7, since the control decides where it
    // settles. The check after the update compares with the value read.
    SetScrollPos(hwnd, SB_VERT, 7, TRUE);
    const int scrolled = GetScrollPos(hwnd, SB_VERT);
    ASSERT_GT(scrolled, 0);

    v.update();
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), scrolled);
    struct Case {
        std::vector<int> path;
        bool expanded;
    };
    // {0, 1} is the entry "closed", which has a child but no flag, so a refill that opened every
    // parent would fail here. {1} is a plain root with nothing to open.
    const Case cases[] = {{{0}, true}, {{0, 0}, true}, {{0, 0, 0}, true}, {{0, 1}, false}, {{1}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.path));
        const HTREEITEM item = tree::itemAt(hwnd, c.path);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(tree::isExpanded(hwnd, item), c.expanded);
    }
    EXPECT_EQ(expansions, 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(HierarchicalViewTest, PathsThatLeadNowhereSelectNothing) {
    HierarchicalView& v = view();
    place(v);
    v.setEntries(sample());
    // In order: an empty path, a negative index, an index past the two roots, one past the two
    // children of A, and a step below the leaf A1.
    const Path cases[] = {{}, {-1}, {2}, {0, 2}, {0, 0, 0}};
    for (const Path& path : cases) {
        SCOPED_TRACE(::testing::PrintToString(path));
        // Each case starts from a valid selection, here A2. The empty result afterwards thus shows
        // that a path leading nowhere clears the selection and does not merely leave an empty one
        // alone.
        ASSERT_TRUE(v.selectIndexPath({0, 1}));
        ASSERT_NE(tree::caret(control(v)), nullptr);
        EXPECT_FALSE(v.selectIndexPath(path));
        EXPECT_EQ(tree::caret(control(v)), nullptr);
        EXPECT_TRUE(v.selectedIndexPath().empty());
        EXPECT_EQ(v.selectedEntry(), nullptr);
    }
}

TEST_F(HierarchicalViewTest, IdentifierAndTextPathsTakeTheFirstMatchOfEachLevel) {
    HierarchicalView& v = view();
    place(v);
    // Two roots share the identifier "r"; only the second has a child "b".
    TreeEntry first("r", EntryValue("first"), nullptr, true, false);
    first.pushChild(makeEntry("a"));
    // Has the identifier of the first root but a text of its own, so the second root can be
    // reached by text and not by identifier.
    TreeEntry second("r", EntryValue("second"), nullptr, true, false);
    second.pushChild(makeEntry("b"));
    v.setEntries({first, second});
    struct Case {
        const char* name;
        bool byText;
        Ids path;
        bool found;
        Path selected;
    };
    // The search settles on the first match at each level and does not go back. {"r", "b"} takes
    // the first root, finds only "a" below it and fails, though the second root has a "b". By
    // text, "second" is unique, so {"second", "b"} reaches {1, 0}.
    const Case cases[] = {
        {"under the first", false, {"r", "a"}, true, {0, 0}},
        {"only under the second", false, {"r", "b"}, false, {}},
        {"root alone", false, {"r"}, true, {0}},
        {"empty", false, {}, false, {}},
        {"text of the second", true, {"second", "b"}, true, {1, 0}},
        {"identifiers are not texts", true, {"r"}, false, {}},
        {"case counts", true, {"First"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before selected, so a stale selection cannot satisfy the next one.
        v.clearSelection();
        const bool found = c.byText ? v.selectTextPath(c.path) : v.selectIDPath(c.path);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(v.selectedIndexPath(), c.selected);
        EXPECT_EQ(tree::caret(control(v)), c.found ? tree::itemAt(control(v), c.selected) : nullptr);
    }
}

TEST_F(HierarchicalViewTest, APictureEntryShowsSpacesAndIsNamedByItsSignedIdentifier) {
    struct Case {
        const char* name;
        bool dark;
        ImageIDs ids;
        std::string text;
    };
    // The first identifier is used in the light interface and the fourth in the dark one; the
    // third case has only the fourth and so gets no name. The name is the identifier read as a
    // signed 16-bit number: 40000 - 65536 = -25536.
    const Case cases[] = {
        {"light picture", false, ImageIDs(300, 0, 0, 0, 0, 0), "300"},
        {"dark picture", true, ImageIDs(0, 0, 0, 301, 0, 0), "301"},
        {"only a dark picture, light interface", false, ImageIDs(0, 0, 0, 301, 0, 0), ""},
        {"an identifier above 32767", false, ImageIDs(40000, 0, 0, 0, 0, 0), "-25536"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dark)
            useDarkTheme();
        else
            useLightTheme();
        // The view is made and placed after the theme is set, so its entries are filled under that
        // theme.
        HierarchicalView& v = view();
        place(v);
        v.setEntries({TreeEntry("p", EntryValue(c.ids), nullptr, true, false)});
        ASSERT_TRUE(v.selectIndexPath({0}));
        const std::wstring native = tree::text(control(v), tree::itemAt(control(v), {0}));
        // The control holds 64 spaces in place of a text for an entry with a picture, and an empty
        // string when no identifier applies to the theme.
        EXPECT_EQ(native, c.text.empty() ? L"" : std::wstring(64, L' '));
        EXPECT_EQ(v.text(), c.text);
        // The path still has one element when the name is empty, so it differs from the empty path
        // of a view without a selection.
        EXPECT_EQ(v.selectedTextPath(), Ids{c.text});
        // The name can be read but not searched for: "300" is reported as the text, yet selecting
        // by that text fails. The case with an empty name looks for "none" instead.
        EXPECT_FALSE(v.selectTextPath({c.text.empty() ? "none" : c.text}));
    }
}

TEST_F(HierarchicalViewTest, UpdateShowsEditsAndKeepsTheSelectionByIdentifierPath) {
    HierarchicalView& v = view();
    place(v);
    std::vector<TreeEntry> entries = sample(true);
    v.setEntries(entries);
    // Chosen by a click, which works without opening anything first because sample(true) flags the
    // parents as expanded.
    pick(v, {1, 1});
    ASSERT_EQ(v.selectedIDPath(), (Ids{"B", "B2"}));
    int changes = 0;
    // Set after the click, so it counts only what the update might report.
    v.setValueChangedCallback(Calls([&] { ++changes; }));

    // The edit goes to the node shared with the view; the control is given the new text by
    // update() further down.
    entries[1].setValue(EntryValue("B edited"));
    // B's children now start with a new one, so B2 moves down a place.
    TreeEntry b1 = makeEntry("b1");
    TreeEntry b2 = makeEntry("b2");
    {
        TreeEntry out = makeEntry("out");
        // popChild() takes the last child and assigns it to `out`, so B2 comes off first and B1
        // second. The handles b1 and b2 keep the nodes alive until they are pushed back.
        ASSERT_TRUE(entries[1].popChild(out));
        b2 = out;
        ASSERT_TRUE(entries[1].popChild(out));
        b1 = out;
    }
    // The children become new, B1, B2. B2 moves from {1, 1} to {1, 2}, a place that an index kept
    // across the update would miss.
    entries[1].pushChild(makeEntry("new"));
    entries[1].pushChild(b1);
    entries[1].pushChild(b2);
    v.update();

    const HWND hwnd = control(v);
    EXPECT_EQ(tree::text(hwnd, tree::itemAt(hwnd, {1})), L"B edited");
    EXPECT_EQ(tree::text(hwnd, tree::itemAt(hwnd, {1, 0})), L"new");
    EXPECT_EQ(tree::childCount(hwnd, tree::itemAt(hwnd, {1})), 3);
    EXPECT_EQ(v.selectedIndexPath(), (Path{1, 2}));
    EXPECT_EQ(tree::caret(hwnd), tree::itemAt(hwnd, {1, 2}));
    // The selection moved to another place but still stands on the same entry, so no change of
    // value is reported.
    EXPECT_EQ(changes, 0);
}

// New entries keep the user's choice on the node its identifier path leads to, wherever it now stands; without
// such a node nothing is chosen.
TEST_F(HierarchicalViewTest, NewEntriesKeepTheChoiceByIdentifierPath) {
    HierarchicalView& v = view();
    place(v);
    v.setEntries(sample(true));
    pick(v, {1, 1});
    ASSERT_EQ(v.selectedIDPath(), (Ids{"B", "B2"}));
    const HWND hwnd = control(v);

    // A second call to sample() gives new nodes, so only identifiers can connect the choice with
    // these entries. With C in front, B moves from 1 to 2 and B2 from {1, 1} to {2, 1}.
    std::vector<TreeEntry> moved = sample(true);
    moved.insert(moved.begin(), makeEntry("C"));
    v.setEntries(moved);
    EXPECT_EQ(v.selectedIDPath(), (Ids{"B", "B2"}));
    EXPECT_EQ(v.selectedIndexPath(), (Path{2, 1}));
    EXPECT_EQ(tree::caret(hwnd), tree::itemAt(hwnd, {2, 1}));

    // There is no B any more, while the old place {1, 1} exists and now holds A2. The choice has
    // to be dropped, not passed on to that node.
    v.setEntries({makeEntry("C"), makeEntry("A", {makeEntry("A1"), makeEntry("A2")}, true)});
    EXPECT_TRUE(v.selectedIDPath().empty());
    EXPECT_TRUE(v.selectedIndexPath().empty()) << "the old place names another node now";
}

TEST_F(HierarchicalViewTest, APathSelectedBeforeTheControlExistsShowsOnceAddedWithoutACallback) {
    const Path cases[] = {{1}, {1, 0}};
    for (const Path& path : cases) {
        SCOPED_TRACE(::testing::PrintToString(path));
        HierarchicalView& v = view();
        v.setEntries(sample(true));
        int changes = 0;
        v.setValueChangedCallback(Calls([&] { ++changes; }));
        // Succeeds without a native control, so the path is checked against the view's entries and
        // stored until there is an item to select.
        ASSERT_TRUE(v.selectIndexPath(path));
        place(v);
        EXPECT_EQ(tree::caret(control(v)), tree::itemAt(control(v), {path.begin(), path.end()}));
        // Needed beside the comparison above, which would also hold if the item were not found and
        // the caret were null.
        EXPECT_NE(tree::caret(control(v)), nullptr);
        EXPECT_EQ(v.selectedIndexPath(), path);
        EXPECT_EQ(changes, 0);
    }
}

TEST_F(HierarchicalViewTest, DuplicateCopiesStructureValuesAndFlagsWithoutUserDataOrCallbacks) {
    // This view is never placed, so copying and reading the selection have to work from the
    // entries alone.
    HierarchicalView& v = view();
    std::vector<TreeEntry> entries = sample(true);
    // Disabled, with user data and SVG identifiers, so the comparison below also meets values that
    // the sample entries do not have.
    TreeEntry svg("s", EntryValue(vkc::core::SVGIDs(7, 8)), &userData, false, false);
    entries.push_back(svg);
    v.setEntries(entries);
    v.setValueChangedCallback(Calls([] {}));
    v.setExpansionCallback(Calls([] {}));
    ASSERT_TRUE(v.selectIndexPath({1, 0}));

    // duplicate() returns a base class pointer that the caller owns. The unique_ptr keeps the
    // copy, and the cast below only gives access to it as a tree view.
    const std::unique_ptr<vkc::core::Widget> copied(v.duplicate());
    auto* copy = dynamic_cast<HierarchicalView*>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->valueChangedCallback(), nullptr);
    EXPECT_EQ(copy->expansionCallback(), nullptr);
    EXPECT_EQ(copy->selectedIndexPath(), (Path{1, 0}));

    // Node by node, the copy shows the same fields from nodes of its own.
    std::function<void(const vkc::pui::TreeEntryVector&, const vkc::pui::TreeEntryVector&)> same =
        [&](const vkc::pui::TreeEntryVector& source, const vkc::pui::TreeEntryVector& copied) {
            ASSERT_EQ(source.size(), copied.size());
            for (size_t i = 0; i < source.size(); ++i) {
                // The list holds base pointers; the cast to the void* variant is what gives access
                // to userData().
                auto* a = dynamic_cast<vkc::pui::TreeEntryData<void*>*>(source.at(i));
                auto* b = dynamic_cast<vkc::pui::TreeEntryData<void*>*>(copied.at(i));
                ASSERT_TRUE(a && b);
                SCOPED_TRACE(a->id());
                EXPECT_NE(a, b);
                EXPECT_EQ(a->id(), b->id());
                EXPECT_EQ(a->text(), b->text());
                EXPECT_EQ(a->imageIDs(), b->imageIDs());
                EXPECT_EQ(a->svgIDs(), b->svgIDs());
                EXPECT_EQ(a->isEnabled(), b->isEnabled());
                EXPECT_EQ(a->isExpanded(), b->isExpanded());
                EXPECT_EQ(b->userData(), nullptr);
                same(a->children, b->children);
            }
        };
    same(*impl(v)->entries(), *impl(*copy)->entries());
    EXPECT_NE(impl(v)->entries()->at(1)->children.at(0), nullptr);

    const std::unique_ptr<TreeEntry> original(v.selectedEntry());
    const std::unique_ptr<TreeEntry> duplicate(copy->selectedEntry());
    ASSERT_TRUE(original && duplicate);
    // The identifiers agree but the entries are unequal, as they stand for different nodes. The
    // original keeps its user data and the copy has none.
    EXPECT_EQ(original->id(), duplicate->id());
    EXPECT_FALSE(*original == *duplicate);
    EXPECT_EQ(original->userData(), &userData);
    EXPECT_EQ(duplicate->userData(), nullptr);
}

// A node whose copies count their deletions.
class CountedNode : public vkc::pui::TreeEntryData<void*> {
public:
    // The identifier is used as the text too. The counter is held by reference, so the test's
    // integer must be declared before the nodes and outlive them.
    CountedNode(const std::string& id, int& deleted) : TreeEntryData(id, id, nullptr, true, false), deleted_(deleted) {}
    // Copying binds the new node to the same counter, which is how deletions of clones reach the
    // test.
    CountedNode(const CountedNode& other) = default;
    ~CountedNode() override { ++deleted_; }
    // The platform view copies through base pointers. Without this override a clone would be a
    // plain node whose deletion is not counted.
    vkc::pui::BaseTreeEntryData* clone() const override { return new CountedNode(*this); }

private:
    int& deleted_;
};

TEST_F(HierarchicalViewTest, APlatformCopyOwnsItsClonesUnlessTheOwnershipFlagIsLowered) {
    int deleted = 0;
    // Builds a with the children a1, null and a2, then null, then b: four nodes and two null
    // slots. The local vector ends with the lambda, while the nodes live on in the source.
    auto makeSource = [&] {
        auto source = std::make_unique<vkc::pui::HierarchicalView>(vkc::aip::Rect(0, 0, 100, 100));
        vkc::pui::TreeEntryVector top;
        auto* a = new CountedNode("a", deleted);
        a->children.pushBack(new CountedNode("a1", deleted));
        a->children.pushBack(nullptr);
        a->children.pushBack(new CountedNode("a2", deleted));
        top.pushBack(a);
        top.pushBack(nullptr);
        top.pushBack(new CountedNode("b", deleted));
        source->setEntries(top, true);
        source->linkParents();
        return source;
    };
    const std::unique_ptr<vkc::pui::HierarchicalView> source = makeSource();
    // In the source the null slot counts as a place, so {2} is b. In a copy without null slots b
    // stands at 1 and {2} leads nowhere, which is why the copy's selection is empty.
    ASSERT_TRUE(source->selectIndexPath({2}));

    {
        vkc::pui::HierarchicalView copy(*source);
        // Null slots are not copied, so the stored path names another place here.
        ASSERT_EQ(copy.entries()->size(), 2u);
        EXPECT_EQ(copy.entries()->at(0)->children.size(), 2u);
        // The parent links of the clones must lead to nodes of the copy, not back into the source.
        EXPECT_EQ(copy.entries()->at(0)->children.at(1)->parent(), copy.entries()->at(0));
        EXPECT_TRUE(copy.selectedIndexPath().empty());
        // Deletes the four clones at once. The count is still 4 after the block, so the destructor
        // did not delete them a second time.
        copy.clearEntries(true);
        EXPECT_EQ(deleted, 4);
    }
    EXPECT_EQ(deleted, 4);

    deleted = 0;
    vkc::pui::TreeEntryVector kept;
    {
        // Declared before `copy`, and locals are destroyed in reverse order, so the flag is still
        // lowered when the destructor of the copy runs.
        const vkc::pui::__FlagScope lowered(&vkc::pui::__PluginGlobals::treeEntriesOwned, false);
        vkc::pui::HierarchicalView copy(*source);
        kept = *copy.entries();
        // `copy` goes while the flag is lowered.
    }
    EXPECT_EQ(deleted, 0);
    // The test has to delete the clones itself here. Deleting only a and b brings the count to 4,
    // since a node takes its children with it.
    for (vkc::pui::BaseTreeEntryData* node : kept)
        delete node;
    EXPECT_EQ(deleted, 4);

    // The flag is back to its normal value, so ending the copy is enough to delete its four
    // clones.
    deleted = 0;
    { vkc::pui::HierarchicalView copy(*source); }
    EXPECT_EQ(deleted, 4);
}

TEST_F(HierarchicalViewTest, ANullSlotShowsAsAnEmptyRowSoPathsKeepTheirItems) {
    int deleted = 0;
    // A platform view made directly, unknown to the fixture's lists, so the test has to remove it
    // from the window itself.
    auto view = std::make_unique<vkc::pui::HierarchicalView>(vkc::aip::Rect(0, 0, 120, 120));
    vkc::pui::TreeEntryVector top;
    top.pushBack(new CountedNode("a", deleted));
    top.pushBack(nullptr);
    top.pushBack(new CountedNode("b", deleted));
    view->setEntries(top, true);
    view->linkParents();
    window()->addWidget(view.get());
    const HWND hwnd = hwndOf(view.get());
    // Two nodes and one null slot give three rows. Unlike the public view, which leaves out empty
    // entries, the platform view keeps the slot.
    ASSERT_EQ(tree::childCount(hwnd, nullptr), 3);
    EXPECT_EQ(tree::text(hwnd, tree::itemAt(hwnd, {1})), L"");
    // The empty row occupies index 1, so path {2} and the third item both mean b. Were the row
    // missing, the control would have no item for this path.
    ASSERT_TRUE(view->selectIndexPath({2}));
    EXPECT_EQ(tree::caret(hwnd), tree::itemAt(hwnd, {2}));
    EXPECT_EQ(tree::text(hwnd, tree::caret(hwnd)), L"b");
    // The widget leaves the window before it is deleted, so the window does not hold a pointer to
    // a deleted view.
    window()->removeWidget(view.get());
    view.reset();
    // Only a and b are deleted; the null slot adds nothing.
    EXPECT_EQ(deleted, 2);
}

TEST_F(HierarchicalViewTest, CloneChildrenCopiesWholeSubtreesSkippingNulls) {
    int deleted = 0;
    // `deleted` is declared above this node, so it still exists when the source and its children
    // are destroyed at the end of the test.
    CountedNode source("s", deleted);
    auto* c1 = new CountedNode("c1", deleted);
    c1->children.pushBack(new CountedNode("c1a", deleted));
    source.children.pushBack(c1);
    source.children.pushBack(nullptr);
    source.children.pushBack(new CountedNode("c2", deleted));
    {
        // The inner block ends the copy while the source lives on, so the count after it covers
        // the copy's side alone: copy, c1, c1a and c2.
        CountedNode copy("copy", deleted);
        vkc::pui::HierarchicalView::cloneChildren(source, copy);
        ASSERT_EQ(copy.children.size(), 2u);
        EXPECT_EQ(copy.children.at(0)->id(), "c1");
        EXPECT_NE(copy.children.at(0), c1);
        ASSERT_EQ(copy.children.at(0)->children.size(), 1u);
        EXPECT_EQ(copy.children.at(0)->children.at(0)->id(), "c1a");
        EXPECT_EQ(copy.children.at(1)->id(), "c2");
    }
    // The copy and its three clones.
    EXPECT_EQ(deleted, 4);
}

TEST_F(HierarchicalViewTest, APoppedShownChildIsGoneAfterUpdateAndNeverReadFreed) {
    HierarchicalView& v = view();
    place(v);
    std::vector<TreeEntry> entries = sample(true);
    v.setEntries(entries);
    // Selects A2x, a node inside the subtree about to be removed, so the stored choice is affected
    // as well.
    pick(v, {0, 1, 0});
    {
        TreeEntry out = makeEntry("out");
        // Takes A2, the last child of A, out of the node shared with the view. `out` holds the
        // last handle to it, and the block ends that handle before anything is drawn.
        ASSERT_TRUE(entries[0].popChild(out));
        ASSERT_EQ(out.id(), "A2");
    }
    // The shown items still name A2 and A2x, whose last outside handle went.
    render(vkc::core::widgetImpl(v));
    // Refills the control from the entries as they now are. A is left with A1 alone, and the
    // identifier path A, A2, A2x finds no node, so the selection becomes empty.
    v.update();
    render(vkc::core::widgetImpl(v));
    const HWND hwnd = control(v);
    EXPECT_EQ(tree::childCount(hwnd, tree::itemAt(hwnd, {0})), 1);
    EXPECT_EQ(tree::text(hwnd, tree::itemAt(hwnd, {0, 0})), L"A1");
    EXPECT_EQ(impl(v)->entries()->at(0)->children.size(), 1u);
    EXPECT_TRUE(v.selectedIDPath().empty());
    EXPECT_FALSE(v.hasEntry({"A", "A2"}));
}

TEST_F(HierarchicalViewTest, EntriesHeldOnlyByTheViewGoSafelyWithIt) {
    struct Case {
        const char* name;
        bool clearFirst;
    };
    const Case cases[] = {{"clearEntries, then the view", true}, {"the view with its entries", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number of registered entries is compared before and after, so any entry still
        // registered once the view is gone shows up as a difference.
        const size_t before = coreGlobals()->treeEntryRegistry.size();
        {
            // Made here and not through view(), because the test has to decide when the handle
            // ends.
            auto v = std::make_unique<HierarchicalView>(kFrame);
            // The temporary vector is gone after this statement, which leaves the view as the only
            // holder of the entries.
            v->setEntries(sample(true));
            vkc::pui::Widget* widget = vkc::core::widgetImpl(*v);
            window()->addWidget(widget);
            pick(*v, {0, 1, 0});
            if (c.clearFirst) {
                v->clearEntries();
                EXPECT_EQ(tree::childCount(control(*v), nullptr), 0);
                // The registry is already back to its earlier size while the view still exists, so
                // clearing releases the entries without waiting for the destructor.
                EXPECT_EQ(coreGlobals()->treeEntryRegistry.size(), before);
                render(widget);
            }
            // Removed while the handle still exists; the view itself ends with the block that
            // follows.
            window()->removeWidget(widget);
        }
        EXPECT_EQ(coreGlobals()->treeEntryRegistry.size(), before);
    }
}

TEST_F(HierarchicalViewTest, TheBackgroundIsThePlainRowColour) {
    struct Case {
        const char* name;
        bool dark;
        int windowType;
        COLORREF expected;
    };
    const Case cases[] = {
        {"light panel", false, 1, RGB(255, 255, 255)},
        {"dark panel", true, 1, RGB(0xA9, 0xA9, 0xA9)},
        {"dark modal dialog", true, 2, RGB(0x9F, 0x9F, 0x9F)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window with its kind and theme comes first, as the view takes its background from
        // the window it is placed in.
        makeThemedWindow(c.windowType, c.dark);
        HierarchicalView& v = view();
        place(v);
        EXPECT_EQ(static_cast<COLORREF>(SendMessageW(control(v), TVM_GETBKCOLOR, 0, 0)), c.expected);
    }
}

TEST_F(HierarchicalViewTest, HandlesWithoutATreeAnswerEmptyValues) {
    // A handle with no platform view behind it, as opposed to the wrapped one below, which has a
    // view but no list of entries.
    HierarchicalView empty;
    // A handle made for a platform view it did not create has no list of its entries.
    auto platform = std::make_unique<vkc::pui::HierarchicalView>(vkc::aip::Rect(0, 0, 50, 50));
    // The wrapper is a new handle owned by the caller. It is declared after the platform view and
    // so is destroyed before it.
    const std::unique_ptr<HierarchicalView> owned(vkc::core::__wrapAs<HierarchicalView>(platform.get()));
    HierarchicalView* factory = owned.get();
    ASSERT_NE(factory, nullptr);
    for (HierarchicalView* handle : {&empty, factory}) {
        // Has no effect on either handle, so the queries that follow must give their empty answers
        // and not find A.
        handle->setEntries(sample());
        EXPECT_FALSE(handle->hasEntry({"A"}));
        EXPECT_FALSE(handle->selectIndexPath({0}));
        EXPECT_EQ(handle->selectedEntry(), nullptr);
        EXPECT_EQ(handle->expandedEntry(), nullptr);
        EXPECT_EQ(handle->text(), "");
    }
    // The type is what tells the two handles apart: without a platform view it is unknown, while
    // the wrapped handle reports its real kind.
    EXPECT_EQ(empty.type(), vkc::core::kUnknownWidgetType);
    EXPECT_EQ(factory->type(), vkc::core::kHierarchicalViewWidgetType);
}

} // namespace
} // namespace vkctest
