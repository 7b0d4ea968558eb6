// The public handle of one story: shares the wrapper of its host object with every other handle of the same
// object and does nothing as a null handle. The whole text of a frame or a chain of threaded frames: from it one
// reaches ranges of its text, its selection, its story set, paragraphs, words, runs and frames, and its kerning.
#pragma once

#include "vkccore__TextHandle.h"

#include <cstdint>
#include <vector>

namespace ATE {
class IStory;
}
namespace vkc::aip {
class TextStory;
}

namespace vkc::core {

class TextArt;
class TextPara;
class TextRange;
class TextRangeSet;
class TextStory;
class TextStorySet;
class TextWord;

// Internal: a handle sharing `impl`.
TextStory wrapTextStory(const vkc::aip::TextStory& impl);

class TextStory : public __TextHandle<TextStory, vkc::aip::TextStory, ATE::IStory> {
public:
    // A null handle.
    TextStory() = default;
    // Shares the wrapper of impl's host object.
    explicit TextStory(const vkc::aip::TextStory& impl) : __TextHandle(impl) {}

    // Results of one object are new handles the caller deletes, null for none; lists are new objects the caller
    // deletes one by one. Positions are the host's UTF-16 units. Kerning codes are the automatic-kerning codes
    // (10, 20, 30, 40; 0 for a kind without one).
    virtual TextStory* duplicate() const;
    // -1 for a null handle.
    virtual int32_t index() const;
    virtual int32_t size() const;
    // Start and end go to the engine unchecked; it raises for a span outside the story.
    virtual TextRange* textRange(int32_t start, int32_t end) const;
    // The whole story.
    virtual TextRange* textRange() const;
    virtual TextRangeSet* selections() const;
    virtual TextStorySet* storySet() const;
    // One new record per frame whose art the host names, in frame order; each owns its own art data.
    virtual std::vector<TextArt*> textFrames() const;
    virtual std::vector<TextPara*> paragraphs() const;
    virtual std::vector<TextWord*> words() const;
    virtual std::vector<TextRange*> runs() const;
    // Null for a negative index (no call) and for a frame whose art the host cannot name.
    virtual TextArt* textFrame(int32_t index) const;
    // Always true unless the handle or the range is null, which leaves both outputs alone.
    virtual bool kern(const TextRange& range, int32_t& code, int32_t& value) const;
    virtual void setKern(const TextRange& range, int32_t code);
    // False, outputs untouched, for an index outside the story.
    virtual bool kernAtChar(int32_t index, int32_t& code, int32_t& value) const;
    // Nothing for an index outside the story.
    virtual void setKernAtChar(int32_t index, int32_t value);
    // Passed straight to the engine: not counted, not paired.
    virtual void suspendReflow();
    virtual void resumeReflow();
};

extern template class __TextHandle<TextStory, vkc::aip::TextStory, ATE::IStory>;

} // namespace vkc::core
