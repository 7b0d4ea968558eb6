// Where the operations on raster images attach to an art handle: one per shared art record, lent out by its handles.
#pragma once

namespace vkc::core {

class __IntArtData;

class RasterArt {
public:
    // Acquires "AI Raster Suite" when it is not held; the record is not owned.
    explicit RasterArt(__IntArtData* record);
    RasterArt(const RasterArt&) = delete;
    RasterArt& operator=(const RasterArt&) = delete;

    __IntArtData* record() const { return record_; }

private:
    __IntArtData* record_ = nullptr;
};

} // namespace vkc::core
