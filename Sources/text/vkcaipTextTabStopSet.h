// The shared wrapper of one set of tab stops of the host's text engine.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

namespace vkc::aip {

class TextTabStopSet
    : public __TextShared<TextTabStopSet, ATE::ITabStops, ATE::_TabStops, &__PluginGlobals::textTabStopSetTable> {
    friend __TextShared;

    explicit TextTabStopSet(ATE::_TabStops* const* ref) : __TextShared(ref) {}
    ~TextTabStopSet() = default;
};

} // namespace vkc::aip
