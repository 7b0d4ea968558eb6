// One notifier added at the host for a host notifier type, with the callback the host-side dispatcher runs when a
// notification for its handle arrives. The host notifier is never removed.
#pragma once

#include "HostNotifierSuite.h"

#include <memory>
#include <string>

namespace vkc::utils {
class Callback;
}

namespace vkc::aip {

class Notifier {
public:
    // Takes over the callback, also when it throws: ai::Error for a name that is not UTF-8, before the host is
    // asked. A refusal at the host leaves the handle null.
    Notifier(const std::string& name, const std::string& hostTypeName, utils::Callback* callback);
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;
    // A notifier with a callback is set inactive at the host first; one without stays active there.
    virtual ~Notifier();

    virtual HostNotifierHandle hostHandle() const;
    virtual void fire();
    // The host's bytes, as it keeps them.
    virtual std::string name() const;
    virtual std::string hostTypeName() const;
    virtual bool isActive() const;
    virtual void setActive(bool active);
    virtual void activate();
    virtual void deactivate();
    // Owned by the notifier.
    virtual utils::Callback* callback() const;
    virtual void setCallback(utils::Callback* callback);

private:
    HostNotifierHandle handle_ = nullptr;
    std::unique_ptr<utils::Callback> callback_;
};

} // namespace vkc::aip
