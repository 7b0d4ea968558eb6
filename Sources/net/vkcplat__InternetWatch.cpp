/*
 * Bounds a run with a waiting thread that closes the current handle at the deadline. The worker
 * and the status callback register handles through adopt(), and mutex_ settles whether the worker
 * or the deadline closes one. Destruction wakes the thread and joins it.
 */
#include "vkcplat__InternetWatch.h"

#include <utility>

namespace vkc::plat {

// The end time is computed in the capture, on the constructing thread, so a slow thread start does
// not lengthen the run.
__InternetWatch::__InternetWatch(std::chrono::milliseconds deadline)
    : thread_([this, until = std::chrono::steady_clock::now() + deadline] { wait(until); }) {}

__InternetWatch::~__InternetWatch() {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void __InternetWatch::adopt(HINTERNET handle) {
    std::lock_guard lock(mutex_);
    if (expired_) {
        closeLocked(handle);
        return;
    }
    current_ = handle;
}

void __InternetWatch::close(HINTERNET handle) {
    std::lock_guard lock(mutex_);
    if (handle == current_)
        current_ = nullptr;
    if (handle != closedByDeadline_)
        InternetCloseHandle(handle);
}

void __InternetWatch::forget() {
    std::lock_guard lock(mutex_);
    current_ = nullptr;
}

bool __InternetWatch::expired() const {
    std::lock_guard lock(mutex_);
    return expired_;
}

void CALLBACK __InternetWatch::onStatus(HINTERNET handle, DWORD_PTR context, DWORD status, LPVOID, DWORD) {
    // Other statuses must stay out of adopt(): closing a handle under mutex_ can raise a closing
    // status, and locking again would deadlock.
    if (status == INTERNET_STATUS_HANDLE_CREATED && context)
        reinterpret_cast<__InternetWatch*>(context)->adopt(handle);
}

void __InternetWatch::wait(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(mutex_);
    // The predicate absorbs spurious wakes, and a finish seen at the deadline still wins.
    if (changed_.wait_until(lock, until, [this] { return finished_; }))
        return;
    expired_ = true;
    if (current_)
        closeLocked(std::exchange(current_, nullptr));
}

void __InternetWatch::closeLocked(HINTERNET handle) {
    // Remembered so that the worker's own close of it later is not a second close of a value the platform may have
    // given to another handle meanwhile.
    closedByDeadline_ = handle;
    InternetCloseHandle(handle);
}

} // namespace vkc::plat
