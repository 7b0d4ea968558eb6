/*
 * Instantiates the word handle's shared members once and wraps a host word in a handle.
 */
#include "vkccoreTextWord.h"

#include "vkcaipTextWord.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

template class __TextHandle<TextWord, vkc::aip::TextWord, ATE::IWordsIterator>;

TextWord wrapTextWord(const vkc::aip::TextWord& impl) {
    return TextWord(impl);
}

} // namespace vkc::core
