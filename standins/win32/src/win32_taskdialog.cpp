/*
 * Answers alerts in place of a user and records what each one said and which answer it got.
 * TaskDialogIndirect opens no window: it picks a button and returns at once. Alerts that are real
 * windows are recognised by title, read from their visible child controls and answered with
 * simulated input. Both ways take their answers from one script and add to one list of records,
 * held in a single Responder under its own lock. A test sets titles and script before the alert
 * appears and reads the records afterwards.
 */
#include "win32_taskdialog.h"
#include "win32_modal.h"
#include "win32_text.h"
#include "win32sim.h"
#include "win32sim_input.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <set>

namespace {

// The lock guards all the other members. It is not recursive, so no function that takes it may be
// called while it is held.
struct Responder {
    std::mutex lock;
    // Several: a test that has a dialog answered as an alert still needs the host's own alerts answered.
    std::set<std::string> alertTitles;
    // One entry is used up per answered alert, from the front, even when it matches no button.
    std::deque<std::string> script;
    std::vector<win32sim::AlertRecord> records;
};

Responder& responder() {
    static Responder* r = new Responder; // never destroyed: a dialog may still be answered during exit
    return *r;
}

// Keeps an answered alert's record, marked with the debugger output written before it; the caller holds r.lock.
void keepRecord(Responder& r, win32sim::AlertRecord record) {
    record.debugMark = win32sim::debugOutputWritten();
    r.records.push_back(std::move(record));
}

std::string utf8(LPCWSTR text) {
    if (text == nullptr || *text == 0)
        return {};
    int length = 0;
    while (text[length] != 0)
        ++length;
    // The first call measures and the second writes. Passing the length leaves the terminator out
    // of the count, so the string has no zero at its end: a lone é is 1 unit and gives 2 bytes.
    int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), n, nullptr, nullptr);
    return out;
}

// The label is kept as UTF-8, the form of the scripted answers, so the two compare byte for byte.
struct Button {
    int id;
    std::string label;
};

std::string utf8(const std::wstring& text) {
    return utf8(text.c_str());
}

std::wstring textOf(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    if (length <= 0)
        return {};
    // One unit more than the length, since GetWindowTextW also writes a terminator. The resize
    // then cuts the string to what was really copied, which may be less if the text changed in
    // between.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(std::max(GetWindowTextW(hwnd, text.data(), length + 1), 0)));
    return text;
}

// A captioned control of an alert window, where it shows on the screen.
struct Captioned {
    HWND hwnd;
    RECT rect;
    std::string text;
};

// The alert as a user sees it: its message above, its buttons (rightmost first) in the lowest row.
struct AlertView {
    std::string message;
    std::vector<Captioned> buttons;
};

// Sorts controls by position alone. With a text at top 40 and Cancel and OK at top 120, the text
// is the message and the other two are buttons. The tops must be equal, and a lone captioned
// control counts as a button.
AlertView readAlert(HWND window) {
    std::vector<Captioned> captioned;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            // The callback has to be a plain function pointer and so cannot capture; the list
            // travels through the LPARAM instead.
            auto* all = reinterpret_cast<std::vector<Captioned>*>(param);
            if (!IsWindowVisible(child))
                return TRUE;
            std::string text = utf8(textOf(child));
            if (text.empty())
                return TRUE;
            RECT rect{};
            GetWindowRect(child, &rect);
            all->push_back(Captioned{child, rect, std::move(text)});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&captioned));
    AlertView view;
    // Without this, max_element would return the end iterator and reading its rect would be
    // undefined.
    if (captioned.empty())
        return view;
    const LONG lowest =
        std::max_element(captioned.begin(), captioned.end(), [](const Captioned& a, const Captioned& b) {
            return a.rect.top < b.rect.top;
        })->rect.top;
    std::vector<Captioned> above;
    // Moving out of the list is fine here because the lowest top was copied as a number
    // beforehand.
    for (Captioned& c : captioned)
        (c.rect.top == lowest ? view.buttons : above).push_back(std::move(c));
    // The order matters to answerAlertWindow, which takes the front as the default: with right
    // edges at 200 for Cancel and 300 for OK, that is OK.
    std::stable_sort(view.buttons.begin(), view.buttons.end(),
                     [](const Captioned& a, const Captioned& b) { return a.rect.right > b.rect.right; });
    // Reading order, top to bottom and then left to right, so the message lines come out as they
    // stand on the screen.
    std::stable_sort(above.begin(), above.end(), [](const Captioned& a, const Captioned& b) {
        return a.rect.top != b.rect.top ? a.rect.top < b.rect.top : a.rect.left < b.rect.left;
    });
    for (const Captioned& c : above)
        view.message += (view.message.empty() ? "" : "\n") + c.text;
    return view;
}

} // namespace

