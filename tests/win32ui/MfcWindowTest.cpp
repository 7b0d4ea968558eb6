// CWnd: attaching, message maps and their chain, reflection to the sending child, dead windows, and objects
// deleted by their own handlers.
#include "MfcFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Tests of how CWnd objects are tied to windows and how messages find their handlers, from
// creation and subclassing to reflection and handlers that delete their own object. Handlers note
// themselves in the shared list calls, while the fixture's logging windows write what reaches
// their own procedure to log; together they show which side took a message. Both lists keep
// growing until cleared, so a test clears them right before the messages it wants to judge. The
// message is usually sent with SendMessage, which returns after the handlers have run, so the
// lists can be compared at once.
std::vector<std::string> calls;

// The number is assigned at run time, so it cannot be a case constant; its map entry uses
// ON_REGISTERED_MESSAGE with this variable.
const UINT registeredMessage = RegisterWindowMessageW(L"MfcWindowTestRegistered");

class BaseWnd : public CWnd {
public:
    // DerivedWnd maps the same message, so this entry appearing in calls would mean that the
    // search went on past the most derived map.
    void OnLButtonDown(UINT, CPoint) { calls.push_back("base down"); }
    LRESULT OnUser(WPARAM wParam, LPARAM) {
        calls.push_back("base user");
        // The result depends on the argument, which proves that both are passed through: wParam 2
        // gives 42 and wParam 1 gives 41.
        return 40 + static_cast<LRESULT>(wParam);
    }
    BOOL OnEraseBkgnd(CDC* dc) {
        // Separate texts reveal whether the device context handle in wParam arrived as a CDC
        // object or was lost on the way.
        calls.push_back(dc != nullptr ? "base erase" : "base erase without dc");
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_USER, OnUser)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd {
public:
    // The coordinates must be sign-extended from 16 bits: MAKELPARAM(-3, 5) stores 0xFFFD in the
    // low word, and the text has to say -3, not 65533.
    void OnLButtonDown(UINT flags, CPoint p) {
        calls.push_back("derived down " + std::to_string(flags) + " " + std::to_string(p.x) + " " +
                        std::to_string(p.y));
    }
    LRESULT OnRegistered(WPARAM, LPARAM) {
        calls.push_back("registered");
        return 7;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
ON_WM_LBUTTONDOWN()
ON_REGISTERED_MESSAGE(registeredMessage, OnRegistered)
END_MESSAGE_MAP()

class MfcWindowTest : public MfcFixture {
protected:
    void SetUp() override {
        MfcFixture::SetUp();
        calls.clear();
    }

    // Whether the window's own procedure saw the message.
    static bool reachedOwnProc(HWND hwnd, UINT message) {
        for (auto& m : log)
            if (m.hwnd == hwnd && m.message == message)
                return true;
        return false;
    }
};

TEST_F(MfcWindowTest, TheMostDerivedEntryAnswersAndUnmappedMessagesReachTheWindowsOwnProcedure) {
    HWND hwnd = window(hostWindow().m_hWnd, WS_CHILD | WS_VISIBLE, {0, 0, 50, 50});
    DerivedWnd wnd;
    // Subclassing puts the message maps in front of the logging procedure, which from here on sees
    // what the maps leave unhandled.
    ASSERT_TRUE(wnd.SubclassWindow(hwnd));
    HDC hdc = GetDC(hwnd);
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
        std::vector<std::string> calls;
        bool ownProc;
    };
    // MK_SHIFT is 4, hence the 4 in the first expected text. The last case has no entry in either
    // map, so calls stays empty, the logging procedure gets the message and its 0 is the answer.
    const Case cases[] = {
        {"overridden in the derived map, signed point",
         WM_LBUTTONDOWN,
         MK_SHIFT,
         MAKELPARAM(-3, 5),
         0,
         {"derived down 4 -3 5"},
         false},
        {"only in the base map", WM_USER, 2, 0, 42, {"base user"}, false},
        {"registered message", registeredMessage, 0, 0, 7, {"registered"}, false},
        {"erase with its DC, answer passed through",
         WM_ERASEBKGND,
         reinterpret_cast<WPARAM>(hdc),
         0,
         1,
         {"base erase"},
         false},
        {"in no map", WM_USER + 1, 0, 0, 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        log.clear();
        EXPECT_EQ(SendMessageW(hwnd, c.message, c.wParam, c.lParam), c.result);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(reachedOwnProc(hwnd, c.message), c.ownProc);
    }
    ReleaseDC(hwnd, hdc);
}

// Overriding WindowProc shows the messages before the maps are searched, including those that have
// no entry.
class Recorder : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        seen.push_back(message);
        // WM_NCCREATE arrives before CreateEx has returned, so the link between handle and object
        // must already exist here. FromHandlePermanent finds just real objects and makes no
        // temporary one, so a match cannot be accidental.
        if (message == WM_NCCREATE)
            mappedAtNcCreate = FromHandlePermanent(m_hWnd) == this ? m_hWnd : nullptr;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Returning -1 from WM_CREATE makes the system give up the window, and CreateEx then reports
    // failure.
    int OnCreate(LPCREATESTRUCTW cs) { return failCreate ? -1 : CWnd::OnCreate(cs); }
    void PostNcDestroy() override { ++postNcDestroy; }

    std::vector<UINT> seen;
    HWND mappedAtNcCreate = nullptr;
    bool failCreate = false;
    int postNcDestroy = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Recorder, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(MfcWindowTest, CreationAttachesBeforeTheFirstMessageAndTheWindowsEndLetsGo) {
    Recorder wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"Made", WS_POPUP, 10, 10, 60, 40, nullptr, nullptr));
    HWND hwnd = wnd.m_hWnd;
    ASSERT_NE(hwnd, nullptr);
    ASSERT_FALSE(wnd.seen.empty());
    EXPECT_EQ(wnd.seen.front(), static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(wnd.mappedAtNcCreate, hwnd);
    EXPECT_EQ(CWnd::FromHandle(hwnd), &wnd);
    EXPECT_EQ(text(hwnd), "Made");

    // No class named: the default class, which asks for double clicks.
    wchar_t name[32] = {};
    GetClassNameW(hwnd, name, 32);
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    ASSERT_NE(GetClassInfoExW(nullptr, name, &info), 0);
    EXPECT_NE(info.style & CS_DBLCLKS, 0u);

    // The order matters at the end as well: the object still receives WM_NCDESTROY as its last
    // message, is then unlinked from the handle, and gets PostNcDestroy once.
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    EXPECT_EQ(wnd.seen.back(), static_cast<UINT>(WM_NCDESTROY));
    EXPECT_EQ(wnd.postNcDestroy, 1);

    // A class of the application's module (not a global one) is found.
    WNDCLASSW local{};
    local.lpfnWndProc = DefWindowProcW;
    // The class is registered for the application's instance without CS_GLOBALCLASS, so creation
    // finds it only if it passes that same instance.
    local.hInstance = AfxGetInstanceHandle();
    local.lpszClassName = L"MfcWindowTestLocal";
    ASSERT_NE(RegisterClassW(&local), 0);
    {
        // The inner scope destroys the object, and its window with it, before the class is
        // unregistered; UnregisterClassW fails while a window of the class exists.
        CWnd ofLocalClass;
        EXPECT_TRUE(ofLocalClass.CreateEx(0, L"MfcWindowTestLocal", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    }
    EXPECT_TRUE(UnregisterClassW(L"MfcWindowTestLocal", AfxGetInstanceHandle()));

    // A window refusing WM_CREATE: no window, the object is left to its owner.
    Recorder refused;
    refused.failCreate = true;
    EXPECT_FALSE(refused.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(refused.m_hWnd, nullptr);
    // Even a refused creation ends with one PostNcDestroy, because the window had been attached
    // before it turned WM_CREATE down.
    EXPECT_EQ(refused.postNcDestroy, 1);
}

// Makes a child window of its own while its window is being made.
class Nesting : public CWnd {
public:
    int OnCreate(LPCREATESTRUCTW cs) {
        // The outer window is already attached at this point, so it can serve as the parent. The
        // inner creation starts and finishes while the outer CreateEx is still under way.
        inner.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 5, 5), this, 9);
        return CWnd::OnCreate(cs);
    }
    Recorder inner;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Nesting, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(MfcWindowTest, AWindowMadeWhileAnotherIsBeingMadeAttachesToItsOwnObject) {
    Nesting outer;
    ASSERT_TRUE(outer.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    ASSERT_NE(outer.inner.m_hWnd, nullptr);
    // Each handle must lead to its own object; if the nested creation mixed up which object was
    // waiting for a window, these two would be swapped or missing.
    EXPECT_EQ(CWnd::FromHandlePermanent(outer.m_hWnd), &outer);
    EXPECT_EQ(CWnd::FromHandlePermanent(outer.inner.m_hWnd), &outer.inner);
    EXPECT_EQ(GetParent(outer.inner.m_hWnd), outer.m_hWnd);
    EXPECT_EQ(outer.inner.seen.front(), static_cast<UINT>(WM_NCCREATE));
    // Windows made afterwards, outside any creation, attach to nothing.
    HWND later = window(nullptr, WS_POPUP, {0, 0, 5, 5});
    EXPECT_EQ(CWnd::FromHandlePermanent(later), nullptr);
}

TEST_F(MfcWindowTest, SubclassingRoutesThroughTheMapsUntilUndoneAndDeletingTheObjectDestroysItsWindow) {
    HWND hwnd = window(nullptr, WS_POPUP, {0, 0, 30, 30});
    // Kept to check later that undoing the subclassing puts back exactly this procedure.
    const LONG_PTR own = GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
    auto wnd = std::make_unique<DerivedWnd>();
    ASSERT_TRUE(wnd->SubclassWindow(hwnd));
    // The temporary object is refused and destroyed at once. The message sent next still gets 41,
    // so its end harmed neither the window nor the first object's hold on it.
    EXPECT_FALSE(DerivedWnd().SubclassWindow(hwnd)); // one object per window
    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 1, 0), 41);

    EXPECT_EQ(wnd->UnsubclassWindow(), hwnd);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_WNDPROC), own);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    // The earlier WM_USER left an entry, which has to go before an empty list can prove that the
    // maps are out of the path.
    calls.clear();
    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 1, 0), 0);
    EXPECT_TRUE(calls.empty());

    ASSERT_TRUE(wnd->SubclassWindow(hwnd));
    log.clear();
    // By the time CWnd's destructor destroys the window, the DerivedWnd part of the object is
    // gone, so its handlers must no longer be reachable.
    wnd.reset();
    EXPECT_FALSE(IsWindow(hwnd));
    // The destruction's messages went to the window's own procedure, not to the object being deleted.
    EXPECT_TRUE(reachedOwnProc(hwnd, WM_NCDESTROY));
}

