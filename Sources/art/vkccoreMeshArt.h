// Where the operations on gradient meshes attach to an art handle: one per shared art record, lent out by its handles.
#pragma once

namespace vkc::core {

class __IntArtData;

class MeshArt {
public:
    // Acquires "AI Mesh Suite" when it is not held; the record is not owned.
    explicit MeshArt(__IntArtData* record);
    MeshArt(const MeshArt&) = delete;
    MeshArt& operator=(const MeshArt&) = delete;

    __IntArtData* record() const { return record_; }

private:
    __IntArtData* record_ = nullptr;
};

} // namespace vkc::core
