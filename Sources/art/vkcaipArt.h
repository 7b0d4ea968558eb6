// The host-side object of one art object: for now only what a layer needs of its group art, the host art handle.
#pragma once

#include "HostLayerSuites.h"

namespace vkc::aip {

class Art {
public:
    // Stores the handle unchecked; acquires "AI Art Suite" when it is not held.
    explicit Art(HostArtHandle art);
    Art(const Art&) = delete;
    Art& operator=(const Art&) = delete;
    // The host's art stays.
    virtual ~Art();

    // A new object for the same host art; the caller owns it.
    virtual Art* clone() const;
    virtual HostArtHandle handle() const;

private:
    HostArtHandle art_ = nullptr;
};

} // namespace vkc::aip
