// The public form of a stored handler: every public operation that takes a handler takes one of these.
#pragma once

namespace vkc::core {

class Callback {
public:
    virtual void execute() = 0;
    // A new heap copy owned by the caller; registrars keep clones, never the caller's object.
    virtual Callback* clone() const = 0;
    virtual ~Callback();

protected:
    Callback() = default;
    Callback(const Callback&) = default;
    Callback& operator=(const Callback&) = default;
};

Callback* cloneCallback(const Callback& callback);

} // namespace vkc::core
