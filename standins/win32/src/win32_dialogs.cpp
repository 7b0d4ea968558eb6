#include "win32_ascii.h"
#include "win32_modal.h"
#include "win32sim.h"
#include "win32sim_dialogs.h"
#include "win32sim_input.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

namespace {

// One showing being answered: where its record is and what is left of its script.
struct Active {
    win32sim::DialogShowing record;
    uint64_t started = 0;
    std::deque<std::string> left;
    bool altHeld = false;
    bool escaped = false;
    // An alert the script answers: its record for the alerts' list, and how many alerts were recorded before it,
    // so that one the alert responder answered in the end is not recorded twice.
    std::optional<win32sim::AlertRecord> alert;
    size_t alertsBefore = 0;
    std::string lastAction;
    // A Tab or Shift+Tab whose printed action waits to say where the focus went: known only once the loop has
    // dispatched the key, at the window's next turn.
    std::optional<size_t> focusPending;
};

struct Responder {
    std::mutex lock;
    std::map<std::string, std::deque<std::vector<std::string>>> scripts;
    std::set<std::string> scriptedTitles;
    bool answerUnscripted = false;
    std::shared_ptr<std::function<void(HWND)>> snap;
    std::map<const win32::Win32ModalLoop*, Active> active;
    std::vector<win32sim::DialogShowing> ended; // in the order their loops ended
    uint64_t nextStart = 0;
};

Responder& responder() {
    static Responder* r = new Responder; // never destroyed: a loop may still idle during exit
    return *r;
}

std::string utf8(const std::wstring& text) {
    if (text.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(std::max(n, 0)), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

bool sameName(const std::string& a, const char* b);

constexpr const char* kSystemClasses[] = {"Button", "Edit", "Static", "ComboBox", "ComboLBox", "ListBox", "ScrollBar"};

// The class name, the system's own classes spelt as Windows spells them whatever case they were registered in.
std::string classOf(HWND hwnd) {
    wchar_t name[64] = {};
    const int n = GetClassNameW(hwnd, name, 64);
    const std::string registered = utf8(std::wstring(name, size_t(std::max(n, 0))));
    for (const char* system : kSystemClasses)
        if (sameName(registered, system))
            return system;
    return registered;
}

bool isSystemClass(const std::string& name) {
    return std::find(std::begin(kSystemClasses), std::end(kSystemClasses), name) != std::end(kSystemClasses);
}

bool hasChildren(HWND hwnd) {
    bool any = false;
    EnumChildWindows(
        hwnd,
        [](HWND, LPARAM param) -> BOOL {
            *reinterpret_cast<bool*>(param) = true;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&any));
    return any;
}

// The typed text with the two characters \b read as a Backspace.
std::string typedText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'b') {
            out += '\b';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Printed texts keep to one line; a typed Backspace shows as it was written.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\r'   ? std::string("\\r")
               : c == '\n' ? std::string("\\n")
               : c == '\b' ? std::string("\\b")
                           : std::string(1, c);
    return out;
}

// What a button is, as its window procedure tells the dialog manager (WM_GETDLGCODE): a label (DLGC_STATIC), a push
// button (DLGC_DEFPUSHBUTTON or DLGC_UNDEFPUSHBUTTON), else a check box or radio button, whose state BM_GETCHECK
// gives. An owner-drawn button is known so by what made it, whatever its picture shows.
enum class ButtonKind { label, push, checked };

ButtonKind buttonKind(HWND button) {
    const LRESULT code = SendMessageW(button, WM_GETDLGCODE, 0, 0);
    if (code & DLGC_STATIC)
        return ButtonKind::label;
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
        return ButtonKind::push;
    return ButtonKind::checked;
}

bool sameName(const std::string& a, const char* b) {
    return win32impl::sameIgnoringAsciiCase(a, b);
}

// The window as a user first sees it: its client size, its controls in creation order and its labels' texts.
win32sim::DialogShowing readShowing(HWND window, bool alert) {
    win32sim::DialogShowing showing;
    showing.title = win32sim::windowCaption(window);
    showing.alert = alert;
    RECT client{};
    GetClientRect(window, &client);
    showing.clientSize = SIZE{client.right - client.left, client.bottom - client.top};
    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    const HWND focus = GetFocus();
    for (HWND child : children) {
        const std::string className = classOf(child);
        // A plain window holding others (a dialog's view) is where controls sit, no control itself.
        if (!isSystemClass(className) && hasChildren(child))
            continue;
        win32sim::DialogControl control{};
        control.className = className;
        control.caption = win32sim::windowCaption(child);
        RECT frame{};
        GetWindowRect(child, &frame);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&frame), 2);
        control.frame = frame;
        control.visible = IsWindowVisible(child) != FALSE;
        control.enabled = IsWindowEnabled(child) != FALSE;
        control.focused = child == focus;
        control.check = -1;
        const ButtonKind kind = control.className == "Button" ? buttonKind(child) : ButtonKind::push;
        if (kind == ButtonKind::checked)
            control.check = int(SendMessageW(child, BM_GETCHECK, 0, 0));
        const bool label = control.className == "Static" || kind == ButtonKind::label;
        if (label && control.visible && !control.caption.empty())
            showing.labels.push_back(control.caption);
        showing.controls.push_back(std::move(control));
    }
    return showing;
}

