/*
 * Gives each thread a message queue and moves messages between threads through one shared State,
 * guarded by its lock and signalled through its condition variable `changed`. Posting appends to
 * the owning thread's queue and returns, while sending to another thread's window leaves a record
 * there and waits for that thread to run the procedure. Retrieval goes through takeMessage, which
 * serves sent messages first, then posted ones, then quit, then paint. The internal helpers expect
 * the lock to be held, and window procedures run with it released because they call back into
 * these functions.
 */
#include "win32_controls.h"
#include "win32_input.h"
#include "win32_state.h"
#include "win32_thread.h"

#include <algorithm>

using namespace win32impl;

namespace {

// Owns the calling thread's queue. When the thread ends, its windows and timers die with it (no procedure runs:
// the code behind them may already be gone) and senders waiting on it are released.
struct QueueHolder {
    // Shared with the windows and timers the thread owns and with senders waiting on it, so the
    // queue can outlive the thread; `alive` tells them that it has ended.
    std::shared_ptr<ThreadQueue> queue;
    ~QueueHolder();
};

thread_local bool threadGone = false; // trivially destructible, so still readable after the holder is destroyed
thread_local QueueHolder holder;

QueueHolder::~QueueHolder() {
    // Set first, so that a currentQueue call made later in the thread's teardown gets null instead
    // of touching the destroyed holder.
    threadGone = true;
    if (!queue)
        return;
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    queue->alive = false;
    for (auto it = s.windows.begin(); it != s.windows.end();) {
        if (it->second->owner == queue) {
            // The count is lowered before the erase, since the entry that leads to the class is
            // gone afterwards.
            --it->second->cls->windowCount;
            it = s.windows.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = s.timers.begin(); it != s.timers.end();)
        it = it->second.owner == queue ? s.timers.erase(it) : std::next(it);
    // The result keeps the 0 it was created with, so a sender blocked in SendMessageW wakes and
    // returns 0.
    for (auto& sent : queue->sent)
        sent->done = true;
    queue->sent.clear();
    queue->posted.clear();
    s.queues.erase(queue->threadId);
    s.changed.notify_all();
}

// Bounds of 0 and 0 mean no filter, and an inverted pair such as 10 and 5 lets everything through
// as well. Otherwise both ends are included: 5 to 10 takes 5 and 10 but not 11.
bool inRange(UINT message, UINT lo, UINT hi) {
    return (lo == 0 && hi == 0) || lo > hi || (message >= lo && message <= hi);
}

bool matches(const MSG& m, HWND filter, UINT lo, UINT hi) {
    // A filter of -1 selects messages that carry no window; a null filter takes those and window
    // messages alike.
    if (filter == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) {
        if (m.hwnd != nullptr)
            return false;
    } else if (filter != nullptr && m.hwnd != filter) {
        return false;
    }
    return inRange(m.message, lo, hi);
}

// Runs the messages other threads sent to this one; the lock is dropped around each window procedure.
void runSentMessages(std::unique_lock<std::mutex>& lk, ThreadQueue& queue) {
    State& s = state();
    while (!queue.sent.empty()) {
        // The record leaves the queue before the lock is dropped, so a procedure that pumps
        // messages itself does not run it a second time.
        auto sent = queue.sent.front();
        queue.sent.pop_front();
        auto w = findWindow(sent->hwnd);
        // Copied under the lock, because the window may be destroyed by another call once the lock
        // is released. For a window already gone no procedure runs, and the sender is still
        // released with 0.
        WNDPROC proc = w ? w->proc : nullptr;
        bool live = static_cast<bool>(w);
        lk.unlock();
        LRESULT result = 0;
        if (live)
            result = invokeWindowProc(proc, sent->hwnd, sent->message, sent->wParam, sent->lParam);
        lk.lock();
        sent->result = result;
        sent->done = true;
        // One condition variable serves senders and message loops alike, so all must wake and test
        // their own condition; waking just one could pick the wrong thread.
        s.changed.notify_all();
    }
}

// Pointer input taken from the queue first lets the window under the pointer choose the pointer's image, as the
// system does before the window sees the move or press; a window holding the capture is not asked.
void askForCursor(std::unique_lock<std::mutex>& lk, const MSG& m) {
    const bool pointer = m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN ||
                         m.message == WM_MBUTTONDOWN;
    if (!pointer || m.hwnd == nullptr || state().capture != nullptr || !findWindow(m.hwnd))
        return;
    // SendMessageW takes the same non-recursive mutex, so holding it here would deadlock. The
    // lParam packs the hit code low and the message high: for WM_MOUSEMOVE (0x0200) over HTCLIENT
    // (1) it is 0x02000001.
    lk.unlock();
    SendMessageW(m.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(m.hwnd), MAKELPARAM(HTCLIENT, m.message));
    lk.lock();
}

// The lock is held on entry and on return but may be dropped in between, so callers must not carry
// iterators or window pointers across the call. Sent messages run even for a mere peek and
// whatever the filter says.
bool takeMessage(std::unique_lock<std::mutex>& lk, ThreadQueue& queue, MSG* out, HWND filter, UINT lo, UINT hi,
                 bool remove) {
    runSentMessages(lk, queue);
    auto it = std::find_if(queue.posted.begin(), queue.posted.end(),
                           [&](const MSG& m) { return matches(m, filter, lo, hi); });
    if (it != queue.posted.end()) {
        *out = *it;
        if (remove) {
            // The queue's key state advances as input is taken out, not as it arrives, so it
            // matches the message now being handled. Messages without a snapshot leave it alone.
            if (it->keys)
                queue.keyState = it->keys;
            if (it->message == WM_TIMER) {
                // Looked up again by window and id, since the timer may have been killed while its
                // message waited.
                auto t = state().timers.find({it->hwnd, it->wParam});
                if (t != state().timers.end())
                    t->second.pending = false;
            }
            // Erased before askForCursor, which drops the lock: another thread's post could then
            // invalidate the iterator. The message is already copied to `out`.
            queue.posted.erase(it);
            askForCursor(lk, *out);
        }
        return true;
    }
    // Quit is a flag, not a queue entry, so it is offered once no posted message matches, and the
    // filter does not hold it back.
    if (queue.quitPosted) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, clockMilliseconds(), state().input.cursor};
        if (remove)
            queue.quitPosted = false;
        return true;
    }
    // WM_PAINT is made up when nothing else waits; it stays offered until the window validates. A frame waiting
    // for WM_NCPAINT is sent first, and the queue is looked at again: its drawing may have posted or invalidated.
    if (inRange(WM_PAINT, lo, hi) && filter != reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) {
        if (HWND painted = windowWaitingForPaint(queue, filter)) {
            auto w = findWindow(painted);
            if (w && frameWaiting(*w)) {
                lk.unlock();
                sendPendingFrame(painted);
                lk.lock();
                return takeMessage(lk, queue, out, filter, lo, hi, remove);
            }
            *out = MSG{painted, WM_PAINT, 0, 0, clockMilliseconds(), state().input.cursor};
            return true;
        }
    }
    return false;
}

