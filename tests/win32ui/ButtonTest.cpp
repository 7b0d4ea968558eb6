// The BUTTON class: owner drawing through the parent, the press and release that make BN_CLICKED, text and font;
// and CButton's DrawItem, reached by reflection.
#include "MfcFixture.h"
#include "win32sim_window.h"

#include <vector>

namespace {

constexpr int buttonId = 42;

// Holds a copy of the structure because the pointer in the message is good only while it is being
// handled. The copied hDC is therefore only a value to compare, not one to draw with later.
struct DrawRecord {
    DRAWITEMSTRUCT item;
    HGDIOBJ font; // the font selected into the item's DC
};

// A parent that records what its buttons ask of it.
class Panel : public CWnd {
public:
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
        // There is no direct question here for the current font: selecting another returns the one
        // in place, which the next line puts back so the button's context is left unchanged.
        HGDIOBJ font = ::SelectObject(item->hDC, GetStockObject(DEFAULT_GUI_FONT));
        ::SelectObject(item->hDC, font);
        // draws and ids grow together, so the same index in both belongs to one request.
        draws.push_back({*item, font});
        ids.push_back(id);
    }
    void OnClicked() { ++clicks; }

    std::vector<DrawRecord> draws;
    std::vector<int> ids;
    int clicks = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Panel, CWnd)
ON_WM_DRAWITEM()
ON_BN_CLICKED(buttonId, OnClicked)
END_MESSAGE_MAP()

class ButtonTest : public MfcFixture {
protected:
    // The base class comes first because the panel is created inside its host window. The font is
    // set before the messages are pumped, so the first paint already has it.
    void SetUp() override {
        MfcFixture::SetUp();
        ASSERT_TRUE(panel.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 300, 200), &hostWindow(), 1));
        // For a child window the menu argument carries the control identifier, which the panel's
        // message map uses to find OnClicked.
        button =
            CreateWindowExW(0, L"BUTTON", L"Go", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 20, 30, 80, 24, panel.m_hWnd,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(buttonId)), nullptr, nullptr);
        ASSERT_NE(button, nullptr);
        font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        win32sim::pumpMessages();
    }

    // The button goes with its panel before the font is deleted, since it still refers to that
    // font.
    void TearDown() override {
        panel.DestroyWindow();
        DeleteObject(font);
        MfcFixture::TearDown();
    }

    // The simulated mouse takes screen coordinates, while the tests think in points of the
    // button's client area.
    POINT screenPoint(int x, int y) const {
        POINT p{x, y};
        ClientToScreen(button, &p);
        return p;
    }

    Panel panel;
    HWND button = nullptr;
    HFONT font = nullptr;
};

