// The shared wrapper of one tab stop of the host's text engine.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

namespace vkc::aip {

class TextTabStop : public __TextShared<TextTabStop, ATE::ITabStop, ATE::_TabStop, &__PluginGlobals::textTabStopTable> {
    friend __TextShared;

    explicit TextTabStop(ATE::_TabStop* const* ref) : __TextShared(ref) {}
    ~TextTabStop() = default;
};

} // namespace vkc::aip
