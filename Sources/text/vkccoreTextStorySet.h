// The public handle of one set of stories: shares the wrapper of its host object with every other handle of the same
// object and does nothing as a null handle. Reached only as a story's set: it counts and hands out its stories, moves
// and drops the text focus among them, and hands out their text, selection, paragraphs, words and runs.
#pragma once

#include "vkccore__TextHandle.h"

#include <cstdint>
#include <vector>

namespace ATE {
class IStories;
}
namespace vkc::aip {
class TextStorySet;
}

namespace vkc::core {

class TextPara;
class TextRange;
class TextRangeSet;
class TextStory;
class TextStorySet;
class TextWord;

// Internal: a handle sharing `impl`.
TextStorySet wrapTextStorySet(const vkc::aip::TextStorySet& impl);

class TextStorySet : public __TextHandle<TextStorySet, vkc::aip::TextStorySet, ATE::IStories> {
public:
    // A null handle.
    TextStorySet() = default;
    // Shares the wrapper of impl's host object.
    explicit TextStorySet(const vkc::aip::TextStorySet& impl) : __TextHandle(impl) {}

    // Results of one object are new handles the caller deletes, null for none; lists are new handles the caller
    // deletes one by one. The focus is the engine's: read anew on every call.
    // The number of stories; -1 for a null handle.
    virtual int32_t size() const;
    virtual bool hasFocus() const;
    virtual TextStory* focusedStory() const;
    // Nothing for a null story.
    virtual void setFocus(const TextStory& story);
    virtual void loseFocus();
    // The whole text of the stories.
    virtual TextRangeSet* textRanges() const;
    virtual TextRangeSet* selections() const;
    virtual std::vector<TextPara*> paragraphs() const;
    virtual std::vector<TextWord*> words() const;
    virtual std::vector<TextRange*> runs() const;
    // Null for an index outside the set.
    virtual TextStory* item(int32_t index) const;
    // Passed straight to the engine: not counted, not paired.
    virtual void suspendReflow();
    virtual void resumeReflow();
};

extern template class __TextHandle<TextStorySet, vkc::aip::TextStorySet, ATE::IStories>;

} // namespace vkc::core
