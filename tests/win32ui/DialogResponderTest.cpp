// The dialog responder: scripts per title run by real input in a modal dialog's loop, the record of each showing,
// and its hand-over to the alert responder.
#include "MfcFixture.h"
#include "win32sim_dialogs.h"

#include <memory>
#include <string>
#include <vector>

namespace {

enum class Look { Label, Push, Check, Mixed, Unchecked, BoxedLabel };

// An owner-drawn button drawn as the framework draws its kinds: a label is its text only, a push button a framed
// face with its caption centred, a check box a 14 x 14 box (with a tick, a bar or nothing inside) before its text.
// A boxed label draws a box as a check box does, yet is a label. Each tells what it is as the framework's controls
// do: WM_GETDLGCODE for its kind, BM_GETCHECK for a check box's state.
class DrawnButton : public CButton {
public:
    explicit DrawnButton(Look look) : look_(look) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_GETDLGCODE)
            return look_ == Look::Label || look_ == Look::BoxedLabel ? DLGC_STATIC
                   : look_ == Look::Push                             ? DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON
                                                                     : DLGC_BUTTON;
        if (message == BM_GETCHECK)
            return look_ == Look::Check ? BST_CHECKED : look_ == Look::Mixed ? BST_INDETERMINATE : BST_UNCHECKED;
        return CButton::WindowProc(message, wParam, lParam);
    }

    void DrawItem(LPDRAWITEMSTRUCT item) override {
        HDC dc = item->hDC;
        const RECT r = item->rcItem;
        win32sim::paintRect(dc, r, RGB(240, 240, 240));
        RECT text = r;
        if (look_ == Look::Push) {
            frame(dc, r, RGB(90, 90, 90));
        } else if (look_ != Look::Label) { // a boxed label draws its box as a check box does
            const RECT box{r.left, r.top + 2, r.left + 14, r.top + 16};
            win32sim::paintRect(dc, box, RGB(255, 255, 255));
            frame(dc, box, RGB(112, 112, 112));
            if (look_ == Look::Check)
                for (int i = 0; i < 7; ++i)
                    win32sim::paintRect(dc, RECT{box.left + 3 + i, box.top + 9 - i, box.left + 5 + i, box.top + 11 - i},
                                        RGB(40, 40, 40));
            if (look_ == Look::Mixed)
                win32sim::paintRect(dc, RECT{box.left + 4, box.top + 6, box.left + 10, box.top + 8}, RGB(40, 40, 40));
            text.left += 18;
        }
        wchar_t caption[64] = {};
        ::GetWindowTextW(m_hWnd, caption, 64);
        SetBkMode(dc, TRANSPARENT);
        // A push button's caption is centred on its face, clear of the frame.
        const UINT across = look_ == Look::Push ? DT_CENTER : DT_LEFT;
        DrawTextW(dc, caption, -1, &text, across | DT_VCENTER | DT_SINGLELINE);
    }

private:
    static void frame(HDC dc, RECT r, COLORREF c) {
        win32sim::paintRect(dc, RECT{r.left, r.top, r.right, r.top + 1}, c);
        win32sim::paintRect(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, c);
        win32sim::paintRect(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, c);
        win32sim::paintRect(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, c);
    }

    Look look_;
};

constexpr UINT kSaveId = IDOK;
constexpr UINT kAskId = 300;

// A dialog made as a plug-in makes one: a message, a check box, a field, a unit label and two push buttons.
class SmallDialog : public CDialog {
public:
    explicit SmallDialog(Look checkLook = Look::Check) : CDialog(20), check_(checkLook) {}

