// The tree view class: items and navigation, the selection and expansion notifications in their order (also for the
// program's calls), deletion, the stated geometry with hit testing, presses, custom draw with real pixels, scrolling
// by rows, and CTreeCtrl with reflected notifications.
#include "InputFixture.h"
#include "MfcFixture.h"
#include "afxcmn.h"
#include "commctrl.h"
#include "win32sim_input.h"
#include "win32sim_window.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int treeId = 41;

// What the parent heard, with the tree's caret at that moment.
struct Note {
    // The fields come from NMTREEVIEWW and are filled in this order by parentProc. Which side
    // holds the item depends on the code: expansion notes name it in newItem, deletion notes in
    // oldItem, and selection notes use both.
    UINT code = 0;
    // A TVE_ value for expansion notes and a TVC_ value for selection notes, so it can only be
    // read together with code.
    UINT action = 0;
    HTREEITEM oldItem = nullptr;
    HTREEITEM newItem = nullptr;
    LPARAM oldParam = 0;
    LPARAM newParam = 0;
    UINT oldState = 0;
    UINT newState = 0;
    // Asked from the tree while the notification is still running, which is how a test tells a
    // notice sent before the change from one sent after it.
    HTREEITEM caret = nullptr;
};

struct Draw {
    DWORD stage = 0;
    DWORD_PTR item = 0;
    RECT rc{};
    UINT state = 0;
    int level = 0;
    COLORREF textBk = 0;
    // Leaves out rc, state and textBk, so expected lists can be written from stage, item and level
    // alone, and a failed comparison never comes from font metrics or colours. Tests that care
    // about the rectangle read rc directly.
    bool operator==(const Draw& o) const { return stage == o.stage && item == o.item && level == o.level; }
};

// These globals are the channel between the window procedure and the tests: parentProc appends,
// SetUp empties them, and a test clears them again before a step whose notifications it wants to
// see alone.
std::vector<Note> notes;
std::vector<Draw> draws;
// Counts WM_MEASUREITEM at the parent. The tests expect it to stay 0.
int measures = 0;
// The parent's answer to a notification (0 when unset).
std::function<LRESULT(NMHDR*)> answer;

// Records first and answers afterwards. A WM_MEASUREITEM is counted and still goes on to
// DefWindowProcW, as does everything else that is not WM_NOTIFY.
LRESULT CALLBACK parentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MEASUREITEM)
        ++measures;
    if (msg != WM_NOTIFY)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->code == NM_CUSTOMDRAW) {
        const auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(lParam);
        // Copied by value, because the structure belongs to the tree and the tests look at the
        // record after the paint has ended.
        draws.push_back(
            {cd->nmcd.dwDrawStage, cd->nmcd.dwItemSpec, cd->nmcd.rc, cd->nmcd.uItemState, cd->iLevel, cd->clrTextBk});
    } else {
        const auto* nm = reinterpret_cast<NMTREEVIEWW*>(lParam);
        // This sends a message back into the tree from inside its own notification, so the tree
        // must be able to answer a caret query halfway through a change.
        const auto caret = reinterpret_cast<HTREEITEM>(SendMessageW(hdr->hwndFrom, TVM_GETNEXTITEM, TVGN_CARET, 0));
        notes.push_back({hdr->code, nm->action, nm->itemOld.hItem, nm->itemNew.hItem, nm->itemOld.lParam,
                         nm->itemNew.lParam, nm->itemOld.state, nm->itemNew.state, caret});
    }
    // The answer runs last, so the note is already stored even if the answer deletes items or
    // destroys the tree that sent it.
    return answer ? answer(hdr) : 0;
}

// Reduces the notes to their codes in the order heard, so that a whole sequence can be compared
// with one vector.
std::vector<UINT> codes() {
    std::vector<UINT> out;
    for (const Note& n : notes)
        out.push_back(n.code);
    return out;
}

