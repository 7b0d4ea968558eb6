// The modal dialog window: each run loops on the one window made at construction, disables the owner window while it
// runs and gives it back enabled and active; Enter and Escape end the run after the owner's default or cancel
// handling, whatever the buttons' own closing setting; a button's callback that throws is told and ends only itself.
// Every run is driven by the scripted responder, so a dialog that does not end fails the test instead of hanging.
#include "UiFixture.h"

#include "vkcpuiModalDialog.h"
#include "vkcpuiTextField.h"
#include "vkcpuiWinMfcModalDialog.h"
#include "vkcpuiWindow.h"
#include "vkcutilsCallback.h"
#include "win32sim.h"

#include "afxwin.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vkctest {
namespace {

// A stored handler that counts its runs, then does what the test asks (throw, delete the dialog...).
class Handler : public vkc::utils::Callback {
public:
    explicit Handler(int& runs, std::function<void()> then = {}) : runs_(runs), then_(std::move(then)) {}
    void execute() override {
        ++runs_;
        if (then_)
            then_();
    }
    vkc::utils::Callback* clone() const override { return new Handler(runs_, then_); }

private:
    int& runs_;
    std::function<void()> then_;
};

struct Runs {
    int defaults = 0;
    int cancels = 0;
};

// Options for the two standard buttons, labelled "Go" and "Stop".
void fillOptions(vkc::pui::ModalDialog::ButtonOptions& options, const char* label, bool closes, int& runs,
                 std::function<void()> then = {}) {
    options.show = true;
    options.closes = closes;
    options.label = label;
    options.callback = new Handler(runs, std::move(then));
}

class ModalDialogTest : public UiFixture {
protected:
    ModalDialogTest() { windowType = 0; }

    HWND owner() { return host.mainWindow(); }

    std::unique_ptr<vkc::pui::ModalDialog> makeDialog(Runs& runs, bool defaultCloses = true, bool cancelCloses = true,
                                                      std::function<void()> onDefault = {}) {
        vkc::pui::ModalDialog::ButtonOptions ok;
        vkc::pui::ModalDialog::ButtonOptions cancel;
        fillOptions(ok, "Go", defaultCloses, runs.defaults, std::move(onDefault));
        fillOptions(cancel, "Stop", cancelCloses, runs.cancels);
        auto dialog = std::make_unique<vkc::pui::ModalDialog>("Test dialog", vkc::aip::Size(240, 120), ok, cancel);
        EXPECT_NE(dialog->nativeDialog(), nullptr) << "no native dialog";
        return dialog;
    }

    static HWND hwndOfDialog(const vkc::pui::ModalDialog& dialog) {
        return dialog.nativeDialog() ? dialog.nativeDialog()->GetSafeHwnd() : nullptr;
    }
};

// What a responder step saw of the running dialog.
struct Seen {
    int turns = 0;
    HWND loop = nullptr;
    bool ownerEnabled = true;
    bool visible = false;
    size_t depth = 0;
};

TEST_F(ModalDialogTest, RunsTwiceOnTheSameWindowWithTheOwnerDisabledMeanwhile) {
    Runs runs;
    auto dialog = makeDialog(runs);
    const HWND window = hwndOfDialog(*dialog);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window)) << "hidden until it runs";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Seen seen;
        win32sim::onModal([&](HWND loop) {
            seen = Seen{seen.turns + 1, loop, IsWindowEnabled(owner()) != FALSE, IsWindowVisible(loop) != FALSE,
                        win32sim::modalDepth()};
            return win32sim::clickButton(loop, "Go");
        });
        dialog->show();
        EXPECT_EQ(seen.turns, 1) << "the run did not loop";
        EXPECT_EQ(seen.loop, window);
        EXPECT_EQ(seen.depth, 1u);
        EXPECT_FALSE(seen.ownerEnabled);
        EXPECT_TRUE(seen.visible);
        EXPECT_EQ(dialog->result(), vkc::pui::ModalDialog::kDefaultResult);
        EXPECT_EQ(runs.defaults, run);
        EXPECT_TRUE(IsWindowEnabled(owner()));
        EXPECT_EQ(GetActiveWindow(), owner());
        EXPECT_FALSE(IsWindowVisible(window));
        EXPECT_EQ(hwndOfDialog(*dialog), window) << "a run made a new window";
    }
}