    bool make(CWnd* owner, const wchar_t* title) {
        if (!Create(20, owner))
            return false;
        SetWindowText(title);
        SetWindowPos(nullptr, 0, 0, 320, 200, SWP_NOMOVE | SWP_NOZORDER);
        const DWORD drawn = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
        message_.Create(L"Update available: 2.0", drawn, CRect(10, 10, 290, 30), this, 100);
        check_.Create(L"Check every", drawn, CRect(10, 40, 130, 60), this, 101);
        field_.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(134, 40, 174, 60), this, 102);
        field_.SetWindowText(L"60");
        unit_.Create(L"days", drawn, CRect(178, 40, 214, 60), this, 103);
        ask_.Create(L"Ask", drawn, CRect(10, 100, 100, 124), this, kAskId);
        save_.Create(L"Save", drawn, CRect(110, 100, 200, 124), this, kSaveId);
        field_.SetFocus();
        field_.SetSel(0, -1);
        return true;
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kSaveId && HIWORD(wParam) == BN_CLICKED) {
            altAtSave = (GetAsyncKeyState(VK_MENU) & 0x8000) != 0;
            fieldAtSave = windowText(field_.m_hWnd);
            if (onSave)
                onSave();
        }
        if (LOWORD(wParam) == kAskId && HIWORD(wParam) == BN_CLICKED && onAsk) {
            onAsk();
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }

    static std::string windowText(HWND hwnd) {
        wchar_t buffer[128] = {};
        GetWindowTextW(hwnd, buffer, 128);
        return std::string(buffer, buffer + wcslen(buffer));
    }

    DrawnButton message_{Look::Label}, check_, unit_{Look::Label}, ask_{Look::Push}, save_{Look::Push};
    CEdit field_;
    std::function<void()> onAsk;
    std::function<void()> onSave;
    bool altAtSave = false;
    std::string fieldAtSave;
};

class DialogResponderTest : public MfcFixture {
protected:
    void SetUp() override {
        MfcFixture::SetUp();
        reset();
    }

    void TearDown() override {
        reset();
        win32sim::answerAlertsTitled("");
        win32sim::clearAlerts();
        MfcFixture::TearDown();
    }

    static void reset() {
        win32sim::clearDialogScripts();
        win32sim::clearDialogShowings();
        win32sim::answerUnscriptedDialogs(false);
        win32sim::setSnapHandler(nullptr);
    }

    // Shows a fresh dialog titled `title` modally; answers how its loop ended.
    int show(const wchar_t* title, SmallDialog** made = nullptr) {
        dialogs.push_back(std::make_unique<SmallDialog>());
        SmallDialog& d = *dialogs.back();
        EXPECT_TRUE(d.make(&hostWindow(), title));
        if (made)
            *made = &d;
        return d.RunModalLoop(MLF_SHOWONIDLE);
    }

    std::vector<std::unique_ptr<SmallDialog>> dialogs;
};

TEST_F(DialogResponderTest, AScriptRunsByRealInputAndTheShowingIsRecordedAsAUserSawIt) {
    win32sim::scriptDialog("Update", {"type:9\\b5", "key:Tab", "click:Save"});
    SmallDialog* d = nullptr;
    EXPECT_EQ(show(L"Update", &d), IDOK);
    EXPECT_EQ(d->fieldAtSave, "5");

    const auto showings = win32sim::dialogShowings();
    ASSERT_EQ(showings.size(), 1u);
    const win32sim::DialogShowing& s = showings[0];
    EXPECT_EQ(s.title, "Update");
    EXPECT_FALSE(s.alert);
    EXPECT_TRUE(s.ended);
    // The check box and the push buttons show boxes; the two texts without are the labels.
    EXPECT_EQ(s.labels, (std::vector<std::string>{"Update available: 2.0", "days"}));
    // A Tab says where the focus went: the field is the dialog's one tab stop, so it stays there.
    EXPECT_EQ(s.actions,
              (std::vector<std::string>{"type \"9\\b5\"", "key Tab (focus on EDIT \"5\")", "click \"Save\""}));
    EXPECT_EQ(s.answer, "click \"Save\"");
    EXPECT_TRUE(s.failures.empty());
    EXPECT_TRUE(s.scriptLeft.empty());
    EXPECT_EQ(win32sim::dialogLine(s),
              "dialog: Update [Update available: 2.0 | days] -> type \"9\\b5\", key Tab (focus on EDIT \"5\"), "
              "click \"Save\"");

    struct Expected {
        const char* caption;
        RECT frame;
        bool focused;
        int check;
    };
    const Expected expected[] = {
        {"Update available: 2.0", {10, 10, 290, 30}, false, -1},
        {"Check every", {10, 40, 130, 60}, false, BST_CHECKED},
        {"60", {134, 40, 174, 60}, true, -1},
        {"days", {178, 40, 214, 60}, false, -1},
        {"Ask", {10, 100, 100, 124}, false, -1},
        {"Save", {110, 100, 200, 124}, false, -1},
    };
    ASSERT_EQ(s.controls.size(), std::size(expected));
    for (size_t i = 0; i < s.controls.size(); ++i) {
        SCOPED_TRACE(expected[i].caption);
        const win32sim::DialogControl& c = s.controls[i];
        EXPECT_EQ(c.caption, expected[i].caption);
        EXPECT_EQ(CRect(c.frame), CRect(expected[i].frame));
        EXPECT_TRUE(c.enabled);
        EXPECT_TRUE(c.visible);
        EXPECT_EQ(c.focused, expected[i].focused);
        EXPECT_EQ(c.check, expected[i].check);
    }
    RECT client{};
    GetClientRect(d->m_hWnd, &client);
    EXPECT_EQ(s.clientSize.cx, client.right);
    EXPECT_EQ(s.clientSize.cy, client.bottom);
}

