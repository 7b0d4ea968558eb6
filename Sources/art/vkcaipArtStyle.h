// The host-side object of one art style: the host's complete appearance of an art object, known by its handle. Its
// name, kind and flag word are read through "AI Art Style Suite"; once the host says the style is gone, it asks no
// more.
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
    // Asks the host; a style it no longer knows stays invalid for good.
    virtual bool isValid();
    // The flag as it stands, without asking the host.
    bool valid() const { return valid_; }
    // UTF-8; empty for a style the host names by default.
    virtual std::string name() const;
    // Throws ai::Error for text the host cannot take, before the style is touched.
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
