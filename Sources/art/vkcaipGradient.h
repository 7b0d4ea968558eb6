// The host-side object of one gradient of a document: the host's gradient handle and a valid flag. It calls
// "AI Gradient Suite" 8 and "AI Unicode String Suite" 7, acquired by every constructor while they are not held.
//
// Only what art colours need stands so far: construction, the handle and copies.
#pragma once

#include "HostColorSuites.h"

namespace vkc::aip {

class Gradient {
public:
    // Valid; stores the handle unchecked.
    explicit Gradient(const HostGradientHandle* gradient);
    // The other's valid flag and handle.
    Gradient(const Gradient& other);
    Gradient& operator=(const Gradient&) = delete;
    // The host's gradient stays.
    virtual ~Gradient();

    virtual HostGradientHandle handle() const;
    // A new object with the same valid flag and handle; the caller owns it.
    virtual Gradient* clone() const;

protected:
    bool valid_ = true;

private:
    HostGradientHandle gradient_ = nullptr;
};

} // namespace vkc::aip
