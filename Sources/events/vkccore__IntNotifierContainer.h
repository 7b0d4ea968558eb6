// The shared records behind public notifier handles, registered in the core globals record under a serial number.
#pragma once

#include <cstdint>

namespace vkc::core {

class Callback;
enum NotifierType : int32_t;

class __NotifierImpl {
public:
    __NotifierImpl(NotifierType type, Callback* callback) : type(type), callback(callback) {}
    __NotifierImpl(const __NotifierImpl&) = delete;
    __NotifierImpl& operator=(const __NotifierImpl&) = delete;
    virtual ~__NotifierImpl();

    NotifierType type;
    Callback* callback = nullptr; // owned
    bool active = true;
};

class __IntNotifierData {
public:
    explicit __IntNotifierData(__NotifierImpl* impl) : impl(impl) {}
    __IntNotifierData(const __IntNotifierData&) = delete;
    __IntNotifierData& operator=(const __IntNotifierData&) = delete;
    virtual ~__IntNotifierData();

    __NotifierImpl* impl = nullptr; // owned
};

class __IntNotifierContainer {
public:
    // Takes the next serial number of the process; the first container gets 1.
    __IntNotifierContainer();
    __IntNotifierContainer(const __IntNotifierContainer&) = delete;
    __IntNotifierContainer& operator=(const __IntNotifierContainer&) = delete;
    virtual ~__IntNotifierContainer();

    uint32_t serial = 0;
    int32_t key = 0; // the serial as the registry keys it
    int32_t refCount = 1;
    __IntNotifierData* data = nullptr; // owned
};

} // namespace vkc::core
