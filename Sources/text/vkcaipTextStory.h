// The shared wrapper of one story of the host's text engine: the whole text that flows through one frame or a chain
// of threaded frames.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

#include <cstdint>

namespace vkc::aip {

class TextArt;
class TextPara;
class TextRange;
class TextRangeSet;
class TextStorySet;
class TextWord;

class TextStory : public __TextShared<TextStory, ATE::IStory, ATE::_Story, &__PluginGlobals::textStoryTable,
                                      TextExtraSuite::textFrame> {
public:
    // Results of other kinds carry one reference for the caller and are null for a null host object; lists are new
    // vectors the caller owns, each element holding one reference. Range arguments may be null: the operation then
    // does nothing and answers false.
    TextStory* duplicate() const;
    int32_t index() const;
    int32_t size() const;
    // Start and end go to the engine as given.
    TextRange* textRange(int32_t start, int32_t end) const;
    TextRange* textRange() const;
    TextRangeSet* selections() const;
    TextStorySet* storySet() const;
    // Companions owning new art, one per frame the host maps back to art.
    utils::Vector<TextArt*>* textFrames() const;
    utils::Vector<TextPara*>* paragraphs() const;
    utils::Vector<TextWord*>* words() const;
    utils::Vector<TextRange*>* runs() const;
    // A new companion owning new art for the frame at the index; null for a negative index (no call), a null frame
    // or one the host cannot map back to art.
    TextArt* textFrame(int32_t index) const;
    // The host's kerning kind and value of the range.
    bool kern(const TextRange* range, int32_t& hostKind, int32_t& value) const;
    void setKern(const TextRange* range, int32_t hostKind);
    // False, outputs untouched, for an index outside the story as the engine sizes it on this call.
    bool kernAtChar(int32_t index, int32_t& hostKind, int32_t& value) const;
    void setKernAtChar(int32_t index, int32_t value);
    void suspendReflow();
    void resumeReflow();

private:
    friend __TextShared;

    explicit TextStory(ATE::_Story* const* ref) : __TextShared(ref) {}
    ~TextStory() = default;
};

} // namespace vkc::aip