bool validFilter(HWND filter) {
    return filter == nullptr || filter == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)) || findWindow(filter);
}

// Needs the state lock held. Time and cursor position are stamped at posting, so they describe
// that moment and not the retrieval.
BOOL postTo(ThreadQueue& queue, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!queue.alive) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    queue.posted.push_back(MSG{hwnd, msg, wParam, lParam, clockMilliseconds(), state().input.cursor});
    state().changed.notify_all();
    return TRUE;
}

} // namespace

// Takes no lock itself, so the caller must hold the state lock. Unlike postTo it carries the
// caller's point and key snapshot, and it reports a missing window or ended thread by false alone,
// without setting the last error.
bool win32impl::postInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT pt,
                          std::shared_ptr<const KeySnapshot> keys) {
    auto w = findWindow(hwnd);
    if (!w || !w->owner->alive)
        return false;
    PostedMessage m(MSG{hwnd, message, wParam, lParam, clockMilliseconds(), pt});
    m.keys = std::move(keys);
    w->owner->posted.push_back(std::move(m));
    state().changed.notify_all();
    return true;
}

// Creates and registers the queue on the thread's first call. This writes to the shared table, so
// the state lock must be held; callers must also expect null while the thread is being torn down.
std::shared_ptr<ThreadQueue> win32impl::currentQueue() {
    if (threadGone)
        return nullptr;
    if (!holder.queue) {
        holder.queue = std::make_shared<ThreadQueue>();
        holder.queue->threadId = GetCurrentThreadId();
        state().queues[holder.queue->threadId] = holder.queue;
    }
    return holder.queue;
}

// Touches posted messages alone; sent ones and the quit flag stay. With WM_TIMER, wParam 3 and
// both `any` flags false, just the waiting ticks of that window's timer 3 go.
void win32impl::purgeMessages(ThreadQueue& queue, HWND hwnd, UINT message, bool anyMessage, WPARAM wParam,
                              bool anyWParam) {
    std::erase_if(queue.posted, [&](const MSG& m) {
        return m.hwnd == hwnd && (anyMessage || m.message == message) && (anyWParam || m.wParam == wParam);
    });
}

// Must be called without the state lock, which PeekMessageW takes. The count covers dispatched
// messages, not a quit, and `stop` is asked after each dispatch, so at least one waiting message
// runs before it can end the loop.
size_t win32impl::pumpPending(const std::function<bool()>& stop) {
    size_t count = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) { // leave it for the caller's own loop
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ++count;
        if (stop && stop())
            break;
    }
    return count;
}

