// The host layer's half of message dispatch: a private copy of each host record as the current message, annotation
// invalidation when the view or the tool point moved, and routing to host annotators, timers, notifiers and the
// (caller, selector) handlers. Also the registry of those host-layer objects by host handle.
#pragma once

#include "HostTypes.h"

#include <memory>
#include <string>

namespace vkc::aip {

class __EventDispatcher {
public:
    __EventDispatcher();
    __EventDispatcher(const __EventDispatcher&) = delete;
    __EventDispatcher& operator=(const __EventDispatcher&) = delete;
    ~__EventDispatcher();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace vkc::aip
