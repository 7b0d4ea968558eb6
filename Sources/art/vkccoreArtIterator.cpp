/*
 * Couples a copy of the start handle with a host-side iterator made from its implementation;
 * stepping, the end test and reading all go to that iterator, and without one the walk counts as
 * finished.
 */
#include "vkccoreArtIterator.h"

#include "vkcaipArt.h"
#include "vkccoreArt.h"

namespace vkc::core {

class __IntArtIterData {
public:
    explicit __IntArtIterData(const Art& start) : start(start) {}
    virtual ~__IntArtIterData() {
        if (walk)
            walk->dispose();
    }

    // Keeps the start's record, and with it the host-side art the walk starts from, alive for the walk.
    Art start;
    // Declared after start, so it is destroyed first, while the art it walks from is still held.
    std::unique_ptr<aip::ArtIterator> walk;
};

ArtIterator::ArtIterator(const Art& start) : data_(std::make_unique<__IntArtIterData>(start)) {
    if (aip::Art* impl = artImpl(data_->start))
        data_->walk.reset(new aip::ArtIterator(impl->iterator()));
}

ArtIterator::ArtIterator(ArtIterator&& other) noexcept = default;
ArtIterator& ArtIterator::operator=(ArtIterator&& other) noexcept = default;
ArtIterator::~ArtIterator() = default;

bool ArtIterator::atEnd() const {
    // data_ is null once this iterator has been moved from.
    return !data_ || !data_->walk || data_->walk->atEnd();
}

std::unique_ptr<Art> ArtIterator::art() const {
    if (atEnd() || !data_->walk->current())
        return nullptr;
    return wrapArt(data_->walk->current()->clone());
}

void ArtIterator::next() {
    if (data_ && data_->walk)
        data_->walk->next();
}

} // namespace vkc::core
