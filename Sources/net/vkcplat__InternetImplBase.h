// What GET and POST requests share: the record's fields under one lock, the run with its worker thread, the
// completion handed to the main thread, and the module-wide sessions. A record is held by shared pointers: the
// platform request, a running worker, a synchronous run in progress and a pending delivery each hold one, so a
// client may delete its request inside its own callback and nothing touches freed memory.
#pragma once

#include "windows.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vkc::utils {
class Callback;
}

namespace vkc::plat {

enum class __InternetKind { GET = 0, POST = 1 };

// How long a run may take, the connection, the reply and its reading included, unless its client says otherwise.
inline constexpr std::chrono::milliseconds __kInternetDefaultDeadline{60000};

class __InternetWatch;

class __InternetImplBase {
public:
    // Takes over both callbacks (either may be null). Counts itself into its kind's session, opening it when none
    // is open.
    __InternetImplBase(__InternetKind kind, const std::string& url, utils::Callback* success, utils::Callback* failure,
                       bool async);
    __InternetImplBase(const __InternetImplBase&) = delete;
    __InternetImplBase& operator=(const __InternetImplBase&) = delete;
    // Deletes the callbacks and counts itself out of the session, closing it with the last record; any thread.
    virtual ~__InternetImplBase();

    bool isAsync() const { return async_; }
    bool isRunning() const { return running_; }
    std::string responseData() const;
    int32_t rawErrorCode() const;
    std::string errorMessage() const;

    // Starts a run unless one is under way: on the calling thread when synchronous, else on a detached worker.
    static void run(const std::shared_ptr<__InternetImplBase>& self);
    // The owner let go while a run may be under way: no callback starts after this.
    void release();
    // Keeps an object alive exactly as long as the record (the public request's callback holders).
    void keep(std::shared_ptr<void> companion);
    // The seconds the runs that start from now on may take; past it the transfer ends as a time-out. 0 or less, or
    // more than a day, is the default.
    void setDeadline(double seconds);

    // Sets the shutting-down flag of the kind (never cleared) and closes its session, cancelling every call under it.
    static void shutdownKind(__InternetKind kind);
    // The user agent the kind's session was opened with, or the one it would be opened with now.
    static std::string sessionAgent(__InternetKind kind);

protected:
    enum class Outcome { Success, Failure, Nothing };
    // The transfer itself, its result left in the fields; Nothing when no callback wants it. Runs with a reference
    // held by the caller.
    virtual Outcome work() = 0;

    // The session open now, or null.
    HINTERNET session() const;
    bool hasCallback() const { return success_ || failure_; }
    void setResult(std::string data, int32_t raw, std::string text);
    // Raw error from a WinINet failure, with the system's text for it; a call that failed because the run's deadline
    // closed its handle is a time-out.
    void setWinInetError(DWORD raw);
    // The run's deadline keeper: given as the context of the calls that make handles, it closes the one that is
    // working when the time is up. Set only while the transfer runs.
    __InternetWatch* watch() const { return watch_.get(); }
    // Closes a handle of the run unless the deadline already closed it.
    void closeHandle(HINTERNET handle);
    // The reply of a handle whose headers have come: a status outside 2xx, a body that breaks off or outgrows the
    // limit is a failure with its error set; a whole body is the result.
    Outcome receive(HINTERNET handle);
    // Reads a handle to its end into `out`: 0, or the error that ended the reading early (nothing is kept then).
    static DWORD readAll(HINTERNET handle, std::string& out);
    // Hands the result to the client's success or failure callback on the main thread, then resets. An exception
    // from the client's callback passes on after the reset. `self` (this record) is taken by value: the record
    // outlives a callback that deletes its request, whoever's reference the caller passed.
    void complete(std::shared_ptr<__InternetImplBase> self, bool success);
    // Runs the transfer and its completion; an exception from the transfer is a failure.
    static void perform(const std::shared_ptr<__InternetImplBase>& self);
    void reset();

    const __InternetKind kind_;
    const std::string url_;

private:
    friend class __InternetDelivery;
    struct ResetOnExit;
    bool shuttingDown() const;

    const bool async_;
    // The session's count of shutdowns when the request was made: the life it belongs to.
    const uint32_t life_;
    std::atomic<bool> running_{false};
    std::atomic<bool> released_{false};
    std::atomic<int64_t> deadlineMs_{__kInternetDefaultDeadline.count()};
    std::unique_ptr<__InternetWatch> watch_; // the worker's only
    utils::Callback* success_ = nullptr;     // owned
    utils::Callback* failure_ = nullptr;     // owned

    mutable std::mutex mutex_; // the fields below
    std::string responseData_;
    int32_t rawError_ = 0;
    std::string errorText_;
    std::vector<std::shared_ptr<void>> companions_;
};

} // namespace vkc::plat
