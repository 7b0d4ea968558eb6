// The shared wrapper of one word (a words iterator over a set of the word's range alone) of the host's text engine.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

namespace vkc::aip {

class TextWord
    : public __TextShared<TextWord, ATE::IWordsIterator, ATE::_WordsIterator, &__PluginGlobals::textWordTable> {
    friend __TextShared;

    explicit TextWord(ATE::_WordsIterator* const* ref) : __TextShared(ref) {}
    ~TextWord() = default;
};

} // namespace vkc::aip
