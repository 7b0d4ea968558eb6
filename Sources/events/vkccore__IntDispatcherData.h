// What the core dispatcher keeps between messages: the current message, the last tool message, and the notifier
// fan-out (one host notifier per type, the clients' notifier copies behind it).
#pragma once

#include "HostAppSuites.h"
#include "vkcaipArtboardPoint.h"
#include "vkcaipArtboardRect.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vkc::aip {
class Notifier;
class Timer;
} // namespace vkc::aip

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

        aip::Notifier* hostNotifier = nullptr;    // owned
        std::vector<Notifier*>* copies = nullptr; // the type's vector in the copies map
    };

    // One artboard of the watched document as last seen.
    class __ArtboardStats {
    public:
        // Index -1, zero rectangle and point, no name.
        __ArtboardStats();
        __ArtboardStats(int32_t index, const aip::ArtboardRect& bounds, const aip::ArtboardPoint& rulerOrigin,
                        const std::string& name);
        __ArtboardStats(const __ArtboardStats& other) = default;
        __ArtboardStats& operator=(const __ArtboardStats& other) = default;
        virtual ~__ArtboardStats();

        int32_t index = -1;
        aip::ArtboardRect bounds;
        aip::ArtboardPoint rulerOrigin;
        std::string name;
    };

    __IntDispatcherData();
    __IntDispatcherData(const __IntDispatcherData&) = delete;
    __IntDispatcherData& operator=(const __IntDispatcherData&) = delete;
    // Takes each monolith's host notifier and the artboard timer out of the host-side dispatcher by handle before
    // deleting them, and clears its own address from the core globals record.
    virtual ~__IntDispatcherData();

    // The artboard timer's callback: on every third firing, compares the current document's artboards with the
    // statistics and raises the artboard types in use that changed. A new document is only recorded.
    void watchArtboards();
    // Runs every active copy of an artboard type that has a callback; no message object is built.
    void raiseArtboardNotification(int32_t type);

    // What handlers see as the current message: a queued notification while it is being fanned out, else the
    // dispatcher's own message.
    Message* current() const;

    // The message being, or last, dispatched at the outermost level; a nested one while it runs. Null for
    // messages that get none (notifications, timers).
    std::unique_ptr<Message> currentMessage;
    // Borrowed from the notification queue during a fan-out; never deleted through here.
    Message* fanOutMessage = nullptr;
    std::unique_ptr<ToolMessage> lastToolMessage;
    // Dispatches under way, custom ones included.
    int depth = 0;

    std::map<int32_t, std::unique_ptr<std::vector<Notifier*>>> notifierCopies;
    std::map<int32_t, std::unique_ptr<__NotifierMonolith>> monoliths;

    // Made with the first artboard notifier and registered with the host-side dispatcher; taken back from it and
    // deleted here.
    aip::Timer* artboardTimer = nullptr;
    // The document the statistics describe; null for none.
    HostDocumentRef watchedDocument = nullptr;
    // The last seen current artboard; -1 while no document is open.
    int32_t currentArtboardIndex = 0;
    std::map<int32_t, __ArtboardStats> artboardStats;
    // Which of the artboard types have subscribers.
    std::set<int32_t> artboardTypes;
};

} // namespace vkc::core
