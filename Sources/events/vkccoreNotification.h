// The base of the notification objects some notifications carry beside their message: the notifier type and a valid
// flag.
#pragma once

#include "vkccoreNotifierType.h"

#include <cstdint>

namespace vkc::core {

class __IntNotifData {
public:
    explicit __IntNotifData(int32_t type) : type(type) {}
    virtual ~__IntNotifData();

    bool valid = false;
    int32_t type = 0;
};

class Notification {
public:
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;
    virtual ~Notification();

    // The notifier type when valid, else 0.
    virtual NotifierType type() const;

protected:
    // Takes over the record.
    explicit Notification(__IntNotifData* data);
    __IntNotifData* data() const { return data_; }

private:
    __IntNotifData* data_ = nullptr;
};

} // namespace vkc::core
