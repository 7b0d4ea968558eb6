// The text view's control: Ctrl+A, Tab and Enter, the reports to its owner, its fixed client inset and its colours.
#include "TextDoubles.h"

#include "vkcpuiTextView.h"
#include "vkcpuiTheme.h"
#include "vkcpuiWinMfcTextView.h"

#include "afxwin.h"

#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

std::wstring windowText(HWND hwnd) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

class TextViewTest : public TextFixture {
protected:
    vkc::pui::TextView* addView(const std::string& text, bool editable = true,
                                const vkc::aip::Rect& frame = {10, 10, 150, 60}) {
        auto* view = add(std::make_unique<vkc::pui::TextView>(frame, text, editable));
        view->setValueChangingCallback(
            new RunCallback([this, view] { trail.push_back("changing " + view->lastKeyText()); }));
        view->setValueChangedCallback(new RunCallback([this] { trail.push_back("changed"); }));
        return view;
    }

    std::vector<std::string> trail;
};

// Tab never enters the text; Enter is a line break recorded as "\n"; Ctrl+A selects everything.
TEST_F(TextViewTest, TabIsKeptOutEnterBreaksTheLineAndCtrlASelectsAll) {
    auto* view = addView("one");
    const HWND hwnd = hwndOf(view);
    ASSERT_TRUE(click(view));
    ASSERT_EQ(GetFocus(), hwnd);
    SendMessageW(hwnd, EM_SETSEL, 3, 3);

    type("\t");
    EXPECT_EQ(windowText(hwnd), L"one");
    EXPECT_TRUE(trail.empty()) << trail.front();

    type("\r");
    EXPECT_EQ(windowText(hwnd), L"one\r\n");
    EXPECT_EQ(trail, (std::vector<std::string>{"changing \n"}));
    EXPECT_EQ(view->lastKeyText(), "") << "kept after its event";

    pressWith(win32sim::Ctrl, 'A');
    EXPECT_EQ(selection(view), std::make_pair(0, 5));
    EXPECT_EQ(windowText(hwnd), L"one\r\n") << "Ctrl+A reached the text";
}

TEST_F(TextViewTest, TypingReportsChangesAndLeavingCommitsButFrameworkTextDoesNot) {
    auto* view = addView("");
    auto* other = addView("other", true, {10, 100, 150, 60});
    view->setText("set by the framework");
    EXPECT_TRUE(trail.empty()) << trail.front();
    ASSERT_TRUE(click(view));
    SendMessageW(hwndOf(view), EM_SETSEL, 0, -1);
    type("xé");
    EXPECT_EQ(trail, (std::vector<std::string>{"changing x", "changing é"}));
    trail.clear();
    ASSERT_TRUE(click(other));
    EXPECT_EQ(trail, (std::vector<std::string>{"changed"}));
    EXPECT_EQ(view->text(), "xé");
}

// 3 pixels on each side, the bottom following the owner's frame height.
TEST_F(TextViewTest, TheClientAreaIsInsetByThreePixels) {
    for (double height : {60.0, 33.0}) {
        SCOPED_TRACE(height);
        auto* view = addView("text", true, {10, 10, 150, height});
        const RECT inset = clientInset(hwndOf(view));
        EXPECT_EQ(inset.left, 3);
        EXPECT_EQ(inset.top, 3);
        EXPECT_EQ(inset.right, 3);
        EXPECT_EQ(inset.bottom, 3);
        destroy(view);
    }
}

// A read-only view asks as a static control does and gets the same answer as an editable one.
TEST_F(TextViewTest, ReadOnlyAndDisabledViewsTakeTheFieldColours) {
    struct Case {
        const char* name;
        bool editable;
        bool enabled;
        bool dark;
    } const cases[] = {
        {"editable", true, true, false},
        {"read-only", false, true, false},
        {"disabled", true, false, false},
        {"dark, read-only", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.dark ? useDarkTheme() : useLightTheme();
        auto* view = addView("text", c.editable);
        view->setEnabled(c.enabled);
        const COLORREF expected = fieldBackground(10, c.dark, c.enabled);
        const Answer answer = askColours(view, c.editable && c.enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
        EXPECT_NE(answer.brush, nullptr);
        EXPECT_EQ(answer.background, expected);
        EXPECT_EQ(answer.text, c.enabled ? kSentinelText : themeColorRef(10, 50));
        // The band around the client area, 3 pixels wide inside the two frame lines.
        const win32sim::Image picture = render(view);
        EXPECT_EQ(picture.pixel(4, 30), expected);
        vkc::pui::ThemeColorSet set;
        vkc::pui::themeColorSet(1, 2, set);
        EXPECT_EQ(picture.pixel(1, 30), set.border.toCOLORREF());
        destroy(view);
    }
}

// Without an owner the control still keeps tab characters out, and nothing else breaks.
TEST_F(TextViewTest, WithoutAnOwnerTheControlIsAPlainEdit) {
    auto control = std::make_unique<vkc::pui::WinMfcTextView>(nullptr);
    ASSERT_TRUE(control->Create(0x50211004, RECT{10, 10, 160, 70}, CWnd::FromHandle(viewWindow()), 77));
    const HWND hwnd = control->GetSafeHwnd();
    SetFocus(hwnd);
    type("ab\t");
    EXPECT_EQ(windowText(hwnd), L"ab");
    render();
    SetFocus(viewWindow());
}

} // namespace
} // namespace vkctest
