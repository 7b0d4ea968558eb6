// The public handle of one set of tab stops: shares the wrapper of its host object with every other handle of the same
// object and does nothing as a null handle.
#pragma once

#include "vkccore__TextHandle.h"

namespace ATE {
class ITabStops;
}
namespace vkc::aip {
class TextTabStopSet;
}

namespace vkc::core {

class TextTabStopSet;

// Internal: a handle sharing `impl`.
TextTabStopSet wrapTextTabStopSet(const vkc::aip::TextTabStopSet& impl);

class TextTabStopSet : public __TextHandle<TextTabStopSet, vkc::aip::TextTabStopSet, ATE::ITabStops> {
public:
    // A null handle.
    TextTabStopSet() = default;
    // Shares the wrapper of impl's host object.
    explicit TextTabStopSet(const vkc::aip::TextTabStopSet& impl) : __TextHandle(impl) {}
};

extern template class __TextHandle<TextTabStopSet, vkc::aip::TextTabStopSet, ATE::ITabStops>;

} // namespace vkc::core
