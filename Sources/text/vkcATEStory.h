// One story: the whole text that flows through a text frame or a chain of threaded frames.
#pragma once

#include "vkcATEValue.h"

#include <cstdint>

VKC_ATE_KIND(Story)

namespace ATE {

class IParagraphsIterator;
class IStories;
class ITextFrame;
class ITextFramesIterator;
class ITextRange;
class ITextRanges;
class ITextRunsIterator;
class IWordsIterator;

class IStory : public detail::Value<detail::StoryKind> {
public:
    IStory() : Value(nullptr) {}
    explicit IStory(_Story* ref) : Value(ref) {}
    IStory(const IStory& other) : Value(other) {}
    IStory& operator=(const IStory& other) {
        assign(other);
        return *this;
    }

    int32_t getIndex() const;                            // 3
    int32_t getSize() const;                             // 4
    IStories getStories() const;                         // 5
    ITextRange getTextRange() const;                     // 6
    ITextRanges getSelections() const;                   // 7
    IParagraphsIterator getParagraphs() const;           // 8
    IWordsIterator getWords() const;                     // 9
    ITextRunsIterator getRuns() const;                   // 10
    ITextFramesIterator getTextFrames() const;           // 11
    ITextFrame getFrame(int32_t index) const;            // 12
    void setKern(const ITextRange& range, int32_t kind); // 13
    void setKernAtChar(int32_t index, int32_t value);    // 14
    // 15: the range's kerning kind and value, written only when the call succeeds.
    void getKern(const ITextRange& range, int32_t* kind, int32_t* value) const;
    // 16: the kerning kind at the character; its value through `value`, written only on success.
    int32_t getKernAtChar(int32_t index, int32_t* value) const;
    ITextRange getTextRange(int32_t start, int32_t end) const; // 17
    IStory duplicate() const;                                  // 19
    void suspendReflow();                                      // 20
    void resumeReflow();                                       // 21
};

} // namespace ATE
