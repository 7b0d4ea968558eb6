// The host-side object of one art style: the host's complete appearance of an art object, known by its handle.
//
// Only the shape of the interface stands so far: nothing reaches the host yet, so every query answers as for a style
// the host cannot read and a new name is dropped.
#pragma once

#include "HostArtSuites.h"

#include <cstdint>
#include <string>

namespace vkc::aip {

class ArtStyle {
public:
    // Valid; stores the handle unchecked.
    explicit ArtStyle(HostArtStyleHandle style);
    ArtStyle(const ArtStyle&) = delete;
    ArtStyle& operator=(const ArtStyle&) = delete;
    // The host's style stays.
    virtual ~ArtStyle();

    virtual HostArtStyleHandle handle() const;
    virtual bool isValid();
    // UTF-8; empty for a style the host names by default.
    virtual std::string name() const;
    virtual void setName(const std::string& name);

    // 10 or 20 for the host's two kinds, 0 otherwise.
    int32_t styleKind() const;
    // The host's style flags in the framework's bits.
    int32_t styleFlags() const;

private:
    bool valid_ = true;
    HostArtStyleHandle style_ = nullptr;
};

} // namespace vkc::aip
