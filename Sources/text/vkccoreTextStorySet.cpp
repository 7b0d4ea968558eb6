/*
 * Passes the operations of a set of stories to its shared wrapper and wraps the stories, range
 * sets, paragraphs, words and runs it returns in new public handles. Focus and reflow calls go
 * straight down, and nothing about them is remembered here. A null handle gives -1, false, null or
 * an empty list without a host call.
 */
#include "vkccoreTextStorySet.h"

#include "vkcaipTextPara.h"
#include "vkcaipTextRange.h"
#include "vkcaipTextRangeSet.h"
#include "vkcaipTextStory.h"
#include "vkcaipTextStorySet.h"
#include "vkcaipTextWord.h"
#include "vkccoreTextPara.h"
#include "vkccoreTextRange.h"
#include "vkccoreTextRangeSet.h"
#include "vkccoreTextStory.h"
#include "vkccoreTextWord.h"
#include "vkccore__TextHandleImpl.h"

namespace vkc::core {

template class __TextHandle<TextStorySet, vkc::aip::TextStorySet, ATE::IStories>;

TextStorySet wrapTextStorySet(const vkc::aip::TextStorySet& impl) {
    return TextStorySet(impl);
}

int32_t TextStorySet::size() const {
    return wrapper() ? wrapper()->size() : -1;
}

bool TextStorySet::hasFocus() const {
    return wrapper() ? wrapper()->hasFocus() : false;
}

// Null means a null handle or no focused story. This is a separate read from hasFocus, so test the
// pointer itself before using it.
TextStory* TextStorySet::focusedStory() const {
    return wrapper() ? __newTextHandle<TextStory>(wrapper()->focusedStory(), &wrapTextStory) : nullptr;
}

// A null story leaves the focus where it is; dropping the focus takes loseFocus.
void TextStorySet::setFocus(const TextStory& story) {
    if (wrapper() && story.wrapper())
        wrapper()->setFocus(story.wrapper());
}

void TextStorySet::loseFocus() {
    if (wrapper())
        wrapper()->loseFocus();
}

TextRangeSet* TextStorySet::textRanges() const {
    return wrapper() ? __newTextHandle<TextRangeSet>(wrapper()->textRanges(), &wrapTextRangeSet) : nullptr;
}

TextRangeSet* TextStorySet::selections() const {
    return wrapper() ? __newTextHandle<TextRangeSet>(wrapper()->selections(), &wrapTextRangeSet) : nullptr;
}

std::vector<TextPara*> TextStorySet::paragraphs() const {
    return wrapper() ? __newTextHandles<TextPara>(wrapper()->paragraphs(), &wrapTextPara) : std::vector<TextPara*>();
}

std::vector<TextWord*> TextStorySet::words() const {
    return wrapper() ? __newTextHandles<TextWord>(wrapper()->words(), &wrapTextWord) : std::vector<TextWord*>();
}

std::vector<TextRange*> TextStorySet::runs() const {
    return wrapper() ? __newTextHandles<TextRange>(wrapper()->runs(), &wrapTextRange) : std::vector<TextRange*>();
}

// No range test here: an index for which the wrapper has no story comes back as null.
TextStory* TextStorySet::item(int32_t index) const {
    return wrapper() ? __newTextHandle<TextStory>(wrapper()->item(index), &wrapTextStory) : nullptr;
}

// Nothing here resumes reflow when a handle is deleted or an exception passes, so the caller must
// see to resumeReflow on every way out.
void TextStorySet::suspendReflow() {
    if (wrapper())
        wrapper()->suspendReflow();
}

void TextStorySet::resumeReflow() {
    if (wrapper())
        wrapper()->resumeReflow();
}

} // namespace vkc::core