TEST_F(ModalDialogTest, EnterAndEscapeEndTheRunWhateverTheButtonsSay) {
    struct Case {
        const char* name;
        int key;
        bool closes; // the setting of the button the key stands for
        int32_t result;
        int defaults;
        int cancels;
        INT_PTR end;
    };
    const Case cases[] = {
        {"Enter, default button keeps the dialog open", VK_RETURN, false, 1, 1, 0, IDOK},
        {"Enter, default button closes", VK_RETURN, true, 1, 1, 0, IDOK},
        {"Escape, cancel button keeps the dialog open", VK_ESCAPE, false, 2, 0, 1, IDCANCEL},
        {"Escape, cancel button closes", VK_ESCAPE, true, 2, 0, 1, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runs runs;
        auto dialog = makeDialog(runs, c.closes, c.closes);
        ASSERT_NE(dialog->nativeDialog(), nullptr);
        int presses = 0;
        win32sim::onModal([&](HWND) {
            ++presses;
            win32sim::pressKey(c.key);
            return true;
        });
        const INT_PTR end = dialog->nativeDialog()->DoModal();
        EXPECT_EQ(presses, 1) << "one key had to end the run";
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(dialog->result(), c.result);
        EXPECT_EQ(runs.defaults, c.defaults);
        EXPECT_EQ(runs.cancels, c.cancels);
        EXPECT_TRUE(IsWindowEnabled(owner()));
        EXPECT_FALSE(IsWindowVisible(hwndOfDialog(*dialog)));
    }
}

// Tab moves the focus to the next control, except from a control that asks for Tab (or for every key) with its
// dialog code: that one is given the key and keeps the focus.
TEST_F(ModalDialogTest, TabMovesTheFocusOnUnlessTheControlAsksForIt) {
    struct Case {
        const char* name;
        LRESULT code;
        bool kept;
    };
    const Case cases[] = {
        {"a control that asks for nothing", 0, false},
        {"a control that asks for Tab", DLGC_WANTTAB, true},
        {"a control that asks for every key", DLGC_WANTALLKEYS, true},
    };
    static LRESULT code = 0;
    static int tabs = 0;
    static const ATOM kind = [] {
        WNDCLASSW wc{};
        wc.lpszClassName = L"TabAsker";
        wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message == WM_GETDLGCODE)
                return code;
            if (message == WM_KEYDOWN && wParam == VK_TAB)
                ++tabs;
            return DefWindowProcW(hwnd, message, wParam, lParam);
        };
        return RegisterClassW(&wc);
    }();
    ASSERT_NE(kind, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        code = c.code;
        tabs = 0;
        Runs runs;
        auto dialog = makeDialog(runs);
        HWND control = nullptr;
        HWND focusAfter = nullptr;
        win32sim::onModal([&](HWND window) {
            control = CreateWindowExW(0, L"TabAsker", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 60, 20, window,
                                      nullptr, nullptr, nullptr);
            SetFocus(control);
            win32sim::pressKey(VK_TAB);
            return true;
        });
        win32sim::onModal([&](HWND window) {
            focusAfter = GetFocus();
            // Escape from the dialog itself: the control may want that key too.
            SetFocus(window);
            win32sim::pressKey(VK_ESCAPE);
            return true;
        });
        EXPECT_EQ(dialog->nativeDialog()->DoModal(), IDCANCEL);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(focusAfter == control, c.kept);
        EXPECT_NE(focusAfter, nullptr);
        EXPECT_EQ(tabs, c.kept ? 1 : 0);
        if (IsWindow(control))
            DestroyWindow(control);
    }
}

TEST_F(ModalDialogTest, AButtonThatKeepsTheDialogOpenKeepsItOpenWhenClicked) {
    // The counterpart of the keys above: only the buttons obey their own setting.
    Runs runs;
    auto dialog = makeDialog(runs, /*defaultCloses=*/false);
    bool stillRunning = false;
    win32sim::onModal([&](HWND loop) { return win32sim::clickButton(loop, "Go"); });
    win32sim::onModal([&](HWND loop) {
        stillRunning = IsWindowVisible(loop) != FALSE;
        return win32sim::clickButton(loop, "Stop");
    });
    dialog->show();
    EXPECT_TRUE(stillRunning);
    EXPECT_EQ(runs.defaults, 1);
    EXPECT_EQ(runs.cancels, 1);
    EXPECT_EQ(dialog->result(), vkc::pui::ModalDialog::kCancelResult);
}

