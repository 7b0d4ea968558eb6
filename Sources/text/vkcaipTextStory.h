// The shared wrapper of one story of the host's text engine.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

namespace vkc::aip {

class TextStory : public __TextShared<TextStory, ATE::IStory, ATE::_Story, &__PluginGlobals::textStoryTable,
                                      TextExtraSuite::textFrame> {
    friend __TextShared;

    explicit TextStory(ATE::_Story* const* ref) : __TextShared(ref) {}
    ~TextStory() = default;
};

} // namespace vkc::aip