TEST_F(DialogResponderTest, ControlsHeldByAPlainViewAreListedWithoutTheViewUnderTheSystemsClassNames) {
    // As the framework's dialogs do: a plain child window fills the client area and holds the controls.
    dialogs.push_back(std::make_unique<SmallDialog>());
    SmallDialog& d = *dialogs.back();
    ASSERT_TRUE(d.Create(20, &hostWindow()));
    d.SetWindowText(L"Viewed");
    d.SetWindowPos(nullptr, 0, 0, 320, 200, SWP_NOMOVE | SWP_NOZORDER);
    CWnd view;
    ASSERT_TRUE(view.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 150), &d, 1));
    d.message_.Create(L"Hello", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 200, 30), &view, 100);
    d.field_.Create(WS_CHILD | WS_VISIBLE, CRect(10, 40, 100, 60), &view, 102);
    d.save_.Create(L"Save", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 100, 100, 124), &view, kSaveId);
    win32sim::scriptDialog("Viewed", {});
    EXPECT_EQ(d.RunModalLoop(MLF_SHOWONIDLE), IDCANCEL);
    const auto showings = win32sim::dialogShowings();
    ASSERT_EQ(showings.size(), 1u);
    std::vector<std::string> classes, captions;
    for (const win32sim::DialogControl& c : showings[0].controls) {
        classes.push_back(c.className);
        captions.push_back(c.caption);
    }
    EXPECT_EQ(classes, (std::vector<std::string>{"Button", "Edit", "Button"}));
    EXPECT_EQ(captions, (std::vector<std::string>{"Hello", "", "Save"}));
    EXPECT_EQ(CRect(showings[0].controls[1].frame), CRect(10, 40, 100, 60));
    EXPECT_EQ(showings[0].labels, std::vector<std::string>{"Hello"});
    view.DestroyWindow();
}

// A check box and its state are known by what made the control, not by its picture: a label that draws a box is
// still a label, and reported with the others.
TEST_F(DialogResponderTest, TheCheckStateIsWhatTheControlAnswersAndABoxedLabelIsALabel) {
    struct Case {
        Look look;
        int check;
        size_t labels;
    };
    const Case cases[] = {{Look::Check, BST_CHECKED, 2},
                          {Look::Mixed, BST_INDETERMINATE, 2},
                          {Look::Unchecked, BST_UNCHECKED, 2},
                          {Look::BoxedLabel, -1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.look));
        win32sim::clearDialogShowings();
        win32sim::scriptDialog("Marks", {"key:Escape"});
        dialogs.push_back(std::make_unique<SmallDialog>(c.look));
        ASSERT_TRUE(dialogs.back()->make(&hostWindow(), L"Marks"));
        EXPECT_EQ(dialogs.back()->RunModalLoop(MLF_SHOWONIDLE), IDCANCEL);
        const auto showings = win32sim::dialogShowings();
        ASSERT_EQ(showings.size(), 1u);
        EXPECT_EQ(showings[0].controls.at(1).check, c.check);
        EXPECT_EQ(showings[0].labels.size(), c.labels);
    }
}