// Each test calls makeTree and usually sample, then drives the tree through the helpers below,
// which work on the tree and item members. Results are read back by message or from the global
// records.
class TreeView : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        notes.clear();
        draws.clear();
        measures = 0;
        // An answer left from an earlier test would hold handles of windows that are gone, so it
        // is dropped before the new parent can hear anything.
        answer = nullptr;
        WNDCLASSW cls{};
        cls.lpfnWndProc = parentProc;
        cls.lpszClassName = L"TreeParent";
        RegisterClassW(&cls);
        // A popup without caption or border, so its client area starts at its window corner, at
        // screen position (100, 100).
        parent = CreateWindowExW(0, L"TreeParent", L"Parent", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        made.push_back(parent);
    }

    void TearDown() override {
        // Dropped before the windows go down, so that notifications sent during their destruction
        // get the plain answer 0 and run no test's lambda.
        answer = nullptr;
        win32sim::resetInput();
        InputFixture::TearDown();
        // After the base class's teardown, because UnregisterClassW fails while a window of the
        // class still exists.
        UnregisterClassW(L"TreeParent", nullptr);
    }

    // A tree of 200 x `height` at (10, 10) in the parent, without a border so client and window agree.
    HWND makeTree(DWORD style, int height = 200) {
        // Stores the handle in the member that the other helpers use. A second call replaces it
        // without destroying the earlier tree, so a test that loops over styles destroys its tree
        // itself.
        tree = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | style, 10, 10, 200, height, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(treeId)), nullptr, nullptr);
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot stand
        // in a function that returns a handle.
        EXPECT_NE(tree, nullptr);
        return tree;
    }

    // Returns null when the tree refuses the parent or the insertion point. Only text and param
    // are set, so a new item has no forced state and no announced children count.
    HTREEITEM add(const wchar_t* text, HTREEITEM under = TVI_ROOT, LPARAM param = 0, HTREEITEM after = TVI_LAST) {
        TVINSERTSTRUCTW in{};
        in.hParent = under;
        in.hInsertAfter = after;
        in.item.mask = TVIF_TEXT | TVIF_PARAM;
        // The structure's text pointer is not const because the same structure also serves for
        // reading; an insertion only reads the text.
        in.item.pszText = const_cast<LPWSTR>(text);
        in.item.lParam = param;
        return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
    }

    // A: {A1: {A1a}, A2}, B; params 1 to 5 in that order.
    void sample() {
        // The handles stay in the members after their items are deleted, which lets tests send a
        // dead handle on purpose. Both branches start collapsed, so only Alpha and Beta are shown
        // at first.
        a = add(L"Alpha", TVI_ROOT, 1);
        a1 = add(L"Alpha one", a, 2);
        a1a = add(L"Alpha one a", a1, 3);
        a2 = add(L"Alpha two", a, 4);
        b = add(L"Beta", TVI_ROOT, 5);
    }

    // Fits the messages that take an item in lParam; wParam then carries the action, the relation
    // or nothing.
    LRESULT send(UINT msg, WPARAM wParam, HTREEITEM item) {
        return SendMessageW(tree, msg, wParam, reinterpret_cast<LPARAM>(item));
    }
    HTREEITEM next(UINT code, HTREEITEM item = nullptr) {
        return reinterpret_cast<HTREEITEM>(send(TVM_GETNEXTITEM, code, item));
    }
    UINT state(HTREEITEM item) {
        TVITEMW it{};
        it.mask = TVIF_HANDLE | TVIF_STATE;
        it.hItem = item;
        it.stateMask = ~0U;
        // 0xDEAD marks a handle the tree does not accept. Compare it as a whole value, since its
        // single bits mean nothing.
        return SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it)) ? it.state : 0xDEAD;
    }
    bool expanded(HTREEITEM item) { return (state(item) & TVIS_EXPANDED) != 0; }
    // With textOnly the rectangle covers the label, otherwise the whole row. Pass ok when the item
    // may be hidden: on failure the returned rectangle holds no usable position.
    RECT label(HTREEITEM item, BOOL textOnly = TRUE, LRESULT* ok = nullptr) {
        RECT r{};
        // TVM_GETITEMRECT takes the item handle in the first bytes of the rectangle it is about to
        // fill. On a 64-bit build the handle covers left and top, hence a byte copy and no
        // assignment to one field.
        std::memcpy(&r, &item, sizeof item);
        const LRESULT result =
            SendMessageW(tree, TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), reinterpret_cast<LPARAM>(&r));
        if (ok != nullptr)
            *ok = result;
        return r;
    }
    int height() { return static_cast<int>(SendMessageW(tree, TVM_GETITEMHEIGHT, 0, 0)); }
    POINT screen(POINT client) {
        ClientToScreen(tree, &client);
        return client;
    }
    // Takes client coordinates and converts them, since the simulated mouse moves on the screen.
    // The pump comes last so that the tree has handled the press before the test looks at the
    // result.
    void pressAt(POINT client) {
        win32sim::mouseMove(screen(client));
        win32sim::mouseDown();
        win32sim::mouseUp();
        win32sim::pumpMessages();
    }
    // The middle of a row's button column and of its label.
    POINT buttonOf(HTREEITEM item) {
        const RECT r = label(item);
        // The button column is the 19 pixels just left of the label. For a top item with lines at
        // the root the label starts at 19, so the point is 19 - 9 = 10, inside the column from 0
        // to 18.
        return POINT{r.left - 19 / 2, (r.top + r.bottom) / 2};
    }
    // The item must be shown, since a hidden one has no rectangle to take the middle of.
    POINT labelOf(HTREEITEM item) {
        const RECT r = label(item);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    HWND parent = nullptr;
    HWND tree = nullptr;
    HTREEITEM a = nullptr, a1 = nullptr, a1a = nullptr, a2 = nullptr, b = nullptr;
};

} // namespace

TEST_F(TreeView, InsertsWhereAskedAndNavigatesByEveryRelation) {
    makeTree(TVS_HASBUTTONS | TVS_LINESATROOT);
    sample();
    // TVI_FIRST puts it before Alpha, so from here on TVGN_ROOT has to give Zero and not the first
    // item inserted.
    const HTREEITEM first = add(L"Zero", TVI_ROOT, 0, TVI_FIRST);
    const HTREEITEM afterA1 = add(L"Between", a, 6, a1);
    EXPECT_EQ(add(L"Orphan", reinterpret_cast<HTREEITEM>(0x1), 0), nullptr) << "a parent that is no item";
    // Beta exists but is no child of Alpha, so it cannot serve as the place to insert after. The
    // count checked below shows that neither refused insertion left an item behind.
    EXPECT_EQ(add(L"Lost", a, 0, b), nullptr) << "after an item of another level";

    struct Case {
        const char* name;
        UINT code;
        HTREEITEM from;
        HTREEITEM expected;
    };
    // The table is built after the insertions, so it holds final handles. Beta is still the last
    // top item here, because Later is only added further down.
    const Case cases[] = {
        {"root", TVGN_ROOT, nullptr, first},
        {"child of none", TVGN_CHILD, nullptr, first},
        {"child", TVGN_CHILD, a, a1},
        {"next", TVGN_NEXT, a1, afterA1},
        {"next after inserted", TVGN_NEXT, afterA1, a2},
        {"last sibling", TVGN_NEXT, b, nullptr},
        {"previous", TVGN_PREVIOUS, b, a},
        {"parent", TVGN_PARENT, a1a, a1},
        {"parent of a top item", TVGN_PARENT, a, nullptr},
        {"leaf's child", TVGN_CHILD, a1a, nullptr},
        {"no caret yet", TVGN_CARET, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(next(c.code, c.from), c.expected);
    }
    // Five sample items plus Zero and Between.
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 7);

    wchar_t text[8] = {};
    TVITEMW it{};
    it.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
    it.hItem = a1;
    it.pszText = text;
    // Eight characters include the terminator, so seven letters of \"Alpha one\" fit: \"Alpha o\".
    it.cchTextMax = 8;
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it)));
    EXPECT_EQ(std::wstring(text), L"Alpha o") << "cut to the buffer";
    EXPECT_EQ(it.lParam, 2);
    EXPECT_EQ(it.cChildren, 1);

    // A children count given at insertion stands for children not inserted yet.
    TVINSERTSTRUCTW in{};
    in.hParent = TVI_ROOT;
    in.hInsertAfter = TVI_LAST;
    in.item.mask = TVIF_TEXT | TVIF_CHILDREN;
    in.item.pszText = const_cast<LPWSTR>(L"Later");
    in.item.cChildren = 1;
    const auto later =
        reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
    // The item has no real child. The announced count alone makes it expandable, which is what a
    // program relies on when it fills a branch only on demand.
    EXPECT_TRUE(send(TVM_EXPAND, TVE_EXPAND, later));
    EXPECT_TRUE(expanded(later));
    EXPECT_FALSE(send(TVM_EXPAND, TVE_EXPAND, b)) << "nothing to expand";
}

