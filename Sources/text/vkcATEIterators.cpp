#include "vkcATEIterators.h"

#include "vkcATECharStyles.h"
#include "vkcATEParaStyles.h"
#include "vkcATEParagraph.h"
#include "vkcATETabStops.h"
#include "vkcATETextFrame.h"
#include "vkcATETextRange.h"
#include "vkcATETextRanges.h"
#include "vkcATE__Calls.h"

namespace ATE::detail {

template <class Kind>
bool Iterator<Kind>::hasMore() const {
    return Kind::hasMore(this->ref_);
}

template <class Kind>
void Iterator<Kind>::next() {
    Kind::next(this->ref_);
}

template <class Kind>
typename Iterator<Kind>::Item Iterator<Kind>::item() const {
    return Kind::item(this->ref_);
}

// The collection is a parameter copy: the caller destroys it when the construction ends, thrown or not.
template <class Kind>
CollectionIterator<Kind>::CollectionIterator(Collection collection, int32_t direction)
    : Value<Kind>(Kind::started(collection, direction)) {}

} // namespace ATE::detail

#define VKC_ATE_DEFINE_ITERATOR(Name)                                                                                  \
    VKC_ATE_DEFINE_KIND(Name, sATE##Name)                                                                              \
    bool ATE::detail::Name##Kind::hasMore(Ref* ref) {                                                                  \
        HostBool more = 0;                                                                                             \
        return boolResult(suiteOf(vkc::aip::sATE##Name).hasMore(ref, &more), more);                                    \
    }                                                                                                                  \
    void ATE::detail::Name##Kind::next(Ref* ref) {                                                                     \
        check(suiteOf(vkc::aip::sATE##Name).next(ref));                                                                \
    }                                                                                                                  \
    ATE::detail::Name##Kind::Item ATE::detail::Name##Kind::item(Ref* ref) {                                            \
        return objectResult<Item>([&](Item::Ref** out) { return suiteOf(vkc::aip::sATE##Name).getItem(ref, out); });      \
    }                                                                                                                  \
    template class ATE::detail::Iterator<ATE::detail::Name##Kind>;

#define VKC_ATE_DEFINE_COLLECTION_ITERATOR(Name)                                                                       \
    VKC_ATE_DEFINE_KIND(Name, sATE##Name)                                                                              \
    ATE::detail::Name##Kind::Ref* ATE::detail::Name##Kind::started(const Collection& collection, int32_t direction) { \
        Ref* out = nullptr;                                                                                            \
        check(suiteOf(vkc::aip::sATE##Name).create(nullptr, collection.ref(), direction, &out));                                \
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

_WordsIterator* IWordsIterator::startedOver(const ITextRanges& ranges, int32_t direction) {
    _WordsIterator* out = nullptr;
    detail::check(detail::suiteOf(vkc::aip::sATEWordsIterator).create(nullptr, ranges.ref(), direction, &out));
    return out;
}

} // namespace ATE
