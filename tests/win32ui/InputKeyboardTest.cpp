/*
 * Checks how simulated key strokes turn into window messages: which window receives them, when
 * they become system keys, which characters follow, and what GetKeyState reports meanwhile. A test
 * sets the focus, makes key strokes, which are only posted, and then pumps; the window procedure
 * of the fixture logs what arrives and the test compares that log. The order matters, because the
 * receiver is settled at the key stroke and the log stays empty until the pump. The log is shared,
 * so it is emptied after set-up and between table cases.
 */
#include "InputFixture.h"

namespace {

class InputKeyboardTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        top = window(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
        // Two sibling children let the focus move while the same top window stays active.
        first = window(top, WS_CHILD | WS_VISIBLE, {0, 0, 50, 50});
        second = window(top, WS_CHILD | WS_VISIBLE, {60, 0, 110, 50});
        // Messages from creating the windows are pumped and thrown away, so the log starts with
        // the test's own input.
        win32sim::pumpMessages();
        log.clear();
    }

    // Pumps as a message loop does: TranslateMessage before each dispatch.
    static void pumpTranslated() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    HWND top{}, first{}, second{};
};

TEST_F(InputKeyboardTest, KeysGoToTheFocusElseToTheActiveWindowAsSystemKeys) {
    SetFocus(first);
    win32sim::pressKey('K');
    SetFocus(second); // keys already posted stay with the window they were posted to
    win32sim::pressKey('L');
    SetFocus(nullptr);
    win32sim::pressKey('M');
    // With neither a focus nor an active window the key has no receiver, so N appears nowhere in
    // the expected list.
    SetActiveWindow(nullptr);
    win32sim::pressKey('N');  // nobody
    win32sim::pumpMessages(); // translates, as every loop does
    // The low part of lParam is the repeat count, 1. In 0xC0000001 bit 30 says the key was down
    // before and bit 31 that it is being released.
    const std::vector<LoggedMessage> expected = {
        {first, WM_KEYDOWN, 'K', 1},  {first, WM_CHAR, 'k', 1},  {first, WM_KEYUP, 'K', 0xC0000001},
        {second, WM_KEYDOWN, 'L', 1}, {second, WM_CHAR, 'l', 1}, {second, WM_KEYUP, 'L', 0xC0000001},
        {top, WM_SYSKEYDOWN, 'M', 1}, {top, WM_SYSCHAR, 'm', 1}, {top, WM_SYSKEYUP, 'M', 0xC0000001},
    };
    EXPECT_EQ(input(), expected);
}

TEST_F(InputKeyboardTest, AltMakesSystemKeysAndAHeldKeyRepeats) {
    SetFocus(first);
    win32sim::keyDown(VK_MENU);
    win32sim::keyDown('F');
    win32sim::keyUp('F');
    win32sim::keyUp(VK_MENU);
    win32sim::keyDown(VK_SHIFT);
    win32sim::keyDown(VK_SHIFT); // auto-repeat: the key was down before
    win32sim::keyUp(VK_SHIFT);
    win32sim::pumpMessages();
    // Bit 29 says that Alt is held. The release of Alt itself lacks it, because the key is already
    // up by then, though the message is still a system key.
    const LPARAM alt = 1 << 29;
    const std::vector<LoggedMessage> expected = {
        {first, WM_SYSKEYDOWN, VK_MENU, 1 | alt},
        {first, WM_SYSKEYDOWN, 'F', 1 | alt},
        {first, WM_SYSCHAR, 'f', 1 | alt},
        {first, WM_SYSKEYUP, 'F', 0xC0000001 | alt},
        {first, WM_SYSKEYUP, VK_MENU, 0xC0000001},
        {first, WM_KEYDOWN, VK_SHIFT, 1},
        {first, WM_KEYDOWN, VK_SHIFT, 1 | (1 << 30)},
        {first, WM_KEYUP, VK_SHIFT, 0xC0000001},
    };
    EXPECT_EQ(input(), expected);
}

