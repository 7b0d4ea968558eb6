// The public HTTP POST of a form built from a dictionary preference: synchronous inside `run`, or on a worker
// thread when made by `newAsyncInternetPOST`. Callbacks as for `InternetGET`.
#pragma once

#include <cstdint>
#include <string>

namespace vkc::plat {
class InternetPOST;
}

namespace vkc::core {

class Callback;
class PrefData;

class InternetPOST {
public:
    // A body that does not hold a dictionary sends an empty form.
    InternetPOST(const std::string& url, const PrefData& body, const Callback& success, const Callback& failure);
    InternetPOST(const InternetPOST&) = delete;
    InternetPOST& operator=(const InternetPOST&) = delete;
    virtual ~InternetPOST();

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
    plat::InternetPOST* impl_; // owned
};

InternetPOST* newAsyncInternetPOST(const std::string& url, const PrefData& body, const Callback& success,
                                   const Callback& failure);

} // namespace vkc::core
