// What a row of the stress table plays with: the host, the plug-in and the objects it registered, and the one way to
// play a message so that the sequence records it before it can crash. Not for plug-ins or tests.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "Host.h"
#include "HostDocumentModel.h"
#include "HostEvents.h"

namespace hostsim {

class StressSession {
public:
    // `report` receives each line of the sequence ("step"), the plug-in's answer to it ("answer"), a note on it
    // ("note") and each fault the host recorded while it played ("finding").
    using Report = std::function<void(const char* tag, const std::string& text)>;
    StressSession(Host& host, HostPluginRef plugin, Report report);

    Host& host() { return host_; }
    HostPluginRef plugin() const { return plugin_; }
    bool unloaded() const { return unloaded_; }
    void setUnloaded() { unloaded_ = true; }
    // The plug-in loaded again after an unload, for the next life in the same process.
    void setLoaded(HostPluginRef plugin) {
        plugin_ = plugin;
        unloaded_ = false;
    }

    // Records `message` as the next line of the sequence, then runs `action`; an answer other than kHostNoErr is
    // recorded with it, and so is each fault the host recorded meanwhile. The line goes out first: if the action
    // crashes, the sequence still ends with it.
    void play(const std::string& message, const std::function<HostErr()>& action);
    // A line for a step that finds nothing to play on (no menu item, no timer ...): shown, so a sequence reads the
    // same when it is replayed, but nothing is sent.
    void skip(const std::string& why);
    // Records a note on the line just played (an unload the host refused).
    void note(const std::string& text);

    // A header-only message to the plug-in.
    HostErr send(const char* caller, const char* selector);
    // "AI Notifier"/"AI Notify" to every active subscription of the type.
    void broadcast(const char* type);
    // Sends a header-only message, and from inside its `call`th suite call a second one of the same caller; the
    // second is recorded as a line of its own when it goes out, with what it threw as a finding (the suite call it
    // interrupts cannot pass an exception on), or noted as not sent when the first made fewer calls.
    HostErr sendWithInside(const char* caller, const char* selector, int call, const char* inner);

    // The plug-in's objects at the host that a message can be aimed at, in creation order.
    std::vector<NotifierInfo> subscriptions() const; // active
    std::vector<MenuItemInfo> menuItems() const;     // enabled: what a user can choose
    std::vector<HostTimerInfo> timers() const;       // active
    std::vector<ToolInfo> tools() const;
    std::vector<AnnotatorInfo> annotators() const;  // active
    std::vector<HostDocumentRef> documents() const; // open, in opening order

private:
    void reportNewFaults();

    Host& host_;
    HostPluginRef plugin_;
    Report report_;
    bool unloaded_ = false;
    size_t faultsReported_ = 0;
};

// "CALLER"/"SELECTOR", as every line of a sequence names its message.
std::string stressMessage(const char* caller, const char* selector);
// An answer as the plug-in's code reads: the number, and its four characters when they are printable.
std::string stressAnswer(HostErr err);

// One row of the table: a message (or a host event with the messages it brings) and how often a session draws it
// relative to the others. `play` gets the row's `what`.
struct StressMove {
    const char* caller; // "host" for the host's own events
    const char* what;   // the selector, or the notification type, or the event
    int weight;
    void (*play)(StressSession& session, const char* what, uint32_t pick);
};

std::span<const StressMove> stressMoves();
// The row of that caller and selector, type or event; -1 when there is none.
int stressMoveIndex(const char* caller, const char* what);

} // namespace hostsim
