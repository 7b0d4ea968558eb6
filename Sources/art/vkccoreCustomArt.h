// Where the operations on plug-in groups attach to an art handle: one per shared art record, lent out by its handles.
#pragma once

namespace vkc::core {

class __IntArtData;

class CustomArt {
public:
    // Acquires "AI Plugin Group Suite" when it is not held; the record is not owned.
    explicit CustomArt(__IntArtData* record);
    CustomArt(const CustomArt&) = delete;
    CustomArt& operator=(const CustomArt&) = delete;

    __IntArtData* record() const { return record_; }

private:
    __IntArtData* record_ = nullptr;
};

} // namespace vkc::core