TEST_F(MfcWindowTest, ADeadWindowFailsCleanly) {
    HWND dead = window(nullptr, WS_POPUP, {0, 0, 10, 10});
    CWnd attached;
    ASSERT_TRUE(attached.Attach(dead));
    DestroyWindow(dead); // the object only attached: it still names the dead handle
    ASSERT_FALSE(IsWindow(dead));
    CWnd deadParent;
    // The member is set directly because Attach refuses a dead handle, as one of the cases below
    // checks.
    deadParent.m_hWnd = dead;

    struct Case {
        const char* name;
        // Returns true when the call failed as it should, so the loop can treat different return
        // types alike.
        std::function<bool()> fails;
    };
    const Case cases[] = {
        {"FromHandle", [&] { return CWnd::FromHandle(dead) == nullptr; }},
        {"SubclassWindow", [&] { return !CWnd().SubclassWindow(dead); }},
        {"Attach", [&] { return !CWnd().Attach(dead); }},
        {"Create under it",
         [&] {
             CWnd child;
             // The object has to stay without a handle too; a false result alone would not rule
             // out a half-attached child.
             return !child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 5, 5), &deadParent, 1) &&
                    child.m_hWnd == nullptr;
         }},
        {"CButton::Create under it",
         [&] {
             CButton button;
             return !button.Create(L"OK", WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 5, 5), &deadParent, 1) &&
                    button.m_hWnd == nullptr;
         }},
        {"CDialog::Create under it",
         [&] {
             CDialog dialog;
             return !dialog.Create(20, &deadParent) && dialog.m_hWnd == nullptr;
         }},
        {"ModifyStyle", [&] { return !attached.ModifyStyle(0, WS_VISIBLE); }},
        {"SetWindowPos", [&] { return !attached.SetWindowPos(nullptr, 0, 0, 5, 5, SWP_NOZORDER); }},
        {"GetDlgItem", [&] { return attached.GetDlgItem(1) == nullptr; }},
        {"GetDC", [&] { return attached.GetDC() == nullptr; }},
        {"GetWindowText",
         [&] {
             // Starts with text in it, so an empty string at the end means the call cleared it
             // instead of leaving it untouched.
             CString title(L"kept?");
             attached.GetWindowText(title);
             return title.IsEmpty();
         }},
        {"RunModalLoop", [&] { return attached.RunModalLoop(MLF_SHOWONIDLE) == -1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.fails());
    }
    // The failed CDialog::Create must not leave a window of the dialog class behind.
    EXPECT_EQ(FindWindowW(L"#32770", nullptr), nullptr);
    // Both objects give up the dead handle before their destructors run, so that neither tries to
    // destroy a window through it.
    attached.Detach();
    deadParent.m_hWnd = nullptr;
}

