/*
 * Passes the operations of one story to its shared wrapper and returns ranges, sets, paragraphs
 * and words as new public handles. Text frames take another path: they become art records through
 * newTextFrameList, for a whole list and for a single frame alike. Kerning kinds are translated
 * between host and public codes on the way through, while kerning values pass unchanged.
 */
#include "vkccoreTextStory.h"

#include "vkcaipTextArt.h"
#include "vkcaipTextPara.h"
#include "vkcaipTextRange.h"
#include "vkcaipTextRangeSet.h"
#include "vkcaipTextStory.h"
#include "vkcaipTextStorySet.h"
#include "vkcaipTextWord.h"
#include "vkccoreCodeConversions.h"
#include "vkccoreTextArt.h"
#include "vkccoreTextFrameList.h"
#include "vkccoreTextPara.h"
#include "vkccoreTextRange.h"
#include "vkccoreTextRangeSet.h"
#include "vkccoreTextStorySet.h"
#include "vkccoreTextWord.h"
#include "vkccore__TextHandleImpl.h"

#include <memory>

namespace vkc::core {

template class __TextHandle<TextStory, vkc::aip::TextStory, ATE::IStory>;

TextStory wrapTextStory(const vkc::aip::TextStory& impl) {
    return TextStory(impl);
}

TextStory* TextStory::duplicate() const {
    return wrapper() ? __newTextHandle<TextStory>(wrapper()->duplicate(), &wrapTextStory) : nullptr;
}

int32_t TextStory::index() const {
    return wrapper() ? wrapper()->index() : -1;
}

int32_t TextStory::size() const {
    return wrapper() ? wrapper()->size() : -1;
}

// On a null handle even a span outside the story gives null instead of raising, because the engine
// is not reached.
TextRange* TextStory::textRange(int32_t start, int32_t end) const {
    return wrapper() ? __newTextHandle<TextRange>(wrapper()->textRange(start, end), &wrapTextRange) : nullptr;
}

TextRange* TextStory::textRange() const {
    return wrapper() ? __newTextHandle<TextRange>(wrapper()->textRange(), &wrapTextRange) : nullptr;
}

TextRangeSet* TextStory::selections() const {
    return wrapper() ? __newTextHandle<TextRangeSet>(wrapper()->selections(), &wrapTextRangeSet) : nullptr;
}

TextStorySet* TextStory::storySet() const {
    return wrapper() ? __newTextHandle<TextStorySet>(wrapper()->storySet(), &wrapTextStorySet) : nullptr;
}

// The wrapper's list is handed over to newTextFrameList, so it must not be used or deleted here
// afterwards.
std::vector<TextArt*> TextStory::textFrames() const {
    return wrapper() ? newTextFrameList(wrapper()->textFrames()) : std::vector<TextArt*>();
}

std::vector<TextPara*> TextStory::paragraphs() const {
    return wrapper() ? __newTextHandles<TextPara>(wrapper()->paragraphs(), &wrapTextPara) : std::vector<TextPara*>();
}

std::vector<TextWord*> TextStory::words() const {
    return wrapper() ? __newTextHandles<TextWord>(wrapper()->words(), &wrapTextWord) : std::vector<TextWord*>();
}

std::vector<TextRange*> TextStory::runs() const {
    return wrapper() ? __newTextHandles<TextRange>(wrapper()->runs(), &wrapTextRange) : std::vector<TextRange*>();
}

TextArt* TextStory::textFrame(int32_t index) const {
    if (!wrapper())
        return nullptr;
    // Owned here until the list takes it, so that an early exit does not leak it.
    std::unique_ptr<vkc::aip::TextArt> companion(wrapper()->textFrame(index));
    if (!companion)
        return nullptr;
    // The frame list makes the record as for every frame of a list, and deletes the companion.
    auto frames = std::make_unique<utils::Vector<vkc::aip::TextArt*>>();
    // Release comes only after pushBack has succeeded: if growing the list throws, the companion
    // is still freed by its own pointer. Releasing first would leak it, and not releasing at all
    // would delete it twice.
    frames->pushBack(companion.get());
    companion.release();
    std::vector<TextArt*> records = newTextFrameList(frames.release());
    // The list held one companion, so there is at most one record; it is empty when the host
    // cannot name the frame's art.
    return records.empty() ? nullptr : records.front();
}

// The host kind goes into a local first, so code is written only after the wrapper reports
// success; value is handed to the wrapper directly.
bool TextStory::kern(const TextRange& range, int32_t& code, int32_t& value) const {
    int32_t hostKind = 0;
    if (!wrapper() || !range.wrapper() || !wrapper()->kern(range.wrapper(), hostKind, value))
        return false;
    code = fontCapsFromHost(hostKind);
    return true;
}

// Takes a public code as kern returns it, not a host kind, and converts it before the call.
void TextStory::setKern(const TextRange& range, int32_t code) {
    if (wrapper() && range.wrapper())
        wrapper()->setKern(range.wrapper(), fontCapsToHost(code));
}

bool TextStory::kernAtChar(int32_t index, int32_t& code, int32_t& value) const {
    int32_t hostKind = 0;
    if (!wrapper() || !wrapper()->kernAtChar(index, hostKind, value))
        return false;
    code = fontCapsFromHost(hostKind);
    return true;
}

// The value goes down untranslated, unlike the code given to setKern.
void TextStory::setKernAtChar(int32_t index, int32_t value) {
    if (wrapper())
        wrapper()->setKernAtChar(index, value);
}

void TextStory::suspendReflow() {
    if (wrapper())
        wrapper()->suspendReflow();
}

void TextStory::resumeReflow() {
    if (wrapper())
        wrapper()->resumeReflow();
}

} // namespace vkc::core
