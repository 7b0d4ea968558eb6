// The engine's arrays of attribute values, as the inspectors and features hand them out: a count (entry 3) and
// the element at an index (entry 6). Elements that are objects come back as new value objects.
#pragma once

#include "vkcATEValue.h"

#include <cstdint>

namespace ATE {

class IApplicationPaint;
class IArrayReal;
class IFont;

namespace detail {

template <class Kind> class Array : public Value<Kind> {
public:
    using Item = typename Kind::Item;

    explicit Array(typename Kind::Ref* ref) : Value<Kind>(ref) {}
    Array(const Array& other) : Value<Kind>(other) {}

    // Entry 3: the number of elements.
    int32_t size() const;
    // Entry 6: the element at the index, which goes to the host unchecked.
    Item item(int32_t index) const;
};

} // namespace detail
} // namespace ATE

// Kind of an array: its reference, the element as returned and as the host writes it.
#define VKC_ATE_ARRAY_KIND(Name, ItemType, RawType)                                                                    \
    namespace ATE::detail {                                                                                            \
    struct Name##Kind {                                                                                                \
        using Ref = _##Name;                                                                                           \
        using Item = ItemType;                                                                                         \
        using Raw = RawType;                                                                                           \
        static void addRef(Ref* ref);                                                                                  \
        static void release(Ref* ref);                                                                                 \
        static bool isNull(Ref* ref);                                                                                  \
        static int32_t size(Ref* ref);                                                                                 \
        static Item item(Ref* ref, int32_t index);                                                                     \
    };                                                                                                                 \
    }                                                                                                                  \
    namespace ATE {                                                                                                    \
    class I##Name : public detail::Array<detail::Name##Kind> {                                                         \
    public:                                                                                                            \
        using Array::Array;                                                                                            \
    };                                                                                                                 \
    }

// Element kinds by what they carry: enumerations are the engine's int32 codes.
VKC_ATE_ARRAY_KIND(ArrayApplicationPaintRef, IApplicationPaint, _ApplicationPaint*)
VKC_ATE_ARRAY_KIND(ArrayArrayReal, IArrayReal, _ArrayReal*)
VKC_ATE_ARRAY_KIND(ArrayBool, bool, HostBool)
VKC_ATE_ARRAY_KIND(ArrayComposerEngine, int32_t, int32_t)
VKC_ATE_ARRAY_KIND(ArrayFigureStyle, int32_t, int32_t)
VKC_ATE_ARRAY_KIND(ArrayFontBaselineOption, int32_t, int32_t)
VKC_ATE_ARRAY_KIND(ArrayFontCapsOption, int32_t, int32_t)
VKC_ATE_ARRAY_KIND(ArrayFontOpenTypePositionOption, int32_t, int32_t)
VKC_ATE_ARRAY_KIND(ArrayFontRef, IFont, _Font*)
VKC_ATE_ARRAY_KIND(ArrayInteger, int32_t, int32_t)
VKC_ATE_ARRAY_KIND(ArrayLeadingType, int32_t, int32_t)
VKC_ATE_ARRAY_KIND(ArrayLineCapType, int32_t, int32_t)
VKC_ATE_ARRAY_KIND(ArrayLineJoinType, int32_t, int32_t)
VKC_ATE_ARRAY_KIND(ArrayParagraphJustification, int32_t, int32_t)
VKC_ATE_ARRAY_KIND(ArrayReal, float, float)
VKC_ATE_ARRAY_KIND(ArrayStrikethroughPosition, int32_t, int32_t)
VKC_ATE_ARRAY_KIND(ArrayUnderlinePosition, int32_t, int32_t)
