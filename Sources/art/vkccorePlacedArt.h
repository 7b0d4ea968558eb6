// Where the operations on placed files attach to an art handle: one per shared art record, lent out by its handles.
#pragma once

namespace vkc::core {

class __IntArtData;

class PlacedArt {
public:
    // Acquires "AI Placed Suite" when it is not held; the record is not owned.
    explicit PlacedArt(__IntArtData* record);
    PlacedArt(const PlacedArt&) = delete;
    PlacedArt& operator=(const PlacedArt&) = delete;

    __IntArtData* record() const { return record_; }

private:
    __IntArtData* record_ = nullptr;
};

} // namespace vkc::core