// A button's callback that throws ends there, named on the debugger output: nothing leaves the loop, and the run ends
// as it ends when the callback succeeds: a click on a button that closes ends it with that button's 0, Enter with
// IDOK after it, and a click on a button that keeps the dialog open leaves it running.
TEST_F(ModalDialogTest, AFailingButtonCallbackIsToldAndTheDialogEndsAsItsButtonSays) {
    struct Case {
        const char* name;
        bool closes; // the default button's setting
        std::function<bool(HWND)> trigger;
        INT_PTR end;
        int32_t result;
    };
    const Case cases[] = {
        {"Enter", true,
         [](HWND) {
             win32sim::pressKey(VK_RETURN);
             return true;
         },
         IDOK, vkc::pui::ModalDialog::kDefaultResult},
        {"click on a default button that closes", true, [](HWND loop) { return win32sim::clickButton(loop, "Go"); }, 0,
         vkc::pui::ModalDialog::kDefaultResult},
        {"click on a default button that keeps the dialog open", false,
         [](HWND loop) {
             const bool clicked = win32sim::clickButton(loop, "Go");
             // Still running: only the cancel button ends it.
             return clicked && IsWindowVisible(loop) && win32sim::clickButton(loop, "Stop");
         },
         0, vkc::pui::ModalDialog::kCancelResult},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runs runs;
        auto dialog = makeDialog(runs, c.closes, true, [] { throw std::runtime_error("handler failed"); });
        ASSERT_NE(dialog->nativeDialog(), nullptr);
        win32sim::onModal(c.trigger);
        win32sim::clearDebugOutput();
        EXPECT_EQ(dialog->nativeDialog()->DoModal(), c.end);
        EXPECT_EQ(win32sim::debugOutput(),
                  std::vector<std::string>{
                      "Plug-in callback failed in a window's callback: std::runtime_error: handler failed\n"});
        EXPECT_EQ(runs.defaults, 1);
        EXPECT_EQ(dialog->result(), c.result);
        EXPECT_TRUE(IsWindowEnabled(owner()));
        EXPECT_FALSE(IsWindowVisible(hwndOfDialog(*dialog))) << "left on screen without its loop";
        EXPECT_EQ(host.contextDepth(), 0) << "the handler's application context was left pushed";

        // The flags were restored: the next run loops again and ends normally.
        win32sim::onModal([](HWND) {
            win32sim::pressKey(VK_ESCAPE);
            return true;
        });
        EXPECT_EQ(dialog->nativeDialog()->DoModal(), IDCANCEL);
        EXPECT_EQ(dialog->result(), vkc::pui::ModalDialog::kCancelResult);
    }
}

TEST_F(ModalDialogTest, ANestedDialogDisablesTheOuterOneAndGivesItBack) {
    Runs outerRuns;
    Runs innerRuns;
    Seen inner;
    bool outerEnabledAfter = false;
    HWND activeAfterInner = nullptr;
    HWND outerWindow = nullptr;
    auto outer = makeDialog(outerRuns, /*defaultCloses=*/false, true, [&] {
        auto nested = makeDialog(innerRuns);
        win32sim::onModal([&](HWND loop) {
            inner = Seen{1, loop, IsWindowEnabled(outerWindow) != FALSE, IsWindowVisible(loop) != FALSE,
                         win32sim::modalDepth()};
            win32sim::pressKey(VK_ESCAPE);
            return true;
        });
        nested->show();
        outerEnabledAfter = IsWindowEnabled(outerWindow) != FALSE;
        // Queued only now: the innermost loop is offered the first step left.
        win32sim::onModal([&](HWND) {
            activeAfterInner = GetActiveWindow();
            win32sim::pressKey(VK_ESCAPE);
            return true;
        });
    });
    outerWindow = hwndOfDialog(*outer);
    win32sim::onModal([](HWND loop) { return win32sim::clickButton(loop, "Go"); });
    outer->show();
    EXPECT_EQ(inner.turns, 1);
    EXPECT_EQ(inner.depth, 2u);
    EXPECT_NE(inner.loop, outerWindow);
    EXPECT_FALSE(inner.ownerEnabled) << "the outer dialog took input during the inner run";
    EXPECT_TRUE(inner.visible);
    EXPECT_TRUE(outerEnabledAfter);
    EXPECT_EQ(activeAfterInner, outerWindow);
    EXPECT_EQ(innerRuns.cancels, 1);
    EXPECT_EQ(outer->result(), vkc::pui::ModalDialog::kCancelResult);
    EXPECT_TRUE(IsWindowEnabled(owner()));
}

