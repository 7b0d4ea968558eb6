// The paragraph attributes over some text as arrays of the values found there, one getter per attribute.
#pragma once

#include "vkcATEValue.h"

// X(Name, array class, getter entry)
#define VKC_ATE_PARA_INSPECTOR_ARRAYS(X)                                                                               \
    X(Justification, IArrayParagraphJustification, 4)                                                                  \
    X(FirstLineIndent, IArrayReal, 5)                                                                                  \
    X(StartIndent, IArrayReal, 6)                                                                                      \
    X(EndIndent, IArrayReal, 7)                                                                                        \
    X(SpaceBefore, IArrayReal, 8)                                                                                      \
    X(SpaceAfter, IArrayReal, 9)                                                                                       \
    X(AutoHyphenate, IArrayBool, 10)                                                                                   \
    X(HyphenatedWordSize, IArrayInteger, 11)                                                                           \
    X(PreHyphenSize, IArrayInteger, 12)                                                                                \
    X(PostHyphenSize, IArrayInteger, 13)                                                                               \
    X(ConsecutiveHyphenLimit, IArrayInteger, 14)                                                                       \
    X(HyphenationZone, IArrayReal, 15)                                                                                 \
    X(HyphenateCapitalized, IArrayBool, 16)                                                                            \
    X(HyphenationPreference, IArrayReal, 17)                                                                           \
    X(DesiredWordSpacing, IArrayReal, 18)                                                                              \
    X(MaxWordSpacing, IArrayReal, 19)                                                                                  \
    X(MinWordSpacing, IArrayReal, 20)                                                                                  \
    X(DesiredLetterSpacing, IArrayReal, 21)                                                                            \
    X(MaxLetterSpacing, IArrayReal, 22)                                                                                \
    X(MinLetterSpacing, IArrayReal, 23)                                                                                \
    X(DesiredGlyphScaling, IArrayReal, 24)                                                                             \
    X(MaxGlyphScaling, IArrayReal, 25)                                                                                 \
    X(MinGlyphScaling, IArrayReal, 26)                                                                                 \
    X(SingleWordJustification, IArrayParagraphJustification, 27)                                                       \
    X(AutoLeadingPercentage, IArrayReal, 28)                                                                           \
    X(LeadingType, IArrayLeadingType, 29)                                                                              \
    X(DefaultTabWidth, IArrayReal, 31)                                                                                 \
    X(EveryLineComposer, IArrayBool, 40)                                                                               \
    X(ComposerEngine, IArrayComposerEngine, 44)

// Must precede the class, whose base and default constructor both use detail::ParaInspectorKind.
VKC_ATE_KIND(ParaInspector)

namespace ATE {

// Reuses the getter table to forward-declare the array classes, so a new row needs no declaration
// by hand. IArrayReal and others come up in several rows, which is harmless because a class may be
// declared repeatedly.
#define VKC_ATE_DECLARE_ARRAY_CLASS(Name, ArrayClass, entry) class ArrayClass;
VKC_ATE_PARA_INSPECTOR_ARRAYS(VKC_ATE_DECLARE_ARRAY_CLASS)
#undef VKC_ATE_DECLARE_ARRAY_CLASS

class IParaInspector : public detail::Value<detail::ParaInspectorKind> {
public:
    // A new inspector of the host's over no text (entry 3).
    IParaInspector() : Value(detail::ParaInspectorKind::made()) {}
    // Wraps an inspector the host has already handed out, in contrast to the default constructor,
    // which has a new one made.
    explicit IParaInspector(_ParaInspector* ref) : Value(ref) {}
    // The copy refers to the same host inspector. No move constructor is generated beside it, so
    // temporaries are copied too.
    IParaInspector(const IParaInspector& other) : Value(other) {}
    // Lets a default-made inspector be replaced later by one over actual text, for example one
    // returned by a call.
    IParaInspector& operator=(const IParaInspector& other) {
        assign(other);
        return *this;
    }

// (LeadingType, IArrayLeadingType, 29) gives IArrayLeadingType getLeadingType() const. There is no
// assigned flag as in the getters of IParaFeatures, since the result is an array of values and not
// a single one. The array classes are incomplete here, so a caller needs vkcATEArrays.h.
#define VKC_ATE_DECLARE_INSPECTOR_GETTER(Name, ArrayClass, entry) ArrayClass get##Name() const;
    // Row numbers are real suite positions with gaps, such as 29 to 31 and 31 to 40, so they must
    // not be renumbered in sequence. Nor can they be taken from the IParaFeatures table: most
    // getters there lie one entry higher, Justification being 5 there and 4 here, while
    // ComposerEngine is 126 there and 44 here. Tab stops and default character features have no
    // row in this table.
    VKC_ATE_PARA_INSPECTOR_ARRAYS(VKC_ATE_DECLARE_INSPECTOR_GETTER)
#undef VKC_ATE_DECLARE_INSPECTOR_GETTER
};

} // namespace ATE
