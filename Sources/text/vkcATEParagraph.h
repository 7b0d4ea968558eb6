// One paragraph of a story: its text up to and including its CR.
#pragma once

#include "vkcATEValue.h"

#include <cstdint>

VKC_ATE_KIND(Paragraph)

namespace ATE {

class IStory;
class ITextRange;
class ITextRanges;
class IWordsIterator;

class IParagraph : public detail::Value<detail::ParagraphKind> {
public:
    IParagraph() : Value(nullptr) {}
    explicit IParagraph(_Paragraph* ref) : Value(ref) {}
    IParagraph(const IParagraph& other) : Value(other) {}
    IParagraph& operator=(const IParagraph& other) {
        assign(other);
        return *this;
    }

    int32_t getLength() const;         // 3
    IStory getStory() const;           // 4
    ITextRange getTextRange() const;   // 5
    ITextRanges getTextRanges() const; // 6
    ITextRanges getSelections() const; // 7
    IWordsIterator getWords() const;   // 8
    // 11: at most `room` units into the buffer; the count written.
    int32_t getContents(char16_t* buffer, int32_t room) const;
};

} // namespace ATE
