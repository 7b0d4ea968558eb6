// One run's deadline. A thread of its own waits for it and then closes the handle the worker is blocked in; the
// platform ends a call on a handle closed from another thread at once. Handles made inside a call are learnt from
// the status callback that announces them, so a connection or a reply's headers that never come end too.
#pragma once

#include "windows.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vkc::plat {

class __InternetWatch {
public:
    explicit __InternetWatch(std::chrono::milliseconds deadline);
    // Stops waiting; any thread but the watch's own.
    ~__InternetWatch();
    __InternetWatch(const __InternetWatch&) = delete;
    __InternetWatch& operator=(const __InternetWatch&) = delete;

    // The handle the worker works in now; closed at once when the time is already up.
    void adopt(HINTERNET handle);
    // Closes a handle of the run, unless the deadline did.
    void close(HINTERNET handle);
    // The call that made the handle failed and closed it itself: nothing is left to close.
    void forget();
    bool expired() const;
    // The sessions' status callback: a handle made by a call whose context is a watch becomes that watch's.
    static void CALLBACK onStatus(HINTERNET handle, DWORD_PTR context, DWORD status, LPVOID information,
                                  DWORD informationLength);

private:
    void wait(std::chrono::steady_clock::time_point until);
    void closeLocked(HINTERNET handle);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    HINTERNET current_ = nullptr;
    HINTERNET closedByDeadline_ = nullptr;
    bool expired_ = false;
    bool finished_ = false;
    std::thread thread_; // last: starts once the fields above exist
};

} // namespace vkc::plat
