// The public handle of one artboard of the current document, known by its index. All handles of one index share one
// counted record, found through the core globals record's registry.
#pragma once

#include "vkccoreArtboardPoint.h"
#include "vkccoreArtboardRect.h"

#include <memory>
#include <string>
#include <vector>

namespace vkc::aip {
class Artboard;
}

namespace vkc::core {

class Art;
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
    // The host has an artboard at the handle's index (after a lower one was deleted, another artboard may be it).
    virtual bool isValid() const;
    // Deletes the artboard at the host; false when the host refused, e.g. for a document's only artboard.
    virtual bool dispose();
    // Equal implementations, or neither handle has one; a disposed artboard equals nothing, itself included.
    virtual bool operator==(const Artboard& other) const;
    virtual bool operator!=(const Artboard& other) const;
    // All zero for an empty handle.
    virtual ArtboardRect bounds() const;
    virtual void setBounds(const ArtboardRect& rect);
    // As the host keeps it, the vertical value not negated; (0, 0) for an empty handle.
    virtual ArtboardPoint rulerOrigin() const;
    virtual void setRulerOrigin(const ArtboardPoint& origin);
    // UTF-8.
    virtual std::string name() const;
    virtual void setName(const std::string& name);
    virtual bool isCurrent() const;
    // The art of the current document lying on the artboard, in layer and then child order: groups are opened when
    // their visible bounds overlap it, any other art is taken whole when its own do. Empty without a document or
    // when the host has no artboard at the index.
    virtual std::vector<std::unique_ptr<Art>> art() const;

private:
    aip::Artboard* impl() const;

    __IntArtboardData* data_ = nullptr;
};

// Internal: a handle for a new host-side artboard that the call takes over whole; null for none.
std::unique_ptr<Artboard> wrapArtboard(aip::Artboard* impl);

} // namespace vkc::core
