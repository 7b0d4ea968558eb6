// The public handle of a symbol: a pattern whose definition art can be placed as instances. It shares the pattern
// registry, so the first handle made for a host handle decides the shared implementation: a symbol handle adopting
// a record a pattern handle made answers every symbol-only operation with its default.
#pragma once

#include "vkccoreArtCodes.h"
#include "vkccoreArtboardPoint.h"
#include "vkccorePattern.h"

#include <memory>

namespace vkc::aip {
class Symbol;
}

namespace vkc::core {

class Symbol;

// Internal: a handle for a new host-side symbol that the call takes over whole; null for none. What the handle
// does not keep is deleted.
std::unique_ptr<Symbol> wrapSymbol(aip::Symbol* impl);

class Symbol : public Pattern {
public:
    // Takes the caller's new host-side symbol as a pattern handle takes its pattern, and acquires "AI Symbol Suite" 6.
    explicit Symbol(aip::Symbol** impl);
    Symbol(const Symbol& other);

    ~Symbol() override;
    Symbol& operator=(const Pattern& other) override;
    bool dispose() override;
    bool isValid() const override;
    bool operator==(const Pattern& other) const override;
    bool operator!=(const Pattern& other) const override;
    std::unique_ptr<Art> art() const override;
    void setArt(const Art* art) override;
    bool isInEditMode() const override;
    // Edits the symbol, with the art (null: none) as the host's starting point.
    bool enterEditMode(const Art* art) override;
    virtual Symbol& operator=(const Symbol& other);
    // Against another symbol: an implementation that is no symbol counts as none.
    virtual bool operator==(const Symbol& other) const;
    virtual bool operator!=(const Symbol& other) const;
    // A new instance at the point, placed by the paint order relative to the art (null: none); a new handle the
    // caller owns, null when the host made none.
    virtual std::unique_ptr<Art> placeInstance(const ArtboardPoint& point, PaintOrder order, const Art* relative);

private:
    aip::Symbol* symbolImpl() const;
};

} // namespace vkc::core
