/*
 * Implements the count and element calls of the text engine's arrays, once for each kind. An array
 * object forwards to its kind's static functions, which call the host suite, check the result and
 * convert the raw element. The paint and font headers are included because elements are returned
 * by value and need complete types.
 */
#include "vkcATEArrays.h"

#include "vkcATEApplicationPaint.h"
#include "vkcATEFont.h"
#include "vkcATE__Calls.h"

#include <cstddef>

namespace ATE::detail {

template <class Kind> int32_t Array<Kind>::size() const {
    // The base class depends on the template parameter, so the inherited reference is found only
    // through `this->`.
    return Kind::size(this->ref_);
}

template <class Kind> typename Array<Kind>::Item Array<Kind>::item(int32_t index) const {
    return Kind::item(this->ref_, index);
}

} // namespace ATE::detail

// Expanded at global scope, hence the full names. Item(raw) does the conversion: a float passes
// through unchanged, while a _Font* is wrapped in a new IFont. The explicit instantiation emits
// the template members, whose bodies other source files cannot see. The asserts pin the suite's
// layout: with 8-byte pointers, getSize must lie at byte 24 and getItem at byte 48, otherwise a
// call would go through the wrong entry.
#define VKC_ATE_DEFINE_ARRAY(Name)                                                                                     \
    VKC_ATE_DEFINE_KIND(Name, sATE##Name)                                                                              \
    int32_t ATE::detail::Name##Kind::size(Ref* ref) {                                                                  \
        int32_t count = 0;                                                                                             \
        check(suiteOf(vkc::aip::sATE##Name).getSize(ref, &count));                                                     \
        return count;                                                                                                  \
    }                                                                                                                  \
    ATE::detail::Name##Kind::Item ATE::detail::Name##Kind::item(Ref* ref, int32_t index) {                             \
        Raw raw{};                                                                                                     \
        check(suiteOf(vkc::aip::sATE##Name).getItem(ref, index, &raw));                                                \
        return Item(raw);                                                                                              \
    }                                                                                                                  \
    template class ATE::detail::Array<ATE::detail::Name##Kind>;                                                        \
    static_assert(offsetof(HostATE##Name##Suite, getSize) == 3 * sizeof(void (*)()));                                  \
    static_assert(offsetof(HostATE##Name##Suite, getItem) == 6 * sizeof(void (*)()));

// Each array kind declared in the header needs its line here; without it the code compiles, but
// using that array fails at link time.
VKC_ATE_DEFINE_ARRAY(ArrayApplicationPaintRef)
VKC_ATE_DEFINE_ARRAY(ArrayArrayReal)
VKC_ATE_DEFINE_ARRAY(ArrayBool)
VKC_ATE_DEFINE_ARRAY(ArrayComposerEngine)
VKC_ATE_DEFINE_ARRAY(ArrayFigureStyle)
VKC_ATE_DEFINE_ARRAY(ArrayFontBaselineOption)
VKC_ATE_DEFINE_ARRAY(ArrayFontCapsOption)
VKC_ATE_DEFINE_ARRAY(ArrayFontOpenTypePositionOption)
VKC_ATE_DEFINE_ARRAY(ArrayFontRef)
VKC_ATE_DEFINE_ARRAY(ArrayInteger)
VKC_ATE_DEFINE_ARRAY(ArrayLeadingType)
VKC_ATE_DEFINE_ARRAY(ArrayLineCapType)
VKC_ATE_DEFINE_ARRAY(ArrayLineJoinType)
VKC_ATE_DEFINE_ARRAY(ArrayParagraphJustification)
VKC_ATE_DEFINE_ARRAY(ArrayReal)
VKC_ATE_DEFINE_ARRAY(ArrayStrikethroughPosition)
VKC_ATE_DEFINE_ARRAY(ArrayUnderlinePosition)
