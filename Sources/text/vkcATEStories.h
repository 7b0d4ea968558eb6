// The stories of a document, with the text focus.
#pragma once

#include "vkcATEValue.h"

#include <cstdint>

VKC_ATE_KIND(Stories)

namespace ATE {

// Forward declarations are enough for by-value returns in declarations, and they keep this header
// and the one for IStory from having to include each other. A caller that uses a returned object
// must include that class's own header.
class IParagraphsIterator;
class IStory;
class ITextRanges;
class ITextRunsIterator;
class IWordsIterator;

class IStories : public detail::Value<detail::StoriesKind> {
public:
    IStories() : Value(nullptr) {}
    explicit IStories(_Stories* ref) : Value(ref) {}
    IStories(const IStories& other) : Value(other) {}
    IStories& operator=(const IStories& other) {
        assign(other);
        return *this;
    }

    int32_t getSize() const;                   // 3
    bool hasFocus() const;                     // 6
    IStory getFocus() const;                   // 7
    void setFocus(const IStory& story);        // 8
    void loseFocus();                          // 9
    ITextRanges getTextRanges() const;         // 10
    ITextRanges getSelections() const;         // 11
    IParagraphsIterator getParagraphs() const; // 12
    IWordsIterator getWords() const;           // 13
    ITextRunsIterator getRuns() const;         // 14
    IStory item(int32_t index) const;          // 16
    // Nothing here pairs the two reflow calls, so a caller that suspends must reach resumeReflow
    // on every path, also when a call in between throws.
    void suspendReflow();                      // 17
    void resumeReflow();                       // 18
};

} // namespace ATE
