// The shared record behind public document-view handles, registered under the host view handle.
#pragma once

#include "HostDocumentViewSuite.h"

#include <cstdint>

namespace vkc::aip {
class DocumentView;
}

namespace vkc::core {

class __IntDocViewData {
public:
    __IntDocViewData() = default;
    __IntDocViewData(const __IntDocViewData&) = delete;
    __IntDocViewData& operator=(const __IntDocViewData&) = delete;
    // Deletes the host-side view.
    virtual ~__IntDocViewData();

    int32_t refCount = 0;
    HostDocumentViewHandle key = nullptr;
    aip::DocumentView* impl = nullptr; // owned
};

} // namespace vkc::core
