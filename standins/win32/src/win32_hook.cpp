#include "win32_hook.h"

#include "win32_error.h"
#include "win32_thread.h"

#include <algorithm>
#include <vector>

namespace {

struct Hook {
    HHOOK handle;
    HOOKPROC proc;
};

// Newest last; each thread sees only its own.
thread_local std::vector<Hook> hooks;
thread_local uintptr_t nextHook = 0x7000;
thread_local long running = -1; // index of the hook whose procedure runs now

// Calls the hook at `index` (-1 and out of range: none). CallNextHookEx from inside it calls the one before.
LRESULT callHook(long index, int code, WPARAM wParam, LPARAM lParam) {
    if (index < 0 || static_cast<size_t>(index) >= hooks.size())
        return 0;
    HOOKPROC proc = hooks[static_cast<size_t>(index)].proc; // the list may change inside the procedure
    const long outer = running;
    running = index;
    const LRESULT result = proc(code, wParam, lParam);
    running = outer;
    return result;
}

} // namespace

bool win32impl::runCreateHooks(HWND hwnd, CREATESTRUCTW* cs) {
    if (hooks.empty())
        return false;
    CBT_CREATEWNDW info{cs, nullptr};
    return callHook(static_cast<long>(hooks.size()) - 1, HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd),
                    reinterpret_cast<LPARAM>(&info)) != 0;
}

extern "C" HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
    if (idHook != WH_CBT || proc == nullptr || (threadId != 0 && threadId != GetCurrentThreadId())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    nextHook += 4;
    hooks.push_back(Hook{reinterpret_cast<HHOOK>(nextHook), proc});
    return hooks.back().handle;
}

extern "C" BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    if (it == hooks.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    hooks.erase(it);
    return TRUE;
}

// As on Windows, the handle is not needed: the next hook is the one installed before the hook that runs now.
extern "C" LRESULT CallNextHookEx(HHOOK, int code, WPARAM wParam, LPARAM lParam) {
    return running >= 0 ? callHook(running - 1, code, wParam, lParam) : 0;
}