// What one action did: printed as run, or why it could not act.
struct Outcome {
    std::string done;
    std::string failure;
    bool holdsAlt = false;
};

// Runs one action on the window by real input; the loop dispatches what it posted.
Outcome runAction(HWND window, const std::string& action) {
    const size_t colon = action.find(':');
    const std::string kind = action.substr(0, colon);
    const std::string arg = colon == std::string::npos ? std::string() : action.substr(colon + 1);
    if (action == "snap") {
        std::shared_ptr<std::function<void(HWND)>> snap;
        {
            Responder& r = responder();
            std::lock_guard<std::mutex> guard(r.lock);
            snap = r.snap;
        }
        if (!snap)
            return {{}, "snap: no snapshot handler"};
        (*snap)(window);
        return {"snap", {}};
    }
    if (kind == "click") {
        if (!win32sim::clickButton(window, arg))
            return {{},
                    "click \"" + printable(arg) + "\": no enabled control; " + win32sim::enabledControlsNote(window)};
        return {"click \"" + printable(arg) + "\"", {}};
    }
    if (kind == "type") {
        win32sim::typeText(typedText(arg));
        return {"type \"" + printable(typedText(arg)) + "\"", {}};
    }
    if (kind == "key") {
        if (win32sim::pressNamedKey(arg))
            return {"key " + arg, {}};
        return {{}, action + ": unknown key"};
    }
    if (kind == "hold" && arg == "Alt") {
        win32sim::setKeyState(VK_MENU, true);
        return {"hold Alt", {}, true};
    }
    return {{}, action + ": unknown action"};
}

// Where the keyboard focus is, as a Tab's action says it: the control's class and text.
std::string focusNote() {
    const HWND focus = GetFocus();
    if (focus == nullptr)
        return " (no focus)";
    wchar_t name[64] = {};
    const int n = GetClassNameW(focus, name, 64);
    return " (focus on " + utf8(std::wstring(name, size_t(std::max(n, 0)))) + " \"" + win32sim::windowCaption(focus) +
           "\")";
}

bool movesFocus(const std::string& action) {
    return action == "key:Tab" || action == "key:Shift+Tab";
}

void releaseAlt(Active& a) {
    if (a.altHeld)
        win32sim::setKeyState(VK_MENU, false);
    a.altHeld = false;
}

} // namespace

namespace win32 {

bool dialogResponderTurn(const Win32ModalLoop& loop, bool stepsQueued, bool alertAnswered) {
    const HWND window = loop.window();
    Responder& r = responder();
    std::unique_lock<std::mutex> guard(r.lock);
    auto it = r.active.find(&loop);
    if (it == r.active.end()) {
        if (alertAnswered || !IsWindow(window) || !IsWindowVisible(window) || GetParent(window) != nullptr)
            return false;
        const bool alert = isAlertWindow(window);
        const std::string title = win32sim::windowCaption(window);
        auto queued = r.scripts.find(title);
        const bool hasScript = queued != r.scripts.end() && !queued->second.empty();
        // Unscripted windows are left to queued steps, and an unscripted alert to the alert responder.
        if (!hasScript && (alert || stepsQueued || (!r.answerUnscripted && !r.scriptedTitles.count(title))))
            return false;
        Active fresh;
        fresh.started = r.nextStart++;
        if (hasScript) {
            fresh.left.assign(queued->second.front().begin(), queued->second.front().end());
            queued->second.pop_front();
        }
        guard.unlock();
        // Read unlocked: asking a control what it is may run code that calls back in.
        fresh.record = readShowing(window, alert);
        if (alert) {
            fresh.alert = win32::alertRecordOf(window);
            fresh.alertsBefore = win32::alertsRecorded();
        }
        guard.lock();
        it = r.active.emplace(&loop, std::move(fresh)).first;
    }
    if (const std::optional<size_t> pending = std::exchange(it->second.focusPending, std::nullopt)) {
        guard.unlock();
        // Read unlocked: a control's text may come from code that calls back in.
        const std::string note = focusNote();
        guard.lock();
        it = r.active.find(&loop);
        if (it == r.active.end())
            return false;
        if (*pending < it->second.record.actions.size())
            it->second.record.actions[*pending] += note;
    }
    Active& a = it->second;
    Outcome outcome;
    std::string ran;
    if (!a.left.empty()) {
        const std::string action = a.left.front();
        a.left.pop_front();
        a.lastAction = action;
        ran = action;
        guard.unlock();
        outcome = runAction(window, action);
    } else {
        releaseAlt(a);
        if (a.record.alert || a.escaped)
            return false; // an alert's default button is the alert responder's answer
        a.escaped = true;
        guard.unlock();
        win32sim::pressKey(VK_ESCAPE);
        outcome.done = "key Escape";
    }
    // Found again: the action ran unlocked, and the record is only ever removed by its loop's end.
    guard.lock();
    it = r.active.find(&loop);
    if (it != r.active.end()) {
        if (!outcome.done.empty()) {
            it->second.record.actions.push_back(outcome.done);
            if (movesFocus(ran))
                it->second.focusPending = it->second.record.actions.size() - 1;
        }
        if (!outcome.failure.empty())
            it->second.record.failures.push_back(outcome.failure);
        it->second.altHeld = it->second.altHeld || outcome.holdsAlt;
    }
    return true;
}

void dialogLoopEnded(const Win32ModalLoop& loop) {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.active.find(&loop);
    if (it == r.active.end())
        return;
    Active& a = it->second;
    releaseAlt(a);
    a.record.ended = true;
    a.record.debugMark = win32sim::debugOutputWritten();
    a.record.answer = a.record.actions.empty() ? std::string() : a.record.actions.back();
    a.record.scriptLeft.assign(a.left.begin(), a.left.end());
    std::optional<win32sim::AlertRecord> alert = std::move(a.alert);
    const size_t alertsBefore = a.alertsBefore;
    const std::string last = a.lastAction;
    r.ended.push_back(std::move(a.record));
    r.active.erase(it);
    // An alert the script closed is an alert all the same: listed with the others, its answer the script's last
    // action (a button's caption for a click).
    if (alert && win32::alertsRecorded() == alertsBefore) {
        alert->answer = last.rfind("click:", 0) == 0 ? last.substr(6) : last;
        win32::recordAlert(std::move(*alert));
    }
}

} // namespace win32

