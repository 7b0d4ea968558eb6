// The public handle of one artboard of the current document, known by its index. All handles of one index share one
// counted record, found through the core globals record's registry.
#pragma once

#include "vkccoreArtboardRect.h"

#include <memory>

namespace vkc::aip {
class Artboard;
}

namespace vkc::core {

class __IntArtboardData;

class Artboard {
public:
    // Takes the caller's new host-side artboard: the handle keeps it in a new registered record, or deletes it when
    // a record for its index exists, nulling *impl either way. Without a registry the handle is empty and *impl
    // stays the caller's.
    explicit Artboard(aip::Artboard** impl);
    Artboard(const Artboard& other);

    virtual ~Artboard();
    virtual Artboard& operator=(const Artboard& other);
    virtual bool isEmpty() const;
    virtual bool operator==(const Artboard& other) const;
    virtual bool operator!=(const Artboard& other) const;
    // All zero for an empty handle.
    virtual ArtboardRect bounds() const;

private:
    __IntArtboardData* data_ = nullptr;
};

// Internal: a handle for a new host-side artboard that the call takes over whole; null for none.
std::unique_ptr<Artboard> wrapArtboard(aip::Artboard* impl);

} // namespace vkc::core
