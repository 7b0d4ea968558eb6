/*
 * Forwards a public paragraph handle's calls to the shared wrapper and turns the wrappers it gives
 * back into new public handles. A null handle is answered here, without reaching the host.
 */
#include "vkccoreTextPara.h"

#include "vkcaipTextPara.h"
#include "vkcaipTextRange.h"
#include "vkcaipTextRangeSet.h"
#include "vkcaipTextStory.h"
#include "vkcaipTextWord.h"
#include "vkccoreTextRange.h"
#include "vkccoreTextRangeSet.h"
#include "vkccoreTextStory.h"
#include "vkccoreTextWord.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

// Compiles the shared handle members here, where the wrapper's header is included; the header's
// extern declaration keeps other files from instantiating them again.
template class __TextHandle<TextPara, vkc::aip::TextPara, ATE::IParagraph>;

TextPara wrapTextPara(const vkc::aip::TextPara& impl) {
    return TextPara(impl);
}

// -1 keeps a null handle apart from a paragraph of length 0, unlike TextRange::size(), which gives
// 0 for a null handle.
int32_t TextPara::length() const {
    return wrapper() ? wrapper()->length() : -1;
}

TextStory* TextPara::story() const {
    return wrapper() ? __newTextHandle<TextStory>(wrapper()->story(), &wrapTextStory) : nullptr;
}

TextRange* TextPara::textRange() const {
    return wrapper() ? __newTextHandle<TextRange>(wrapper()->textRange(), &wrapTextRange) : nullptr;
}

TextRangeSet* TextPara::textRanges() const {
    return wrapper() ? __newTextHandle<TextRangeSet>(wrapper()->textRanges(), &wrapTextRangeSet) : nullptr;
}

TextRangeSet* TextPara::selections() const {
    return wrapper() ? __newTextHandle<TextRangeSet>(wrapper()->selections(), &wrapTextRangeSet) : nullptr;
}

std::vector<TextWord*> TextPara::words() const {
    return wrapper() ? __newTextHandles<TextWord>(wrapper()->words(), &wrapTextWord) : std::vector<TextWord*>();
}

std::string TextPara::contents(const std::string& lineEnd) const {
    return wrapper() ? wrapper()->contents(lineEnd) : std::string();
}

} // namespace vkc::core
