// A client's subscription to one notifier type. It holds no host object: the core dispatcher keeps a copy and runs
// its callback, while it is active, whenever a notification of its type arrives.
#pragma once

#include <cstdint>

namespace vkc::core {

class Callback;
class __IntNotifierContainer;
class __NotifierImpl;
enum NotifierType : int32_t;

class Notifier {
public:
    Notifier();
    Notifier(NotifierType type, const Callback& callback);
    Notifier(const Notifier& other);
    virtual ~Notifier();

    virtual Notifier& operator=(const Notifier& other);
    virtual bool operator==(const Notifier& other) const;
    virtual bool operator!=(const Notifier& other) const;
    virtual bool isEmpty() const;
    // 0 when empty.
    virtual NotifierType type() const;
    // The framework's flag, never the host's: a new notifier is active.
    virtual bool isActive() const;
    virtual void setActive(bool active);
    virtual void activate();
    virtual void deactivate();
    // Owned by the notifier.
    virtual Callback* callback() const;
    virtual void setCallback(const Callback& callback);

private:
    __NotifierImpl* impl() const;

    __IntNotifierContainer* container_;
};

} // namespace vkc::core
