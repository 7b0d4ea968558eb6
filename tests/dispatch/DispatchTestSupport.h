// An in-process entry point that hands every host message to the host-side dispatcher and logs each answer, and a
// fixture around it with counting callbacks.
#pragma once

#include "Host.h"
#include "HostEvents.h"
#include "HostMessageRecords.h"
#include "PluginFixture.h"
#include "vkcaipBasePlugin.h"
#include "vkcaip__EventDispatcher.h"
#include "vkcutilsCallback.h"

#include <deque>
#include <functional>
#include <vector>

namespace vkctest {

// Each copy shares the counters, so a test sees runs and deletions of whatever the dispatcher keeps.
struct Counts {
    int runs = 0;
    int deleted = 0;
    std::function<void()> onRun;
};

class CountingHandler : public vkc::utils::Callback {
public:
    explicit CountingHandler(Counts& counts) : counts_(&counts) {}
    CountingHandler(const CountingHandler& other) : Callback(other), counts_(other.counts_) {}
    ~CountingHandler() override { ++counts_->deleted; }
    void execute() override {
        ++counts_->runs;
        if (counts_->onRun)
            counts_->onRun();
    }
    Callback* clone() const override { return new CountingHandler(*this); }

private:
    Counts* counts_;
};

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

class DispatchFixture : public PluginFixture {
protected:
    DispatchFixture() {
        withFacade = true;
        entry = &dispatchingEntry;
    }
    void SetUp() override {
        entryLog().clear();
        PluginFixture::SetUp();
        host.setPluginPath(pluginRef, "/opt/Vector Host/Plug-ins/Orthix.aip");
        if (!host.currentDocument())
            host.openDocument();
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
