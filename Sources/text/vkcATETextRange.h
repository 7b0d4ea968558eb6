// A range of a story's text: positions in UTF-16 units, the text itself, its attributes and named styles, and the
// objects over it (story, frames, paragraphs, words, runs, inspectors, style sets).
#pragma once

#include "vkcATEValue.h"

#include <cstdint>

VKC_ATE_KIND(TextRange)

namespace ATE {

// Only declared, since they appear here as return types and reference parameters. Code that calls
// a getter needs the full header of the class it returns.
class ICharFeatures;
class ICharInspector;
class ICharStyles;
class IParaFeatures;
class IParaInspector;
class IParaStyles;
class IParagraphsIterator;
class IStory;
class ITextFramesIterator;
class ITextRanges;
class ITextRunsIterator;
class IWordsIterator;

// A thin handle: the range itself lives with the host, and the members act on it through the
// inherited ref_. The number beside a method is its slot in the range suite, asserted in the
// source file, so a renumbering has to be made in both places.
class ITextRange : public detail::Value<detail::TextRangeKind> {
public:
    // Starts with no host range. The methods pass ref_ on without testing it, so assign a real
    // range before calling them.
    ITextRange() : Value(nullptr) {}
    // Explicit, so a raw host pointer cannot turn into a range by accident, for instance when
    // passed to insertBefore.
    explicit ITextRange(_TextRange* ref) : Value(ref) {}
    ITextRange(const ITextRange& other) : Value(other) {}
    // Leaves the replacement of the held reference to the base's assign, so that the handling of
    // references stays in one place.
    ITextRange& operator=(const ITextRange& other) {
        assign(other);
        return *this;
    }

    int32_t getStart() const;                  // 3
    void setStart(int32_t position);           // 4
    int32_t getEnd() const;                    // 5
    void setEnd(int32_t position);             // 6
    // Counted in UTF-16 units, so a character outside the basic plane, such as an emoji, takes 2.
    int32_t getSize() const;                   // 7
    IStory getStory() const;                   // 8
    ITextRanges getSelections() const;         // 9
    ITextFramesIterator getTextFrames() const; // 10
    IParagraphsIterator getParagraphs() const; // 11
    IWordsIterator getWords() const;           // 12
    ITextRunsIterator getRuns() const;         // 13
    ICharInspector getCharInspector() const;   // 14
    IParaInspector getParaInspector() const;   // 15
    ICharStyles getNamedCharStyles() const;    // 16
    IParaStyles getNamedParaStyles() const;    // 17
    // 18, 19: zero-terminated name; whether the host applied it.
    bool setNamedCharStyle(const char16_t* name);
    bool setNamedParaStyle(const char16_t* name);
    void clearNamedCharStyle();                                        // 20
    void clearNamedParaStyle();                                        // 21
    ICharFeatures getUniqueCharFeatures() const;                       // 22
    IParaFeatures getUniqueParaFeatures() const;                       // 23
    bool hasLocalCharFeatures() const;                                 // 24
    bool hasLocalParaFeatures() const;                                 // 25
    ICharFeatures getUniqueLocalCharFeatures() const;                  // 26
    IParaFeatures getUniqueLocalParaFeatures() const;                  // 27
    // Features are taken by const reference and only their host reference is passed on.
    void setLocalCharFeatures(const ICharFeatures& features);          // 28
    void replaceOrAddLocalCharFeatures(const ICharFeatures& features); // 29
    void clearLocalCharFeatures();                                     // 30
    void setLocalParaFeatures(const IParaFeatures& features);          // 31
    void replaceOrAddLocalParaFeatures(const IParaFeatures& features); // 32
    void clearLocalParaFeatures();                                     // 33
    void setStory(const IStory& story);                                // 34
    void setRange(int32_t start, int32_t end);                         // 35
    void collapse(int32_t direction);                                  // 36
    // The result is the distance the host reports, which need not equal `count`.
    int32_t move(int32_t count);                                       // 37
    ITextRange clone() const;                                          // 38
    // 39, 40: `length` units of text; -1 up to its terminator.
    void insertBefore(const char16_t* text, int32_t length);
    void insertAfter(const char16_t* text, int32_t length);
    // Takes the text from another range, so no length is needed.
    void insertBefore(const ITextRange& range); // 41
    void insertAfter(const ITextRange& range);  // 42
    // 43: at most `room` units into the buffer; the count written.
    int32_t getContents(char16_t* buffer, int32_t room) const;
    void select(bool addToSelection);  // 46
    // The code is the host's own and is not checked on this side.
    void changeCase(int32_t caseCode); // 48
    void fitHeadlines();               // 49
    void remove();                     // 50
};

} // namespace ATE
