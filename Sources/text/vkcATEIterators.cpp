/*
 * Implements the walks over the text engine's sequences in two layers. The Iterator and
 * CollectionIterator templates forward to static functions of a Kind, and the macros write those
 * functions for each suite and instantiate the templates. Paragraphs, text frames, text runs and
 * words get hasMore, next and item; the style and tab stop walks get just their start from a
 * collection and a direction. next returns nothing, so the current object is fetched through item.
 */
#include "vkcATEIterators.h"

#include "vkcATECharStyles.h"
#include "vkcATEParaStyles.h"
#include "vkcATEParagraph.h"
#include "vkcATETabStops.h"
#include "vkcATETextFrame.h"
#include "vkcATETextRange.h"
#include "vkcATETextRanges.h"
#include "vkcATE__Calls.h"

#include <cstddef>

namespace ATE::detail {

// The base depends on Kind, so ref_ has to be reached through this; the bare name would not be
// looked up there.
template <class Kind> bool Iterator<Kind>::hasMore() const {
    return Kind::hasMore(this->ref_);
}

template <class Kind> void Iterator<Kind>::next() {
    Kind::next(this->ref_);
}

template <class Kind> typename Iterator<Kind>::Item Iterator<Kind>::item() const {
    return Kind::item(this->ref_);
}

// The collection is a parameter copy: the caller destroys it when the construction ends, thrown or not.
template <class Kind>
CollectionIterator<Kind>::CollectionIterator(Collection collection, int32_t direction)
    : Value<Kind>(Kind::started(collection, direction)) {}

} // namespace ATE::detail

// The explicit instantiation at the end is required: the template's member bodies stand in this
// source, so other sources can only link to what is instantiated here. In item, Item::Ref is the
// raw type of the object found, not the iterator's own Ref.
#define VKC_ATE_DEFINE_ITERATOR(Name)                                                                                  \
    VKC_ATE_DEFINE_KIND(Name, sATE##Name)                                                                              \
    bool ATE::detail::Name##Kind::hasMore(Ref* ref) {                                                                  \
        return boolResult([&](HostBool* out) { return suiteOf(vkc::aip::sATE##Name).hasMore(ref, out); });             \
    }                                                                                                                  \
    void ATE::detail::Name##Kind::next(Ref* ref) {                                                                     \
        check(suiteOf(vkc::aip::sATE##Name).next(ref));                                                                \
    }                                                                                                                  \
    ATE::detail::Name##Kind::Item ATE::detail::Name##Kind::item(Ref* ref) {                                            \
        return objectResult<Item>([&](Item::Ref** out) { return suiteOf(vkc::aip::sATE##Name).getItem(ref, out); });   \
    }                                                                                                                  \
    template class ATE::detail::Iterator<ATE::detail::Name##Kind>;

// started runs before the base is constructed and supplies its reference. The answer is checked
// before out is returned, so a failed create throws without a wrapper ever holding the null.
#define VKC_ATE_DEFINE_COLLECTION_ITERATOR(Name)                                                                       \
    VKC_ATE_DEFINE_KIND(Name, sATE##Name)                                                                              \
    ATE::detail::Name##Kind::Ref* ATE::detail::Name##Kind::started(const Collection& collection, int32_t direction) {  \
        Ref* out = nullptr;                                                                                            \
        check(suiteOf(vkc::aip::sATE##Name).create(collection.ref(), direction, &out));                                \
        return out;                                                                                                    \
    }                                                                                                                  \
    template class ATE::detail::CollectionIterator<ATE::detail::Name##Kind>;

VKC_ATE_DEFINE_ITERATOR(ParagraphsIterator)
VKC_ATE_DEFINE_ITERATOR(TextFramesIterator)
VKC_ATE_DEFINE_ITERATOR(TextRunsIterator)
VKC_ATE_DEFINE_ITERATOR(WordsIterator)

VKC_ATE_DEFINE_COLLECTION_ITERATOR(CharStylesIterator)
VKC_ATE_DEFINE_COLLECTION_ITERATOR(ParaStylesIterator)
VKC_ATE_DEFINE_COLLECTION_ITERATOR(TabStopsIterator)

namespace ATE {

// Words are walked through Iterator, which has no start from a collection, so the start over text
// ranges is written by hand. It returns the raw reference for a wrapper to take.
_WordsIterator* IWordsIterator::startedOver(const ITextRanges& ranges, int32_t direction) {
    _WordsIterator* out = nullptr;
    detail::check(detail::suiteOf(vkc::aip::sATEWordsIterator).create(ranges.ref(), direction, &out));
    return out;
}

} // namespace ATE

// Each walk reaches the entries its kind has them at.
#define VKC_ATE_PIN_WALK(Name, more, advance, current)                                                                 \
    static_assert(offsetof(HostATE##Name##Suite, hasMore) == more * sizeof(void (*)()));                               \
    static_assert(offsetof(HostATE##Name##Suite, next) == advance * sizeof(void (*)()));                               \
    static_assert(offsetof(HostATE##Name##Suite, getItem) == current * sizeof(void (*)()));
// The positions are given per kind because the suites differ: hasMore is entry 5 for paragraphs
// and 4 for the others, and text frames have next at 7 and getItem at 9 instead of 9 and 10.
VKC_ATE_PIN_WALK(ParagraphsIterator, 5, 9, 10)
VKC_ATE_PIN_WALK(TextFramesIterator, 4, 7, 9)
VKC_ATE_PIN_WALK(TextRunsIterator, 4, 9, 10)
VKC_ATE_PIN_WALK(WordsIterator, 4, 9, 10)
#undef VKC_ATE_PIN_WALK
static_assert(offsetof(HostATEWordsIteratorSuite, create) == 3 * sizeof(void (*)()));
// The collection walks are pinned at create alone, the one entry this source calls for them.
static_assert(offsetof(HostATECharStylesIteratorSuite, create) == 3 * sizeof(void (*)()));
static_assert(offsetof(HostATEParaStylesIteratorSuite, create) == 3 * sizeof(void (*)()));
static_assert(offsetof(HostATETabStopsIteratorSuite, create) == 3 * sizeof(void (*)()));
