// The shared wrapper of one set of text ranges of the host's text engine.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

namespace vkc::aip {

class TextRangeSet
    : public __TextShared<TextRangeSet, ATE::ITextRanges, ATE::_TextRanges, &__PluginGlobals::textRangeSetTable> {
    friend __TextShared;

    explicit TextRangeSet(ATE::_TextRanges* const* ref) : __TextShared(ref) {}
    ~TextRangeSet() = default;
};

} // namespace vkc::aip
