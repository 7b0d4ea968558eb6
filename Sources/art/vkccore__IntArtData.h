// The shared record behind public art handles, registered under the host art handle. Beside the host-side art it
// owns one facade per type-specific interface and the text companion, made with the record and lent out by every
// handle that shares it.
#pragma once

#include "HostArtSuites.h"

#include <cstdint>

namespace vkc::aip {
class Art;
}

namespace vkc::core {

class CustomArt;
class MaskArt;
class MeshArt;
class PathArt;
class PlacedArt;
class RasterArt;
class TextArt;

class __IntArtData {
public:
    __IntArtData() = default;
    __IntArtData(const __IntArtData&) = delete;
    __IntArtData& operator=(const __IntArtData&) = delete;
    // Deletes the facades, the text companion and then the host-side art.
    virtual ~__IntArtData();

    // Made once per record: a record about to be registered, and an empty handle's own record.
    void makeFacades();

    int32_t refCount = 0;
    HostArtHandle key = nullptr;
    aip::Art* impl = nullptr; // owned
    CustomArt* customArt = nullptr;
    MaskArt* maskArt = nullptr;
    MeshArt* meshArt = nullptr;
    PathArt* pathArt = nullptr;
    PlacedArt* placedArt = nullptr;
    RasterArt* rasterArt = nullptr;
    TextArt* textArt = nullptr;
};

} // namespace vkc::core