namespace win32sim {

void scriptDialog(const std::string& title, const std::vector<std::string>& actions) {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    r.scripts[title].push_back(actions);
    r.scriptedTitles.insert(title);
}

size_t dialogScriptsLeft(const std::string& title) {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.scripts.find(title);
    return it == r.scripts.end() ? 0 : it->second.size();
}

void clearDialogScripts() {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    r.scripts.clear();
    r.scriptedTitles.clear();
    for (auto& [loop, a] : r.active) {
        a.left.clear();
        releaseAlt(a);
    }
}

void answerUnscriptedDialogs(bool on) {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    r.answerUnscripted = on;
}

bool isDialogAction(const std::string& action, std::string* error) {
    const size_t colon = action.find(':');
    const std::string kind = action.substr(0, colon);
    const std::string arg = colon == std::string::npos ? std::string() : action.substr(colon + 1);
    std::string why;
    if (action == "snap" || (colon != std::string::npos && (kind == "click" || kind == "type") && !arg.empty())) {
        return true;
    } else if (colon != std::string::npos && kind == "key") {
        if (win32sim::isKeyName(arg))
            return true;
        why = "unknown key \"" + arg + "\"";
    } else if (colon != std::string::npos && kind == "hold") {
        if (arg == "Alt")
            return true;
        why = "only Alt can be held, not \"" + arg + "\"";
    } else if ((kind == "click" || kind == "type") && colon != std::string::npos) {
        why = "nothing to " + kind + " in \"" + action + "\"";
    } else {
        why = "unknown action \"" + action + "\"";
    }
    if (error)
        *error = why;
    return false;
}

void setSnapHandler(std::function<void(HWND)> handler) {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    r.snap = handler ? std::make_shared<std::function<void(HWND)>>(std::move(handler)) : nullptr;
}

std::vector<DialogShowing> dialogShowings() {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    std::vector<DialogShowing> out = r.ended;
    std::vector<const Active*> running;
    for (auto& [loop, a] : r.active)
        running.push_back(&a);
    std::sort(running.begin(), running.end(), [](const Active* x, const Active* y) { return x->started < y->started; });
    for (const Active* a : running) {
        DialogShowing s = a->record;
        s.scriptLeft.assign(a->left.begin(), a->left.end());
        out.push_back(std::move(s));
    }
    return out;
}

void clearDialogShowings() {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    r.ended.clear();
}

std::string windowCaption(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    if (length <= 0)
        return {};
    std::wstring text(size_t(length) + 1, L'\0');
    text.resize(size_t(std::max(GetWindowTextW(hwnd, text.data(), length + 1), 0)));
    return utf8(text);
}

std::string dialogLine(const DialogShowing& showing) {
    std::string labels, actions;
    for (const std::string& label : showing.labels)
        labels += (labels.empty() ? "" : " | ") + label;
    for (const std::string& action : showing.actions)
        actions += (actions.empty() ? "" : ", ") + action;
    return printable("dialog: " + showing.title + " [" + labels + "] -> " + actions);
}

} // namespace win32sim
