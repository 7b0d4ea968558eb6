/*
 * Answers queries about one paragraph by calling the engine object each time and converting what
 * comes back: single objects into wrappers, the words into a list, the characters into UTF-8. No
 * result is kept between calls.
 */
#include "vkcaipTextPara.h"

#include "vkcaipTextRange.h"
#include "vkcaipTextRangeSet.h"
#include "vkcaipTextStory.h"
#include "vkcaip__TextLists.h"

namespace vkc::aip {

int32_t TextPara::length() const {
    return object().getLength();
}

TextStory* TextPara::story() const {
    return __wrapTextResult<TextStory>(object().getStory());
}

TextRange* TextPara::textRange() const {
    return __wrapTextResult<TextRange>(object().getTextRange());
}

TextRangeSet* TextPara::textRanges() const {
    return __wrapTextResult<TextRangeSet>(object().getTextRanges());
}

TextRangeSet* TextPara::selections() const {
    return __wrapTextResult<TextRangeSet>(object().getSelections());
}

utils::Vector<TextWord*>* TextPara::words() const {
    return __wordList(object().getWords());
}

std::string TextPara::contents(const std::string& lineEnd) const {
    // Length and characters are both read from this one object, the length first.
    const ATE::IParagraph& paragraph = object();
    return __textContents(
        paragraph.getLength(), [&](char16_t* buffer, int32_t room) { return paragraph.getContents(buffer, room); },
        lineEnd);
}

} // namespace vkc::aip
