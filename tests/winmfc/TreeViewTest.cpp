// The hierarchical view's tree control: expansions written into the nodes and reported only when the user makes
// them, the selected index path kept with the user's selection, the rows painted in the row colours after the
// control's own drawing (a picture or a text ending in an ellipsis), the refill that neither paints nor rebuilds
// the path, and callbacks that delete their widget.
#include "TreeFixture.h"

#include "vkcpui__PluginGlobals.h"
#include "vkcpui__TreeEntries.h"
#include "vkcpui__WinMfcTreeRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vkctest {
namespace {

using vkc::pui::BaseTreeEntryData;
using vkc::pui::HierarchicalView;
using Path = std::vector<int32_t>;

// Left, top, width and height. The row colour and picture tests sample at 200 - 12 = 188 with the
// width written out as a number, so a new width here means changing those points too.
const vkc::aip::Rect kFrame(20, 30, 200, 150);

// Builds the tree most tests share and records what its callbacks see. The view belongs to the
// window once added; the fixture keeps a bare pointer, and the records start empty for each test
// because gtest makes a new fixture object per test.
class TreeViewTest : public TreeFixture {
protected:
    // Alpha {A1, A2 {A2x}}, Beta {B1}; Alpha and A2 expanded when `open`.
    HierarchicalView* addTree(bool open = false) {
        auto view = std::make_unique<HierarchicalView>(kFrame);
        vkc::pui::TreeEntryVector top;
        top.pushBack(node("Alpha", {node("A1"), node("A2", {node("A2x")}, open)}, open));
        top.pushBack(node("Beta", {node("B1")}));
        view->setEntries(top, false);
        view->setValueChangedCallback(counter(changes));
        // The node is read inside the callback because expandedNode() is null again once the click
        // is over. Its flag is copied at the same moment, which shows whether the node had been
        // updated before the callback ran.
        view->setExpansionCallback(new RunCallback([this] {
            expandedSeen.push_back(tree->expandedNode());
            flagSeen.push_back(tree->expandedNode() && tree->expandedNode()->isExpanded());
        }));
        // Entries and callbacks are set before the view enters the window, so a callback fired by
        // the first fill would be recorded too.
        tree = add(std::move(view));
        return tree;
    }
    HWND hwnd() const { return hwndOf(tree); }
    BaseTreeEntryData* top(size_t i) const { return tree->entries()->at(i); }

