// Which host subscription the last notification was for, and its type name.
#pragma once

#include "HostNotifierSuite.h"

#include <string>

namespace vkc::aip {

class NotifyData {
public:
    NotifyData() = default;
    NotifyData(HostNotifierHandle notifier, const std::string& type) : notifier(notifier), type(type) {}
    virtual ~NotifyData();

    HostNotifierHandle notifier = nullptr;
    std::string type;
};

} // namespace vkc::aip
