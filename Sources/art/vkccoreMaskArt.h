// Where the operations on clipping masks attach to an art handle: one per shared art record, lent out by its handles.
#pragma once

namespace vkc::core {

class __IntArtData;

class MaskArt {
public:
    // Acquires "AI Mask Suite" when it is not held; the record is not owned.
    explicit MaskArt(__IntArtData* record);
    MaskArt(const MaskArt&) = delete;
    MaskArt& operator=(const MaskArt&) = delete;

    __IntArtData* record() const { return record_; }

private:
    __IntArtData* record_ = nullptr;
};

} // namespace vkc::core
