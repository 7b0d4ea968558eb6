// The host-side object of one layer. The layer is reached through its group art every time, so the object follows
// the layer however the host moves it.
#pragma once

#include "HostLayerSuites.h"

namespace vkc::aip {

class Art;

class Layer {
public:
    // Acquires the art, layer and string suites when not held and looks the layer's group art up; a failed
    // lookup leaves the object without group art, and every query then gives its neutral value.
    explicit Layer(HostLayerHandle layer);
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
    // Deletes the group art object; the host's layer stays.
    virtual ~Layer();

    // A new object with the same valid flag and a copy of the group art; the caller owns it.
    virtual Layer* clone() const;
    // The host layer of the group art; null when the object is not valid or the host cannot say.
    virtual HostLayerHandle handle() const;
    // Owned by the layer; null when it has none.
    virtual Art* groupArt() const;
    // This one is valid, the other exists, and both lead to the same host layer.
    virtual bool equals(const Layer* other) const;

private:
    Layer() = default;

    bool valid_ = true;
    Art* groupArt_ = nullptr; // owned
};

} // namespace vkc::aip