TEST_F(ButtonTest, PaintingAnOwnerDrawnButtonAsksItsParentWithTheItemsState) {
    ASSERT_FALSE(panel.draws.empty());
    struct Case {
        const char* name;
        std::function<void()> arrange;
        UINT state;
    };
    // The cases build on each other and must run in this order: the release needs the press before
    // it, and disabling takes away the focus that the press gave.
    const Case cases[] = {
        {"at rest", [] {}, 0},
        {"pressed",
         [&] {
             win32sim::mouseMove(screenPoint(10, 10));
             win32sim::mouseDown();
         },
         ODS_SELECTED | ODS_FOCUS},
        {"released, focus kept", [] { win32sim::mouseUp(); }, ODS_FOCUS},
        {"disabled, which takes the focus away", [&] { EnableWindow(button, FALSE); }, ODS_DISABLED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // Handles whatever painting the change itself caused before the records are cleared, so
        // the InvalidateRect below accounts for the single draw expected.
        win32sim::pumpMessages();
        panel.draws.clear();
        panel.ids.clear();
        InvalidateRect(button, nullptr, FALSE);
        win32sim::pumpMessages();
        ASSERT_EQ(panel.draws.size(), 1u);
        const DRAWITEMSTRUCT& item = panel.draws[0].item;
        EXPECT_EQ(item.CtlType, static_cast<UINT>(ODT_BUTTON));
        EXPECT_EQ(item.CtlID, static_cast<UINT>(buttonId));
        EXPECT_EQ(panel.ids[0], buttonId);
        EXPECT_EQ(item.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
        EXPECT_EQ(item.itemState, c.state);
        EXPECT_EQ(item.hwndItem, button);
        EXPECT_NE(item.hDC, nullptr);
        EXPECT_EQ(CRect(item.rcItem), CRect(0, 0, 80, 24));
        // The font given by WM_SETFONT must already be selected when the parent is asked to draw.
        EXPECT_EQ(panel.draws[0].font, font);
    }
}

// The click is decided at the release: the pointer may leave while the button is held, as long as
// it is back inside by then.
TEST_F(ButtonTest, AReleaseInsideAfterAPressInsideClicksOnce) {
    struct Case {
        const char* name;
        std::vector<POINT> pathWhilePressed; // button-client points the pointer moves through before the release
        int clicks;
        bool pushedAtEnd;
    };
    // The button is 80 by 24, so (100, 10) lies beyond its right edge and (-10, 5) beyond its left
    // one. The third case ends outside and gives no click; the fourth returns to (40, 12) and
    // gives one.
    const Case cases[] = {
        {"still", {}, 1, false},
        {"moved within", {{70, 20}}, 1, false},
        {"left and released outside", {{100, 10}}, 0, false},
        {"left and came back", {{-10, 5}, {40, 12}}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel.clicks = 0;
        log.clear();
        win32sim::mouseMove(screenPoint(10, 10));
        win32sim::mouseDown();
        win32sim::pumpMessages();
        // With the capture the button keeps receiving moves and the release even when the pointer
        // is outside it.
        EXPECT_EQ(GetCapture(), button);
        EXPECT_EQ(GetFocus(), button);
        EXPECT_NE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
        // Despite its name, this turns true on any mismatch: pushed while the pointer is outside,
        // or not pushed while it is inside.
        bool pushedOutside = false;
        for (POINT p : c.pathWhilePressed) {
            win32sim::mouseMove(screenPoint(p.x, p.y));
            win32sim::pumpMessages();
            // The right and bottom edges are excluded, so x = 79 is inside and x = 80 is not.
            const bool inside = p.x >= 0 && p.x < 80 && p.y >= 0 && p.y < 24;
            const bool pushed = (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
            pushedOutside = pushedOutside || (pushed != inside);
        }
        EXPECT_FALSE(pushedOutside);
        win32sim::mouseUp();
        win32sim::pumpMessages();
        EXPECT_EQ(panel.clicks, c.clicks);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ((SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0, c.pushedAtEnd);
    }
}

TEST_F(ButtonTest, TheClickCarriesTheButtonsIdentifierAndWindow) {
    HWND parent = window(hostWindow().m_hWnd, WS_CHILD | WS_VISIBLE, {0, 0, 200, 100});
    HWND plain = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 60, 20, parent,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(7)), nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_TRUE(win32sim::click(plain, POINT{5, 5}));
    win32sim::pumpMessages();
    const auto commands = only({WM_COMMAND});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].hwnd, parent);
    // The low word is the control's identifier and the high word the notification code. BN_CLICKED
    // is 0, so the whole value is 7.
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(7, BN_CLICKED));
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(plain));
    // Its text and font, as the control keeps them.
    EXPECT_EQ(text(plain), "OK");
    EXPECT_TRUE(SetWindowTextW(plain, L"Cancel"));
    EXPECT_EQ(text(plain), "Cancel");
    // A control that was never given a font answers 0; after WM_SETFONT it returns the same
    // handle, and does not own it.
    EXPECT_EQ(SendMessageW(plain, WM_GETFONT, 0, 0), 0);
    SendMessageW(plain, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(SendMessageW(plain, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
}

class RedButton : public CButton {
public:
    // Keeps a copy of each request, then fills the whole item with one colour, so that the
    // rendered picture shows exactly where the button painted.
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        items.push_back(*item);
        CDC* dc = CDC::FromHandle(item->hDC);
        dc->FillSolidRect(&item->rcItem, RGB(255, 0, 0));
    }
    std::vector<DRAWITEMSTRUCT> items;
};

TEST_F(ButtonTest, CButtonPaintsItselfThroughReflectionAndItsParentIsNotAsked) {
    RedButton red;
    // The rectangle runs from (150, 100) to (171, 121), which makes the button 21 by 21.
    ASSERT_TRUE(red.Create(L"", WS_VISIBLE | BS_OWNERDRAW, CRect(150, 100, 171, 121), &panel, buttonId + 1));
    // Drops the earlier requests, so the loop below looks only at those made during rendering. The
    // fixture's other button may still appear among them, hence the check by window and not for an
    // empty list.
    panel.draws.clear();
    const auto image = win32sim::render(hostWindow().m_hWnd);
    ASSERT_FALSE(red.items.empty());
    EXPECT_EQ(red.items.back().hwndItem, red.m_hWnd);
    EXPECT_EQ(CRect(red.items.back().rcItem), CRect(0, 0, 21, 21));
    for (auto& record : panel.draws)
        EXPECT_NE(record.item.hwndItem, red.m_hWnd);
    // The host's client starts at its window's corner (a pop-up without frame); the panel at (0, 0) in it.
    EXPECT_EQ(image.pixel(150, 100), RGB(255, 0, 0));
    // The last pixel inside the button; (171, 121) is the first one outside, since right and
    // bottom are excluded.
    EXPECT_EQ(image.pixel(170, 120), RGB(255, 0, 0));
    EXPECT_NE(image.pixel(171, 121), RGB(255, 0, 0));
}

} // namespace
