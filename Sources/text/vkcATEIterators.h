// The engine's iterators. Four are walked: hasMore while the iterator stands on an element, item for a new value
// object of it, next to move on; the position belongs to the host object, so copies share it. Three, over style
// collections and tab stops, are only made (entry 3 over a collection) and destroyed.
#pragma once

#include "vkcATEValue.h"

#include <cstdint>

namespace ATE {

// Declarations are enough here, since the kinds and templates below only name these classes as
// parameter and return types. Code that calls item or makes an iterator over a collection needs
// the header of the class concerned.
class ICharStyles;
class IParaStyles;
class IParagraph;
class ITabStops;
class ITextFrame;
class ITextRange;
class ITextRanges;

namespace detail {

// Kind supplies all that differs between the walked iterators: the host's reference type, the item
// type and static functions with the same names as the three members here. The reference itself
// sits in the Value base, so this template adds no state of its own.
template <class Kind> class Iterator : public Value<Kind> {
public:
    using Item = typename Kind::Item;

    // explicit, so that a raw host pointer never becomes an iterator by a silent conversion in an
    // argument or a return.
    explicit Iterator(typename Kind::Ref* ref) : Value<Kind>(ref) {}
    Iterator(const Iterator& other) : Value<Kind>(other) {}

    // A walk has the form for (; it.hasMore(); it.next()) with it.item() in the body. Over three
    // elements that gives three items, and the fourth hasMore answers false. Ask before the first
    // item too, as the sequence may be empty.
    bool hasMore() const;
    // Calling this on a copy also moves the original on, because the position is in the host
    // object. Two separate walks need two iterators obtained separately, not one and its copy.
    void next();
    // Leaves the position alone, so a loop that forgets next stays on the same element. The result
    // is returned by value, which is why the caller needs the complete item class.
    Item item() const;
};

// Made over a copy of its collection, which is released when the constructor ends, also when it throws.
template <class Kind> class CollectionIterator : public Value<Kind> {
public:
    using Collection = typename Kind::Collection;

    explicit CollectionIterator(typename Kind::Ref* ref) : Value<Kind>(ref) {}
    // The collection comes by value, so the caller's own wrapper is untouched and may go away
    // after the call. Kind::started takes the same collection and direction and yields the
    // reference to hold.
    CollectionIterator(Collection collection, int32_t direction);
    CollectionIterator(const CollectionIterator& other) : Value<Kind>(other) {}
};

} // namespace detail
} // namespace ATE

// Declares only the kind; the public class for it is written by hand further down. For example
// (WordsIterator, ITextRange) gives WordsIteratorKind with Ref = _WordsIterator and Item =
// ITextRange.
#define VKC_ATE_ITERATOR_KIND(Name, ItemType)                                                                          \
    namespace ATE::detail {                                                                                            \
    struct Name##Kind {                                                                                                \
        using Ref = _##Name;                                                                                           \
        using Item = ItemType;                                                                                         \
        static void addRef(Ref* ref);                                                                                  \
        static void release(Ref* ref);                                                                                 \
        static bool isNull(Ref* ref);                                                                                  \
        static bool hasMore(Ref* ref);                                                                                 \
        static void next(Ref* ref);                                                                                    \
        static Item item(Ref* ref);                                                                                    \
    };                                                                                                                 \
    }

// Makes the kind and the public class in one go: (TabStopsIterator, ITabStops) gives
// TabStopsIteratorKind and ITabStopsIterator. In place of hasMore, next and item, the kind has
// started, which makes the reference from a collection.
#define VKC_ATE_COLLECTION_ITERATOR_KIND(Name, CollectionType)                                                         \
    namespace ATE::detail {                                                                                            \
    struct Name##Kind {                                                                                                \
        using Ref = _##Name;                                                                                           \
        using Collection = CollectionType;                                                                             \
        static void addRef(Ref* ref);                                                                                  \
        static void release(Ref* ref);                                                                                 \
        static bool isNull(Ref* ref);                                                                                  \
        static Ref* started(const Collection& collection, int32_t direction);                                          \
    };                                                                                                                 \
    }                                                                                                                  \
    namespace ATE {                                                                                                    \
    class I##Name : public detail::CollectionIterator<detail::Name##Kind> {                                            \
    public:                                                                                                            \
        using CollectionIterator::CollectionIterator;                                                                  \
    };                                                                                                                 \
    }

// These lines must stay outside namespace ATE, because both macros open it themselves; used
// inside, they would declare a nested ATE::ATE.
VKC_ATE_ITERATOR_KIND(ParagraphsIterator, IParagraph)
VKC_ATE_ITERATOR_KIND(TextFramesIterator, ITextFrame)
VKC_ATE_ITERATOR_KIND(TextRunsIterator, ITextRange)
VKC_ATE_ITERATOR_KIND(WordsIterator, ITextRange)

VKC_ATE_COLLECTION_ITERATOR_KIND(CharStylesIterator, ICharStyles)
VKC_ATE_COLLECTION_ITERATOR_KIND(ParaStylesIterator, IParaStyles)
VKC_ATE_COLLECTION_ITERATOR_KIND(TabStopsIterator, ITabStops)

namespace ATE {

// A class of its own and not an alias, so other headers can forward-declare it by name. The using
// line brings in the constructor from a reference; copying is generated for the class.
class IParagraphsIterator : public detail::Iterator<detail::ParagraphsIteratorKind> {
public:
    using Iterator::Iterator;
};

class ITextFramesIterator : public detail::Iterator<detail::TextFramesIteratorKind> {
public:
    using Iterator::Iterator;
};

class ITextRunsIterator : public detail::Iterator<detail::TextRunsIteratorKind> {
public:
    using Iterator::Iterator;
};

// Also made empty (no call) or over a set of ranges, which it only reads, and assignable.
class IWordsIterator : public detail::Iterator<detail::WordsIteratorKind> {
public:
    using Iterator::Iterator;
    // Iterator has no default constructor, so the null reference is passed on explicitly.
    IWordsIterator() : Iterator(nullptr) {}
    // startedOver runs before the base is constructed, which is why it is static. If it throws, no
    // iterator exists and none has to be destroyed.
    IWordsIterator(const ITextRanges& ranges, int32_t direction) : Iterator(startedOver(ranges, direction)) {}
    IWordsIterator(const IWordsIterator& other) : Iterator(other) {}
    // Temporaries come here as well, since declaring the copy operations suppresses the generated
    // move ones: words = paragraph.getWords() assigns from the returned object.
    IWordsIterator& operator=(const IWordsIterator& other) {
        assign(other);
        return *this;
    }

private:
    // Entry 3 over the set: the new reference, or a throw.
    static _WordsIterator* startedOver(const ITextRanges& ranges, int32_t direction);
};

} // namespace ATE