TEST_F(MfcWindowTest, TheSafeOwnerIsTheFirstAncestorThatIsNoChildAndItsTopOwnerIsDisabledOnRequest) {
    HWND top = window(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 300, 300});
    // For a pop-up the parent argument names the owner, so the walk up from a child stops here,
    // while the search for the top owner goes on to the window above.
    HWND owned = window(top, WS_POPUP | WS_VISIBLE, {10, 10, 200, 200}); // a top-level window owned by `top`
    HWND child = window(owned, WS_CHILD | WS_VISIBLE, {5, 5, 50, 50});
    HWND grandchild = window(child, WS_CHILD | WS_VISIBLE, {1, 1, 10, 10});
    struct Case {
        const char* name;
        HWND parent;
        bool topEnabled;
        HWND owner;
        HWND disabled; // what *topLevel names
    };
    // From grandchild the walk passes child and stops at owned, the first window without WS_CHILD;
    // its top owner is then disabled and reported. Nothing is reported if that window was disabled
    // already, or if it is itself the safe owner, as in the last case.
    const Case cases[] = {
        {"none, and no main window", nullptr, true, nullptr, nullptr},
        {"a child two levels down", grandchild, true, owned, top},
        {"the owned window itself", owned, true, owned, top},
        {"its top owner already disabled", child, false, owned, nullptr},
        {"the top window", top, true, top, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnableWindow(top, c.topEnabled);
        // A value that is no real handle, so the null cases show that the function writes the
        // output even when it disables nothing.
        HWND disabled = reinterpret_cast<HWND>(1);
        EXPECT_EQ(CWnd::GetSafeOwner_(c.parent, &disabled), c.owner);
        EXPECT_EQ(disabled, c.disabled);
        // The top window may be enabled afterwards only if it was so before the call and the call
        // did not report disabling it.
        EXPECT_EQ(IsWindowEnabled(top) != FALSE, c.topEnabled && c.disabled == nullptr);
        EnableWindow(top, TRUE);
    }
}

