// What the core dispatcher keeps between messages: the current message, the last tool message, and the notifier
// fan-out (one host notifier per type, the clients' notifier copies behind it).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace vkc::aip {
class Notifier;
}

namespace vkc::core {

class Message;
class Notifier;
class ToolMessage;

class __IntDispatcherData {
public:
    // The one host notifier of a type; fans each notification out to the copies.
    class __NotifierMonolith {
    public:
        __NotifierMonolith() = default;
        __NotifierMonolith(const __NotifierMonolith&) = delete;
        __NotifierMonolith& operator=(const __NotifierMonolith&) = delete;
        // Deletes the host notifier.
        virtual ~__NotifierMonolith();

        void fire();

        aip::Notifier* hostNotifier = nullptr;     // owned
        std::vector<Notifier*>* copies = nullptr; // the type's vector in the copies map
    };

    __IntDispatcherData();
    __IntDispatcherData(const __IntDispatcherData&) = delete;
    __IntDispatcherData& operator=(const __IntDispatcherData&) = delete;
    // Takes each monolith's host notifier out of the host-side dispatcher by handle before deleting it.
    virtual ~__IntDispatcherData();

    // What handlers see as the current message: a queued notification while it is being fanned out, else the
    // dispatcher's own message.
    Message* current() const;

    // The message being, or last, dispatched at the outermost level; a nested one while it runs. Null for
    // messages that get none (notifications, timers, annotations).
    std::unique_ptr<Message> currentMessage;
    // Borrowed from the notification queue during a fan-out; never deleted through here.
    Message* fanOutMessage = nullptr;
    std::unique_ptr<ToolMessage> lastToolMessage;
    // Dispatches under way, custom ones included.
    int depth = 0;

    std::map<int32_t, std::unique_ptr<std::vector<Notifier*>>> notifierCopies;
    std::map<int32_t, std::unique_ptr<__NotifierMonolith>> monoliths;
};

} // namespace vkc::core
