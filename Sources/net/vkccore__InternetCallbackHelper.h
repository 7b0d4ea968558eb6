// Holds the clone of a client's callback for an HTTP request; the request's internal callback runs its `execute` on
// the main thread. GET and POST requests each have their own kind.
#pragma once

namespace vkc::core {

class Callback;

class __InternetCallbackHelper {
public:
    // Takes over the clone; null is allowed.
    explicit __InternetCallbackHelper(Callback* callback) : callback_(callback) {}
    __InternetCallbackHelper(const __InternetCallbackHelper&) = delete;
    __InternetCallbackHelper& operator=(const __InternetCallbackHelper&) = delete;
    virtual ~__InternetCallbackHelper();

    // Runs the client's callback inside a host application context (none without the host-application facade).
    void execute();

private:
    Callback* callback_;
};

} // namespace vkc::core