// A text field that records the selections it is asked for; it has no native control in this build.
class FieldDouble : public vkc::pui::TextField {
public:
    FieldDouble(const std::string& text, bool enabled)
        : vkc::pui::Widget(vkc::pui::kTextFieldWidget, kFrame, text), vkc::pui::TextField(kFrame, text) {
        setEnabled(enabled);
    }
    void setSelection(int32_t start, int32_t length) override { selections.emplace_back(start, length); }
    std::vector<std::pair<int32_t, int32_t>> selections;

private:
    static inline const vkc::aip::Rect kFrame{10, 10, 100, 20};
};

TEST_F(ModalDialogTest, TheFirstEnabledTextFieldStartsWithItsWholeTextSelected) {
    struct Field {
        const char* text;
        bool enabled;
    };
    struct Case {
        const char* name;
        std::vector<Field> fields;
        int selected; // index into fields, -1 none
        int32_t length;
    };
    const Case cases[] = {
        {"first field", {{"abc", true}, {"defg", true}}, 0, 3},
        {"a disabled first field is passed over", {{"abc", false}, {"h\xC3\xA9llo", true}, {"zz", true}}, 1, 5},
        {"all fields disabled", {{"abc", false}, {"de", false}}, -1, 0},
        {"no text field", {}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runs runs;
        auto dialog = makeDialog(runs);
        std::vector<std::unique_ptr<FieldDouble>> fields;
        for (const Field& f : c.fields) {
            fields.push_back(std::make_unique<FieldDouble>(f.text, f.enabled));
            dialog->addWidget(fields.back().get());
        }
        size_t selectionsAtLoop = 0;
        win32sim::onModal([&](HWND) {
            for (const auto& f : fields)
                selectionsAtLoop += f->selections.size();
            win32sim::pressKey(VK_ESCAPE);
            return true;
        });
        dialog->show();
        for (size_t i = 0; i < fields.size(); ++i) {
            SCOPED_TRACE(i);
            if (static_cast<int>(i) == c.selected) {
                ASSERT_EQ(fields[i]->selections.size(), 1u);
                EXPECT_EQ(fields[i]->selections[0], std::make_pair(0, c.length));
            } else {
                EXPECT_TRUE(fields[i]->selections.empty());
            }
        }
        EXPECT_EQ(selectionsAtLoop, c.selected >= 0 ? 1u : 0u) << "the selection comes before the loop";
        for (auto& f : fields)
            dialog->removeWidget(f.get());
    }
}

TEST_F(ModalDialogTest, ADialogWithoutOwnerStillEndsOnEnterAndEscape) {
    struct Case {
        const char* name;
        int key;
        INT_PTR end;
    };
    const Case cases[] = {{"Enter", VK_RETURN, IDOK}, {"Escape", VK_ESCAPE, IDCANCEL}};
    vkc::pui::WinMfcModalDialog native(nullptr, CWnd::FromHandle(owner()));
    ASSERT_TRUE(native.Create(20, CWnd::FromHandle(owner())));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win32sim::onModal([&](HWND) {
            win32sim::pressKey(c.key);
            return true;
        });
        EXPECT_EQ(native.DoModal(), c.end);
        EXPECT_TRUE(IsWindowEnabled(owner()));
        EXPECT_FALSE(IsWindowVisible(native.GetSafeHwnd()));
    }
    native.DestroyWindow();
}

TEST_F(ModalDialogTest, TheDialogMayBeDeletedWhileItRuns) {
    // Work running inside the loop (a timer, a scheduled call) deletes the dialog: the run ends, touches nothing of
    // the deleted window object and gives the owner back.
    Runs runs;
    auto dialog = makeDialog(runs);
    CDialog* native = dialog->nativeDialog();
    ASSERT_NE(native, nullptr);
    const HWND window = native->GetSafeHwnd();
    win32sim::onModal([&](HWND) {
        dialog.reset();
        return true;
    });
    EXPECT_EQ(native->DoModal(), -1);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(IsWindowEnabled(owner()));
    EXPECT_EQ(runs.defaults + runs.cancels, 0);
}

} // namespace
} // namespace vkctest