// ---- Reflection

constexpr int childId = 5;
// Notification codes are conventionally negative but travel in an unsigned field, hence the cast.
constexpr UINT testNotify = static_cast<UINT>(-2);
// Arbitrary distinct values, not real brushes; the test compares them to tell whose answer came
// back.
HBRUSH const parentBrush = reinterpret_cast<HBRUSH>(0x1111);
HBRUSH const childBrush = reinterpret_cast<HBRUSH>(0x2222);

// Answers differ from those of the child, 11 against 22 and one brush against the other, so a
// result identifies the handler that had the last word.
class ReflectingParent : public CWnd {
public:
    void OnClicked() { calls.push_back("parent command"); }
    void OnTestNotify(NMHDR*, LRESULT* result) {
        calls.push_back("parent notify");
        *result = 11;
    }
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT kind) {
        calls.push_back("parent ctlcolor " + std::to_string(kind));
        return parentBrush;
    }
    void OnHScroll(UINT code, UINT, CScrollBar*) { calls.push_back("parent hscroll " + std::to_string(code)); }
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT item) {
        calls.push_back("parent measure");
        item->itemHeight = 11;
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT) { calls.push_back("parent draw"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingParent, CWnd)
ON_CONTROL(BN_CLICKED, childId, OnClicked)
ON_NOTIFY(testNotify, childId, OnTestNotify)
ON_WM_CTLCOLOR()
ON_WM_HSCROLL()
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

class ReflectingChild : public CWnd {
public:
    // Through the _EX map entry the returned BOOL decides: TRUE ends the handling at the child,
    // FALSE lets the parent's own entry run as well.
    BOOL OnReflectedClick() {
        calls.push_back("child command");
        return answers;
    }
    BOOL OnReflectedNotify(NMHDR*, LRESULT* result) {
        calls.push_back("child notify");
        *result = 22;
        // The result is already 22 even when the child declines; the parent's handler then
        // overwrites it with 11, which is what the sender sees.
        return answers;
    }
    HBRUSH CtlColor(CDC*, UINT kind) {
        calls.push_back("child ctlcolor " + std::to_string(kind));
        // Colours have no separate flag for declining: a null brush means the parent is asked
        // next.
        return answers ? childBrush : nullptr;
    }
    // Scrolling, measuring and drawing return nothing, so the child cannot decline them, and the
    // parent is not asked once the child has handled one.
    void HScroll(UINT code, UINT) { calls.push_back("child hscroll " + std::to_string(code)); }
    void MeasureItem(LPMEASUREITEMSTRUCT item) {
        calls.push_back("child measure");
        item->itemHeight = 22;
    }
    void DrawItem(LPDRAWITEMSTRUCT) { calls.push_back("child draw"); }

    // Affects the command, notification and colour handlers; the other three ignore it.
    bool answers = true;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingChild, CWnd)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClick)
