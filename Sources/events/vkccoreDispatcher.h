// The first stop of every host message after the entry point: refuses one that would re-enter a dispatch of the
// same kind, builds its message object, runs a chosen menu item itself and hands the rest to the host-side
// dispatcher.
#pragma once

#include "vkccoreMessageType.h"

#include <cstdint>
#include <string>

namespace vkc::core {

class __IntDispatcherData;
class Notifier;

class Dispatcher {
public:
    // Result codes.
    enum : int32_t { kHandled = 0, kNoHandler = 10, kBadMessage = 20, kRefused = 30 };

    Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;
    ~Dispatcher();

    int32_t dispatch(MessageType type, void* record);
    // A pair the table does not know; no guard. 0 or 10.
    int32_t dispatchCustom(const std::string& caller, const std::string& selector, void* record);
    // Subscribes the type at the host once and fans its notifications out to a copy of each notifier added; the
    // same notifier twice is one copy. False when the type has no host subscription (the host refused it, or there is
    // no plug-in): the copy is kept, but no notification of the type will come.
    bool addNotifier(const Notifier& notifier);

private:
    // Whether notifications of the type will come.
    bool subscribed(int32_t type) const;

    __IntDispatcherData* data_ = nullptr;
};

} // namespace vkc::core
