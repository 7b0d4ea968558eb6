// A POST request on the platform layer: synchronous inside `run`, or on a worker thread of its own; the client's
// callback always runs on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::utils {
class Callback;
}

namespace vkc::plat {

class PersistentData;
class __InternetImplBase;

class InternetPOST {
public:
    // Takes over both callbacks; either may be null.
    // Builds the form body from the dictionary behind `body` (null or not a dictionary: no body).
    InternetPOST(const std::string& url, PersistentData* body, utils::Callback* success, utils::Callback* failure,
                 bool async);
    InternetPOST(const InternetPOST&) = delete;
    InternetPOST& operator=(const InternetPOST&) = delete;
    // Destroying a running request is allowed, in its callback or not: no callback starts afterwards.
    virtual ~InternetPOST();

    virtual bool isAsync() const;
    virtual void run();
    virtual bool isRunning() const;
    virtual std::string responseData() const;
    virtual int32_t errorCode() const;
    virtual int32_t rawErrorCode() const;
    virtual std::string errorMessage() const;

    // Stops handing results of this kind to the main thread for good, and closes the kind's session so that every
    // transfer under it ends at once.
    static void shutdownAll();

    // The time a run started from now on may take, connection and reading included (60 s unless set); past it the
    // run fails as a time-out. 0 or less restores the default.
    void setDeadline(double seconds);

    // Internal: keeps an object alive as long as the request's shared state.
    void __keep(std::shared_ptr<void> companion);

private:
    std::shared_ptr<__InternetImplBase> impl_;
};

} // namespace vkc::plat