ON_NOTIFY_REFLECT_EX(testNotify, OnReflectedNotify)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_HSCROLL_REFLECT()
ON_WM_MEASUREITEM_REFLECT()
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

TEST_F(MfcWindowTest, ReflectedMessagesGoToTheSendingChildFirstAndItsAnswerStands) {
    ReflectingParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    ReflectingChild child;
    ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 20, 20), &parent, childId));
    HWND plain = window(parent.m_hWnd, WS_CHILD | WS_VISIBLE, {30, 0, 50, 20}); // no object: nothing reflects
    // The same identifier as the reflecting child, so the parent's map entries match both and just
    // the sending window makes the difference.
    SetWindowLongW(plain, GWL_ID, childId);
    HDC hdc = GetDC(parent.m_hWnd);

    NMHDR header{child.m_hWnd, childId, testNotify};
    NMHDR plainHeader{plain, childId, testNotify};
    MEASUREITEMSTRUCT measure{ODT_LISTBOX, childId, 0, 0, 0, 0};
    DRAWITEMSTRUCT draw{ODT_BUTTON, childId, 0, ODA_DRAWENTIRE, 0, child.m_hWnd, hdc, {0, 0, 20, 20}, 0};
    // Same content but another hwndItem: the window named in the structure, not the identifier in
    // wParam, picks the child that WM_DRAWITEM is reflected to.
    DRAWITEMSTRUCT plainDraw = draw;
    plainDraw.hwndItem = plain;
    auto from = [](HWND h) { return reinterpret_cast<LPARAM>(h); };

    struct Case {
        const char* name;
        bool childAnswers;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<std::string> calls;
        LRESULT result;
    };
    // The number in the colour texts is the distance of the message from WM_CTLCOLORMSGBOX: 3 for
    // buttons and 6 for static controls. A scroll message with lParam 0 comes from the parent's
    // own bar, so there is no child to reflect it to.
    const Case cases[] = {
        {"command", true, WM_COMMAND, MAKEWPARAM(childId, BN_CLICKED), from(child.m_hWnd), {"child command"}, 1},
        {"command the child declines",
         false,
         WM_COMMAND,
         MAKEWPARAM(childId, BN_CLICKED),
         from(child.m_hWnd),
         {"child command", "parent command"},
         1},
        {"command of a window without object",
         true,
         WM_COMMAND,
         MAKEWPARAM(childId, BN_CLICKED),
         from(plain),
         {"parent command"},
         1},
        {"notify", true, WM_NOTIFY, childId, reinterpret_cast<LPARAM>(&header), {"child notify"}, 22},
        {"notify the child declines",
         false,
         WM_NOTIFY,
         childId,
         reinterpret_cast<LPARAM>(&header),
         {"child notify", "parent notify"},
         11},
        {"notify of a window without object",
         true,
         WM_NOTIFY,
         childId,
         reinterpret_cast<LPARAM>(&plainHeader),
         {"parent notify"},
         11},
        {"button colours",
         true,
         WM_CTLCOLORBTN,
         reinterpret_cast<WPARAM>(hdc),
         from(child.m_hWnd),
         {"child ctlcolor 3"},
         reinterpret_cast<LRESULT>(childBrush)},
        {"colours the child leaves",
         false,
         WM_CTLCOLORSTATIC,
         reinterpret_cast<WPARAM>(hdc),
         from(child.m_hWnd),
         {"child ctlcolor 6", "parent ctlcolor 6"},
         reinterpret_cast<LRESULT>(parentBrush)},
        {"scroll", true, WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), from(child.m_hWnd), {"child hscroll 1"}, 0},
        {"scroll of the parent's own bar", true, WM_HSCROLL, MAKEWPARAM(SB_PAGEUP, 0), 0, {"parent hscroll 2"}, 0},
        {"draw", true, WM_DRAWITEM, childId, reinterpret_cast<LPARAM>(&draw), {"child draw"}, TRUE},
        {"draw of a window without object",
         true,
         WM_DRAWITEM,
         childId,
         reinterpret_cast<LPARAM>(&plainDraw),
         {"parent draw"},
         TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        child.answers = c.childAnswers;
        EXPECT_EQ(SendMessageW(parent.m_hWnd, c.message, c.wParam, c.lParam), c.result);
        EXPECT_EQ(calls, c.calls);
    }

    // WM_MEASUREITEM names its control by identifier: the first child with it answers.
    calls.clear();
    // Sent outside the table because the answer is in the structure, not in the return value. Two
    // children carry the identifier; the reflecting one was created first, so the height is its 22
    // and not the parent's 11.
    SendMessageW(parent.m_hWnd, WM_MEASUREITEM, childId, reinterpret_cast<LPARAM>(&measure));
    EXPECT_EQ(calls, std::vector<std::string>{"child measure"});
    EXPECT_EQ(measure.itemHeight, 22u);
    ReleaseDC(parent.m_hWnd, hdc);
}

