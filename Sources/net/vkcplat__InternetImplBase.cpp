#include "vkcplat__InternetImplBase.h"

#include "vkcplatInternet.h"
#include "vkcplatScheduler.h"
#include "vkcplatStringUtils.h"
#include "vkcplatSystemInfo.h"
#include "vkcplat__InternetWatch.h"
#include "vkcutilsCallback.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/thread/thread_only.hpp>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vkc::plat {

namespace {

constexpr size_t kDefaultResponseLimit = size_t(64) << 20;

// How often a worker waiting for its delivery looks again whether it may stop, should a wake-up not reach it.
constexpr int32_t kDeliveryPollMilliseconds = 100;

struct Session {
    HINTERNET handle = nullptr;
    int32_t count = 0;
    std::string agent;
    // Set by a shutdown and cleared by the next life's start-up. A request belongs to the life it was made in:
    // `lives` counts the shutdowns, so a request of an earlier life never delivers in a later one.
    std::atomic<bool> shuttingDown{false};
    std::atomic<uint32_t> lives{0};
};

// Module-wide state; the atomics and the mutex need no destruction, so workers may still touch them at unload.
std::mutex sessionMutex;
Session sessions[2];
std::atomic<int32_t> liveWorkers{0};
std::atomic<bool> failNextThreadStartSwitch{false};
std::atomic<size_t> responseLimit{kDefaultResponseLimit};
std::atomic<int32_t> holdWorkerExit{0};
std::atomic<int32_t> deliveryPollMilliseconds{kDeliveryPollMilliseconds};

// Wakes a worker waiting for its delivery (run, dropped, its request released or its session closed) and the unloader
// waiting for the workers to leave, as each happens: a shutdown is not held up by a poll's sleep. Each party changes
// what is waited for first, then wakes the waiters.
std::mutex wakeMutex;
std::condition_variable wake;
void wakeWaiters() {
    std::lock_guard lock(wakeMutex);
    wake.notify_all();
}

// Every worker thread not yet joined. A worker runs the module's code until its thread has ended, past the point
// where it counts itself out of `liveWorkers` (its closure and Boost's record of the thread are destroyed after it),
// so the module may go away only once each is joined. Defined before the unloader, so it is destroyed after it.
struct Worker {
    boost::thread thread;
    std::shared_ptr<std::atomic<bool>> ended; // set as the thread's last step in the worker's own code
};
std::mutex workersMutex;
std::vector<Worker> workers;

// Joins the workers whose work has ended; their threads have next to nothing left to run. The caller holds
// workersMutex.
void joinEndedWorkers() {
    std::erase_if(workers, [](Worker& w) {
        if (!*w.ended)
            return false;
        w.thread.join();
        return true;
    });
}

Session& sessionOf(__InternetKind kind) {
    return sessions[static_cast<int>(kind)];
}

void closeSession(__InternetKind kind) {
    std::lock_guard lock(sessionMutex);
    Session& s = sessionOf(kind);
    if (!s.shuttingDown.exchange(true))
        ++s.lives;
    if (s.handle)
        InternetCloseHandle(s.handle);
    s.handle = nullptr;
    wakeWaiters();
}

// At unload the sessions are closed, which cancels every transfer under them, and the workers get a moment to
// leave before their code goes away. Defined after the sessions, so it runs before they are destroyed.
struct Unloader {
    ~Unloader() { __internetEndWorkers(); }
} unloader;

std::string agentFor(__InternetKind kind) {
    return __internetUserAgent(kind == __InternetKind::POST, osVersionCode());
}

enum { kDelivery = 1, kWorker = 2, kDropped = 3 };

// What readAll gives for a reply larger than the limit: no WinINet number, the framework refuses it itself.
constexpr DWORD kReplyTooLarge = 0xFFFFFFFF;

std::string sizeText(size_t bytes) {
    constexpr size_t kKiB = 1024;
    if (bytes % (kKiB * kKiB) == 0)
        return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
    if (bytes % kKiB == 0)
        return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

} // namespace

// Which party finishes a run handed to the main thread: the delivery or the worker that stopped waiting.
struct __InternetRunState {
    std::atomic<int> owner{0};
    std::atomic<bool> finished{false};
    bool claim(int who) {
        int none = 0;
        return owner.compare_exchange_strong(none, who);
    }
};

// Resets the record however the client's callback ends, so that a throwing callback leaves no run behind.
struct __InternetImplBase::ResetOnExit {
    __InternetImplBase* record;
    ~ResetOnExit() { record->reset(); }
};

// The scheduled call on the main thread; holds the record until it has run or been deleted unrun.
class __InternetDelivery : public utils::Callback {
public:
    __InternetDelivery(std::shared_ptr<__InternetImplBase> record, std::shared_ptr<__InternetRunState> run,
                       bool success, bool copy = false)
        : record_(std::move(record)), run_(std::move(run)), success_(success), copy_(copy) {}
    // The main thread may find it cannot arm the delivery's timer and delete it unrun: the worker waiting for it
    // then stops waiting, and the request ends.
    ~__InternetDelivery() override {
        if (!copy_ && run_->claim(kDropped)) {
            record_->reset();
            run_->finished = true;
            wakeWaiters();
        }
    }
    void execute() override {
        if (!run_->claim(kDelivery))
            return;
        __InternetImplBase& r = *record_;
        utils::Callback* callback = success_ ? r.success_ : r.failure_;
        // Nothing may escape into the window system's timer dispatch; the client's fault ends its run all the same.
        if (!r.released_ && !r.shuttingDown()) {
            try {
                callback->execute();
            } catch (...) {
            }
        }
        r.reset();
        run_->finished = true;
        wakeWaiters();
    }
    Callback* clone() const override { return new __InternetDelivery(record_, run_, success_, true); }

private:
    std::shared_ptr<__InternetImplBase> record_;
    std::shared_ptr<__InternetRunState> run_;
    bool success_;
    bool copy_;
};

__InternetImplBase::__InternetImplBase(__InternetKind kind, const std::string& url, utils::Callback* success,
                                       utils::Callback* failure, bool async)
    : kind_(kind), url_(url), async_(async), life_(sessionOf(kind).lives), success_(success), failure_(failure) {
    std::lock_guard lock(sessionMutex);
    Session& s = sessionOf(kind);
    ++s.count;
    if (!s.handle) {
        s.agent = agentFor(kind);
        s.handle = InternetOpenW(utf8ToWString(s.agent).c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
        if (s.handle)
            InternetSetStatusCallbackW(s.handle, &__InternetWatch::onStatus);
    }
}

__InternetImplBase::~__InternetImplBase() {
    delete success_;
    delete failure_;
    std::lock_guard lock(sessionMutex);
    Session& s = sessionOf(kind_);
    if (--s.count <= 0) {
        if (s.handle)
            InternetCloseHandle(s.handle);
        s.handle = nullptr;
        s.count = 0;
    }
}

std::string __InternetImplBase::responseData() const {
    std::lock_guard lock(mutex_);
    return responseData_;
}

int32_t __InternetImplBase::rawErrorCode() const {
    std::lock_guard lock(mutex_);
    return rawError_;
}

std::string __InternetImplBase::errorMessage() const {
    std::lock_guard lock(mutex_);
    return errorText_;
}

void __InternetImplBase::setDeadline(double seconds) {
    constexpr double kLongest = 24 * 60 * 60;
    const bool given = seconds > 0 && seconds <= kLongest; // NaN is neither
    deadlineMs_ = given ? static_cast<int64_t>(seconds * 1000) : __kInternetDefaultDeadline.count();
}

void __InternetImplBase::keep(std::shared_ptr<void> companion) {
    std::lock_guard lock(mutex_);
    companions_.push_back(std::move(companion));
}

void __InternetImplBase::run(const std::shared_ptr<__InternetImplBase>& self) {
    if (!self || self->running_.exchange(true))
        return;
    if (!self->async_) {
        perform(std::shared_ptr<__InternetImplBase>(self));
        return;
    }
    ++liveWorkers;
    try {
        if (failNextThreadStartSwitch.exchange(false))
            throw std::runtime_error("thread start refused");
        auto ended = std::make_shared<std::atomic<bool>>(false);
        boost::thread worker([record = self, ended]() mutable {
            try {
                perform(record);
            } catch (...) {
                record->reset(); // nothing may leave the thread
            }
            record.reset();
            --liveWorkers;
            wakeWaiters();
            if (const int32_t hold = holdWorkerExit)
                boost::this_thread::sleep(boost::posix_time::milliseconds(hold));
            *ended = true;
        });
        std::lock_guard lock(workersMutex);
        joinEndedWorkers();
        workers.push_back(Worker{std::move(worker), std::move(ended)});
    } catch (...) {
        --liveWorkers;
        self->complete(self, false);
    }
}

void __InternetImplBase::perform(const std::shared_ptr<__InternetImplBase>& self) {
    Outcome outcome = Outcome::Failure;
    try {
        self->watch_ = std::make_unique<__InternetWatch>(std::chrono::milliseconds(self->deadlineMs_.load()));
        outcome = self->work();
    } catch (...) {
        outcome = Outcome::Failure;
    }
    // The deadline counts the transfer only: handing the result to the main thread is not the server's time.
    self->watch_.reset();
    if (outcome == Outcome::Nothing)
        self->reset();
    else
        self->complete(self, outcome == Outcome::Success);
}

void __InternetImplBase::shutdownKind(__InternetKind kind) {
    closeSession(kind);
}

void __internetStartLife() {
    for (Session& s : sessions)
        s.shuttingDown = false;
}

std::string __InternetImplBase::sessionAgent(__InternetKind kind) {
    std::lock_guard lock(sessionMutex);
    const Session& s = sessionOf(kind);
    return s.handle ? s.agent : agentFor(kind);
}

HINTERNET __InternetImplBase::session() const {
    std::lock_guard lock(sessionMutex);
    return sessionOf(kind_).handle;
}

bool __InternetImplBase::shuttingDown() const {
    const Session& s = sessionOf(kind_);
    return s.shuttingDown || s.lives != life_;
}

void __InternetImplBase::setResult(std::string data, int32_t raw, std::string text) {
    std::lock_guard lock(mutex_);
    responseData_ = std::move(data);
    rawError_ = raw;
    errorText_ = std::move(text);
}

void __InternetImplBase::closeHandle(HINTERNET handle) {
    if (watch_)
        watch_->close(handle);
    else
        InternetCloseHandle(handle);
}

void __InternetImplBase::setWinInetError(DWORD raw) {
    if (watch_ && watch_->expired())
        raw = ERROR_INTERNET_TIMEOUT;
    constexpr DWORD kBufferSize = 4095;
    std::wstring buffer(kBufferSize, L'\0');
    std::string text;
    if (raw == ERROR_INTERNET_EXTENDED_ERROR) {
        DWORD detail = 0;
        DWORD length = kBufferSize;
        if (InternetGetLastResponseInfoW(&detail, buffer.data(), &length))
            text = wstringToUTF8(buffer.substr(0, length));
        else
            text = "Unknown extended WinINet error";
    } else {
        const DWORD length =
            FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, raw, 0x400, buffer.data(), kBufferSize, nullptr);
        text = length ? wstringToUTF8(buffer.substr(0, length)) : "Unknown WinINet error";
    }
    setResult({}, static_cast<int32_t>(raw), std::move(text));
}

DWORD __InternetImplBase::readAll(HINTERNET handle, std::string& out) {
    const size_t limit = responseLimit;
    char block[4096];
    for (;;) {
        DWORD read = 0;
        if (!InternetReadFile(handle, block, sizeof block, &read)) {
            // A reply cut short (reset, short of its length, a broken chunk, the data time-out) is no answer.
            const DWORD error = GetLastError();
            out.clear();
            return error ? error : ERROR_INTERNET_INTERNAL_ERROR;
        }
        if (read == 0)
            return 0;
        if (out.size() + read > limit) {
            out.clear();
            return kReplyTooLarge;
        }
        out.append(block, read);
    }
}

__InternetImplBase::Outcome __InternetImplBase::receive(HINTERNET handle) {
    DWORD status = 0;
    DWORD length = sizeof status;
    if (!HttpQueryInfoW(handle, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &length, nullptr)) {
        setWinInetError(GetLastError());
        return Outcome::Failure;
    }
    // An error page is not the resource asked for, whatever its body says.
    if (status < 200 || status > 299) {
        setResult({}, -1, "The server answered with HTTP status " + std::to_string(status) + ".");
        return Outcome::Failure;
    }
    std::string data;
    const DWORD error = readAll(handle, data);
    if (error == kReplyTooLarge) {
        setResult({}, -1, "The server's reply is larger than the limit of " + sizeText(responseLimit) + ".");
        return Outcome::Failure;
    }
    if (error) {
        setWinInetError(error);
        return Outcome::Failure;
    }
    setResult(std::move(data), 0, {});
    return Outcome::Success;
}

void __InternetImplBase::complete(std::shared_ptr<__InternetImplBase> self, bool success) {
    utils::Callback* callback = success ? success_ : failure_;
    uint32_t mainThread = 0;
    if (!callback || released_ || !mainThreadId(&mainThread)) {
        reset();
        return;
    }
    if (mainThread == GetCurrentThreadId()) {
        // `self` is this call's own reference: the callback may delete the request, and with it the reference the
        // caller passed in.
        ResetOnExit guard{this};
        callback->execute();
        return;
    }
    if (shuttingDown()) {
        reset();
        return;
    }
    auto state = std::make_shared<__InternetRunState>();
    const uint32_t timer = scheduleCallback(new __InternetDelivery(self, state, success), 0.0);
    if (!timer) {
        reset();
        return;
    }
    while (!state->finished) {
        if (shuttingDown() || released_) {
            if (state->claim(kWorker)) {
                cancelScheduledCallback(timer);
                reset();
            }
            return;
        }
        std::unique_lock lock(wakeMutex);
        wake.wait_for(lock, std::chrono::milliseconds(deliveryPollMilliseconds.load()),
                      [&] { return state->finished || shuttingDown() || released_; });
    }
}

void __InternetImplBase::release() {
    released_ = true;
    wakeWaiters();
}

void __InternetImplBase::reset() {
    std::lock_guard lock(mutex_);
    responseData_.clear();
    rawError_ = 0;
    errorText_.clear();
    running_ = false;
}

int32_t __internetLiveWorkers() {
    return liveWorkers;
}

void __internetEndWorkers() {
    closeSession(__InternetKind::GET);
    closeSession(__InternetKind::POST);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    {
        std::unique_lock lock(wakeMutex);
        wake.wait_until(lock, deadline, [] { return liveWorkers <= 0; });
    }
    std::lock_guard lock(workersMutex);
    for (Worker& w : workers) {
        while (!*w.ended && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // One still at work past the deadline cannot be waited for: the host's unload must end.
        if (*w.ended)
            w.thread.join();
        else
            w.thread.detach();
    }
    workers.clear();
}

void __internetSetDeliveryPoll(int32_t milliseconds) {
    deliveryPollMilliseconds = milliseconds > 0 ? milliseconds : kDeliveryPollMilliseconds;
}

void __internetHoldWorkerExit(int32_t milliseconds) {
    holdWorkerExit = milliseconds;
}

void __internetFailNextThreadStart() {
    failNextThreadStartSwitch = true;
}

void __internetSetResponseLimit(size_t bytes) {
    responseLimit = bytes ? bytes : kDefaultResponseLimit;
}

size_t __internetResponseLimit() {
    return responseLimit;
}

} // namespace vkc::plat
