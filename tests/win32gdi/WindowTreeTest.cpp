/*
 * Checks the simulated window tree: enumeration order, visibility, parents against owners,
 * destruction, and class names read through the narrow and wide calls. Windows are made mostly
 * through the fixture's make, which remembers each handle so that teardown can destroy whatever a
 * test left alive. Enumerations pass a std::function through the LPARAM to a thunk, which lets a
 * test body change the tree while it is being walked.
 */
#include "win32sim.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

LRESULT CALLBACK plainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

using Visit = std::function<BOOL(HWND)>;

// The LPARAM is the address of a Visit, which must stay alive until the enumeration returns; the
// callers keep theirs in a local variable.
BOOL CALLBACK visitThunk(HWND hwnd, LPARAM p) {
    return (*reinterpret_cast<Visit*>(p))(hwnd);
}

// Records each handle before asking extra, so the window on which extra answers FALSE is still in
// the result. Without extra, the walk runs to its end.
std::vector<HWND> children(HWND parent, const std::function<BOOL(HWND)>& extra = {}) {
    std::vector<HWND> seen;
    Visit visit = [&](HWND h) {
        seen.push_back(h);
        return extra ? extra(h) : TRUE;
    };
    EnumChildWindows(parent, visitThunk, reinterpret_cast<LPARAM>(&visit));
    return seen;
}

class WindowTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW cls{};
        cls.lpfnWndProc = plainProc;
        cls.lpszClassName = L"TreeWide";
        ASSERT_NE(RegisterClassW(&cls), 0);
        WNDCLASSEXA narrow{};
        narrow.cbSize = sizeof narrow;
        narrow.lpfnWndProc = plainProc;
        // The last two bytes are one accented letter in UTF-8, so the name is 12 bytes long but 11
        // wide characters.
        narrow.lpszClassName = "TreeNarrow\xC3\xA9";
        ASSERT_NE(RegisterClassExA(&narrow), 0);
    }
    // Tests destroy windows themselves, and destroying a parent or owner takes others along, hence
    // the IsWindow check. The classes go last because they can't be unregistered while they have
    // windows.
    void TearDown() override {
        for (HWND h : made)
            if (IsWindow(h))
                DestroyWindow(h);
        UnregisterClassW(L"TreeWide", nullptr);
        UnregisterClassA("TreeNarrow\xC3\xA9", nullptr);
    }
    // Without WS_CHILD in the style, the parent argument becomes the window's owner and the new
    // window is top-level.
    HWND make(HWND parent, DWORD style) {
        HWND h = CreateWindowExW(0, L"TreeWide", L"", style, 0, 0, 1, 1, parent, nullptr, nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        made.push_back(h);
        return h;
    }
    std::vector<HWND> made;
};

TEST_F(WindowTreeTest, ChildEnumerationIsDepthFirstOverASnapshot) {
    HWND root = make(nullptr, WS_VISIBLE);
    HWND a = make(root, WS_CHILD);
    HWND a1 = make(a, WS_CHILD);
    HWND a1x = make(a1, WS_CHILD);
    HWND b = make(root, WS_CHILD);
    HWND b1 = make(b, WS_CHILD);
    HWND owned = make(root, 0); // owned, not a child
    EXPECT_EQ(children(root), (std::vector<HWND>{a, a1, a1x, b, b1}));
    EXPECT_EQ(children(a1x), std::vector<HWND>{});

    // Destroyed meanwhile: skipped. Answering FALSE stops. The procedure runs with no stand-in lock held.
    auto seen = children(root, [&](HWND h) {
        // None of the children was made with WS_VISIBLE, so each is hidden although root is
        // visible.
        EXPECT_TRUE(IsWindowVisible(h) == FALSE);
        if (h == a)
            DestroyWindow(b);
        return h == a1x ? FALSE : TRUE;
    });
    EXPECT_EQ(seen, (std::vector<HWND>{a, a1, a1x}));
    // Destroying b took b1 with it, so even a full walk now ends at a1x.
    EXPECT_EQ(children(root), (std::vector<HWND>{a, a1, a1x}));

    std::vector<HWND> tops;
    Visit collect = [&](HWND h) {
        tops.push_back(h);
        return TRUE;
    };
    HWND messageOnly = make(HWND_MESSAGE, 0);
    EnumWindows(visitThunk, reinterpret_cast<LPARAM>(&collect));
    // Gives a handle's position in the walk, or tops.size() if it never came up; that is how the
    // child and the message-only window are shown to be absent.
    auto at = [&](HWND h) { return std::find(tops.begin(), tops.end(), h) - tops.begin(); };
    EXPECT_LT(at(owned), at(root)); // newest first
    EXPECT_EQ(at(a), static_cast<long>(tops.size()));
    EXPECT_EQ(at(messageOnly), static_cast<long>(tops.size()));

    // The top-level walk too: a window destroyed meanwhile is skipped, FALSE stops it.
    HWND newest = make(nullptr, 0);
    std::vector<HWND> walked;
    Visit stopAtRoot = [&](HWND h) {
        walked.push_back(h);
        if (h == newest)
            DestroyWindow(owned);
        return h == root ? FALSE : TRUE;
    };
    // EnumWindows passes on the FALSE that stopped it at root. The window destroyed during the
    // first visit lies between newest and root, so it must be missing from the list.
    EXPECT_FALSE(EnumWindows(visitThunk, reinterpret_cast<LPARAM>(&stopAtRoot)));
    ASSERT_FALSE(walked.empty());
    EXPECT_EQ(walked.front(), newest);
    EXPECT_EQ(walked.back(), root);
    EXPECT_EQ(std::count(walked.begin(), walked.end(), owned), 0);
}

