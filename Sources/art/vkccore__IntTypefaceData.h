// The private record of a typeface handle: owned by exactly one handle.
#pragma once

#include "HostFontSuite.h"

namespace vkc::core {

class __IntTypefaceData {
public:
    __IntTypefaceData() = default;
    __IntTypefaceData(const __IntTypefaceData&) = delete;
    __IntTypefaceData& operator=(const __IntTypefaceData&) = delete;
    virtual ~__IntTypefaceData();

    HostTypefaceKey key = nullptr;
};

} // namespace vkc::core
