// Callbacks that count their runs and their live copies, and call-log helpers, for the event handle tests.
#pragma once

#include "Host.h"
#include "vkccoreCallback.h"
#include "vkcutilsCallback.h"

#include <functional>
#include <string>

namespace vkctest {

// Every copy of one recording callback shares its counters, so a test sees runs and deletions of the clones the
// framework keeps.
struct CallbackCounters {
    int runs = 0;
    int live = 0;
    int deleted = 0;
    std::function<void()> onRun;
};

template <class Base> class CountingCallbackOf : public Base {
public:
    explicit CountingCallbackOf(CallbackCounters& counters) : counters_(&counters) { ++counters_->live; }
    CountingCallbackOf(const CountingCallbackOf& other) : Base(other), counters_(other.counters_) { ++counters_->live; }
    ~CountingCallbackOf() override {
        --counters_->live;
        ++counters_->deleted;
    }
    void execute() override {
        ++counters_->runs;
        if (counters_->onRun)
            counters_->onRun();
    }
    Base* clone() const override { return new CountingCallbackOf(*this); }

private:
    CallbackCounters* counters_;
};

using CountingCallback = CountingCallbackOf<vkc::core::Callback>;
using CountingUtilsCallback = CountingCallbackOf<vkc::utils::Callback>;

// Calls of one entry of one suite in the host's call log.
inline int callsOf(const hostsim::Host& host, const std::string& suite, int entry) {
    int n = 0;
    for (const auto& call : host.callLog())
        if (call.suite == suite && call.entry == entry)
            ++n;
    return n;
}

inline int callsOfSuite(const hostsim::Host& host, const std::string& suite) {
    int n = 0;
    for (const auto& call : host.callLog())
        if (call.suite == suite)
            ++n;
    return n;
}

} // namespace vkctest
