// Walks from an art over the art behind it, at its level. Each step's art comes out as a new handle sharing the
// registered record of its host art.
#pragma once

#include <memory>

namespace vkc::core {

class Art;
class __IntArtIterData;

class ArtIterator {
public:
    // At its end at once when the art is empty.
    explicit ArtIterator(const Art& start);
    ArtIterator(ArtIterator&& other) noexcept;
    ArtIterator& operator=(ArtIterator&& other) noexcept;
    ArtIterator(const ArtIterator&) = delete;
    ArtIterator& operator=(const ArtIterator&) = delete;
    ~ArtIterator();

    bool atEnd() const;
    // Null at the end.
    std::unique_ptr<Art> art() const;
    void next();

private:
    std::unique_ptr<__IntArtIterData> data_;
};

} // namespace vkc::core
