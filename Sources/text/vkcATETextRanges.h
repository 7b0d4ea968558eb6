// A set of text ranges, in order: the selection, the text of several stories, or the one range of a word.
#pragma once

#include "vkcATEValue.h"

#include <cstdint>

// Opens namespace ATE::detail by itself, so it has to stand outside namespace ATE, and before the
// class, whose base is built on the TextRangesKind it declares.
VKC_ATE_KIND(TextRanges)

namespace ATE {

// Declarations are enough here because the members only name these classes as results or reference
// parameters. Code that calls such a member needs the header with the full class.
class ICharFeatures;
class ICharInspector;
class IParaFeatures;
class IParaInspector;
class IParagraphsIterator;
class ITextRange;
class ITextRunsIterator;
class IWordsIterator;

// Copies share one host reference, so add or removeAll through one copy acts on the same host set
// as the others. For a separate set, start from the default constructor.
class ITextRanges : public detail::Value<detail::TextRangesKind> {
public:
    // A new, empty set of the host's (entry 3).
    ITextRanges() : Value(detail::TextRangesKind::made()) {}
    // Uses up one count that the caller already owns. A reference merely borrowed from elsewhere
    // must be counted first, or the destructor gives back a count that was not this object's.
    explicit ITextRanges(_TextRanges* ref) : Value(ref) {}
    // Declaring the copy keeps the compiler from adding a move, so std::move on a set still copies
    // and counts, and the source keeps its reference.
    ITextRanges(const ITextRanges& other) : Value(other) {}
    // Has to be written out: the base deletes its own assignment, so a generated one would be
    // deleted too.
    ITextRanges& operator=(const ITextRanges& other) {
        assign(other);
        return *this;
    }

    // The trailing numbers are slots in the host's table, and the assertions in the .cpp hold them
    // to the struct. Change both together.
    int32_t getSize() const;                                           // 4
    ITextRanges getSelections() const;                                 // 7
    IParagraphsIterator getParagraphs() const;                         // 8
    IWordsIterator getWords() const;                                   // 9
    ITextRunsIterator getRuns() const;                                 // 10
    ICharInspector getCharInspector() const;                           // 11
    IParaInspector getParaInspector() const;                           // 12
    void clearNamedCharStyle();                                        // 13
    void clearNamedParaStyle();                                        // 14
    ICharFeatures getUniqueCharFeatures() const;                       // 15
    IParaFeatures getUniqueParaFeatures() const;                       // 16
    bool hasLocalCharFeatures() const;                                 // 17
    bool hasLocalParaFeatures() const;                                 // 18
    ICharFeatures getUniqueLocalCharFeatures() const;                  // 19
    IParaFeatures getUniqueLocalParaFeatures() const;                  // 20
    void setLocalCharFeatures(const ICharFeatures& features);          // 21
    void replaceOrAddLocalCharFeatures(const ICharFeatures& features); // 22
    void clearLocalCharFeatures();                                     // 23
    void setLocalParaFeatures(const IParaFeatures& features);          // 24
    void replaceOrAddLocalParaFeatures(const IParaFeatures& features); // 25
    void clearLocalParaFeatures();                                     // 26
    void select(bool addToSelection);                                  // 27
    void deselect();                                                   // 28
    // 29: the text of every range, at most `room` units; the count written.
    int32_t getContents(char16_t* buffer, int32_t room) const;
    void changeCase(int32_t caseCode);    // 31
    void add(const ITextRange& range);    // 32
    ITextRange item(int32_t index) const; // 33
    void removeAll();                     // 34
    void remove(int32_t index);           // 35
};

} // namespace ATE