extern "C" HRESULT TaskDialogIndirect(const TASKDIALOGCONFIG* config, int* button, int* radioButton,
                                      BOOL* verificationChecked) {
    if (config == nullptr || config->cbSize < sizeof(TASKDIALOGCONFIG) ||
        (config->cButtons > 0 && config->pButtons == nullptr))
        return E_INVALIDARG;
    // Refused rather than ignored, as the record would otherwise lack buttons the caller asked
    // for.
    if (config->dwCommonButtons != 0)
        return E_NOTIMPL;
    std::vector<Button> buttons;
    for (UINT i = 0; i < config->cButtons; ++i) {
        if (config->pButtons[i].pszButtonText == nullptr)
            return E_INVALIDARG;
        buttons.push_back({config->pButtons[i].nButtonID, utf8(config->pButtons[i].pszButtonText)});
    }
    // Also guarantees at least one button, so index 0 is valid below whatever the default id is.
    if (buttons.empty())
        buttons.push_back({IDOK, "OK"});

    // The first button stands in when no id equals nDefaultButton.
    size_t chosen = 0;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].id == config->nDefaultButton) {
            chosen = i;
            break;
        }
    win32sim::AlertRecord record{utf8(config->pszWindowTitle), utf8(config->pszContent), {}, {}};
    for (const Button& b : buttons)
        record.labels.push_back(b.label);

    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    // With Save and Cancel, default Cancel and a scripted Retry, nothing matches: the answer is
    // Cancel and Retry is gone from the script. The key names that answerAlertWindow knows have no
    // special meaning here.
    if (!r.script.empty()) {
        std::string scripted = r.script.front();
        r.script.pop_front();
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].label == scripted) {
                chosen = i;
                break;
            }
    }
    record.answer = buttons[chosen].label;
    keepRecord(r, std::move(record));
    if (button != nullptr)
        *button = buttons[chosen].id;
    if (radioButton != nullptr)
        *radioButton = 0;
    if (verificationChecked != nullptr)
        *verificationChecked = FALSE;
    return S_OK;
}

namespace win32 {

bool isAlertWindow(HWND window) {
    if (!IsWindow(window) || !IsWindowVisible(window))
        return false;
    Responder& r = responder();
    // Read before taking the lock, since GetWindowTextW can run the window's own procedure, and
    // that code might call back into this file.
    const std::string title = utf8(textOf(window));
    std::lock_guard<std::mutex> guard(r.lock);
    // An untitled window never matches, because answerAlertsTitled does not insert an empty title.
    return r.alertTitles.count(title) != 0;
}

// Only reads the window: the script is not touched, the answer stays empty, and nothing is stored
// until a caller passes the record to recordAlert.
win32sim::AlertRecord alertRecordOf(HWND window) {
    const AlertView view = readAlert(window);
    win32sim::AlertRecord record{utf8(textOf(window)), view.message, {}, {}};
    for (const Captioned& b : view.buttons)
        record.labels.push_back(b.text);
    return record;
}

void recordAlert(win32sim::AlertRecord record) {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    keepRecord(r, std::move(record));
}

// Drops back to 0 after clearAlerts, so a count taken earlier is comparable only if no clearing
// came between.
size_t alertsRecorded() {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.records.size();
}

// Reads the window, takes one script entry, sends the matching input and then stores the record.
// The window is read first because nothing guarantees that it outlasts the input.
void answerAlertWindow(HWND window) {
    const AlertView view = readAlert(window);
    win32sim::AlertRecord record{utf8(textOf(window)), view.message, {}, {}};
    for (const Captioned& b : view.buttons)
        record.labels.push_back(b.text);

    std::string scripted;
    Responder& r = responder();
    {
        // Held only while the entry is taken, not across the input calls below, so code they run
        // may use the responder.
        std::lock_guard<std::mutex> guard(r.lock);
        if (!r.script.empty()) {
            scripted = r.script.front();
            r.script.pop_front();
        }
    }
    // A scripted label names a button before it names a key; anything else, or nothing, is the default button.
    const Captioned* button = nullptr;
    // When two buttons share a label, the rightmost wins. The pointer leads into view, which
    // therefore has to stay unchanged until the end.
    for (const Captioned& b : view.buttons)
        if (!scripted.empty() && b.text == scripted && !button)
            button = &b;
    const bool key =
        scripted == win32sim::kAlertEnter || scripted == win32sim::kAlertEscape || scripted == win32sim::kAlertCloseBox;
    // An unknown label ends up here like an empty script does. A key name does not, and an alert
    // without buttons is closed through its close box.
    if (!button && !key && !view.buttons.empty())
        button = &view.buttons.front();
    record.answer = button ? button->text : key ? scripted : std::string(win32sim::kAlertCloseBox);
    // The input is posted; the loop dispatches it once this turn is over.
    if (button) {
        RECT client{};
        GetClientRect(button->hwnd, &client);
        // The point is the middle of the button in its own client coordinates: (40, 12) for one of
        // 80 by 24.
        if (!win32sim::click(button->hwnd, POINT{(client.right - client.left) / 2, (client.bottom - client.top) / 2})) {
            // A button the click cannot reach: the user closes the window instead.
            record.answer = win32sim::kAlertCloseBox;
            win32sim::closeWindow(window);
        }
    } else if (record.answer == win32sim::kAlertEnter) {
        win32sim::pressKey(VK_RETURN);
    } else if (record.answer == win32sim::kAlertEscape) {
        win32sim::pressKey(VK_ESCAPE);
    } else {
        win32sim::closeWindow(window);
    }
    // Stored after the input calls, so debugger output written while they ran lies before the
    // record's mark.
    std::lock_guard<std::mutex> guard(r.lock);
    keepRecord(r, std::move(record));
}

} // namespace win32

namespace win32sim {

void answerAlertsTitled(const std::string& title) {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    // An empty title is the way to switch window answering off: it forgets all titles instead of
    // adding one.
    if (title.empty())
        r.alertTitles.clear();
    else
        r.alertTitles.insert(title);
}

void scriptAlertAnswers(const std::vector<std::string>& labels) {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    // Replaces whatever is left of an earlier script instead of adding to it.
    r.script.assign(labels.begin(), labels.end());
}

std::vector<AlertRecord> alerts() {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    // The copy is made while the lock is held, so the caller can walk it while further alerts are
    // recorded.
    return r.records;
}

void clearAlerts() {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    // The titles stay, so windows already named are still taken as alerts and now get their
    // default button.
    r.records.clear();
    r.script.clear();
}

} // namespace win32sim
