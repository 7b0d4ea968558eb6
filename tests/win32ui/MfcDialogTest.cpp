// CDialog over template 20: creation, the modal loop's ends, the dialog keyboard and DoModal's owners.
#include "MfcFixture.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Tests that create a CDialog subclass from template 20, run its modal loop and check the result,
// the handlers called and what is left behind. RunModalLoop and DoModal block, so a test first
// registers a step with win32sim::onModal; the step runs inside the loop and queues the key or
// message that ends it. The overrides of TestDialog note themselves in the shared list calls and
// then hand on to CDialog, whose code really ends the dialog. SetUp empties that list before each
// test, and a test with several cases that compares it must empty it per case as well.
std::vector<std::string> calls;

class TestDialog : public CDialog {
public:
    explicit TestDialog(CWnd* parent = nullptr) : CDialog(20, parent) {}

    BOOL OnInitDialog() override {
        ++initCalls;
        return CDialog::OnInitDialog();
    }
    void OnOK() override {
        calls.push_back("ok");
        // The throw comes after the call is noted and before CDialog::OnOK, so the dialog has not
        // been ended when the exception leaves the handler. Whoever runs the loop has to clean up.
        if (okThrows)
            throw std::runtime_error("handler failed");
        CDialog::OnOK();
    }
    void OnCancel() override {
        calls.push_back("cancel");
        CDialog::OnCancel();
    }
    // Mapped to WM_APP, this lets a test end the loop with a number of its choice: posting WM_APP
    // with wParam 5 makes RunModalLoop return 5 without passing through OnOK or OnCancel.
    LRESULT OnEnd(WPARAM result, LPARAM) {
        EndDialog(static_cast<int>(result));
        return 0;
    }

    int initCalls = 0;
    bool okThrows = false;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDialog, CDialog)
ON_MESSAGE(WM_APP, OnEnd)
END_MESSAGE_MAP()

// A child that may claim Enter and Escape for itself.
class KeyHungryChild : public CWnd {
public:
    // DLGC_WANTALLKEYS tells the dialog keyboard handling to deliver Enter and Escape to this
    // window as key messages. With 0 they go to the dialog and become OnOK or OnCancel.
    UINT OnGetDlgCode() { return claims ? DLGC_WANTALLKEYS : 0; }
    void OnKeyDown(UINT key, UINT, UINT) { keys.push_back(key); }

    // Read anew on each WM_GETDLGCODE, so a test can change it while the loop is running.
    bool claims = true;
    std::vector<UINT> keys;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KeyHungryChild, CWnd)
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class MfcDialogTest : public MfcFixture {
protected:
    void SetUp() override {
        MfcFixture::SetUp();
        calls.clear();
    }

    // The bytes of template 20 as the resources hold them.
    static std::vector<BYTE> templateBytes() {
        // The null module works here because the fixture's SetUp registers the resource table
        // under that same null handle.
        HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(20), RT_DIALOG);
        const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
        // A failed lookup gives an empty vector, which the caller's check of the size then
        // reports.
        if (data == nullptr)
            return {};
        return std::vector<BYTE>(data, data + SizeofResource(nullptr, found));
    }
};

TEST_F(MfcDialogTest, TemplateTwentyMakesAHiddenCaptionedDialogReadyForItsModalLoop) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(20, &hostWindow()));
    HWND hwnd = dialog.m_hWnd;
    wchar_t cls[16] = {};
    GetClassNameW(hwnd, cls, 16);
    EXPECT_EQ(std::wstring(cls), L"#32770");
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_EQ(text(hwnd), "Dialog");
    // The mask covers bits that must be set and one that must be clear: caption and font flag
    // present, WS_CHILD absent.
    EXPECT_EQ(dialog.GetStyle() & (WS_CAPTION | DS_SETFONT | WS_CHILD), static_cast<DWORD>(WS_CAPTION | DS_SETFONT));
    EXPECT_EQ(dialog.GetExStyle(), static_cast<DWORD>(WS_EX_CONTROLPARENT));
    // Creation alone already puts the dialog in the state the loop expects: the continue flag is
    // set and the result is preset to -1, before RunModalLoop has been called.
    EXPECT_NE(dialog.m_nFlags & WF_CONTINUEMODAL, 0u);
    EXPECT_EQ(dialog.m_nModalResult, -1);
    EXPECT_EQ(dialog.initCalls, 1);
    EXPECT_EQ(dialog.m_pParentWnd, &hostWindow());

    // The client area is the template's 100 x 100 dialog units; the caption and frame come on top.
    RECT units{0, 0, 100, 100};
    // MapDialogRect converts the rectangle in place from dialog units to pixels, so it can be
    // compared with the client area directly.
    ASSERT_TRUE(MapDialogRect(nullptr, &units));
    CRect client;
    dialog.GetClientRect(client);
    EXPECT_EQ(client, CRect(units));

    // The template's font: 9 points of Tahoma.
    CFont* font = dialog.GetFont();
    ASSERT_NE(font, nullptr);
    LOGFONTW description{};
    ASSERT_NE(font->GetLogFont(&description), 0);
    // A negative height means character height in pixels: 9 points at 96 dots per inch are 9 * 96
    // / 72 = 12.
    EXPECT_EQ(description.lfHeight, -12);
    EXPECT_EQ(std::wstring(description.lfFaceName), L"Tahoma");
}

