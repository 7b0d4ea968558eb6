// Holds the clone of a client's callback for an HTTP GET request; the request's internal callback runs its
// `execute` on the main thread.
#pragma once

namespace vkc::core {

class Callback;

class __InternetGetCallbackHelper {
public:
    // Takes over the clone; null is allowed.
    explicit __InternetGetCallbackHelper(Callback* callback) : callback_(callback) {}
    __InternetGetCallbackHelper(const __InternetGetCallbackHelper&) = delete;
    __InternetGetCallbackHelper& operator=(const __InternetGetCallbackHelper&) = delete;
    virtual ~__InternetGetCallbackHelper();

    // Runs the client's callback inside a host application context (none without the host-application facade).
    void execute();

private:
    Callback* callback_;
};

} // namespace vkc::core