TEST_F(WindowTreeTest, VisibilityFollowsParentsNotOwners) {
    HWND hiddenTop = make(nullptr, 0);
    HWND visibleTop = make(nullptr, WS_VISIBLE);
    HWND childOfHidden = make(hiddenTop, WS_CHILD | WS_VISIBLE);
    HWND ownedByHidden = make(hiddenTop, WS_VISIBLE);
    // The middle window has no name here; the table below gets it back through GetParent.
    HWND grandchild = make(make(visibleTop, WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    HWND hiddenChild = make(visibleTop, WS_CHILD);

    struct Case {
        HWND hwnd;
        BOOL visible;
        HWND parentValue; // GWL_HWNDPARENT
    };
    // A child is visible only if its parents are too, whereas an owned window ignores its owner's
    // state. GWL_HWNDPARENT gives the parent or the owner alike.
    const Case cases[] = {
        {hiddenTop, FALSE, nullptr},
        {visibleTop, TRUE, nullptr},
        {childOfHidden, FALSE, hiddenTop},
        {ownedByHidden, TRUE, hiddenTop},
        {grandchild, TRUE, GetParent(grandchild)},
        {hiddenChild, FALSE, visibleTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(IsWindowVisible(c.hwnd), c.visible);
        EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrW(c.hwnd, GWL_HWNDPARENT)), c.parentValue);
        EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrA(c.hwnd, GWL_HWNDPARENT)), c.parentValue);
    }
    // GetParent reports an owner only for WS_POPUP windows, and this one lacks that style.
    EXPECT_EQ(GetParent(ownedByHidden), nullptr);

    // ShowWindow returns whether the window was visible before, not whether the call succeeded.
    EXPECT_FALSE(ShowWindow(hiddenTop, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(childOfHidden));
    EXPECT_TRUE(ShowWindow(visibleTop, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(grandchild));

    // Owners destroy their owned windows, also along an owner cycle.
    HWND first = make(nullptr, 0);
    HWND second = make(first, 0);
    // The answer is the previous owner, none. Now first and second own each other, so destruction
    // has to stop at a window already being destroyed instead of going round for ever.
    EXPECT_EQ(SetWindowLongPtrW(first, GWL_HWNDPARENT, reinterpret_cast<LONG_PTR>(second)), 0);
    EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrW(first, GWL_HWNDPARENT)), second);
    EXPECT_TRUE(DestroyWindow(first));
    EXPECT_FALSE(IsWindow(second));
    EXPECT_TRUE(DestroyWindow(hiddenTop));
    EXPECT_FALSE(IsWindow(ownedByHidden));
}

TEST_F(WindowTreeTest, NarrowWindowsAndClassNames) {
    HWND top = make(nullptr, WS_VISIBLE);
    // Class names match in any case. The window is narrow because CreateWindowExA made it from a
    // class registered by the narrow call.
    HWND narrow = CreateWindowExA(0, "treenarrow\xC3\xA9", "n", WS_CHILD, 0, 0, 1, 1, top, nullptr, nullptr, nullptr);
    ASSERT_NE(narrow, nullptr);
    EXPECT_FALSE(IsWindowUnicode(narrow));
    EXPECT_TRUE(IsWindowUnicode(top));

    char small[5] = {};
    // The size includes the terminator, so five bytes hold four characters, and the return value
    // counts only those four.
    EXPECT_EQ(GetClassNameA(narrow, small, 5), 4);
    EXPECT_STREQ(small, "Tree");
    char whole[32] = {};
    EXPECT_EQ(GetClassNameA(narrow, whole, 32), 12);
    EXPECT_STREQ(whole, "TreeNarrow\xC3\xA9");
    wchar_t wide[32] = {};
    EXPECT_EQ(GetClassNameW(narrow, wide, 32), 11);
    EXPECT_EQ(std::wstring(wide), L"TreeNarrow\u00E9");
    EXPECT_EQ(GetClassNameW(top, wide, 3), 2);
    EXPECT_EQ(std::wstring(wide), L"Tr");

    // Both narrow reads and the wide one count towards the same window's total.
    EXPECT_EQ(win32sim::classNameReads(narrow), 3u);
    EXPECT_EQ(win32sim::classNameReads(top), 1u);
    EXPECT_EQ(children(top), std::vector<HWND>{narrow});
}

} // namespace
