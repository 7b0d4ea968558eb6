// The public HTTP GET: fetches a URL synchronously inside `run`, or on a worker thread when made by
// `newAsyncInternetGET`. Exactly one of the two callbacks runs on the main thread per run while the plug-in runs;
// the response and the error are readable inside it. The request may be deleted inside its own callback.
#pragma once

#include <cstdint>
#include <string>

namespace vkc::plat {
class InternetGET;
}

namespace vkc::core {

class Callback;

class InternetGET {
public:
    InternetGET(const std::string& url, const Callback& success, const Callback& failure);
    InternetGET(const InternetGET&) = delete;
    InternetGET& operator=(const InternetGET&) = delete;
    virtual ~InternetGET();

    virtual bool isAsync() const;
    virtual void run();
    virtual bool isRunning() const;
    virtual std::string responseData() const;
    // 0 or a multiple of 10 up to 190; -1 for anything else.
    virtual int32_t errorCode() const;
    virtual int32_t rawErrorCode() const;
    virtual std::string errorMessage() const;
    // The time a run started from now on may take, connection and reading included (60 s unless set); past it the
    // run fails as a time-out (raw error 12002). 0 or less restores the default.
    void setDeadline(double seconds);

private:
    plat::InternetGET* impl_; // owned
};

// A new asynchronous request, not yet run, owned by the caller. Without the core globals record it is synchronous.
InternetGET* newAsyncInternetGET(const std::string& url, const Callback& success, const Callback& failure);

// Internal: the public code for a platform code.
int32_t __publicInternetErrorCode(int32_t code);

} // namespace vkc::core
