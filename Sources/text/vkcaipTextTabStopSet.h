// The shared wrapper of one set of tab stops of the host's text engine.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

#include <cstdint>

namespace vkc::aip {

class TextTabStop;

class TextTabStopSet
    : public __TextShared<TextTabStopSet, ATE::ITabStops, ATE::_TabStops, &__PluginGlobals::textTabStopSetTable> {
public:
    int32_t count() const;
    // A new iterator over the set, owned by the caller.
    ATE::ITabStopsIterator* iterator() const;
    // The engine keeps its own copy of the stop; a null stop does nothing.
    void replaceOrAdd(const TextTabStop* tabStop);
    // The stop at the index with one reference for the caller; null for an index outside [0, count()), asked of
    // the engine on every call, and for a null engine stop.
    TextTabStop* tabStopAt(int32_t index) const;
    // An index outside [0, count()) does nothing.
    void removeAt(int32_t index);
    void removeAll();

private:
    friend __TextShared;

    explicit TextTabStopSet(ATE::_TabStops* const* ref) : __TextShared(ref) {}
    ~TextTabStopSet() = default;

    bool holdsIndex(int32_t index) const { return __indexWithin(index, count()); }
};

} // namespace vkc::aip
