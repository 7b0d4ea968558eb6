// The message being dispatched on the host side: the host's caller and selector and the dispatcher's private copy
// of the host record (null for callers that are not copied).
#pragma once

#include <string>

namespace vkc::aip {

class Message {
public:
    Message() = default;
    Message(const std::string& caller, const std::string& selector, void* record)
        : caller(caller), selector(selector), record(record) {}
    virtual ~Message();

    std::string caller;
    std::string selector;
    void* record = nullptr; // owned by the dispatcher
};

} // namespace vkc::aip
