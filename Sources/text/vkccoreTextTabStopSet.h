// The public handle of one set of tab stops: shares the wrapper of its host object with every other handle of the
// same object and does nothing as a null handle. The engine orders the set; indexes count from 0.
#pragma once

#include "vkccore__TextHandle.h"

#include <cstdint>

namespace ATE {
class ITabStops;
class ITabStopsIterator;
} // namespace ATE
namespace vkc::aip {
class TextTabStopSet;
}

namespace vkc::core {

class TextTabStop;
class TextTabStopSet;

// Internal: a handle sharing `impl`.
TextTabStopSet wrapTextTabStopSet(const vkc::aip::TextTabStopSet& impl);

class TextTabStopSet : public __TextHandle<TextTabStopSet, vkc::aip::TextTabStopSet, ATE::ITabStops> {
public:
    // A null handle.
    TextTabStopSet() = default;
    // Shares the wrapper of impl's host object.
    explicit TextTabStopSet(const vkc::aip::TextTabStopSet& impl) : __TextHandle(impl) {}

    // -1 for a null handle.
    virtual int32_t count() const;
    // A new iterator the caller deletes. A null handle's runs over a new empty set; it is null only when there is
    // no plug-in object to wrap that set.
    virtual ATE::ITabStopsIterator* iterator() const;
    // The engine decides whether the stop replaces one or is inserted, and where; a null stop does nothing.
    virtual void replaceOrAdd(const TextTabStop& tabStop);
    // A new handle the caller deletes; null for an index outside [0, count()) and for a null handle.
    virtual TextTabStop* tabStopAt(int32_t index) const;
    // An index outside [0, count()) does nothing.
    virtual void removeAt(int32_t index);
    virtual void removeAll();
};

extern template class __TextHandle<TextTabStopSet, vkc::aip::TextTabStopSet, ATE::ITabStops>;

} // namespace vkc::core