// A window of the calling thread gets a direct call that bypasses the queue; any other window
// makes the caller wait for the owner's thread.
extern "C" LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    State& s = state();
    std::unique_lock<std::mutex> lk(s.lock);
    auto w = findWindow(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (msg == WM_SETFONT)
        w->fontSent = wParam;
    auto me = currentQueue();
    if (w->owner == me) {
        WNDPROC proc = w->proc;
        lk.unlock();
        return invokeWindowProc(proc, hwnd, msg, wParam, lParam);
    }
    // Another thread's window: its procedure runs on its own thread when that thread next looks at its queue.
    // Meanwhile this thread answers messages sent to it, so two threads sending to each other do not deadlock.
    auto target = w->owner;
    // An ended thread will not look at its queue again, so waiting for it would never finish.
    if (!target->alive)
        return 0;
    // Held by both sides: the receiver pops it from the queue before running it, while this thread
    // still needs `done` and `result`.
    auto sent = std::make_shared<SentMessage>(SentMessage{hwnd, msg, wParam, lParam, 0, false});
    target->sent.push_back(sent);
    s.changed.notify_all();
    // The condition is tested again after each wake, because posts and other sends signal the same
    // variable. Messages to this thread are served before waiting, as their signal may already
    // have passed.
    while (!sent->done) {
        if (me && !me->sent.empty()) {
            runSentMessages(lk, *me);
            continue;
        }
        if (!target->alive)
            break;
        s.changed.wait(lk);
    }
    return sent->result;
}

extern "C" BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    if (hwnd == nullptr) {
        auto me = currentQueue();
        return me ? postTo(*me, nullptr, msg, wParam, lParam) : FALSE;
    }
    // A broadcast reaches top-level windows not being destroyed, and returns TRUE whatever happens
    // to the single posts.
    if (hwnd == HWND_BROADCAST) {
        for (auto& [h, w] : s.windows)
            if (w->parent == nullptr && !w->destroying)
                postTo(*w->owner, w->handle, msg, wParam, lParam);
        return TRUE;
    }
    auto w = findWindow(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return postTo(*w->owner, hwnd, msg, wParam, lParam);
}

extern "C" BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    // A thread has an entry only after its first currentQueue call, so posting to one that has not
    // yet used its queue fails.
    auto it = s.queues.find(threadId);
    if (it == s.queues.end()) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return postTo(*it->second, nullptr, msg, wParam, lParam);
}

extern "C" void PostQuitMessage(int exitCode) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    if (auto me = currentQueue()) {
        // A second call before the quit is taken replaces the exit code rather than adding another
        // quit.
        me->quitPosted = true;
        me->quitCode = exitCode;
        s.changed.notify_all();
    }
}

extern "C" BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    State& s = state();
    std::unique_lock<std::mutex> lk(s.lock);
    auto me = currentQueue();
    if (msg == nullptr || !me || !validFilter(hwnd)) {
        SetLastError(msg == nullptr || !me ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        // The error value is nonzero, so a loop that merely tests for nonzero would carry on after
        // it.
        return -1;
    }
    while (!takeMessage(lk, *me, msg, hwnd, filterMin, filterMax, true))
        s.changed.wait(lk);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

extern "C" BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
    State& s = state();
    std::unique_lock<std::mutex> lk(s.lock);
    auto me = currentQueue();
    if (msg == nullptr || !me || !validFilter(hwnd)) {
        SetLastError(msg == nullptr || !me ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return takeMessage(lk, *me, msg, hwnd, filterMin, filterMax, (removeMsg & PM_REMOVE) != 0) ? TRUE : FALSE;
}

extern "C" BOOL WaitMessage() {
    return TRUE;
}

extern "C" LRESULT DispatchMessageW(const MSG* msg) {
    if (msg == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    State& s = state();
    std::unique_lock<std::mutex> lk(s.lock);
    auto me = currentQueue();
    // A zero lParam means a timer without a procedure, which goes on to the window procedure like
    // any other message.
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        // Only a live timer of this thread runs, and with the procedure it was armed with: a WM_TIMER that
        // outlived KillTimer or its window, or that names some other address, is dropped.
        auto t = s.timers.find({msg->hwnd, msg->wParam});
        if (t == s.timers.end() || t->second.owner != me || reinterpret_cast<LPARAM>(t->second.proc) != msg->lParam)
            return 0;
        TIMERPROC proc = t->second.proc;
        const DWORD now = clockMilliseconds();
        lk.unlock();
        // Asked right before the call, because the module holding the procedure may have been
        // unloaded while the timer lived on.
        if (codeIsLoaded(reinterpret_cast<const void*>(proc)))
            proc(msg->hwnd, WM_TIMER, msg->wParam, now);
        return 0;
    }
    if (msg->hwnd == nullptr)
        return 0;
    auto w = findWindow(msg->hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (w->owner != me) {
        // SendMessageW locks the state itself, so the lock must be released first.
        lk.unlock();
        return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    }
    WNDPROC proc = w->proc;
    lk.unlock();
    return invokeWindowProc(proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

extern "C" UINT RegisterWindowMessageW(LPCWSTR name) {
    if (name == nullptr || name[0] == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    for (auto& [n, id] : s.registeredMessages)
        if (sameName(n, name))
            return id;
    // Names already registered were found above, so they keep working once the counter stands at 0
    // and no new number can be given.
    if (s.nextAtom == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    const UINT id = s.nextAtom++;
    s.registeredMessages.emplace_back(name, id);
    return id;
}
