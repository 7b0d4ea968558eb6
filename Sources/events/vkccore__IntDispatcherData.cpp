#include "vkccore__IntDispatcherData.h"

#include "vkcaipBasePlugin.h"
#include "vkcaipNotifier.h"
#include "vkcaip__EventDispatcher.h"
#include "vkccoreCallback.h"
#include "vkccoreMessage.h"
#include "vkccoreNotifier.h"
#include "vkccoreNotifyMessage.h"
#include "vkccoreToolMessage.h"
#include "vkccore__PluginGlobals.h"

namespace vkc::core {

__IntDispatcherData::__NotifierMonolith::~__NotifierMonolith() {
    delete hostNotifier;
    hostNotifier = nullptr;
    copies = nullptr;
}

void __IntDispatcherData::__NotifierMonolith::fire() {
    __PluginGlobals* globals = __pluginGlobals();
    if (!aip::BasePlugin::instance() || !globals || !globals->dispatcherData || !copies)
        return;
    __IntDispatcherData& data = *globals->dispatcherData;
    // Callbacks may make the host send more: the vector and the queue are read again at every step.
    for (size_t i = 0; i < copies->size(); ++i) {
        Notifier* copy = (*copies)[i];
        if (!copy || !copy->isActive() || !copy->callback() || i >= globals->notificationQueue.size())
            continue;
        Message* remembered = data.fanOutMessage;
        data.fanOutMessage = globals->notificationQueue[i];
        struct Restore {
            Message*& slot;
            Message* value;
            ~Restore() { slot = value; }
        } restore{data.fanOutMessage, remembered};
        copy->callback()->execute();
    }
}

__IntDispatcherData::__IntDispatcherData() = default;

__IntDispatcherData::~__IntDispatcherData() {
    aip::BasePlugin* plugin = aip::BasePlugin::instance();
    aip::__EventDispatcher* events = plugin ? plugin->existingEventDispatcher() : nullptr;
    for (auto& [type, monolith] : monoliths) {
        // By handle: by type it could take another layer's notifier of that host type instead.
        if (events && monolith->hostNotifier)
            events->removeNotifierByHandle(monolith->hostNotifier->hostHandle());
        monolith.reset();
    }
    monoliths.clear();
    for (auto& [type, copies] : notifierCopies)
        for (Notifier*& copy : *copies) {
            delete copy;
            copy = nullptr;
        }
    notifierCopies.clear();
    fanOutMessage = nullptr;
}

Message* __IntDispatcherData::current() const {
    return fanOutMessage ? fanOutMessage : currentMessage.get();
}

} // namespace vkc::core