TEST_F(InputKeyboardTest, TranslateMessageTypesTheCharacterOfAKey) {
    struct Case {
        const char* name;
        unsigned modifiers;
        int key;
        UINT message; // 0: no character
        WPARAM character;
    };
    // Ctrl with a letter gives its place in the alphabet, so A is 1 and Z is 26. Arrows and a lone
    // Shift type nothing.
    const Case cases[] = {
        {"enter", 0, VK_RETURN, WM_CHAR, 13},
        {"escape", 0, VK_ESCAPE, WM_CHAR, 27},
        {"tab", 0, VK_TAB, WM_CHAR, 9},
        {"backspace", 0, VK_BACK, WM_CHAR, 8},
        {"space", 0, VK_SPACE, WM_CHAR, ' '},
        {"letter", 0, 'A', WM_CHAR, 'a'},
        {"shifted letter", win32sim::Shift, 'A', WM_CHAR, 'A'},
        {"ctrl+a", win32sim::Ctrl, 'A', WM_CHAR, 1},
        {"ctrl+z", win32sim::Ctrl, 'Z', WM_CHAR, 26},
        {"digit", 0, '5', WM_CHAR, '5'},
        {"shifted digit", win32sim::Shift, '1', WM_CHAR, '!'},
        {"alt+f", win32sim::Alt, 'F', WM_SYSCHAR, 'f'},
        {"arrow", 0, VK_LEFT, 0, 0},
        {"shift alone", 0, VK_SHIFT, 0, 0},
    };
    SetFocus(first);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win32sim::setModifiers(c.modifiers);
        win32sim::pressKey(c.key);
        // Reset before the pump on purpose: the character must follow the modifiers held at the
        // key stroke, not those at the time of translation.
        win32sim::setModifiers(win32sim::NoModifiers);
        pumpTranslated();
        auto chars = only({WM_CHAR, WM_SYSCHAR});
        if (c.message == 0) {
            EXPECT_TRUE(chars.empty());
        } else {
            ASSERT_EQ(chars.size(), 1u);
            EXPECT_EQ(chars[0].hwnd, first);
            EXPECT_EQ(chars[0].message, c.message);
            EXPECT_EQ(chars[0].wParam, c.character);
        }
        log.clear();
    }
}

TEST_F(InputKeyboardTest, TheCharacterComesRightAfterItsKey) {
    SetFocus(first);
    win32sim::pressKey('Q');
    pumpTranslated();
    // The key-up was already queued when the key-down was translated, yet the character overtakes
    // it.
    EXPECT_EQ(kinds(input()), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
}

TEST_F(InputKeyboardTest, TypedTextArrivesAsUtf16Characters) {
    SetFocus(second);
    win32sim::typeText("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\t\n"); // a, e acute, euro, an emoji, tab, newline
    pumpTranslated();
    std::vector<WPARAM> typed;
    for (auto& m : only({WM_CHAR})) {
        EXPECT_EQ(m.hwnd, second);
        typed.push_back(m.wParam);
    }
    // The emoji U+1F600 needs two units: less 0x10000 it is 0xF600, whose upper bits give 0xD83D
    // and lower ten bits 0xDE00. The newline arrives as 13, the character of Enter.
    EXPECT_EQ(typed, (std::vector<WPARAM>{'a', 0xE9, 0x20AC, 0xD83D, 0xDE00, 9, 13}));
    // Keys without a key of their own carry the unit in the high word of VK_PACKET.
    auto downs = only({WM_KEYDOWN});
    // One key-down per UTF-16 unit, so the surrogate pair counts as two.
    ASSERT_EQ(downs.size(), 7u);
    EXPECT_EQ(downs[1].wParam, static_cast<WPARAM>(VK_PACKET | (0xE9 << 16)));
    EXPECT_EQ(downs[6].wParam, static_cast<WPARAM>(VK_RETURN));
}

TEST_F(InputKeyboardTest, GetKeyStateFollowsTheMessagesTakenAndTestsSettingKeysDirectly) {
    SetFocus(first);
    std::vector<bool> shiftSeen;
    // Reads the state while the key is being handled. The lambda refers to a local vector, and
    // TearDown clears the hook before another test could run it.
    onMessage = [&](HWND, UINT msg, WPARAM wParam, LPARAM) {
        if (msg == WM_KEYDOWN && wParam == 'X')
            shiftSeen.push_back(GetKeyState(VK_SHIFT) < 0);
    };
    win32sim::keyDown(VK_SHIFT);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);      // nothing taken from the queue yet
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0); // though the key is down
    win32sim::pressKey('X');
    win32sim::keyUp(VK_SHIFT);
    win32sim::pressKey('X');
    win32sim::pumpMessages();
    // All strokes were queued before the pump, so seeing Shift down for the first X and up for the
    // second proves that the state moves with each message taken.
    EXPECT_EQ(shiftSeen, (std::vector<bool>{true, false}));

    // The low bit is the toggle. Its value depends on earlier presses, so it is only compared with
    // itself after one more press.
    const SHORT toggled = GetKeyState(VK_SHIFT) & 1;
    win32sim::setKeyState(VK_CONTROL, true); // a direct setting speaks of now
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    win32sim::setKeyState(VK_CONTROL, false);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    win32sim::pressKey(VK_SHIFT);
    win32sim::pumpMessages();
    EXPECT_NE(GetKeyState(VK_SHIFT) & 1, toggled); // every press flips the toggle bit
    // Just outside the valid range of 0 to 255 on either side, where the answer is 0.
    EXPECT_EQ(GetKeyState(-1), 0);
    EXPECT_EQ(GetKeyState(256), 0);
}

} // namespace
