// The shared wrapper of one set of stories of the host's text engine.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

namespace vkc::aip {

class TextStorySet
    : public __TextShared<TextStorySet, ATE::IStories, ATE::_Stories, &__PluginGlobals::textStorySetTable> {
    friend __TextShared;

    explicit TextStorySet(ATE::_Stories* const* ref) : __TextShared(ref) {}
    ~TextStorySet() = default;
};

} // namespace vkc::aip
