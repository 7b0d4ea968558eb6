// The public handle of one pattern of a document. All handles of one host pattern (or symbol) share one counted
// record, found through the core globals record's registry; an empty handle answers with neutral values.
#pragma once

#include "HostArtSuites.h"
#include "vkccoreArtboardRect.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::aip {
class Pattern;
}

namespace vkc::core {

class Art;
class Pattern;
class __IntPatternData;

// Internal: a handle for a new host-side pattern that the call takes over whole; null for none. What the handle
// does not keep is deleted.
std::unique_ptr<Pattern> wrapPattern(aip::Pattern* impl);
// Internal: the handle's host-side pattern (a symbol's for a record a symbol handle made); null for an empty handle.
aip::Pattern* handleImpl(const Pattern& pattern);

// The pattern kinds.
enum PatternType : int32_t {
    kPatternTypeNone = 0,
    kPatternTypeFill = 10,
    kPatternTypeSymbol = 20,
    kPatternTypeBrush = 30,
};

class Pattern {
public:
    // Takes the caller's new host-side pattern as the gradient handle takes its gradient; with a registry it also
    // acquires "AI Pattern Suite" 9, which edit mode calls directly.
    explicit Pattern(aip::Pattern** impl);
    Pattern(const Pattern& other);

    virtual ~Pattern();
    virtual Pattern& operator=(const Pattern& other);
    // Deletes the pattern from the document.
    virtual bool dispose();
    virtual HostPatternHandle handle() const;
    virtual bool isEmpty() const;
    virtual bool isValid() const;
    // A PatternType code.
    virtual int32_t kind() const;
    // This handle's pattern against the other's registered host pattern.
    virtual bool operator==(const Pattern& other) const;
    virtual bool operator!=(const Pattern& other) const;
    // The definition art, a new handle the caller owns; null for none.
    virtual std::unique_ptr<Art> art() const;
    // A copy of the art becomes the definition.
    virtual void setArt(const Art* art);
    // UTF-8.
    virtual std::string name() const;
    // Throws ai::Error for invalid UTF-8, before the name is set.
    virtual void setName(const std::string& name);
    virtual ArtboardRect tileBounds() const;
    virtual bool isInEditMode() const;
    // A pattern ignores the art.
    virtual bool enterEditMode(const Art* art);

protected:
    friend aip::Pattern* handleImpl(const Pattern& pattern);

    // For a symbol's construction, which makes its own record.
    Pattern();
    aip::Pattern* impl() const;

    __IntPatternData* data_ = nullptr;
};

} // namespace vkc::core
