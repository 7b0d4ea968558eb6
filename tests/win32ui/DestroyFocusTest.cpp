// DestroyWindow on a window that holds the keyboard focus, itself or in a descendant: as on Windows the focus
// window hears WM_KILLFOCUS before anything is destroyed, and the parent of a visible child takes the focus with
// WM_SETFOCUS; from a hidden or top-level window the focus goes to nobody.
#include "WindowFixture.h"

#include <algorithm>
#include <vector>

namespace {

class DestroyFocusTest : public WindowFixture {};

TEST_F(DestroyFocusTest, TheFocusWindowHearsOfItsLossBeforeItIsDestroyed) {
    struct Case {
        const char* name;
        bool visible;      // the destroyed window
        bool focusInChild; // the focus is in a child of the destroyed window, else in the window itself
        bool topLevel;     // the destroyed window has no parent
        bool focusElsewhere;
    };
    const Case cases[] = {
        {"a visible child with the focus", true, false, false, false},
        {"a visible child whose child has the focus", true, true, false, false},
        {"a hidden child with the focus", false, false, false, false},
        {"a top-level window whose child has the focus", true, true, true, false},
        {"a window without the focus", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND top = make(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
        HWND parent = make(top, WS_CHILD | WS_VISIBLE, {0, 0, 150, 150});
        HWND sibling = make(parent, WS_CHILD | WS_VISIBLE, {100, 0, 140, 20});
        HWND goes = c.topLevel ? make(nullptr, WS_POPUP | WS_VISIBLE, {300, 0, 400, 100})
                               : make(parent, WS_CHILD | (c.visible ? WS_VISIBLE : 0), {0, 0, 50, 50});
        HWND inner = make(goes, WS_CHILD | WS_VISIBLE, {0, 0, 20, 20});
        HWND focused = c.focusElsewhere ? sibling : c.focusInChild ? inner : goes;
        SetFocus(focused);
        ASSERT_EQ(GetFocus(), focused);
        log.clear();

        ASSERT_TRUE(DestroyWindow(goes));
        const HWND heir = c.focusElsewhere ? sibling : (c.visible && !c.topLevel) ? parent : nullptr;
        EXPECT_EQ(GetFocus(), heir);
        std::vector<LoggedMessage> expected;
        if (!c.focusElsewhere) {
            expected.push_back({focused, WM_KILLFOCUS, reinterpret_cast<WPARAM>(heir), 0});
            if (heir)
                expected.push_back({heir, WM_SETFOCUS, reinterpret_cast<WPARAM>(focused), 0});
        }
        expected.push_back({goes, WM_DESTROY, 0, 0});
        std::vector<LoggedMessage> seen = only({WM_KILLFOCUS, WM_SETFOCUS, WM_DESTROY});
        seen.resize(std::min(seen.size(), expected.size()));
        EXPECT_EQ(seen, expected) << "the focus moves before the first WM_DESTROY";

        DestroyWindow(top);
        win32sim::pumpMessages();
    }
}

} // namespace
