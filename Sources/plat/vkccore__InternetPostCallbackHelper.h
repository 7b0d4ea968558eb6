// Holds the clone of a client's callback for an HTTP POST request; the request's internal callback runs its
// `execute` on the main thread.
#pragma once

namespace vkc::core {

class Callback;

class __InternetPostCallbackHelper {
public:
    // Takes over the clone; null is allowed.
    explicit __InternetPostCallbackHelper(Callback* callback) : callback_(callback) {}
    __InternetPostCallbackHelper(const __InternetPostCallbackHelper&) = delete;
    __InternetPostCallbackHelper& operator=(const __InternetPostCallbackHelper&) = delete;
    virtual ~__InternetPostCallbackHelper();

    // Runs the client's callback inside a host application context (none without the host-application facade).
    void execute();

private:
    Callback* callback_;
};

} // namespace vkc::core
