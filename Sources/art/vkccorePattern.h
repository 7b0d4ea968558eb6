// The public handle of one pattern of a document. All handles of one host pattern (or symbol) share one counted
// record, found through the core globals record's registry; an empty handle answers with neutral values.
//
// Only what art colours need stands so far: the lifecycle, the handle and comparison.
#pragma once

#include "HostArtSuites.h"

namespace vkc::aip {
class Pattern;
}

namespace vkc::core {

class __IntPatternData;

class Pattern {
public:
    // Takes the caller's new host-side pattern as the gradient handle takes its gradient; with a registry it also
    // acquires "AI Pattern Suite" 9, which edit mode calls directly.
    explicit Pattern(aip::Pattern** impl);
    Pattern(const Pattern& other);

    virtual ~Pattern();
    virtual Pattern& operator=(const Pattern& other);
    virtual HostPatternHandle handle() const;
    virtual bool isEmpty() const;
    // This handle's pattern against the other's registered host pattern.
    virtual bool operator==(const Pattern& other) const;
    virtual bool operator!=(const Pattern& other) const;

protected:
    aip::Pattern* impl() const;

    __IntPatternData* data_ = nullptr;
};

} // namespace vkc::core