TEST_F(TreeView, SelectionNotifiesChangingThenChangedAlsoForTheProgram) {
    makeTree(TVS_HASBUTTONS | TVS_LINESATROOT);
    sample();

    // A hidden item: its ancestor expands first, then the selection moves.
    ASSERT_TRUE(send(TVM_SELECTITEM, TVGN_CARET, a1));
    // The first pair belongs to Alpha, the hidden item's parent; the second pair is the selection
    // itself. Notes 2 and 3 are therefore the ones to examine.
    ASSERT_EQ(codes(), (std::vector<UINT>{TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW, TVN_SELCHANGINGW, TVN_SELCHANGEDW}));
    EXPECT_EQ(notes[2].caret, nullptr) << "changing comes before the change";
    EXPECT_EQ(notes[3].caret, a1);
    // A selection made by message has neither mouse nor keyboard as its cause.
    EXPECT_EQ(notes[3].action, static_cast<UINT>(TVC_UNKNOWN));
    EXPECT_EQ(notes[3].oldItem, nullptr);
    EXPECT_EQ(notes[3].newItem, a1);
    EXPECT_EQ(notes[3].newParam, 2);
    EXPECT_TRUE(notes[3].newState & TVIS_SELECTED);

    notes.clear();
    ASSERT_TRUE(send(TVM_SELECTITEM, TVGN_CARET, b));
    ASSERT_EQ(codes(), (std::vector<UINT>{TVN_SELCHANGINGW, TVN_SELCHANGEDW}));
    EXPECT_EQ(notes[1].oldItem, a1);
    EXPECT_EQ(notes[1].oldParam, 2);
    // The old item is described as it is after the change, so its selected bit is already gone in
    // the changed notification.
    EXPECT_FALSE(notes[1].oldState & TVIS_SELECTED);
    EXPECT_EQ(notes[1].newItem, b);
    EXPECT_EQ(state(a1) & TVIS_SELECTED, 0u);
    EXPECT_NE(state(b) & TVIS_SELECTED, 0u);

    notes.clear();
    // Selecting the current item counts as success, yet there is no change to tell the parent
    // about.
    EXPECT_TRUE(send(TVM_SELECTITEM, TVGN_CARET, b));
    EXPECT_TRUE(notes.empty()) << "the same item again";

    // The parent refuses: nothing changes and no changed notification follows.
    answer = [](NMHDR* h) -> LRESULT { return h->code == TVN_SELCHANGINGW ? 1 : 0; };
    // Alpha is a shown top item, so no expansion comes before the question, and the refusal leaves
    // exactly one note.
    EXPECT_FALSE(send(TVM_SELECTITEM, TVGN_CARET, a));
    EXPECT_EQ(codes(), (std::vector<UINT>{TVN_SELCHANGINGW}));
    EXPECT_EQ(next(TVGN_CARET), b);

    // A null item clears the selection with both notifications.
    answer = nullptr;
    notes.clear();
    EXPECT_TRUE(send(TVM_SELECTITEM, TVGN_CARET, nullptr));
    ASSERT_EQ(codes(), (std::vector<UINT>{TVN_SELCHANGINGW, TVN_SELCHANGEDW}));
    EXPECT_EQ(notes[1].oldItem, b);
    EXPECT_EQ(notes[1].newItem, nullptr);
    EXPECT_EQ(next(TVGN_CARET), nullptr);
}

