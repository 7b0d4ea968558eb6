// What the core dispatcher keeps between messages: the current message and the last tool message.
#pragma once

#include <memory>

namespace vkc::core {

class Message;
class ToolMessage;

class __IntDispatcherData {
public:
    __IntDispatcherData();
    __IntDispatcherData(const __IntDispatcherData&) = delete;
    __IntDispatcherData& operator=(const __IntDispatcherData&) = delete;
    virtual ~__IntDispatcherData();

    // The message being, or last, dispatched at the outermost level; a nested one while it runs. Null for
    // messages that get none (notifications, timers, annotations).
    std::unique_ptr<Message> currentMessage;
    std::unique_ptr<ToolMessage> lastToolMessage;
    // Dispatches under way, custom ones included.
    int depth = 0;
};

} // namespace vkc::core