// ---- Objects deleted inside their own handlers

class SelfDeleting : public CWnd {
public:
    explicit SelfDeleting(int* deleted) : m_deleted(deleted) {}
    ~SelfDeleting() override { ++*m_deleted; }
    void OnLButtonUp(UINT, CPoint) { delete this; }
    void OnReflectedClick() { delete this; }

    // Points to a counter outside the object, which can still be read once the object is gone.
    int* m_deleted;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfDeleting, CWnd)
ON_WM_LBUTTONUP()
ON_CONTROL_REFLECT(BN_CLICKED, OnReflectedClick)
END_MESSAGE_MAP()

class DeletingParent : public CWnd {
public:
    explicit DeletingParent(int* deleted) : m_deleted(deleted) {}
    ~DeletingParent() override { ++*m_deleted; }
    // Runs while the button that sent the command is still in its own message handling, and takes
    // that button's window down along with the panel.
    void OnClicked() { delete this; }

    int* m_deleted;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DeletingParent, CWnd)
ON_BN_CLICKED(childId, OnClicked)
END_MESSAGE_MAP()

TEST_F(MfcWindowTest, AHandlerThatDeletesItsObjectIsNeverFollowedByAUseOfIt) {
    CWnd& parent = hostWindow();
    int deleted = 0;

    // Its own mouse handler, reached through real input.
    auto* clicked = new SelfDeleting(&deleted);
    ASSERT_TRUE(clicked->Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 40, 40), &parent, childId));
    HWND clickedWindow = clicked->m_hWnd;
    // The input is only queued here; the handler runs, and the object dies, when the messages are
    // pumped. That is why the handle was copied beforehand.
    ASSERT_TRUE(win32sim::click(clickedWindow, POINT{10, 10}));
    win32sim::pumpMessages();
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(IsWindow(clickedWindow));

    // Its reflected handler, while its parent is inside the command's dispatch.
    auto* reflected = new SelfDeleting(&deleted);
    ASSERT_TRUE(reflected->Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 40, 40), &parent, childId));
    HWND reflectedWindow = reflected->m_hWnd;
    // The answer 1 shows that the command counted as handled, although the object that handled it
    // no longer exists when the parent's dispatch resumes.
    EXPECT_EQ(
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(childId, BN_CLICKED), reinterpret_cast<LPARAM>(reflectedWindow)), 1);
    EXPECT_EQ(deleted, 2);
    EXPECT_FALSE(IsWindow(reflectedWindow));

    // A parent deleted by the click of its real button, while the button still runs its release.
    auto* panel = new DeletingParent(&deleted);
    ASSERT_TRUE(panel->Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 1));
    // The button object lives on the stack and outlasts the panel, so it must notice the loss of
    // its window by itself and drop the handle.
    CButton button;
    ASSERT_TRUE(button.Create(L"Go", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 40), panel, childId));
    HWND panelWindow = panel->m_hWnd;
    ASSERT_TRUE(win32sim::click(button.m_hWnd, POINT{20, 10}));
    win32sim::pumpMessages();
    // The counter runs on through the three parts; 3 means that each object was destroyed exactly
    // once.
    EXPECT_EQ(deleted, 3);
    EXPECT_FALSE(IsWindow(panelWindow));
    EXPECT_EQ(button.m_hWnd, nullptr); // its window went with the panel's
}

} // namespace