TEST_F(MfcDialogTest, AMissingOrUnusableTemplateMakesNoWindow) {
    const std::vector<BYTE> good = templateBytes();
    // The cuts and word offsets below depend on this exact layout: an 18-byte header, the menu
    // word at 18, the class word at 20, the title from 22, the point size at 36 and the font name
    // from 38 to 52.
    ASSERT_EQ(good.size(), 52u);
    // A copy with some of its 16-bit words replaced (at byte offsets).
    auto with = [&](std::initializer_list<std::pair<size_t, WORD>> words) {
        std::vector<BYTE> bytes = good;
        for (auto [at, value] : words)
            std::memcpy(bytes.data() + at, &value, 2);
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<BYTE> bytes; // empty: the resource 21, which does not exist
    };
    // The cut at 10 falls within the 18-byte header, the cut at 26 two characters into the title,
    // and dropping the last 2 bytes removes the font name's terminator. Words 1 and 0xFFFF at the
    // start mark the extended template form; offset 8 holds the number of controls.
    const Case cases[] = {
        {"no such resource", {}},
        {"cut inside the header", std::vector<BYTE>(good.begin(), good.begin() + 10)},
        {"cut inside the title", std::vector<BYTE>(good.begin(), good.begin() + 26)},
        {"cut inside the font name", std::vector<BYTE>(good.begin(), good.end() - 2)},
        {"extended form", with({{0, 1}, {2, 0xFFFF}})},
        {"with a control", with({{8, 1}})},
        {"with a menu", with({{18, 7}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDialog dialog;
        const BOOL made =
            c.bytes.empty() ? dialog.Create(21, &hostWindow())
                            : dialog.CreateIndirect(c.bytes.data(), static_cast<DWORD>(c.bytes.size()), &hostWindow());
        EXPECT_FALSE(made);
        EXPECT_EQ(dialog.m_hWnd, nullptr);
        // Refusal has to come before OnInitDialog, and the search for the dialog class shows that
        // no half-made window remains.
        EXPECT_EQ(dialog.initCalls, 0);
        EXPECT_EQ(FindWindowW(L"#32770", nullptr), nullptr);
    }
}

TEST_F(MfcDialogTest, TheModalLoopEndsAsItsDialogSaysAndPassesAQuitOn) {
    struct Case {
        const char* name;
        std::function<void(HWND)> act; // null: nothing ends the loop
        int result;
        std::vector<std::string> calls;
        bool quitWaits;
    };
    // Enter and Escape take the route through OnOK and OnCancel, and closing the window counts as
    // a cancel. The posted WM_APP ends the loop with no entry in calls. WM_QUIT and the case
    // without an action both give -1, told apart by the quit message left waiting.
    const Case cases[] = {
        {"EndDialog from a handler", [](HWND h) { PostMessageW(h, WM_APP, 5, 0); }, 5, {}, false},
        {"Enter", [](HWND) { win32sim::pressKey(VK_RETURN); }, IDOK, {"ok"}, false},
        {"Escape", [](HWND) { win32sim::pressKey(VK_ESCAPE); }, IDCANCEL, {"cancel"}, false},
        {"closing the window", [](HWND h) { win32sim::closeWindow(h); }, IDCANCEL, {"cancel"}, false},
        {"WM_QUIT", [](HWND) { PostQuitMessage(7); }, -1, {}, true},
        {"nothing", nullptr, -1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create(20, &hostWindow()));
        bool shownWhenOffered = false;
        if (c.act) {
            win32sim::onModal([&](HWND h) {
                // The dialog was created hidden, so being visible at this point shows that
                // MLF_SHOWONIDLE took effect before the step ran.
                shownWhenOffered = IsWindowVisible(h) && h == dialog.m_hWnd;
                c.act(h);
                return true;
            });
        }
        EXPECT_EQ(dialog.RunModalLoop(MLF_SHOWONIDLE), c.result);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(dialog.m_nFlags & (WF_CONTINUEMODAL | WF_MODALLOOP), 0u);
        if (c.act) {
            EXPECT_TRUE(shownWhenOffered);
        }
        MSG msg{};
        // The loop must leave WM_QUIT for the loop outside it, with the exit code 7 intact.
        // PM_REMOVE also takes it off the queue, where it would otherwise end the next case's loop
        // at once.
        const bool quit = PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
        EXPECT_EQ(quit, c.quitWaits);
        if (quit) {
            EXPECT_EQ(msg.wParam, 7u);
        }
        const auto faults = win32sim::modalFaults();
        if (c.act) {
            EXPECT_TRUE(faults.empty());
        } else {
            // With no step registered the simulator stops the loop and records one fault, so this
            // case finishes instead of hanging.
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_EQ(faults[0].message, "modal loop never ended");
            EXPECT_EQ(faults[0].title, "Dialog");
        }
        win32sim::clearModalFaults();
        win32sim::clearModalSteps();
    }
}

TEST_F(MfcDialogTest, EnterAndEscapeGoToTheFocusWhenItClaimsThem) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(20, &hostWindow()));
    KeyHungryChild field;
    ASSERT_TRUE(field.Create(nullptr, L"", WS_VISIBLE, CRect(5, 5, 60, 25), &dialog, 3));
    // Both keys are queued while the child has the focus and claims them, so they should end up in
    // field.keys and leave the dialog running.
    win32sim::onModal([&](HWND) {
        field.SetFocus();
        win32sim::pressKey(VK_RETURN);
        win32sim::pressKey(VK_ESCAPE);
        return true;
    });
    bool stillRunning = false;
    // The second step finds out whether the loop survived the first two keys, then drops the
    // claim. The same Escape key now reaches the dialog and ends it with IDCANCEL.
    win32sim::onModal([&](HWND) {
        stillRunning = dialog.ContinueModal() != FALSE;
        field.claims = false;
        win32sim::pressKey(VK_ESCAPE);
        return true;
    });
    EXPECT_EQ(dialog.RunModalLoop(MLF_SHOWONIDLE), IDCANCEL);
    EXPECT_TRUE(stillRunning);
    // Two keys, not three: the last Escape was taken by the dialog before the child could see it
    // as a key press.
    EXPECT_EQ(field.keys, (std::vector<UINT>{VK_RETURN, VK_ESCAPE}));
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
}

TEST_F(MfcDialogTest, IdleMessagesReachTheOwnerUnlessTurnedOff) {
    for (DWORD flags : {DWORD{MLF_SHOWONIDLE}, DWORD{MLF_SHOWONIDLE | MLF_NOIDLEMSG}}) {
        SCOPED_TRACE(flags);
        HWND owner = window(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
        CWnd ownerWnd;
        // Attach leaves the window procedure alone, so WM_ENTERIDLE still arrives at the logging
        // window and shows up in log.
        ASSERT_TRUE(ownerWnd.Attach(owner));
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create(20, &ownerWnd));
        log.clear();
        win32sim::onModal([](HWND h) { return PostMessageW(h, WM_APP, 1, 0) != FALSE; });
        EXPECT_EQ(dialog.RunModalLoop(flags), 1);
        const auto idle = only({WM_ENTERIDLE});
        if ((flags & MLF_NOIDLEMSG) != 0) {
            EXPECT_TRUE(idle.empty());
        } else {
            ASSERT_FALSE(idle.empty());
            EXPECT_EQ(idle[0].hwnd, owner);
            EXPECT_EQ(idle[0].wParam, static_cast<WPARAM>(MSGF_DIALOGBOX));
            EXPECT_EQ(idle[0].lParam, reinterpret_cast<LPARAM>(dialog.m_hWnd));
        }
        // Let go of the handle first, as the destructor of a CWnd destroys the window it still
        // holds.
        ownerWnd.Detach();
    }
}

TEST_F(MfcDialogTest, DoModalDisablesItsOwnerAndModelessWindowsForTheLoopAndUndoesItEvenAfterAThrow) {
    // The application object carries the count of modeless disabling that the step reads. It has
    // no main window, so the owner can only come from the dialog's parent.
    CWinApp app;
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    CWnd& owner = hostWindow();
    struct Case {
        const char* name;
        bool okThrows;
        INT_PTR result;
    };
    const Case cases[] = {
        {"Enter", false, IDOK},
        {"again on the same object", false, IDOK},
        {"a throwing handler", true, -1},
    };
    // One object serves the three cases in turn, so each DoModal must leave it fit for another
    // run.
    TestDialog dialog(&owner);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.okThrows = c.okThrows;
        // These start at the opposite of what is expected, so a step that did not run makes the
        // checks fail.
        bool ownerEnabled = true;
        int modelessDisabled = 0;
        HWND shown = nullptr;
        win32sim::onModal([&](HWND h) {
            ownerEnabled = owner.IsWindowEnabled() != FALSE;
            modelessDisabled = app.m_nModelessDisabled;
            shown = IsWindowVisible(h) ? h : nullptr;
            win32sim::pressKey(VK_RETURN);
            return true;
        });
        // In the third case the exception from OnOK stays inside DoModal, which returns -1 and
        // still has to enable the owner, reset the count and destroy the window.
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_FALSE(ownerEnabled);
        EXPECT_EQ(modelessDisabled, 1);
        EXPECT_NE(shown, nullptr);
        EXPECT_TRUE(owner.IsWindowEnabled());
        EXPECT_EQ(app.m_nModelessDisabled, 0);
        EXPECT_EQ(dialog.m_hWnd, nullptr);
        EXPECT_FALSE(IsWindow(shown));
    }
}

} // namespace
