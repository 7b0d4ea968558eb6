#include "vkcplatScheduler.h"

#include "vkcmath.h"
#include "vkcplatDigest.h"
#include "vkcutilsCallback.h"
#include "vkcutilsMap.h"

#include <cmath>
#include <mutex>
#include <set>
#include <string>

namespace vkc::plat {

std::atomic<HWND> hiddenWindowHandle{nullptr};

namespace {

constexpr UINT kMaxTimerMs = 0x7FFFFFFF;
// Windows arms a timer only on a window of the calling thread: another thread posts this to the hidden window, whose
// procedure arms the timer on the main thread. wParam is the callback's id, lParam the delay in milliseconds.
constexpr UINT kArmTimerMessage = WM_APP + 1;

// The module whose code the window's procedures live in: this framework, linked into the plug-in.
HINSTANCE thisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&hiddenWindowProc), &module);
    return module;
}

UINT delayToMilliseconds(double delaySeconds) {
    double delay = delaySeconds;
    if (std::isnan(delay) || vkc::math::approxEqual(delay, 0.0, 1e-6))
        delay = 0.001;
    const double ms = std::fabs(delay) * 1000.0;
    if (!(ms <= static_cast<double>(kMaxTimerMs)))
        return kMaxTimerMs;
    return static_cast<UINT>(ms);
}

// What the window, its timers and the callbacks waiting on them share across threads. Callbacks are run and
// deleted outside the lock, so a callback may schedule or cancel others and workers never wait for one.
struct __SchedulerState {
    std::mutex mutex;
    uint32_t lastId = 0;
    vkc::utils::Map<uint32_t, vkc::utils::Callback*> pending;
    // Timers armed and not yet fired, cancelled ones included, so that unloading can kill every one of them.
    std::set<uint32_t> armed;
    std::wstring className;
    HINSTANCE instance = nullptr;
    // Set at unload; from then on nothing is scheduled or run.
    bool closed = false;

    // The window and its timers would outlive the module whose procedures they call: take them down with it.
    // Pending callbacks go unrun.
    void close() {
        const HWND window = hiddenWindowHandle.exchange(nullptr);
        std::set<uint32_t> timers;
        vkc::utils::Map<uint32_t, vkc::utils::Callback*> unrun;
        std::wstring name;
        HINSTANCE module = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex);
            closed = true;
            timers.swap(armed);
            std::swap(unrun, pending);
            name.swap(className);
            module = instance;
        }
        for (auto& entry : unrun)
            delete entry.second;
        if (window) {
            for (const uint32_t id : timers)
                KillTimer(window, id);
            DestroyWindow(window);
        }
        if (!name.empty())
            UnregisterClassW(name.c_str(), module);
    }
};

// Never destroyed: a worker finishing late during static destruction may still schedule or cancel, and must find
// a lock to take. Told to the leak checker, when one is present, as a deliberate leak.
extern "C" void __lsan_ignore_object(const void* object) __attribute__((weak));

__SchedulerState& state() {
    static auto* s = [] {
        auto* created = new __SchedulerState();
        if (__lsan_ignore_object)
            __lsan_ignore_object(created);
        return created;
    }();
    return *s;
}

struct __SchedulerUnloader {
    __SchedulerUnloader() { state(); }
    ~__SchedulerUnloader() { state().close(); }
} unloader;

// Takes a callback whose timer could not be armed out of the books; the caller deletes it unrun. Null when it was
// cancelled meanwhile (and deleted by the cancel).
vkc::utils::Callback* takeUnarmed(uint32_t id) {
    __SchedulerState& s = state();
    vkc::utils::Callback* unarmed = nullptr;
    std::lock_guard<std::mutex> lock(s.mutex);
    s.armed.erase(id);
    if (s.pending.get(id, unarmed))
        s.pending.remove(id);
    return unarmed;
}

bool armTimer(HWND window, uint32_t id, UINT ms) {
    return SetTimer(window, id, ms, scheduledCallbackTimerProc) != 0;
}

// On the main thread, for a callback a worker scheduled: a cancelled one is only forgotten, a live one is armed.
void armPosted(HWND window, uint32_t id, UINT ms) {
    bool live = false;
    {
        __SchedulerState& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        live = s.pending.contains(id);
        if (!live)
            s.armed.erase(id);
    }
    if (live && !armTimer(window, id, ms))
        delete takeUnarmed(id);
}

// Widened unit by unit: the name is ASCII hexadecimal.
std::wstring widen(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

} // namespace

void createHiddenWindow() {
    if (hiddenWindowHandle.load())
        return;
    const std::wstring name = widen(__hiddenWindowName());
    const HINSTANCE instance = thisModule();

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = 0;
    windowClass.lpfnWndProc = hiddenWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = name.c_str();
    if (!RegisterClassExW(&windowClass))
        return;
    const HWND window =
        CreateWindowExW(0, name.c_str(), name.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    if (!window) {
        UnregisterClassW(name.c_str(), instance);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().className = name;
        state().instance = instance;
    }
    hiddenWindowHandle.store(window);
}

LRESULT CALLBACK hiddenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window)
        return 0;
    if (message == kArmTimerMessage && window == hiddenWindowHandle.load() && wParam <= UINT32_MAX) {
        armPosted(window, static_cast<uint32_t>(wParam), static_cast<UINT>(lParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

uint32_t scheduleCallback(vkc::utils::Callback* callback, double delaySeconds) {
    if (!callback)
        return 0;
    const UINT ms = delayToMilliseconds(delaySeconds);
    const HWND window = hiddenWindowHandle.load();
    if (!window) {
        delete callback;
        return 0;
    }
    __SchedulerState& s = state();
    uint32_t id = 0;
    {
        // Stored before the timer is armed: a short timer may fire before SetTimer returns here.
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.closed) {
            do {
                id = ++s.lastId;
            } while (id == 0 || s.pending.contains(id) || s.armed.count(id) != 0);
            s.pending.add(id, callback);
            s.armed.insert(id);
        }
    }
    if (id == 0) {
        delete callback;
        return 0;
    }
    // The main thread arms the timer itself; any other thread hands the arming to it.
    const bool handed = GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()
                            ? armTimer(window, id, ms)
                            : PostMessageW(window, kArmTimerMessage, id, static_cast<LPARAM>(ms)) != 0;
    if (!handed) {
        delete takeUnarmed(id);
        return 0;
    }
    return id;
}

void CALLBACK scheduledCallbackTimerProc(HWND window, UINT, UINT_PTR timerId, DWORD) {
    if (!window || window != hiddenWindowHandle.load())
        return;
    KillTimer(window, timerId);
    if (timerId > UINT32_MAX)
        return;
    const auto id = static_cast<uint32_t>(timerId);
    vkc::utils::Callback* callback = nullptr;
    {
        __SchedulerState& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.armed.erase(id);
        if (!s.pending.get(id, callback))
            return;
        s.pending.remove(id);
    }
    if (callback) {
        callback->execute();
        delete callback;
    }
}

bool cancelScheduledCallback(uint32_t timerId) {
    if (timerId == 0)
        return false;
    vkc::utils::Callback* callback = nullptr;
    {
        __SchedulerState& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.pending.get(timerId, callback))
            return false;
        s.pending.remove(timerId);
    }
    delete callback;
    return true;
}

} // namespace vkc::plat
