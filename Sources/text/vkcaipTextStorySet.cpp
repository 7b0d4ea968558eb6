/*
 * Passes calls on a set of stories to the engine, covering focus, reflow and the text the stories
 * hold. Stories and range sets come back as shared wrappers with a reference for the caller, and
 * paragraphs, words and runs as new lists filled by the same helpers that TextStory uses.
 */
#include "vkcaipTextStorySet.h"

#include "vkcaipTextPara.h"
#include "vkcaipTextRange.h"
#include "vkcaipTextRangeSet.h"
#include "vkcaipTextStory.h"
#include "vkcaipTextWord.h"
#include "vkcaip__TextLists.h"

namespace vkc::aip {

int32_t TextStorySet::size() const {
    return object().getSize();
}

bool TextStorySet::hasFocus() const {
    return object().hasFocus();
}

// With no focused story handed back by the engine, the null result passes through __wrapTextResult
// as null.
TextStory* TextStorySet::focusedStory() const {
    return __wrapTextResult<TextStory>(object().getFocus());
}

void TextStorySet::setFocus(const TextStory* story) {
    if (story)
        object().setFocus(story->ateObject());
}

void TextStorySet::loseFocus() {
    object().loseFocus();
}

TextRangeSet* TextStorySet::textRanges() const {
    return __wrapTextResult<TextRangeSet>(object().getTextRanges());
}

TextRangeSet* TextStorySet::selections() const {
    return __wrapTextResult<TextRangeSet>(object().getSelections());
}

utils::Vector<TextPara*>* TextStorySet::paragraphs() const {
    return __paragraphList(object().getParagraphs());
}

utils::Vector<TextWord*>* TextStorySet::words() const {
    return __wordList(object().getWords());
}

utils::Vector<TextRange*>* TextStorySet::runs() const {
    return __runList(object().getRuns());
}

TextStory* TextStorySet::item(int32_t index) const {
    // The size is read anew, so an index that was valid before the set shrank gives null instead
    // of reaching the engine.
    if (!__indexWithin(index, size()))
        return nullptr;
    return __wrapTextResult<TextStory>(object().item(index));
}

void TextStorySet::suspendReflow() {
    object().suspendReflow();
}

void TextStorySet::resumeReflow() {
    object().resumeReflow();
}

} // namespace vkc::aip
