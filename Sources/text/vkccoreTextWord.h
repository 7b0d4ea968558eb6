// The public handle of one word (a words iterator over a set of the word's range alone): shares the wrapper of its host
// object with every other handle of the same object and does nothing as a null handle.
#pragma once

#include "vkccore__TextHandle.h"

namespace ATE {
class IWordsIterator;
}
namespace vkc::aip {
class TextWord;
}

namespace vkc::core {

class TextWord;

// Internal: a handle sharing `impl`.
TextWord wrapTextWord(const vkc::aip::TextWord& impl);

class TextWord : public __TextHandle<TextWord, vkc::aip::TextWord, ATE::IWordsIterator> {
public:
    // A null handle.
    TextWord() = default;
    // Shares the wrapper of impl's host object.
    explicit TextWord(const vkc::aip::TextWord& impl) : __TextHandle(impl) {}
};

extern template class __TextHandle<TextWord, vkc::aip::TextWord, ATE::IWordsIterator>;

} // namespace vkc::core
