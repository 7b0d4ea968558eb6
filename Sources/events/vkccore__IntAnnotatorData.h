// The shared record behind public annotator handles, registered in the core globals record under the host annotator.
#pragma once

#include "HostAnnotatorSuites.h"
#include "vkccore__IntTimerData.h"

#include <cstdint>

namespace vkc::aip {
class Annotator;
}

namespace vkc::core {

// The host-layer annotator runs the client's clone through the same adapter as a public timer.
using __AnnotatorCallbackAdapter = __TimerCallbackAdapter;

class __IntAnnotatorData {
public:
    __IntAnnotatorData() = default;
    __IntAnnotatorData(const __IntAnnotatorData&) = delete;
    __IntAnnotatorData& operator=(const __IntAnnotatorData&) = delete;
    // Takes the annotator out of the host-side dispatcher, when there still is one, and deletes it.
    virtual ~__IntAnnotatorData();

    int32_t refCount = 1;
    HostAnnotatorHandle key = nullptr;
    aip::Annotator* annotator = nullptr; // owned
};

// The same for annotators at the core layer's shutdown: each registered one is destroyed as Annotator::destroy does.
void __destroyRegisteredAnnotators();

} // namespace vkc::core
