// An in-process entry point that hands every host message to the host-side dispatcher and logs each answer, and a
// fixture around it with counting callbacks.
#pragma once

#include "Host.h"
#include "HostEvents.h"
#include "HostMessageRecords.h"
#include "PluginFixture.h"
#include "vkcaipBasePlugin.h"
#include "vkcaipSuites.h"
#include "vkcaip__EventDispatcher.h"
#include "vkccoreCallback.h"
#include "vkccoreDispatcher.h"
#include "vkccoreMessageType.h"
#include "vkcutilsCallback.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace vkctest {

// Each copy shares the counters, so a test sees runs and deletions of whatever the dispatcher keeps.
struct Counts {
    int runs = 0;
    int deleted = 0;
    std::function<void()> onRun;
};

template <class Base> class CountingOf : public Base {
public:
    explicit CountingOf(Counts& counts) : counts_(&counts) {}
    CountingOf(const CountingOf& other) : Base(other), counts_(other.counts_) {}
    ~CountingOf() override { ++counts_->deleted; }
    void execute() override {
        ++counts_->runs;
        if (counts_->onRun)
            counts_->onRun();
    }
    Base* clone() const override { return new CountingOf(*this); }

private:
    Counts* counts_;
};

using CountingHandler = CountingOf<vkc::utils::Callback>;
using CountingCoreHandler = CountingOf<vkc::core::Callback>;

// Answers of the entry point, in order.
inline std::vector<HostErr>& entryLog() {
    static std::vector<HostErr> log;
    return log;
}

// Exceptions stop here, as at the real entry point: the host always gets 0 then.
inline HostErr dispatchingEntry(const char* caller, const char* selector, void* message) {
    HostErr result = 0;
    try {
        auto* plugin = vkc::aip::BasePlugin::instance();
        result = plugin ? plugin->eventDispatcher()->dispatch(caller, selector, message) : 0;
    } catch (...) {
        result = 0;
    }
    entryLog().push_back(result);
    return result;
}

// The core dispatcher the entry below hands messages to; the fixture sets it.
inline vkc::core::Dispatcher*& coreDispatcher() {
    static vkc::core::Dispatcher* dispatcher = nullptr;
    return dispatcher;
}

// The entry point's dispatching steps alone: keep the basic suite, map the pair to its code and dispatch it,
// exceptions caught, 0 to the host; unlike the real entry point (PluginMain, whose hooks this program defines in
// test_reentrancy.cpp), it logs the core dispatcher's code, and -1 for an exception.
inline HostErr coreEntry(const char* caller, const char* selector, void* message) {
    try {
        if (message)
            vkc::aip::sSPBasic = static_cast<HostMessageData*>(message)->basic;
        vkc::core::Dispatcher* dispatcher = coreDispatcher();
        if (!dispatcher)
            return 0;
        vkc::core::MessageType type{};
        if (vkc::core::messageTypeForCallerSelector(caller, selector, type) && type != vkc::core::kCustomMessageType)
            entryLog().push_back(dispatcher->dispatch(type, message));
        else
            entryLog().push_back(dispatcher->dispatchCustom(caller, selector, message));
    } catch (...) {
        entryLog().push_back(-1);
    }
    return 0;
}

class DispatchFixture : public PluginFixture {
protected:
    DispatchFixture() {
        withFacade = true;
        entry = &dispatchingEntry;
        pluginPath = "/opt/Vector Host/Plug-ins/Orthix.aip";
    }
    void SetUp() override {
        entryLog().clear();
        withCoreDispatcher = withCoreDispatcher || entry == &coreEntry;
        PluginFixture::SetUp();
        coreDispatcher() = core.get();
        if (!host.currentDocument())
            host.openDocument();
    }
    void TearDown() override {
        coreDispatcher() = nullptr;
        PluginFixture::TearDown();
    }
    vkc::aip::__EventDispatcher& dispatcher() { return *plugin->eventDispatcher(); }
    // Counters that outlive the dispatcher, which deletes its handlers at teardown.
    Counts& counts() { return counts_.emplace_back(); }

    HostErr send(const char* caller, const char* selector, void* record) {
        return host.send(pluginRef, caller, selector, record);
    }

private:
    std::deque<Counts> counts_;
};

} // namespace vkctest
