// The shared record behind public art-style handles, registered under the host art-style handle, and the records
// of the small handles a style hands out for its paint fields, effects and blend field.
#pragma once

#include "HostArtSuites.h"

#include <cstdint>

namespace vkc::aip {
class ArtStyle;
}

namespace vkc::core {

class __IntArtStyleData {
public:
    __IntArtStyleData() = default;
    __IntArtStyleData(const __IntArtStyleData&) = delete;
    __IntArtStyleData& operator=(const __IntArtStyleData&) = delete;
    // Disposes a parser still set, then deletes the host-side style.
    virtual ~__IntArtStyleData();

    int32_t refCount = 0;
    HostArtStyleHandle key = nullptr;
    aip::ArtStyle* impl = nullptr; // owned
    // The parser that took the style apart when the record was registered; owned, null when parsing failed.
    HostStyleParserRef parser = nullptr;
};

// The item handles below belong to the style's parser: they mean something only while a handle of the style is left.
class __IntArtStylePaintFieldData {
public:
    virtual ~__IntArtStylePaintFieldData() = default;

    HostArtStyleHandle style = nullptr;
    HostParserPaintField item = nullptr;
};

class __IntArtStyleEffectData {
public:
    virtual ~__IntArtStyleEffectData() = default;

    HostArtStyleHandle style = nullptr;
    HostParserEffect item = nullptr;
};

class __IntArtStyleBlendFieldData {
public:
    virtual ~__IntArtStyleBlendFieldData() = default;

    HostArtStyleHandle style = nullptr;
    HostParserBlendField item = nullptr;
    int32_t word = 0;
};

} // namespace vkc::core
