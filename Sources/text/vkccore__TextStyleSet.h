// What both public handles of a set of named styles are: a text handle with six operations of its own after the
// common six, told once for character and paragraph styles. The members are defined in vkccore__TextStyleSetImpl.h
// and instantiated once per kind in the kind's source.
#pragma once

#include "vkccore__TextHandle.h"

#include <cstdint>

namespace vkc::core {

class TextRange;

template <class Kind, class Wrapper, class Value, class Style, class Iterator>
class __TextStyleSet : public __TextHandle<Kind, Wrapper, Value> {
public:
    // The number of styles as the host counts it now; -1 for a null handle, so that it differs from an empty set.
    virtual int32_t size() const;
    // A new iterator over the set that owns its host iterator; one owning nothing for a null handle.
    virtual Iterator iterator() const;
    // Entries 5 to 7 of the set's suite; their effect on the set is the host's. Nothing for a null set or range.
    virtual void invokeEntry5();
    virtual void invokeEntry6();
    virtual void invokeEntry7(const TextRange& range);
    // Moves the style to the index; nothing for a null set or style, or an index outside the set.
    virtual void placeStyleAt(const Style& style, int32_t index);

protected:
    __TextStyleSet() = default;
    explicit __TextStyleSet(const Wrapper& impl) : __TextHandle<Kind, Wrapper, Value>(impl) {}
};

} // namespace vkc::core