TEST_F(DialogResponderTest, HowAShowingEndsWhenItsScriptDoesNot) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> scripts; // queued before the showings
        int shows;
        int result; // of the last showing
        std::vector<std::string> actions;
        std::vector<std::string> left;
        std::vector<std::string> failures;
    };
    const Case cases[] = {
        {"Enter is the default button", {{"key:Enter"}}, 1, IDOK, {"key Enter"}, {}, {}},
        {"a script used up ends by Escape", {{"type:1"}}, 1, IDCANCEL, {"type \"1\"", "key Escape"}, {}, {}},
        {"a second showing with no script left", {{"click:Save"}}, 2, IDCANCEL, {"key Escape"}, {}, {}},
        {"one script per showing, in order", {{"click:Save"}, {"key:Escape"}}, 2, IDCANCEL, {"key Escape"}, {}, {}},
        {"actions after the end are left",
         {{"click:Save", "type:x", "snap"}},
         1,
         IDOK,
         {"click \"Save\""},
         {"type:x", "snap"},
         {}},
        {"a missing caption fails and the script goes on",
         {{"click:Nope", "key:Enter"}},
         1,
         IDOK,
         {"key Enter"},
         {},
         // What there is to click instead: the captions, not the field's typed "60".
         {"click \"Nope\": no enabled control; the enabled controls are \"Update available: 2.0\", \"Check every\", "
          "\"days\", \"Ask\", \"Save\""}},
        {"a snap with no handler fails", {{"snap"}}, 1, IDCANCEL, {"key Escape"}, {}, {"snap: no snapshot handler"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        for (const auto& script : c.scripts)
            win32sim::scriptDialog("Ends", script);
        int result = 0;
        for (int i = 0; i < c.shows; ++i)
            result = show(L"Ends");
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(win32sim::dialogScriptsLeft("Ends"), 0u);
        const auto showings = win32sim::dialogShowings();
        ASSERT_EQ(showings.size(), size_t(c.shows));
        EXPECT_EQ(showings.back().actions, c.actions);
        EXPECT_EQ(showings.back().scriptLeft, c.left);
        EXPECT_EQ(showings.back().failures, c.failures);
        EXPECT_EQ(showings.back().answer, c.actions.back());
        EXPECT_TRUE(win32sim::modalFaults().empty());
    }
}

// Alt held stays held through the keys and text after it, those that hold modifiers of their own included, until
// the script ends; a script without the hold saves without Alt.
TEST_F(DialogResponderTest, AltIsHeldFromHoldToTheScriptsEnd) {
    struct Case {
        const char* name;
        std::vector<std::string> script;
        bool altAtSave;
    };
    const Case cases[] = {
        {"hold, click", {"hold:Alt", "click:Save"}, true},
        {"hold, a key, click", {"hold:Alt", "key:End", "click:Save"}, true},
        {"hold, Shift+Tab, click", {"hold:Alt", "key:Shift+Tab", "click:Save"}, true},
        {"hold, a key of Alt's own, click", {"hold:Alt", "key:Alt+x", "click:Save"}, true},
        {"hold, typed text, click", {"hold:Alt", "type:7", "click:Save"}, true},
        {"no hold, a key, click", {"key:End", "click:Save"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        win32sim::scriptDialog("Alt", c.script);
        SmallDialog* d = nullptr;
        EXPECT_EQ(show(L"Alt", &d), IDOK);
        EXPECT_EQ(d->altAtSave, c.altAtSave);
        EXPECT_EQ(GetAsyncKeyState(VK_MENU) & 0x8000, 0);
        const auto showings = win32sim::dialogShowings();
        ASSERT_EQ(showings.size(), 1u);
        EXPECT_TRUE(showings[0].failures.empty());
        EXPECT_EQ(showings[0].actions.back(), "click \"Save\"");
    }
}

TEST_F(DialogResponderTest, ASnapHandsTheWindowAsItShowsNow) {
    std::vector<HWND> snapped;
    std::vector<std::string> fieldWhenSnapped;
    SmallDialog* d = nullptr;
    win32sim::setSnapHandler([&](HWND hwnd) {
        snapped.push_back(hwnd);
        fieldWhenSnapped.push_back(SmallDialog::windowText(d->field_.m_hWnd));
    });
    win32sim::scriptDialog("Snap", {"snap", "type:7", "snap", "click:Save"});
    dialogs.push_back(std::make_unique<SmallDialog>());
    d = dialogs.back().get();
    ASSERT_TRUE(d->make(&hostWindow(), L"Snap"));
    EXPECT_EQ(d->RunModalLoop(MLF_SHOWONIDLE), IDOK);
    EXPECT_EQ(snapped, (std::vector<HWND>{d->m_hWnd, d->m_hWnd}));
    EXPECT_EQ(fieldWhenSnapped, (std::vector<std::string>{"60", "7"}));
}

TEST_F(DialogResponderTest, UnscriptedDialogsAreLeftToStepsUnlessAnswered) {
    // Not answered: the loop runs to its fault as before the responder.
    EXPECT_EQ(show(L"Plain"), -1);
    ASSERT_EQ(win32sim::modalFaults().size(), 1u);
    win32sim::clearModalFaults();
    EXPECT_TRUE(win32sim::dialogShowings().empty());

    // Queued steps go first, even when every dialog is answered.
    win32sim::answerUnscriptedDialogs(true);
    bool stepRan = false;
    win32sim::onModal([&](HWND hwnd) {
        stepRan = true;
        return win32sim::clickButton(hwnd, "Save");
    });
    EXPECT_EQ(show(L"Plain"), IDOK);
    EXPECT_TRUE(stepRan);
    EXPECT_TRUE(win32sim::dialogShowings().empty());

    EXPECT_EQ(show(L"Plain"), IDCANCEL);
    ASSERT_EQ(win32sim::dialogShowings().size(), 1u);
    EXPECT_EQ(win32sim::dialogShowings()[0].actions, (std::vector<std::string>{"key Escape"}));
    EXPECT_TRUE(win32sim::modalFaults().empty());
}

TEST_F(DialogResponderTest, ANestedShowingRunsItsOwnScriptAndEndsFirst) {
    win32sim::scriptDialog("Outer", {"click:Ask", "click:Save"});
    win32sim::scriptDialog("Inner", {"type:3", "click:Save"});
    SmallDialog* outer = nullptr;
    int innerResult = 0;
    dialogs.push_back(std::make_unique<SmallDialog>());
    outer = dialogs.back().get();
    ASSERT_TRUE(outer->make(&hostWindow(), L"Outer"));
    outer->onAsk = [&] {
        SmallDialog* inner = nullptr;
        innerResult = show(L"Inner", &inner);
        inner->DestroyWindow();
    };
    EXPECT_EQ(outer->RunModalLoop(MLF_SHOWONIDLE), IDOK);
    EXPECT_EQ(innerResult, IDOK);
    const auto showings = win32sim::dialogShowings();
    ASSERT_EQ(showings.size(), 2u);
    EXPECT_EQ(showings[0].title, "Inner");
    EXPECT_EQ(showings[0].actions, (std::vector<std::string>{"type \"3\"", "click \"Save\""}));
    EXPECT_EQ(showings[1].title, "Outer");
    EXPECT_EQ(showings[1].actions, (std::vector<std::string>{"click \"Ask\"", "click \"Save\""}));
    EXPECT_TRUE(showings[1].failures.empty());
}

TEST_F(DialogResponderTest, AnAlertTakesAScriptUnderItsTitleAndElseItsDefaultButton) {
    win32sim::answerAlertsTitled("Host");
    // An alert window: its message above, its buttons in the lowest row, the rightmost the default.
    auto alert = [&] {
        dialogs.push_back(std::make_unique<SmallDialog>());
        SmallDialog& d = *dialogs.back();
        EXPECT_TRUE(d.make(&hostWindow(), L"Host"));
        d.check_.ShowWindow(SW_HIDE);
        d.unit_.ShowWindow(SW_HIDE);
        d.field_.ShowWindow(SW_HIDE);
        return d.RunModalLoop(MLF_SHOWONIDLE);
    };
    win32sim::scriptDialog("Host", {"click:Ask"});
    win32sim::scriptDialog("Host", {"snap"});
    int snaps = 0;
    win32sim::setSnapHandler([&](HWND) { ++snaps; });
    dialogs.push_back(std::make_unique<SmallDialog>());
    SmallDialog& first = *dialogs.back();
    ASSERT_TRUE(first.make(&hostWindow(), L"Host"));
    first.onAsk = [&] { first.EndDialog(kAskId); };
    EXPECT_EQ(first.RunModalLoop(MLF_SHOWONIDLE), int(kAskId));
    EXPECT_EQ(alert(), IDOK); // snapped, then the alert responder's default button, the rightmost: "Save"
    EXPECT_EQ(snaps, 1);

    const auto showings = win32sim::dialogShowings();
    ASSERT_EQ(showings.size(), 2u);
    EXPECT_TRUE(showings[0].alert);
    EXPECT_EQ(showings[0].actions, (std::vector<std::string>{"click \"Ask\""}));
    EXPECT_EQ(showings[1].actions, (std::vector<std::string>{"snap"}));
    // Every alert is recorded however it ended: by its script (the button clicked its answer), or by the alert
    // responder once the script was done.
    const auto answered = win32sim::alerts();
    ASSERT_EQ(answered.size(), 2u);
    EXPECT_EQ(answered[0].answer, "Ask");
    EXPECT_EQ(answered[0].labels, (std::vector<std::string>{"Save", "Ask"}));
    EXPECT_EQ(answered[1].answer, "Save");

    // No script left: the alert responder alone answers, and the responder records nothing.
    win32sim::clearDialogShowings();
    EXPECT_EQ(alert(), IDOK);
    EXPECT_TRUE(win32sim::dialogShowings().empty());
    EXPECT_EQ(win32sim::alerts().size(), 3u);
}

// A plug-in's dialog answered in a test, whose Save shows the host's alert: however the test answers the dialog (a
// script, or its title answered as an alert's beside the host's), the alert inside is answered and recorded, and the
// dialog is recorded where that way of answering records it.
TEST_F(DialogResponderTest, AnAlertInsideAnAnsweredDialogIsAnsweredAndRecorded) {
    struct Case {
        const char* name;
        std::vector<std::string> script; // none: the dialog is answered as an alert
        std::vector<std::string> alertTitles;
        std::vector<std::string> showings;
    } const cases[] = {
        {"scripted", {"click:Save"}, {"Host"}, {"Update"}},
        {"answered as an alert", {}, {"Update", "Host"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win32sim::answerAlertsTitled("");
        win32sim::answerAlertsTitled("Host");
        win32sim::clearAlerts();
        win32sim::clearDialogShowings();
        if (c.script.empty())
            win32sim::answerAlertsTitled("Update");
        else
            win32sim::scriptDialog("Update", c.script);
        int alertResult = 0;
        dialogs.push_back(std::make_unique<SmallDialog>());
        SmallDialog& dialog = *dialogs.back();
        ASSERT_TRUE(dialog.make(&hostWindow(), L"Update"));
        dialog.onSave = [&] {
            SmallDialog* alert = nullptr;
            dialogs.push_back(std::make_unique<SmallDialog>());
            alert = dialogs.back().get();
            ASSERT_TRUE(alert->make(&hostWindow(), L"Host"));
            alert->check_.ShowWindow(SW_HIDE);
            alert->unit_.ShowWindow(SW_HIDE);
            alert->field_.ShowWindow(SW_HIDE);
            alertResult = alert->RunModalLoop(MLF_SHOWONIDLE);
            alert->DestroyWindow();
        };
        EXPECT_EQ(dialog.RunModalLoop(MLF_SHOWONIDLE), IDOK);
        EXPECT_EQ(alertResult, IDOK) << "the alert's default button, Save";
        EXPECT_TRUE(win32sim::modalFaults().empty());
        win32sim::clearModalFaults();
        std::vector<std::string> titles, answers;
        for (const win32sim::AlertRecord& a : win32sim::alerts()) {
            titles.push_back(a.title);
            answers.push_back(a.answer);
        }
        EXPECT_EQ(titles, c.alertTitles);
        EXPECT_EQ(answers, std::vector<std::string>(c.alertTitles.size(), "Save"));
        std::vector<std::string> showings;
        for (const win32sim::DialogShowing& s : win32sim::dialogShowings())
            showings.push_back(s.title);
        EXPECT_EQ(showings, c.showings);
    }
    // Forgotten, the titles answer nothing: the dialog is left to its loop's fault.
    reset();
    win32sim::answerAlertsTitled("");
    win32sim::clearAlerts();
    dialogs.push_back(std::make_unique<SmallDialog>());
    ASSERT_TRUE(dialogs.back()->make(&hostWindow(), L"Update"));
    EXPECT_EQ(dialogs.back()->RunModalLoop(MLF_SHOWONIDLE), -1);
    EXPECT_EQ(win32sim::modalFaults().size(), 1u);
    win32sim::clearModalFaults();
    EXPECT_TRUE(win32sim::alerts().empty());
}

TEST_F(DialogResponderTest, ActionsAreCheckedBeforeTheyAreQueued) {
    struct Case {
        const char* action;
        bool valid;
        const char* error;
    };
    const Case cases[] = {
        {"snap", true, ""},
        {"click:Get Update", true, ""},
        {"type:90", true, ""},
        {"type:a:b", true, ""},
        {"key:Enter", true, ""},
        {"key:Delete", true, ""},
        {"hold:Alt", true, ""},
        {"key:F5", false, "unknown key \"F5\""},
        {"hold:Shift", false, "only Alt can be held, not \"Shift\""},
        {"click:", false, "nothing to click in \"click:\""},
        {"jump:x", false, "unknown action \"jump:x\""},
        {"snap:now", false, "unknown action \"snap:now\""},
        {"", false, "unknown action \"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        std::string error;
        EXPECT_EQ(win32sim::isDialogAction(c.action, &error), c.valid);
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
