// The shared wrapper of one set of stories of the host's text engine, with the text focus among them. Nothing is
// cached: every call asks the engine.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

#include <cstdint>

namespace vkc::aip {

class TextPara;
class TextRange;
class TextRangeSet;
class TextStory;
class TextWord;

class TextStorySet
    : public __TextShared<TextStorySet, ATE::IStories, ATE::_Stories, &__PluginGlobals::textStorySetTable> {
public:
    // Results of other kinds carry one reference for the caller and are null for a null host object; lists are new
    // vectors the caller owns, each element holding one reference.
    int32_t size() const;
    bool hasFocus() const;
    TextStory* focusedStory() const;
    // Nothing for a null story.
    void setFocus(const TextStory* story);
    void loseFocus();
    TextRangeSet* textRanges() const;
    TextRangeSet* selections() const;
    utils::Vector<TextPara*>* paragraphs() const;
    utils::Vector<TextWord*>* words() const;
    utils::Vector<TextRange*>* runs() const;
    // Null for an index outside the set as the engine sizes it on this call.
    TextStory* item(int32_t index) const;
    void suspendReflow();
    void resumeReflow();

private:
    friend __TextShared;

    explicit TextStorySet(ATE::_Stories* const* ref) : __TextShared(ref) {}
    ~TextStorySet() = default;
};

} // namespace vkc::aip
