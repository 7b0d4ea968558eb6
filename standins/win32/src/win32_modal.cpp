#include "win32_modal.h"
#include "win32_text.h"
#include "win32sim.h"
#include "win32sim_input.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

using Step = std::function<bool(HWND)>;

struct Responder {
    std::mutex lock;
    std::vector<win32::Win32ModalLoop*> loops; // innermost last
    std::deque<std::shared_ptr<Step>> steps;
    std::vector<std::pair<size_t, std::shared_ptr<std::function<void()>>>> hooks;
    size_t nextHook = 1;
    std::vector<win32sim::ModalFault> faults;
};

Responder& responder() {
    static Responder* r = new Responder; // never destroyed: a loop may still idle during exit
    return *r;
}

std::string windowTitle(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(std::max(got, 0)));
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(std::max(n, 0)), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

} // namespace

namespace win32 {

Win32ModalLoop::Win32ModalLoop(HWND window) : window_(window) {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    r.loops.push_back(this);
}

Win32ModalLoop::~Win32ModalLoop() {
    dialogLoopEnded(*this);
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    std::erase(r.loops, this);
}

bool Win32ModalLoop::idle() {
    if (faulted_)
        return false;
    Responder& r = responder();
    std::vector<std::shared_ptr<std::function<void()>>> hooks;
    {
        std::lock_guard<std::mutex> guard(r.lock);
        for (auto& [id, hook] : r.hooks)
            hooks.push_back(hook);
    }
    // Unlocked: a hook or a step may post, pump, run a loop of its own or queue further steps.
    for (auto& hook : hooks)
        (*hook)();

    // A scripted window is the dialog responder's: one action per turn, before any step.
    bool innermost = false, stepsQueued = false;
    {
        std::lock_guard<std::mutex> guard(r.lock);
        innermost = !r.loops.empty() && r.loops.back() == this;
        stepsQueued = !r.steps.empty();
    }
    if (innermost && dialogResponderTurn(*this, stepsQueued, alertTurns_ > 0)) {
        idleTurns_ = 0;
        return true;
    }

    // An alert window is the alert responder's, never a step's: answered on its first idle turn and closed by its
    // close box on the next should the answer have left it up.
    if (isAlertWindow(window_)) {
        if (alertTurns_ < 2) {
            if (alertTurns_++ == 0)
                answerAlertWindow(window_);
            else
                win32sim::closeWindow(window_);
            idleTurns_ = 0;
            return true;
        }
    }

    // The step leaves the queue while it runs, so a loop it starts itself is offered the steps after it.
    std::shared_ptr<Step> step;
    {
        std::lock_guard<std::mutex> guard(r.lock);
        if (alertTurns_ == 0 && !r.loops.empty() && r.loops.back() == this && !r.steps.empty()) {
            step = r.steps.front();
            r.steps.pop_front();
        }
    }
    if (step) {
        if ((*step)(window_)) {
            idleTurns_ = 0;
            return true;
        }
        std::lock_guard<std::mutex> guard(r.lock);
        r.steps.push_front(step);
    }
    if (++idleTurns_ < maxIdleTurns)
        return true;
    faulted_ = true;
    std::string title = IsWindow(window_) ? windowTitle(window_) : std::string();
    std::lock_guard<std::mutex> guard(r.lock);
    r.faults.push_back(win32sim::ModalFault{"modal loop never ended", std::move(title)});
    return false;
}

size_t addModalIdleHook(std::function<void()> hook) {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    const size_t id = r.nextHook++;
    r.hooks.emplace_back(id, std::make_shared<std::function<void()>>(std::move(hook)));
    return id;
}

void removeModalIdleHook(size_t id) {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    std::erase_if(r.hooks, [id](const auto& entry) { return entry.first == id; });
}

Win32ModalLoop* innermostModalLoop() {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.loops.empty() ? nullptr : r.loops.back();
}

} // namespace win32

namespace win32sim {

void onModal(std::function<bool(HWND)> step) {
    if (!step)
        return;
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    r.steps.push_back(std::make_shared<Step>(std::move(step)));
}

size_t modalStepsLeft() {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.steps.size();
}

void clearModalSteps() {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    r.steps.clear();
}

std::vector<ModalFault> modalFaults() {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.faults;
}

void clearModalFaults() {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    r.faults.clear();
}

size_t modalDepth() {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.loops.size();
}

} // namespace win32sim
