/*
 * Forwards story operations to the held engine object and turns the results into framework types.
 * Single results go through __wrapTextResult, which finds or makes the shared wrapper and adds a
 * reference for the caller, while iterators are walked to their end by the list helpers. No size
 * or position is cached, so an index is judged against the story as it is during the call.
 */
#include "vkcaipTextStory.h"

#include "vkcaipTextArt.h"
#include "vkcaipTextPara.h"
#include "vkcaipTextRange.h"
#include "vkcaipTextRangeSet.h"
#include "vkcaipTextStorySet.h"
#include "vkcaipTextWord.h"
#include "vkcaip__TextLists.h"

namespace vkc::aip {

TextStory* TextStory::duplicate() const {
    return __wrapTextResult<TextStory>(object().duplicate());
}

int32_t TextStory::index() const {
    return object().getIndex();
}

int32_t TextStory::size() const {
    return object().getSize();
}

TextRange* TextStory::textRange(int32_t start, int32_t end) const {
    return __wrapTextResult<TextRange>(object().getTextRange(start, end));
}

TextRange* TextStory::textRange() const {
    return __wrapTextResult<TextRange>(object().getTextRange());
}

TextRangeSet* TextStory::selections() const {
    return __wrapTextResult<TextRangeSet>(object().getSelections());
}

TextStorySet* TextStory::storySet() const {
    return __wrapTextResult<TextStorySet>(object().getStories());
}

utils::Vector<TextArt*>* TextStory::textFrames() const {
    return __frameList(object().getTextFrames());
}

utils::Vector<TextPara*>* TextStory::paragraphs() const {
    return __paragraphList(object().getParagraphs());
}

utils::Vector<TextWord*>* TextStory::words() const {
    return __wordList(object().getWords());
}

utils::Vector<TextRange*>* TextStory::runs() const {
    return __runList(object().getRuns());
}

TextArt* TextStory::textFrame(int32_t index) const {
    if (index < 0)
        return nullptr;
    // Only the lower bound is checked here; an index past the last frame goes to the engine as
    // given.
    return __frameCompanion(object().getFrame(index));
}

bool TextStory::kern(const TextRange* range, int32_t& hostKind, int32_t& value) const {
    if (!range)
        return false;
    // ateObject() returns a temporary copy with its own host reference, which lasts until this
    // call ends.
    object().getKern(range->ateObject(), &hostKind, &value);
    return true;
}

void TextStory::setKern(const TextRange* range, int32_t hostKind) {
    if (range)
        object().setKern(range->ateObject(), hostKind);
}

bool TextStory::kernAtChar(int32_t index, int32_t& hostKind, int32_t& value) const {
    // With a size of 5, indexes 0 to 4 pass, while -1 and 5 return before the engine is asked for
    // kerning.
    if (!__indexWithin(index, size()))
        return false;
    // Here the kind is the return value and only the amount goes through a pointer, unlike
    // getKern, which fills both.
    hostKind = object().getKernAtChar(index, &value);
    return true;
}

void TextStory::setKernAtChar(int32_t index, int32_t value) {
    if (!__indexWithin(index, size()))
        return;
    object().setKernAtChar(index, value);
}

// The wrapper keeps no count of suspensions, so matching this with resumeReflow() is left to the
// caller.
void TextStory::suspendReflow() {
    object().suspendReflow();
}

void TextStory::resumeReflow() {
    object().resumeReflow();
}

} // namespace vkc::aip
