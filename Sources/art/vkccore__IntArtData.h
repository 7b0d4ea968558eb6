// The shared record behind public art handles, registered under the host art handle. Beside the host-side art it
// owns one facade per type-specific interface and the text companion, each made when first asked for and lent out
// by every handle that shares it. The suites the facades need are taken with the record, as if they were made then:
// a command that walks many paths and asks each for its path facade makes one object per path, not seven.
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

    // Once per record (a record about to be registered, and an empty handle's own record): takes the suites the
    // facades need, in the order they are made.
    void makeFacades();
    // Each facade, made on the first call and kept; null for a record makeFacades never saw (one made without a
    // registry).
    CustomArt* customFacade();
    MaskArt* maskFacade();
    MeshArt* meshFacade();
    PathArt* pathFacade();
    PlacedArt* placedFacade();
    RasterArt* rasterFacade();
    TextArt* textCompanion();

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
    bool facadesMade = false;
};

} // namespace vkc::core
