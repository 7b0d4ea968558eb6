// The framework's own stored handlers; a separate family so internal handlers never leak into the public API.
#pragma once

namespace vkc::utils {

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

} // namespace vkc::utils
