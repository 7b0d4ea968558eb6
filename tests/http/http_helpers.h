// Shared by the HTTP request tests: a callback target that records what a request shows inside its callback,
// dictionaries for form bodies, and waits with deadlines.
#pragma once

#include "vkcjsonNode.h"
#include "vkcplatInternet.h"
#include "vkcplatPersistentDictionary.h"
#include "vkcplatScheduler.h"
#include "vkcutils__Callback.h"
#include "win32sim.h"
#include "windows.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httptest {

// What the request showed inside its callback; optionally deletes it or runs it again there, as clients do.
template <class Request> struct Recorder {
    Request* request = nullptr;
    bool deleteInCallback = false;
    bool runAgainInCallback = false;

    int successes = 0;
    int failures = 0;
    std::string data;
    int32_t raw = -99;
    int32_t code = -99;
    std::string text;
    bool runningInside = false;
    DWORD thread = 0;

    void onSuccess() {
        ++successes;
        capture();
    }
    void onFailure() {
        ++failures;
        capture();
    }
    int calls() const { return successes + failures; }

    vkc::utils::Callback* success() { return new vkc::utils::__Callback<Recorder>(this, &Recorder::onSuccess); }
    vkc::utils::Callback* failure() { return new vkc::utils::__Callback<Recorder>(this, &Recorder::onFailure); }

private:
    void capture() {
        data = request->responseData();
        raw = request->rawErrorCode();
        code = request->errorCode();
        text = request->errorMessage();
        runningInside = request->isRunning();
        thread = GetCurrentThreadId();
        if (runAgainInCallback)
            request->run();
        if (deleteInCallback) {
            delete request;
            request = nullptr;
        }
    }
};

// The stand-in's text for a WinINet number, as a failure callback should see it.
inline std::string systemText(DWORD raw) {
    wchar_t buffer[512] = {};
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, raw, 0x400, buffer, 512, nullptr);
    std::string text;
    for (DWORD i = 0; i < n; ++i)
        text += static_cast<char>(buffer[i]);
    return text;
}

// Waits without pumping, for conditions that other threads make true.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// A result handed to the main thread waits there, unrun: the worker's hand-over in the hidden window's queue, or the
// timer the main thread armed for it. Asked on the main thread.
inline bool deliveryWaiting() {
    MSG msg{};
    return !win32sim::timers().empty() ||
           PeekMessageW(&msg, vkc::plat::hiddenWindowHandle.load(), 0, 0, PM_NOREMOVE) != FALSE;
}

inline bool workersGone(std::chrono::milliseconds timeout = std::chrono::seconds(2)) {
    return waitUntil([] { return vkc::plat::__internetLiveWorkers() == 0; }, timeout);
}

// A dictionary value built member by member; the caller owns it.
class Dictionary {
public:
    Dictionary() : node_(vkc::json::newNode(vkc::json::ObjectType, "")) {}
    ~Dictionary() { vkc::json::releaseNodeRef(node_); }
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    // Takes over the child's reference.
    Dictionary& add(vkc::json::Node* child) {
        node_->insert(child);
        child->release();
        return *this;
    }
    Dictionary& add(const std::string& key, const std::string& value) {
        return add(vkc::json::newStringNode(key, value));
    }
    // A new persistent dictionary over the node, owned by the caller.
    std::unique_ptr<vkc::plat::PersistentData> value() const {
        return std::make_unique<vkc::plat::PersistentDictionary>(vkc::json::retain(node_));
    }
    vkc::json::Node* node() const { return node_; }

private:
    vkc::json::Node* node_;
};

} // namespace httptest