    // Not owned. Tests that build their own view assign it here as well, so that hwnd() works for
    // them.
    HierarchicalView* tree = nullptr;
    int changes = 0;
    // Runs parallel to flagSeen: the entries at one index come from the same callback.
    std::vector<BaseTreeEntryData*> expandedSeen;
    std::vector<bool> flagSeen;
};

TEST_F(TreeViewTest, ButtonClicksExpandAndCollapseWithTheNodeReadableInTheCallback) {
    addTree();
    BaseTreeEntryData* alpha = top(0);
    ASSERT_TRUE(click(tree, buttonPoint(hwnd(), itemAt(hwnd(), {0}))));
    EXPECT_TRUE(alpha->isExpanded());
    EXPECT_TRUE(isExpanded(hwnd(), itemAt(hwnd(), {0})));
    ASSERT_TRUE(click(tree, buttonPoint(hwnd(), itemAt(hwnd(), {0}))));
    EXPECT_FALSE(alpha->isExpanded());
    // One report per click, both naming Alpha; the flags true then false show that the node
    // already holds its new state when the callback runs.
    EXPECT_EQ(expandedSeen, (std::vector<BaseTreeEntryData*>{alpha, alpha}));
    EXPECT_EQ(flagSeen, (std::vector<bool>{true, false}));
    EXPECT_EQ(tree->expandedNode(), nullptr);
    // Pressing the button beside a label expands the row without selecting it.
    EXPECT_EQ(changes, 0);
}

TEST_F(TreeViewTest, TheFillExpandsFlaggedNodesAtEveryDepthWithoutCallbacks) {
    addTree(true);
    EXPECT_TRUE(isExpanded(hwnd(), itemAt(hwnd(), {0})));
    // A path holds one child index per level: 0 is Alpha, then 1 is A2. A2 is nested, so this
    // fails if the fill expands just the top level.
    EXPECT_TRUE(isExpanded(hwnd(), itemAt(hwnd(), {0, 1})));
    EXPECT_FALSE(isExpanded(hwnd(), itemAt(hwnd(), {1})));
    EXPECT_TRUE(expandedSeen.empty());
    // A refill expands them again, still without a callback.
    tree->redraw();
    EXPECT_TRUE(isExpanded(hwnd(), itemAt(hwnd(), {0, 1})));
    EXPECT_TRUE(expandedSeen.empty());
    EXPECT_TRUE(top(0)->isExpanded());
}

TEST_F(TreeViewTest, TheUsersSelectionBecomesThePathAndOneValueChange) {
    addTree(true);
    // Alpha is 0, A2 is 1 within it and A2x is 0 within that. The tree is added open because a
    // label can be clicked only while its row is showing.
    const HTREEITEM deep = itemAt(hwnd(), {0, 1, 0});
    ASSERT_TRUE(click(tree, labelPoint(hwnd(), deep)));
    EXPECT_EQ(tree->selectedIndexPath(), (Path{0, 1, 0}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(tree->text(), "A2x");

    // The owner's own selections report nothing; clearing leaves no path.
    EXPECT_TRUE(tree->selectIndexPath({1, 0}));
    EXPECT_EQ(tree->selectedIndexPath(), (Path{1, 0}));
    // The native caret has to follow the path set by program, or the highlighted row and the
    // reported path would disagree.
    EXPECT_EQ(nextItem(hwnd(), nullptr, TVGN_CARET), itemAt(hwnd(), {1, 0}));
    tree->clearSelection();
    EXPECT_TRUE(tree->selectedIndexPath().empty());
    EXPECT_EQ(nextItem(hwnd(), nullptr, TVGN_CARET), nullptr);
    EXPECT_EQ(changes, 1);
}

TEST_F(TreeViewTest, ANodeMissingFromItsParentsListSelectsNothing) {
    addTree(true);
    BaseTreeEntryData* a2 = top(0)->children.at(1);
    // The item stays while its node leaves the list it was filled from (and becomes the test's to delete).
    const std::unique_ptr<BaseTreeEntryData> a2x(a2->children.at(0));
    // This drops A2's pointer to A2x without deleting the node, which a2x now owns. The native
    // item still refers to a live node, but a search of the parent's list no longer finds it.
    a2->children.clear();
    ASSERT_TRUE(click(tree, labelPoint(hwnd(), itemAt(hwnd(), {0, 1, 0}))));
    EXPECT_TRUE(tree->selectedIndexPath().empty());
    EXPECT_EQ(changes, 0);
    // Selected by the control still, but the owner names nothing.
    EXPECT_EQ(nextItem(hwnd(), nullptr, TVGN_CARET), itemAt(hwnd(), {0, 1, 0}));
    // The tree goes while its item's node still lives.
    destroy(tree);
}

TEST_F(TreeViewTest, ARefillNeitherPaintsNorRebuildsThePath) {
    addTree(true);
    ASSERT_TRUE(click(tree, labelPoint(hwnd(), itemAt(hwnd(), {0, 1}))));
    ASSERT_EQ(changes, 1);
    RowCanvas canvas(200, 20);
    ASSERT_TRUE(canvas.ok());
    // CDRF_DODEFAULT is 0, so starting from -1 makes the check below fail if the probe never runs.
    LRESULT answer = -1;
    // The probe runs when the control is told to delete all items but before it does so. Alpha's
    // item therefore still exists and can be asked to paint in the middle of the refill.
    probes.beforeDeleteAll = [&](HWND control) {
        const HTREEITEM item = itemAt(control, {0});
        // Outside a refill this stage on a node answers CDRF_SKIPDEFAULT and paints the row, so
        // the default answer expected below comes from the refill itself.
        answer = customDraw(control, CDDS_ITEMPOSTPAINT, item, canvas.dc, RECT{0, 0, 200, 20});
    };
    tree->replaceEntries(*tree->entries(), false);
    // The lambda refers to locals of this test, while probes lives on through TearDown, where the
    // tree may be emptied again. It must be cleared before those locals go.
    probes.beforeDeleteAll = nullptr;
    EXPECT_EQ(answer, CDRF_DODEFAULT);
    EXPECT_EQ(canvas.darkest(), RGB(255, 255, 255));
    // The chosen node is chosen again by program, reported to no one.
    EXPECT_EQ(tree->selectedIndexPath(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(nextItem(hwnd(), nullptr, TVGN_CARET), itemAt(hwnd(), {0, 1}));
    // Still the one change from the click: neither losing the old items nor choosing the node
    // again may count as the user's doing.
    EXPECT_EQ(changes, 1);
    // The items are back, expanded as the nodes say.
    EXPECT_TRUE(top(0)->children.at(1)->isExpanded());
    EXPECT_TRUE(isExpanded(hwnd(), itemAt(hwnd(), {0})));
    EXPECT_TRUE(isExpanded(hwnd(), itemAt(hwnd(), {0, 1})));
}

TEST_F(TreeViewTest, IndexPathsOfNodesAndNodesOfPaths) {
    std::unique_ptr<BaseTreeEntryData> alpha(node("Alpha", {node("A1"), node("A2", {node("A2x")})}));
    std::unique_ptr<BaseTreeEntryData> beta(node("Beta"));
    vkc::pui::TreeEntryVector top;
    // An empty slot keeps its index, which puts Alpha at 1 and Beta at 2.
    top.pushBack(nullptr);
    top.pushBack(alpha.get());
    top.pushBack(beta.get());
    vkc::pui::__TreeEntries<BaseTreeEntryData> holder;
    holder.setEntries(top, false);
    holder.linkParents();
    BaseTreeEntryData* a2x = alpha->children.at(1)->children.at(0);
    std::unique_ptr<BaseTreeEntryData> stray(node("stray"));
    // The stray node names Alpha as its parent, but Alpha's children do not include it. A parent
    // link alone must not yield a path.
    stray->__setParent(alpha.get());

    struct Case {
        const char* name;
        const BaseTreeEntryData* node;
        Path path;
    };
    // A2x is child 0 of A2, A2 is child 1 of Alpha and Alpha is slot 1 of the top level, giving
    // {1, 1, 0}.
    const Case cases[] = {
        {"top level counts the null slot", beta.get(), {2}},
        {"two levels deep", a2x, {1, 1, 0}},
        {"missing from its parent's list", stray.get(), {}},
        {"null", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vkc::pui::__indexPathOf(c.node, top), c.path);
        // An empty path means that no place was found, so there is nothing to look up in the other
        // direction.
        if (!c.path.empty()) {
            EXPECT_EQ(vkc::pui::__nodeAtPath(top, c.path), c.node);
        }
    }
    // In order: no index at all, a negative one, one past the three top slots, the null slot, one
    // past Alpha's two children, and a step below the leaf A2x.
    const Path nowhere[] = {{}, {-1}, {3}, {0}, {1, 2}, {1, 1, 0, 0}};
    for (const Path& path : nowhere)
        EXPECT_EQ(vkc::pui::__nodeAtPath(top, path), nullptr) << testing::PrintToString(path);
    // The nodes belong to the unique_ptrs, so the holder is emptied before they are deleted.
    holder.setEntries(vkc::pui::TreeEntryVector(), false);
}

TEST_F(TreeViewTest, CustomDrawStagesAreAnsweredFromTheTable) {
    addTree();
    RowCanvas canvas(200, 20);
    ASSERT_TRUE(canvas.ok());
    const HTREEITEM alpha = itemAt(hwnd(), {0});
    struct Case {
        DWORD stage;
        HTREEITEM item;
        LRESULT answer;
    };
    // Row painting hangs on a chain of answers: the control's prepaint asks for item
    // notifications, and the item's prepaint asks for its postpaint, where the row is drawn. If
    // either answer changes, the rows are no longer painted.
    const Case cases[] = {
        {CDDS_PREPAINT, nullptr, CDRF_NOTIFYITEMDRAW},    {CDDS_POSTPAINT, nullptr, CDRF_DODEFAULT},
        {CDDS_PREERASE, nullptr, CDRF_DODEFAULT},         {CDDS_POSTERASE, nullptr, CDRF_DODEFAULT},
        {CDDS_ITEMPREPAINT, alpha, CDRF_NOTIFYPOSTPAINT}, {CDDS_ITEMPOSTPAINT, alpha, CDRF_SKIPDEFAULT},
        {CDDS_ITEMPOSTPAINT, nullptr, CDRF_DODEFAULT},    {CDDS_ITEMPREERASE, alpha, CDRF_DODEFAULT},
        {CDDS_ITEMPOSTERASE, alpha, CDRF_DODEFAULT},      {CDDS_SUBITEM, alpha, CDRF_DODEFAULT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage 0x" << std::hex << c.stage << (c.item ? " on a node" : ""));
        EXPECT_EQ(customDraw(hwnd(), c.stage, c.item, canvas.dc, RECT{0, 0, 200, 20}), c.answer);
    }
    // An empty rectangle paints nothing.
    EXPECT_EQ(customDraw(hwnd(), CDDS_ITEMPOSTPAINT, alpha, canvas.dc, RECT{0, 0, 0, 20}), CDRF_DODEFAULT);
}

TEST_F(TreeViewTest, RowsArePaintedInTheRowColours) {
    struct Case {
        const char* name;
        bool dark;
        bool selected;
        bool focused;
    };
    const Case cases[] = {
        {"plain, light", false, false, false},
        {"plain, dark", true, false, false},
        {"selected, unfocused", false, true, false},
        {"selected, focused", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so that no tree, selection or focus carries over from the
        // one before.
        makeWindow(1);
        c.dark ? useDarkTheme() : useLightTheme();
        addTree();
        if (c.selected) {
            ASSERT_TRUE(tree->selectIndexPath({1}));
        }
        c.focused ? tree->focus() : tree->unfocus();
        vkc::aip::Color plain(1, 1, 1, 1);
        if (c.dark) {
            const double e = themeColor(10, 10).r;
            // The theme shade e is raised by an amount that falls in a straight line as e grows:
            // 128 levels at e = 0.2, down to 71 levels at e = 0.2 + 32/255. For e = 0.2 the grey
            // is 0.2 + 128/255, about 0.70.
            const double grey = e + (128 + (71 - 128) * ((e - 0.2) / (32.0 / 255.0))) / 255.0;
            plain = vkc::aip::Color(grey, grey, grey, 1);
        }
        const COLORREF expected = !c.selected ? plain.toCOLORREF()
                                  : c.focused ? GetSysColor(COLOR_HIGHLIGHT)
                                              : RGB(216, 216, 216);
        const RECT beta = labelRect(hwnd(), itemAt(hwnd(), {1}));
        // Label rectangles are in client coordinates while the rendered picture covers the whole
        // window, so each sample point is shifted by the client area's origin.
        const POINT origin = clientOrigin(hwnd());
        // Right of the text, before the fill's end at W - 8.
        const COLORREF seen = render(tree).pixel(origin.x + 200 - 12, origin.y + (beta.top + beta.bottom) / 2);
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(TreeViewTest, APictureNodeShowsOnlyItsPicture) {
    auto view = std::make_unique<HierarchicalView>(kFrame);
    vkc::pui::TreeEntryVector top;
    top.pushBack(pictureNode("red", kRedPicture));
    top.pushBack(pictureNode("missing", kMissingPicture));
    view->setEntries(top, false);
    tree = add(std::move(view));
    // The native item holds 64 spaces while the node's own text is empty, so the native label has
    // a width although there is nothing to read.
    EXPECT_EQ(itemText(hwnd(), itemAt(hwnd(), {0})), std::wstring(64, L' '));
    EXPECT_EQ(tree->entries()->at(0)->text(), "");

    const win32sim::Image image = render(tree);
    const POINT origin = clientOrigin(hwnd());
    const RECT red = labelRect(hwnd(), itemAt(hwnd(), {0}));
    // The 6 by 6 picture sits 2 pixels right of and 1 below the label's corner, covering x 2 to 7
    // and y 1 to 6. Its first and last pixels are red, and (8, 7), just past the corner, is
    // background.
    EXPECT_EQ(image.pixel(origin.x + red.left + 2, origin.y + red.top + 1), RGB(255, 0, 0));
    EXPECT_EQ(image.pixel(origin.x + red.left + 7, origin.y + red.top + 6), RGB(255, 0, 0));
    EXPECT_EQ(image.pixel(origin.x + red.left + 8, origin.y + red.top + 7), RGB(255, 255, 255));
    // A picture that cannot be loaded leaves the row without picture and without text.
    const RECT label = labelRect(hwnd(), itemAt(hwnd(), {1}));
    const RECT missing{origin.x + label.left, origin.y + label.top, origin.x + 200 - 12, origin.y + label.bottom};
    EXPECT_EQ(image.inkCount(missing, differsFrom(RGB(255, 255, 255))), 0u);
}

// The advance of `letter` in the font the program gave the control.
int letterWidth(HWND control, wchar_t letter) {
    const HDC dc = GetDC(control);
    // A DC from GetDC starts with the default font, so the control's own font is selected for
    // measuring and the former one put back before release.
    const HGDIOBJ previous = SelectObject(dc, win32sim::fontSentTo(control));
    SIZE size{};
    GetTextExtentPoint32W(dc, &letter, 1, &size);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return size.cx;
}

TEST_F(TreeViewTest, ALongTextEndsInAnEllipsisTenPixelsBeforeTheRightEdge) {
    // Two widths show that the cut follows the view's edge: the text must stop before x = 140 in
    // the first and x = 200 in the second.
    for (double width : {150.0, 210.0}) {
        SCOPED_TRACE(width);
        makeWindow(1);
        auto view = std::make_unique<HierarchicalView>(vkc::aip::Rect(20, 30, width, 100));
        vkc::pui::TreeEntryVector top;
        top.pushBack(node(std::string(80, 'W')));
        view->setEntries(top, false);
        tree = add(std::move(view));
        const win32sim::Image image = render(tree);
        const POINT origin = clientOrigin(hwnd());
        const RECT row = labelRect(hwnd(), itemAt(hwnd(), {0}));
        // Stays -1 if no ink is found, which fails the lower bound below, so an empty row cannot
        // pass.
        int rightmost = -1;
        // Up to the row's fill, which ends 8 pixels before the edge: beyond it the control's own drawing stays.
        for (int x = 0; x < static_cast<int>(width) - 8; ++x)
            for (int y = row.top; y < row.bottom; ++y)
                if (!near(image.pixel(origin.x + x, origin.y + y), RGB(255, 255, 255), 60))
                    rightmost = x;
        const int end = static_cast<int>(width) - 10;
        EXPECT_LT(rightmost, end);
        // The dots take the place of whole letters: less than one more "W" would have fitted, and the last dot keeps
        // a pixel of margin after its ink.
        EXPECT_GE(rightmost, end - letterWidth(hwnd(), L'W') - 1);
    }
}

TEST_F(TreeViewTest, WithoutAnOwnerOnlyTheDefaultsRun) {
    vkc::pui::WinMfcHierarchicalView control(nullptr);
    ASSERT_TRUE(control.CreateEx(0, 0x50800037, RECT{10, 10, 200, 200}, CWnd::FromHandle(viewWindow()), 600));
    const std::unique_ptr<BaseTreeEntryData> lone(node("Lone", {node("Child")}));
    std::wstring text = L"Lone";
    TVINSERTSTRUCTW insert{};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = text.data();
    // Claims children though no child item is inserted, which gives the row a button to press.
    insert.item.cChildren = 1;
    // The item carries a real node, so the flag check at the end can tell whether the control
    // wrote to it without an owner.
    insert.item.lParam = reinterpret_cast<LPARAM>(lone.get());
    const HWND hwnd = control.GetSafeHwnd();
    const auto item =
        reinterpret_cast<HTREEITEM>(SendMessageW(hwnd, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    ASSERT_NE(item, nullptr);

    RowCanvas canvas(100, 20);
    ASSERT_TRUE(canvas.ok());
    EXPECT_EQ(customDraw(hwnd, CDDS_PREPAINT, nullptr, canvas.dc, RECT{0, 0, 100, 20}), CDRF_NOTIFYITEMDRAW);
    EXPECT_EQ(customDraw(hwnd, CDDS_ITEMPOSTPAINT, item, canvas.dc, RECT{0, 0, 100, 20}), CDRF_DODEFAULT);
    EXPECT_EQ(canvas.darkest(), RGB(255, 255, 255));
    // The control still expands and selects; nothing reaches the node.
    EXPECT_TRUE(win32sim::click(hwnd, buttonPoint(hwnd, item)));
    EXPECT_TRUE(win32sim::click(hwnd, labelPoint(hwnd, item)));
    win32sim::pumpMessages();
    EXPECT_TRUE(isExpanded(hwnd, item));
    EXPECT_FALSE(lone->isExpanded());
    // The item holds a bare pointer to the node, and lone, declared after control, is deleted
    // first. The window therefore goes while both still exist.
    control.DestroyWindow();
}

TEST_F(TreeViewTest, ColumnTreeRowsWithoutColumnsAreNotPainted) {
    auto view =
        std::make_unique<vkc::pui::HierColumnView>(kFrame, std::vector<std::string>{}, true, std::vector<double>{});
    vkc::pui::TreeColumnEntryVector rows;
    rows.pushBack(columnNode({"Row"}));
    view->setEntries(rows, false);
    auto* columns = add(std::move(view));
    RowCanvas canvas(100, 20);
    ASSERT_TRUE(canvas.ok());
    const HWND control = hwndOf(columns);
    // A precondition: with no columns there is nowhere to draw the row's text, though the row
    // itself exists.
    EXPECT_TRUE(columns->columnWidths().empty());
    EXPECT_EQ(customDraw(control, CDDS_ITEMPOSTPAINT, itemAt(control, {0}), canvas.dc, RECT{0, 0, 100, 20}),
              CDRF_DODEFAULT);
    EXPECT_EQ(canvas.darkest(), RGB(255, 255, 255));
}

TEST_F(TreeViewTest, CallbacksMayDeleteTheirWidget) {
    struct Case {
        const char* name;
        bool byExpansion;
    };
    for (const Case& c : {Case{"expansion", true}, Case{"value changed", false}}) {
        SCOPED_TRACE(c.name);
        makeWindow(1);
        addTree();
        // Copied so that the callback keeps its own pointer. After the click the tree member
        // points to a deleted widget until the next round's addTree replaces it.
        HierarchicalView* doomed = tree;
        auto* gone = new RunCallback([this, doomed] { destroy(doomed); });
        if (c.byExpansion)
            tree->setExpansionCallback(gone);
        else
            tree->setValueChangedCallback(gone);
        // The handle and the point are taken before the click because hwnd() goes through the
        // widget, which the callback deletes. The click is sent to the handle for the same reason.
        const HWND control = hwnd();
        const HTREEITEM alpha = itemAt(control, {0});
        const POINT at = c.byExpansion ? buttonPoint(control, alpha) : labelPoint(control, alpha);
        EXPECT_TRUE(win32sim::click(control, at));
        win32sim::pumpMessages();
        EXPECT_FALSE(IsWindow(control));
    }
}

} // namespace
} // namespace vkctest