TEST_F(TreeView, ExpansionNotifiesEachChangeWithItsActionAndCanBeRefused) {
    makeTree(TVS_HASBUTTONS | TVS_LINESATROOT);
    sample();
    struct Case {
        const char* name;
        // Points at the fixture's member, so the table can name the item by its variable.
        HTREEITEM* item;
        UINT code;
        bool refuse;
        LRESULT result;
        std::vector<UINT> heard;
        UINT action;
        bool expandedAfter;
    };
    const std::vector<UINT> both{TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW};
    // The rows depend on their order: each starts from the expansion that the previous one left.
    // \"Expand again\" succeeds silently because Alpha is already open, while the leaf fails
    // silently because it has nothing to open.
    const Case cases[] = {
        {"expand", &a, TVE_EXPAND, false, TRUE, both, TVE_EXPAND, true},
        {"expand again", &a, TVE_EXPAND, false, TRUE, {}, 0, true},
        {"collapse", &a, TVE_COLLAPSE, false, TRUE, both, TVE_COLLAPSE, false},
        {"toggle", &a, TVE_TOGGLE, false, TRUE, both, TVE_EXPAND, true},
        {"refused collapse", &a, TVE_COLLAPSE, true, FALSE, {TVN_ITEMEXPANDINGW}, TVE_COLLAPSE, true},
        {"a leaf", &b, TVE_EXPAND, false, FALSE, {}, 0, false},
        {"every time, not only the first", &a, TVE_COLLAPSE, false, TRUE, both, TVE_COLLAPSE, false},
        {"and back", &a, TVE_EXPAND, false, TRUE, both, TVE_EXPAND, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes.clear();
        const bool refuse = c.refuse;
        // Only the question before the change can be refused. The flag is a copy, so the stored
        // answer does not depend on the loop variable.
        answer = [refuse](NMHDR* h) -> LRESULT { return refuse && h->code == TVN_ITEMEXPANDINGW ? 1 : 0; };
        EXPECT_EQ(send(TVM_EXPAND, c.code, *c.item), c.result);
        EXPECT_EQ(codes(), c.heard);
        for (const Note& n : notes) {
            EXPECT_EQ(n.action, c.action);
            EXPECT_EQ(n.newItem, *c.item);
            // The cases that notify all act on Alpha, whose param is 1; Beta is heard in none of
            // them.
            EXPECT_EQ(n.newParam, 1);
        }
        EXPECT_EQ(expanded(*c.item), c.expandedAfter);
    }
    answer = nullptr;

    // Collapsing over the selection moves it to the collapsed item.
    send(TVM_EXPAND, TVE_EXPAND, a1);
    send(TVM_SELECTITEM, TVGN_CARET, a1a);
    notes.clear();
    send(TVM_EXPAND, TVE_COLLAPSE, a);
    // The branch closes first and the selection leaves it afterwards. Code that reacts to the
    // expanded notification can therefore still find the caret on a hidden item.
    EXPECT_EQ(codes(), (std::vector<UINT>{TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW, TVN_SELCHANGINGW, TVN_SELCHANGEDW}));
    EXPECT_EQ(next(TVGN_CARET), a);
}

TEST_F(TreeView, DeletionTellsTheLostSelectionFirstThenEachItemChildrenFirst) {
    makeTree(TVS_HASBUTTONS | TVS_LINESATROOT);
    sample();
    // Selecting the deepest item places the caret two levels below the item that is deleted next.
    send(TVM_SELECTITEM, TVGN_CARET, a1a);
    notes.clear();

    ASSERT_TRUE(send(TVM_DELETEITEM, 0, a));
    // There is no changing notification, since the parent cannot refuse the loss of an item that
    // is going away. The four deletions are Alpha and its three descendants.
    ASSERT_EQ(codes(),
              (std::vector<UINT>{TVN_SELCHANGEDW, TVN_DELETEITEMW, TVN_DELETEITEMW, TVN_DELETEITEMW, TVN_DELETEITEMW}));
    EXPECT_EQ(notes[0].oldItem, a1a);
    EXPECT_EQ(notes[0].newItem, nullptr);
    // The caret is already cleared when the parent hears of it, so asking the tree at that moment
    // never yields an item about to be deleted.
    EXPECT_EQ(notes[0].caret, nullptr);
    std::vector<LPARAM> deleted;
    for (size_t i = 1; i < notes.size(); ++i)
        deleted.push_back(notes[i].oldParam);
    // Params in the order of deletion: A1a (3), A1 (2), A2 (4), then Alpha itself (1). A parent
    // that frees data per item can thus still use an ancestor's data while its children go.
    EXPECT_EQ(deleted, (std::vector<LPARAM>{3, 2, 4, 1}));
    EXPECT_EQ(notes[1].oldItem, a1a);
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(state(a1), 0xDEADu) << "a deleted handle names nothing";
    EXPECT_FALSE(send(TVM_DELETEITEM, 0, a));
    EXPECT_EQ(next(TVGN_ROOT), b);

    // An unselected item goes without a selection notification; TVI_ROOT takes everything.
    const HTREEITEM c = add(L"Gamma", TVI_ROOT, 7);
    notes.clear();
    ASSERT_TRUE(send(TVM_DELETEITEM, 0, c));
    EXPECT_EQ(codes(), (std::vector<UINT>{TVN_DELETEITEMW}));
    send(TVM_SELECTITEM, TVGN_CARET, b);
    notes.clear();
    ASSERT_TRUE(send(TVM_DELETEITEM, 0, TVI_ROOT));
    // Beta was the selection and the only item left. TVI_ROOT is no item of its own and gets no
    // deletion note.
    EXPECT_EQ(codes(), (std::vector<UINT>{TVN_SELCHANGEDW, TVN_DELETEITEMW}));
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(next(TVGN_ROOT), nullptr);
}

TEST_F(TreeView, ItemRectanglesFollowTheStatedGeometry) {
    struct Case {
        const char* name;
        DWORD style;
        // One column when TVS_LINESATROOT reserves space for top-level buttons, otherwise none.
        int rootColumns; // columns before a top-level label
    };
    const Case cases[] = {{"lines at root", TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 1},
                          {"plain", TVS_HASBUTTONS, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTree(c.style);
        sample();
        send(TVM_EXPAND, TVE_EXPAND, a);
        send(TVM_EXPAND, TVE_EXPAND, a1);
        const int h = height();
        EXPECT_GE(h, 16);
        EXPECT_EQ(SendMessageW(tree, TVM_GETINDENT, 0, 0), 19);
        // Rows: Alpha, Alpha one, Alpha one a, Alpha two, Beta.
        const HTREEITEM rows[] = {a, a1, a1a, a2, b};
        const int levels[] = {0, 1, 2, 1, 0};
        for (int r = 0; r < 5; ++r) {
            const RECT l = label(rows[r]);
            // Each level adds one indent of 19 pixels. Alpha one a, at level 2, starts at (2 + 1)
            // * 19 = 57 with lines at the root and at 38 without.
            EXPECT_EQ(l.left, (levels[r] + c.rootColumns) * 19) << "row " << r;
            EXPECT_EQ(l.top, r * h);
            EXPECT_EQ(l.bottom, (r + 1) * h);
            // The whole-row rectangle ignores level and text and spans the 200 pixels of the
            // tree's client width.
            const RECT whole = label(rows[r], FALSE);
            EXPECT_EQ(whole.left, 0);
            EXPECT_EQ(whole.right, 200);
        }
        EXPECT_GT(label(a1a).right - label(a1a).left, label(b).right - label(b).left) << "wider text, wider label";
        EXPECT_GT(label(b).right - label(b).left, 6);

        send(TVM_EXPAND, TVE_COLLAPSE, a);
        LRESULT ok = TRUE;
        label(a1, TRUE, &ok);
        EXPECT_FALSE(ok) << "a collapsed item has no rectangle";
        // With Alpha's three descendants hidden, Beta moves from the fifth row up to the second.
        EXPECT_EQ(label(b).top, h);

        // Setting the height returns the previous one, here the default measured above.
        EXPECT_EQ(SendMessageW(tree, TVM_SETITEMHEIGHT, 24, 0), h);
        EXPECT_EQ(height(), 24);
        EXPECT_EQ(label(b).top, 24);
        // Destroyed in the loop because the next case puts its own tree at the same place.
        DestroyWindow(tree);
    }
    EXPECT_EQ(measures, 0) << "trees never measure through their parent";
}

TEST_F(TreeView, HitTestNamesThePartUnderThePoint) {
    makeTree(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    sample();
    send(TVM_EXPAND, TVE_EXPAND, a);
    const int h = height();
    // Alpha one is in the second row and its label starts at 2 * 19 = 38. The cases below are
    // offsets from this rectangle, so they hold for any row height and font.
    const RECT la1 = label(a1);
    struct Case {
        const char* name;
        POINT p;
        UINT flags;
        HTREEITEM item;
    };
    // For Alpha one, x = 28 falls in its button column (19 to 37) and x = 13 in the column before
    // it, which is indent. Beta's x = 9 would be a button for a parent, but a leaf shows none, so
    // it counts as indent. Outside the client area the flags name directions and may combine, as
    // for the point left and below. The value 200 is already outside, because right and bottom
    // edges are exclusive.
    const Case cases[] = {
        {"button of a top item", {9, h / 2}, TVHT_ONITEMBUTTON, a},
        {"label", {la1.left + 4, la1.top + 2}, TVHT_ONITEMLABEL, a1},
        {"button of a child", {la1.left - 10, la1.top + 2}, TVHT_ONITEMBUTTON, a1},
        {"indent of a child", {la1.left - 25, la1.top + 2}, TVHT_ONITEMINDENT, a1},
        {"right of the label", {la1.right + 2, la1.top + 2}, TVHT_ONITEMRIGHT, a1},
        {"leaf's empty column", {9, 3 * h + 2}, TVHT_ONITEMINDENT, b},
        {"below the last row", {40, 4 * h + 1}, TVHT_NOWHERE, nullptr},
        {"above", {40, -1}, TVHT_ABOVE, nullptr},
        {"left and below", {-1, 200}, TVHT_TOLEFT | TVHT_BELOW, nullptr},
        {"right", {200, 5}, TVHT_TORIGHT, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVHITTESTINFO info{};
        info.pt = c.p;
        const auto item =
            reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
        EXPECT_EQ(info.flags, c.flags);
        EXPECT_EQ(item, c.item);
        EXPECT_EQ(info.hItem, c.item);
    }
}

TEST_F(TreeView, PressesToggleOnButtonsAndSelectOnRows) {
    makeTree(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    sample();

    pressAt(buttonOf(a));
    // One press gives one toggle, with no selection notes mixed in.
    EXPECT_EQ(codes(), (std::vector<UINT>{TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW}));
    EXPECT_EQ(notes[1].action, static_cast<UINT>(TVE_EXPAND));
    EXPECT_EQ(notes[1].newParam, 1);
    EXPECT_TRUE(expanded(a));
    EXPECT_EQ(next(TVGN_CARET), nullptr) << "a button does not select";
    EXPECT_EQ(GetFocus(), tree) << "a press takes the focus";

    notes.clear();
    pressAt(labelOf(a1));
    ASSERT_EQ(codes(), (std::vector<UINT>{TVN_SELCHANGINGW, TVN_SELCHANGEDW}));
    EXPECT_EQ(notes[1].action, static_cast<UINT>(TVC_BYMOUSE));
    EXPECT_EQ(notes[1].newItem, a1);

    notes.clear();
    // The caret is on Alpha one now, so closing Alpha also moves the selection. Note 1 is still
    // the expanded notification, because the selection notes follow the expansion pair.
    pressAt(buttonOf(a));
    EXPECT_FALSE(expanded(a));
    EXPECT_EQ(notes[1].action, static_cast<UINT>(TVE_COLLAPSE));
    EXPECT_EQ(next(TVGN_CARET), a) << "the selection left the collapsed branch";

    // A double click on a label toggles it.
    notes.clear();
    // Unlike pressAt, this is given the tree and a client point. Alpha was just collapsed, so it
    // ends up open only if the two clicks together toggle it an odd number of times.
    ASSERT_TRUE(win32sim::doubleClick(tree, labelOf(a)));
    win32sim::pumpMessages();
    EXPECT_TRUE(expanded(a));

    // Right of a label selects only with full-row select.
    int offset = 10;
    // The first pass adds no bit and tests the style as created; the second adds full-row select
    // to the living tree.
    for (DWORD fullRow : {0UL, static_cast<unsigned long>(TVS_FULLROWSELECT)}) {
        SCOPED_TRACE(fullRow ? "full row" : "label only");
        SetWindowLongW(tree, GWL_STYLE, static_cast<LONG>(GetWindowLongW(tree, GWL_STYLE) | fullRow));
        // Cleared in each pass, so that the caret found afterwards can only come from this press.
        send(TVM_SELECTITEM, TVGN_CARET, nullptr);
        const RECT r = label(a2);
        pressAt(POINT{r.right + offset, r.top + 2});
        offset += 30; // apart, so that the two presses make no double click
        EXPECT_EQ(next(TVGN_CARET), fullRow ? a2 : nullptr);
    }
}

TEST_F(TreeView, KeysMoveTheCaretAndExpand) {
    makeTree(TVS_HASBUTTONS | TVS_LINESATROOT);
    sample();
    SetFocus(tree);
    struct Step {
        int key;
        HTREEITEM* caret;
        bool aExpanded;
    };
    // The first Down finds no caret and takes the first item. Right opens Alpha, then steps to its
    // first child. Down goes to Alpha two, since Alpha one is collapsed. Left on that leaf goes to
    // the parent, and Left again closes it. Down and Up then move between the two top rows.
    const Step steps[] = {
        {VK_DOWN, &a, false}, {VK_RIGHT, &a, true}, {VK_RIGHT, &a1, true}, {VK_DOWN, &a2, true},
        {VK_LEFT, &a, true},  {VK_LEFT, &a, false}, {VK_DOWN, &b, false},  {VK_UP, &a, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        win32sim::pressKey(s.key);
        win32sim::pumpMessages();
        EXPECT_EQ(next(TVGN_CARET), *s.caret);
        EXPECT_EQ(expanded(a), s.aExpanded);
    }
    // The keys are the only source of selection changes in this test, so each changed note must
    // name the keyboard.
    for (const Note& note : notes) {
        if (note.code == TVN_SELCHANGEDW) {
            EXPECT_EQ(note.action, static_cast<UINT>(TVC_BYKEYBOARD));
        }
    }
}

TEST_F(TreeView, CustomDrawStagesFollowTheAnswers) {
    makeTree(TVS_HASBUTTONS | TVS_LINESATROOT);
    sample();
    send(TVM_EXPAND, TVE_EXPAND, a);
    // The draw structure carries the item handle as a plain number in dwItemSpec.
    const auto spec = [](HTREEITEM h) { return reinterpret_cast<DWORD_PTR>(h); };
    struct Case {
        const char* name;
        LRESULT pre;
        LRESULT item;
        std::vector<Draw> expected;
    };
    // The values after the item are rectangle, state and level. The level is compared, the two
    // before it are not. Alpha one is closed, so its child is not painted and does not appear.
    const std::vector<Draw> itemsWithPost = {
        {CDDS_PREPAINT, 0},
        {CDDS_ITEMPREPAINT, spec(a), {}, 0, 0},
        {CDDS_ITEMPOSTPAINT, spec(a), {}, 0, 0},
        {CDDS_ITEMPREPAINT, spec(a1), {}, 0, 1},
        {CDDS_ITEMPOSTPAINT, spec(a1), {}, 0, 1},
        {CDDS_ITEMPREPAINT, spec(a2), {}, 0, 1},
        {CDDS_ITEMPOSTPAINT, spec(a2), {}, 0, 1},
        {CDDS_ITEMPREPAINT, spec(b), {}, 0, 0},
        {CDDS_ITEMPOSTPAINT, spec(b), {}, 0, 0},
    };
    std::vector<Draw> itemsOnly;
    // The shorter lists are derived from the full one, so the order of the rows is stated only
    // once.
    for (const Draw& d : itemsWithPost)
        if (d.stage != CDDS_ITEMPOSTPAINT)
            itemsOnly.push_back(d);
    std::vector<Draw> withPostPaint = itemsOnly;
    withPostPaint.push_back({CDDS_POSTPAINT, 0});
    // The answer at the tree's pre-paint decides about the items and the tree's own post-paint,
    // the answer at an item's pre-paint about that item's post-paint. CDRF_SKIPDEFAULT wins over
    // the request for items, so that case ends after a single stage.
    const Case cases[] = {
        {"nothing asked", CDRF_DODEFAULT, CDRF_DODEFAULT, {{CDDS_PREPAINT, 0}}},
        {"items", CDRF_NOTIFYITEMDRAW, CDRF_DODEFAULT, itemsOnly},
        {"items and their post-paint", CDRF_NOTIFYITEMDRAW, CDRF_NOTIFYPOSTPAINT, itemsWithPost},
        {"and the post-paint", CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT, CDRF_DODEFAULT, withPostPaint},
        {"skipped", CDRF_SKIPDEFAULT | CDRF_NOTIFYITEMDRAW, CDRF_DODEFAULT, {{CDDS_PREPAINT, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LRESULT pre = c.pre, item = c.item;
        answer = [pre, item](NMHDR* h) -> LRESULT {
            if (h->code != NM_CUSTOMDRAW)
                return 0;
            return reinterpret_cast<NMCUSTOMDRAW*>(h)->dwDrawStage == CDDS_PREPAINT ? pre : item;
        };
        draws.clear();
        InvalidateRect(tree, nullptr, TRUE);
        // UpdateWindow paints before it returns, so the record is complete without pumping
        // messages.
        UpdateWindow(tree);
        EXPECT_EQ(draws, c.expected);
    }
    // Item stages carry the row and the paint DC's coordinates.
    answer = [](NMHDR* h) -> LRESULT { return h->code == NM_CUSTOMDRAW ? CDRF_NOTIFYITEMDRAW : 0; };
    draws.clear();
    InvalidateRect(tree, nullptr, TRUE);
    UpdateWindow(tree);
    // ASSERT guards the index below. Entry 0 is the tree's pre-paint, 1 is Alpha and 2 is Alpha
    // one, whose row starts one row height down.
    ASSERT_GE(draws.size(), 3u);
    EXPECT_EQ(draws[2].rc.top, height());
    EXPECT_EQ(draws[2].rc.right, 200);
    EXPECT_EQ(measures, 0);
}

TEST_F(TreeView, PaintsBackgroundButtonsAndLabelsInTheRowColours) {
    // TVS_SHOWSELALWAYS matters for the last check: the selection has to remain visible after the
    // tree loses the focus.
    makeTree(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
    sample();
    const COLORREF back = RGB(240, 230, 200);
    SendMessageW(tree, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(back));
    send(TVM_SELECTITEM, TVGN_CARET, b);
    SetFocus(tree);
    // The parent repaints A's label background at its item pre-paint.
    constexpr COLORREF tint = RGB(0, 128, 255);
    const HTREEITEM tinted = a;
    answer = [tinted](NMHDR* h) -> LRESULT {
        if (h->code != NM_CUSTOMDRAW)
            return 0;
        auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(h);
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        // The change is made in the tree's own structure, which the tree reads again after the
        // parent returns. Only Alpha's row is touched, so Beta still shows the tree's own colours.
        if (cd->nmcd.dwItemSpec == reinterpret_cast<DWORD_PTR>(tinted))
            cd->clrTextBk = tint;
        return CDRF_DODEFAULT;
    };
    const win32sim::Image image = win32sim::render(tree);
    ASSERT_EQ(image.width(), 200);
    const int h = height();

    // Both top items are closed or leaves, so only two rows are painted and this point lies under
    // them.
    EXPECT_EQ(image.pixel(150, 150), back) << "below the rows";
    const RECT la = label(a);
    const RECT lb = label(b);
    // The corner pixel of the label is used because the text does not reach it, so it shows the
    // pure background.
    EXPECT_EQ(image.pixel(la.right - 1, la.top + 1), tint) << "the colour the parent left in clrTextBk";
    EXPECT_EQ(image.pixel(lb.right - 1, lb.top + 1), GetSysColor(COLOR_HIGHLIGHT)) << "selected and focused";
    EXPECT_GT(image.inkCount(lb, [&](COLORREF c) { return c == GetSysColor(COLOR_HIGHLIGHTTEXT); }), 5u)
        << "the label's text";
    // A's button: a 9 x 9 grey frame centred in the first column, plus sign inside.
    const int cx = 19 / 2, cy = h / 2;
    EXPECT_EQ(image.pixel(cx - 4, cy), RGB(128, 128, 128));
    EXPECT_EQ(image.pixel(cx + 4, cy), RGB(128, 128, 128));
    // Two pixels above the centre lies on the upright stroke, which a minus sign would not have.
    EXPECT_EQ(image.pixel(cx, cy - 2), GetSysColor(COLOR_WINDOWTEXT)) << "collapsed: the plus";
    EXPECT_EQ(image.pixel(cx - 3, label(b).top + h / 2 - 3), back) << "a leaf has no button";

    // The selection colours only while focused.
    SetFocus(parent);
    const win32sim::Image unfocused = win32sim::render(tree);
    EXPECT_EQ(unfocused.pixel(lb.right - 1, lb.top + 1), GetSysColor(COLOR_BTNFACE));
}

TEST_F(TreeView, ScrollsByRowsThroughTheScrollPosition) {
    // Created with no height, so that the row height is set first and the later resize to 100
    // pixels gives 100 / 20 = 5 rows.
    makeTree(TVS_HASBUTTONS | TVS_LINESATROOT, 0);
    SendMessageW(tree, TVM_SETITEMHEIGHT, 20, 0);
    SetWindowPos(tree, nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER); // five rows fit
    std::vector<HTREEITEM> items;
    for (int i = 0; i < 12; ++i)
        items.push_back(add((L"Item " + std::to_wstring(i)).c_str(), TVI_ROOT, i));
    EXPECT_EQ(SendMessageW(tree, TVM_GETVISIBLECOUNT, 0, 0), 5);

    // A scroll position counts rows, not pixels, and the call returns the previous position, 0.
    EXPECT_EQ(SetScrollPos(tree, SB_VERT, 3, TRUE), 0);
    EXPECT_EQ(GetScrollPos(tree, SB_VERT), 3);
    EXPECT_EQ(next(TVGN_FIRSTVISIBLE), items[3]);
    EXPECT_EQ(label(items[3]).top, 0);
    // Rows scrolled off the top keep a rectangle with negative coordinates: (1 - 3) * 20 = -40.
    EXPECT_EQ(label(items[1]).top, -40);
    TVHITTESTINFO info{};
    info.pt = POINT{40, 25};
    // y = 25 is in the second visible row, and with three rows scrolled away that is item 3 + 1 =
    // 4.
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info))),
              items[4]);

    SetScrollPos(tree, SB_VERT, 50, FALSE);
    // The position is limited to rows minus page, 12 - 5 = 7.
    EXPECT_EQ(GetScrollPos(tree, SB_VERT), 7) << "the last five rows fill the tree";

    struct Case {
        const char* name;
        int item;
        int start;
        int first;
    };
    // Scrolling moves as little as needed. An item above becomes the first row; an item below
    // becomes the last, so item 10 gives 10 - 4 = 6. Item 4 is already within rows 2 to 6 and
    // nothing moves.
    const Case cases[] = {{"above", 1, 7, 1}, {"below", 10, 0, 6}, {"already shown", 4, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScrollPos(tree, SB_VERT, c.start, FALSE);
        EXPECT_TRUE(send(TVM_ENSUREVISIBLE, 0, items[static_cast<size_t>(c.item)]));
        EXPECT_EQ(GetScrollPos(tree, SB_VERT), c.first);
    }
    SetScrollPos(tree, SB_VERT, 0, FALSE);
    send(TVM_SELECTITEM, TVGN_CARET, items[11]);
    // Item 11 has to become the last shown row, so the first is 11 - 4 = 7.
    EXPECT_EQ(GetScrollPos(tree, SB_VERT), 7) << "a selected item is brought into view";
    SendMessageW(tree, WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(GetScrollPos(tree, SB_VERT), 6);

    send(TVM_DELETEITEM, 0, TVI_ROOT);
    EXPECT_EQ(GetScrollPos(tree, SB_VERT), 0) << "nothing left to scroll";
}

// The scroll range counts the shown rows after every kind of change: insertions under shown, hidden and collapsed
// parents, expansion by message and by state, collapsing, and deletion of a subtree.
TEST_F(TreeView, TheScrollRangeFollowsEveryChangeOfTheShownRows) {
    makeTree(TVS_HASBUTTONS | TVS_LINESATROOT, 0);
    SendMessageW(tree, TVM_SETITEMHEIGHT, 20, 0);
    SetWindowPos(tree, nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER); // five rows fit
    std::vector<HTREEITEM> roots;
    for (int i = 0; i < 8; ++i)
        roots.push_back(add((L"Root " + std::to_wstring(i)).c_str()));
    std::vector<HTREEITEM> kids;
    HTREEITEM grandchild = nullptr;
    // Changes the expansion through the item's state and not through TVM_EXPAND. The mask limits
    // the write to that one bit, so selection and other state are left alone.
    const auto setExpanded = [this](HTREEITEM item, bool on) {
        TVITEMW it{};
        it.mask = TVIF_HANDLE | TVIF_STATE;
        it.hItem = item;
        it.stateMask = TVIS_EXPANDED;
        it.state = on ? TVIS_EXPANDED : 0;
        return SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it)) != 0;
    };
    struct Case {
        const char* name;
        // The lambdas capture by reference and run in table order. A later one may use kids[0]
        // only because an earlier one has filled the vector.
        std::function<void()> change;
        int shown;
    };
    // The cases build on each other. After \"the root collapsed\" the first kid stays expanded
    // while hidden, so reopening the root shows 8 roots, 3 kids and 2 grandchildren, 13 rows.
    // Deleting that kid then removes three rows from 14 and leaves 11.
    const Case cases[] = {
        {"roots", [] {}, 8},
        {"children under a collapsed root",
         [&] {
             for (int i = 0; i < 3; ++i)
                 kids.push_back(add(L"Kid", roots[0]));
         },
         8},
        {"the root expanded", [&] { send(TVM_EXPAND, TVE_EXPAND, roots[0]); }, 11},
        {"a child under a shown, collapsed child", [&] { grandchild = add(L"Grandchild", kids[0]); }, 11},
        {"that child expanded by its state", [&] { setExpanded(kids[0], true); }, 12},
        {"the root collapsed", [&] { send(TVM_EXPAND, TVE_COLLAPSE, roots[0]); }, 8},
        {"a child under the hidden, expanded child", [&] { add(L"Grandchild two", kids[0]); }, 8},
        {"the root expanded by its state", [&] { setExpanded(roots[0], true); }, 13},
        {"a child under an expanded, childless root",
         [&] {
             // Marked as expanded before it has a child, so the child added next is shown at once.
             setExpanded(roots[7], true);
             add(L"Late", roots[7]);
         },
         14},
        {"a shown child with its own children deleted", [&] { send(TVM_DELETEITEM, 0, kids[0]); }, 11},
        {"a root inserted after another", [&] { add(L"After", TVI_ROOT, 0, roots[3]); }, 12},
        {"everything deleted", [&] { send(TVM_DELETEITEM, 0, TVI_ROOT); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // A position far past the end is cut to the largest valid one, which reveals the range: 13
        // rows with 5 visible give 8, and with 5 rows or fewer it is 0.
        SetScrollPos(tree, SB_VERT, 1000, FALSE);
        EXPECT_EQ(GetScrollPos(tree, SB_VERT), std::max(0, c.shown - 5));
        int counted = 0;
        // A second count that does not use the scroll bar. It starts from the root item and not
        // from the first visible one, because the tree has just been scrolled to its end.
        for (HTREEITEM row = next(TVGN_ROOT); row != nullptr; row = next(TVGN_NEXTVISIBLE, row))
            ++counted;
        EXPECT_EQ(counted, c.shown);
    }
    // The item itself was deleted with its parent in a later case; this only shows that its
    // insertion had succeeded.
    EXPECT_NE(grandchild, nullptr);
}

// ---- CTreeCtrl

namespace {

// A tree that answers custom draw and counts selection changes itself, from its parent's reflection.
class ReflectingTree : public CTreeCtrl {
public:
    std::vector<DWORD> stages;
    std::vector<HTREEITEM> selected;

protected:
    // Asks for the items at the tree's pre-paint and for the post-paint at the item stages. The
    // tree's own post-paint is never requested.
    void OnCustomDraw(NMHDR* hdr, LRESULT* result) {
        auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(hdr);
        stages.push_back(cd->nmcd.dwDrawStage);
        *result = cd->nmcd.dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_NOTIFYPOSTPAINT;
    }
    void OnSelChanged(NMHDR* hdr, LRESULT* result) {
        // Stores the new item, which is null when the selection is lost.
        selected.push_back(reinterpret_cast<NMTREEVIEWW*>(hdr)->itemNew.hItem);
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingTree, CTreeCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT(TVN_SELCHANGEDW, OnSelChanged)
END_MESSAGE_MAP()

class TreeCtrl : public MfcFixture {};

} // namespace

TEST_F(TreeCtrl, WrapsTheMessagesAndReceivesReflectedNotifications) {
    ReflectingTree tree;
    ASSERT_TRUE(tree.CreateEx(0, WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(10, 10, 210, 160),
                              &hostWindow(), 7));
    // The zeros are the two images, the state and its mask; 11 is the item's data.
    const HTREEITEM root = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, L"Root", 0, 0, 0, 0, 11, TVI_ROOT, TVI_LAST);
    const HTREEITEM leaf = tree.InsertItem(L"Leaf", root);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(tree.GetItemData(root), 11u);
    EXPECT_TRUE(tree.SetItemData(leaf, 12));
    EXPECT_EQ(tree.GetItemData(leaf), 12u);
    EXPECT_EQ(std::wstring(tree.GetItemText(leaf).GetString()), L"Leaf");
    EXPECT_TRUE(tree.ItemHasChildren(root));
    EXPECT_EQ(tree.GetChildItem(root), leaf);
    EXPECT_EQ(tree.GetParentItem(leaf), root);
    EXPECT_EQ(tree.GetRootItem(), root);
    EXPECT_TRUE(tree.Expand(root, TVE_EXPAND));
    EXPECT_EQ(tree.GetItemState(root, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));

    CRect r;
    ASSERT_TRUE(tree.GetItemRect(leaf, &r, TRUE));
    // The leaf is at level 1 and one more column belongs to the root's button, which makes two
    // indents of 19.
    EXPECT_EQ(r.left, 2 * 19);
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(CPoint(r.left + 2, r.top + 2), &flags), leaf);
    EXPECT_EQ(flags, static_cast<UINT>(TVHT_ONITEMLABEL));

    EXPECT_TRUE(tree.SelectItem(leaf));
    EXPECT_EQ(tree.GetSelectedItem(), leaf);
    // A single entry shows that the reflected notification reached the map once, and that the
    // insertions and the expansion above selected nothing.
    EXPECT_EQ(tree.selected, (std::vector<HTREEITEM>{leaf}));

    // Earlier paints may have left stages here, so only the forced repaint is counted.
    tree.stages.clear();
    tree.Invalidate();
    tree.UpdateWindow();
    // Two shown rows, root and leaf, each with its pre-paint and post-paint.
    EXPECT_EQ(tree.stages, (std::vector<DWORD>{CDDS_PREPAINT, CDDS_ITEMPREPAINT, CDDS_ITEMPOSTPAINT, CDDS_ITEMPREPAINT,
                                               CDDS_ITEMPOSTPAINT}));

    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.selected, (std::vector<HTREEITEM>{leaf, nullptr})) << "the lost selection is reported";
    tree.DestroyWindow();
}

TEST_F(TreeView, AParentThatDestroysTheTreeOrItsItemsMidwayLeavesNoHarm) {
    struct Case {
        const char* name;
        UINT during; // the notification (or draw stage, for NM_CUSTOMDRAW) that destroys
        bool customDraw;
        std::function<void()> act;
    };
    // Each act makes the tree send the chosen notification, and the parent then destroys the tree
    // while that call is still on the stack. The lambdas read the tree and the items when they
    // run, so they use those made in the same pass.
    const Case cases[] = {
        {"selection changing", TVN_SELCHANGINGW, false, [this] { send(TVM_SELECTITEM, TVGN_CARET, a1a); }},
        {"expansion changing", TVN_ITEMEXPANDINGW, false, [this] { send(TVM_EXPAND, TVE_EXPAND, a); }},
        {"deleting", TVN_DELETEITEMW, false, [this] { send(TVM_DELETEITEM, 0, TVI_ROOT); }},
        {"item pre-paint", CDDS_ITEMPREPAINT, true, [this] { UpdateWindow(tree); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTree(TVS_HASBUTTONS | TVS_LINESATROOT);
        sample();
        // Leaves a paint pending, without which UpdateWindow in the last case would send no draw
        // stage at all.
        InvalidateRect(tree, nullptr, TRUE);
        const HWND doomed = tree;
        const UINT during = c.during;
        const bool customDraw = c.customDraw;
        answer = [doomed, during, customDraw](NMHDR* h) -> LRESULT {
            const bool hit = customDraw
                                 ? h->code == NM_CUSTOMDRAW && reinterpret_cast<NMCUSTOMDRAW*>(h)->dwDrawStage == during
                                 : h->code == during;
            // The same notification can come again after the window is gone, so the handle is
            // checked before it is destroyed.
            if (hit && IsWindow(doomed))
                DestroyWindow(doomed);
            // The item stages are only sent if the tree's pre-paint is answered this way, so
            // without it the draw case would never reach its moment.
            return customDraw ? CDRF_NOTIFYITEMDRAW : 0;
        };
        c.act();
        EXPECT_FALSE(IsWindow(doomed));
        answer = nullptr;
    }

    // The item being selected disappears while the parent hears of it: the selection stays as it was.
    makeTree(TVS_HASBUTTONS | TVS_LINESATROOT);
    sample();
    const HWND live = tree;
    const HTREEITEM gone = b;
    answer = [live, gone](NMHDR* h) -> LRESULT {
        if (h->code == TVN_SELCHANGINGW)
            SendMessageW(live, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(gone));
        return 0;
    };
    notes.clear();
    EXPECT_FALSE(send(TVM_SELECTITEM, TVGN_CARET, b));
    // The deletion is nested in the question and no changed notification follows, because the item
    // to be selected no longer exists when the parent returns, even though its answer was 0.
    EXPECT_EQ(codes(), (std::vector<UINT>{TVN_SELCHANGINGW, TVN_DELETEITEMW}));
    EXPECT_EQ(next(TVGN_CARET), nullptr);

    // Items the parent inserts under an item being deleted go with it.
    const HTREEITEM branch = a1;
    answer = [this, branch](NMHDR* h) -> LRESULT {
        // Only the deletion of Alpha one inserts something. The note for the new item names
        // another handle, so the insertion does not repeat itself.
        if (h->code == TVN_DELETEITEMW && reinterpret_cast<NMTREEVIEWW*>(h)->itemOld.hItem == branch)
            add(L"Late", branch);
        return 0;
    };
    EXPECT_TRUE(send(TVM_DELETEITEM, 0, a));
    // Beta went in the step before, so Alpha's branch was the whole tree. A count of 0 shows that
    // the late child did not outlive its parent.
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 0);
}
