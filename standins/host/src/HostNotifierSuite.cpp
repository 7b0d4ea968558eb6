// "AI Notifier Suite" 3 and the notifications the host broadcasts.
#include "HostEvents.h"
#include "HostState.h"

namespace hostsim {

namespace {

constexpr const char* kNotifier = "AI Notifier Suite";
constexpr int32_t kNotifierVersion = 3;

// The shared path of the entries that take a notifier: the handle is looked up first, so a dead
// one answers kHostDeadHandleErr even when the out pointer is null as well. The body gets the
// stored record itself, so what it writes there stays.
template <class Body> HostErr onNotifier(int entry, HostNotifierHandle notifier, Body&& body) {
    return runEntry(kNotifier, kNotifierVersion, entry, [&](__HostState& s) -> HostErr {
        auto it = s.events.notifiers.find(handleId(notifier));
        if (it == s.events.notifiers.end())
            return kHostDeadHandleErr;
        return body(it->second);
    });
}

HostErr addNotifier(HostPluginRef plugin, const char* name, const char* type, HostNotifierHandle* notifier) {
    return runEntry(kNotifier, kNotifierVersion, 0, [&](__HostState& s) -> HostErr {
        // Everything is checked before a handle number is drawn, so a refused call leaves no
        // record behind.
        if (!name || !type || !notifier)
            return kHostBadParameterErr;
        if (!s.plugin(plugin))
            return kHostDeadHandleErr;
        uint64_t id = newHandleId();
        // A notifier starts active. Its owner is kept as a handle number, which broadcast turns
        // back into a plug-in reference to send to.
        s.events.notifiers[id] = __HostNotifier{name, type, true, handleId(plugin)};
        *notifier = handleRef<HostNotifierHandle>(id);
        return kHostNoErr;
    });
}

// The caller gets a pointer into the record's own string, not a copy: it holds only while the
// record lives and its name is left unchanged. getNotifierType does the same.
HostErr getNotifierName(HostNotifierHandle notifier, const char** name) {
    return onNotifier(1, notifier, [&](__HostNotifier& rec) -> HostErr {
        if (!name)
            return kHostBadParameterErr;
        *name = rec.name.c_str();
        return kHostNoErr;
    });
}

HostErr getNotifierType(HostNotifierHandle notifier, const char** type) {
    return onNotifier(2, notifier, [&](__HostNotifier& rec) -> HostErr {
        if (!type)
            return kHostBadParameterErr;
        *type = rec.type.c_str();
        return kHostNoErr;
    });
}

HostErr isNotifierActive(HostNotifierHandle notifier, HostBool* active) {
    return onNotifier(3, notifier, [&](__HostNotifier& rec) -> HostErr {
        if (!active)
            return kHostBadParameterErr;
        *active = rec.active;
        return kHostNoErr;
    });
}

HostErr setNotifierActive(HostNotifierHandle notifier, HostBool active) {
    return onNotifier(4, notifier, [&](__HostNotifier& rec) {
        rec.active = active != 0;
        return kHostNoErr;
    });
}

} // namespace

void installNotifierSuite(Host& host) {
    HostAINotifierSuite suite{};
    suite.addNotifier = &addNotifier;
    suite.getNotifierName = &getNotifierName;
    suite.getNotifierType = &getNotifierType;
    suite.isNotifierActive = &isNotifierActive;
    suite.setNotifierActive = &setNotifierActive;
    host.installSuite(kNotifier, kNotifierVersion, suite);
}

std::vector<NotifierInfo> notifiers(const Host& host) {
    std::vector<NotifierInfo> out;
    for (const auto& [id, n] : host.state().events.notifiers)
        out.push_back(NotifierInfo{handleRef<HostNotifierHandle>(id), n.name, n.type, n.active,
                                   handleRef<HostPluginRef>(n.owner)});
    return out;
}

// Sends to the active notifiers of one type and returns how many messages went out, whatever the
// handlers answered. With three of the type, where the first handler deactivates the second, the
// result is 2.
int broadcast(Host& host, const std::string& type, void* data) {
    // The ids are gathered before the first send, so a notifier added by a handler has to wait for
    // the next broadcast, and the loop that sends does not walk a container that handlers can
    // change.
    std::vector<uint64_t> ids;
    for (const auto& [id, n] : host.state().events.notifiers)
        if (n.type == type)
            ids.push_back(id);
    int sent = 0;
    for (uint64_t id : ids) {
        // Looked up again at its turn: a handler before it may have deactivated it.
        auto& all = host.state().events.notifiers;
        auto it = all.find(id);
        if (it == all.end() || !it->second.active)
            continue;
        HostNotifierMessage message{};
        message.notifier = handleRef<HostNotifierHandle>(id);
        message.type = it->second.type.c_str();
        message.notifyData = data;
        host.send(handleRef<HostPluginRef>(it->second.owner), "AI Notifier", "AI Notify", &message);
        ++sent;
    }
    return sent;
}

} // namespace hostsim
