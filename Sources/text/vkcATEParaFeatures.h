// A set of paragraph attributes, each assigned with a value or unassigned: a getter (the value, and through the
// optional flag pointer whether it is assigned) and a setter per attribute; clearers as the suite has them, one
// of them for each whole spacing or scaling triple. Object values go in as copies of the caller's, released when
// the call ends, also when it throws.
#pragma once

#include "vkcATEValue.h"

#include <cstdint>

// X(Name, value kind, getter, setter entries)
#define VKC_ATE_PARA_ATTRIBUTES(X)                                                                                     \
    X(Justification, Int, 5, 46)                                                                                       \
    X(FirstLineIndent, Real, 6, 47)                                                                                    \
    X(StartIndent, Real, 7, 48)                                                                                        \
    X(EndIndent, Real, 8, 49)                                                                                          \
    X(SpaceBefore, Real, 9, 50)                                                                                        \
    X(SpaceAfter, Real, 10, 51)                                                                                        \
    X(AutoHyphenate, Bool, 11, 52)                                                                                     \
    X(HyphenatedWordSize, Int, 12, 53)                                                                                 \
    X(PreHyphenSize, Int, 13, 54)                                                                                      \
    X(PostHyphenSize, Int, 14, 55)                                                                                     \
    X(ConsecutiveHyphenLimit, Int, 15, 56)                                                                             \
    X(HyphenationZone, Real, 16, 57)                                                                                   \
    X(HyphenateCapitalized, Bool, 17, 58)                                                                              \
    X(HyphenationPreference, Real, 18, 59)                                                                             \
    X(DesiredWordSpacing, Real, 19, 60)                                                                                \
    X(MaxWordSpacing, Real, 20, 61)                                                                                    \
    X(MinWordSpacing, Real, 21, 62)                                                                                    \
    X(DesiredLetterSpacing, Real, 22, 63)                                                                              \
    X(MaxLetterSpacing, Real, 23, 64)                                                                                  \
    X(MinLetterSpacing, Real, 24, 65)                                                                                  \
    X(DesiredGlyphScaling, Real, 25, 66)                                                                               \
    X(MaxGlyphScaling, Real, 26, 67)                                                                                   \
    X(MinGlyphScaling, Real, 27, 68)                                                                                   \
    X(SingleWordJustification, Int, 28, 69)                                                                            \
    X(AutoLeadingPercentage, Real, 29, 70)                                                                             \
    X(LeadingType, Int, 30, 71)                                                                                        \
    X(TabStops, TabStops, 31, 72)                                                                                      \
    X(DefaultTabWidth, Real, 32, 73)                                                                                   \
    X(EveryLineComposer, Bool, 41, 82)                                                                                 \
    X(DefaultCharFeatures, CharFeatures, 42, 83)                                                                       \
    X(ComposerEngine, Int, 126, 127)

// X(Name, clearer entry); the default tab width has none.
#define VKC_ATE_PARA_CLEARERS(X)                                                                                       \
    X(Justification, 87)                                                                                               \
    X(FirstLineIndent, 88)                                                                                             \
    X(StartIndent, 89)                                                                                                 \
    X(EndIndent, 90)                                                                                                   \
    X(SpaceBefore, 91)                                                                                                 \
    X(SpaceAfter, 92)                                                                                                  \
    X(AutoHyphenate, 93)                                                                                               \
    X(HyphenatedWordSize, 94)                                                                                          \
    X(PreHyphenSize, 95)                                                                                               \
    X(PostHyphenSize, 96)                                                                                              \
    X(ConsecutiveHyphenLimit, 97)                                                                                      \
    X(HyphenationZone, 98)                                                                                             \
    X(HyphenateCapitalized, 99)                                                                                        \
    X(HyphenationPreference, 100)                                                                                      \
    X(WordSpacing, 101)                                                                                                \
    X(LetterSpacing, 102)                                                                                              \
    X(GlyphScaling, 103)                                                                                               \
    X(SingleWordJustification, 104)                                                                                    \
    X(AutoLeadingPercentage, 105)                                                                                      \
    X(LeadingType, 106)                                                                                                \
    X(TabStops, 107)                                                                                                   \
    X(EveryLineComposer, 116)                                                                                          \
    X(DefaultCharFeatures, 117)                                                                                        \
    X(ComposerEngine, 128)

// Has to come before the class, which uses detail::ParaFeaturesKind both as the argument of its
// base and in its default constructor.
VKC_ATE_KIND(ParaFeatures)

namespace ATE {

// Both classes appear below only in aliases and in method declarations, so they can stay
// incomplete here. A caller that gets or sets tab stops or default character features must include
// the header of that class, because these values travel by value.
class ICharFeatures;
class ITabStops;

namespace detail {
// The alias names are the words in the second column of the attribute table, and the macros paste
// them after ParaValueTypes:: to get the C++ type. The same word also picks the getter and setter
// body macros in the source file, so a new value kind needs an alias here and both of those
// macros. Int also carries choices such as the justification, the leading type and the composer
// engine, as plain int32_t, so the compiler does not stop a value of one being passed to the
// setter of another.
struct ParaValueTypes {
    using Real = float;
    using Bool = bool;
    using Int = int32_t;
    using TabStops = ITabStops;
    using CharFeatures = ICharFeatures;
};
} // namespace detail

// Holds one reference to a set that lives in the host; the attributes themselves are not stored
// here. A copy of the wrapper refers to the same set, so a setter called through one copy shows in
// the others. To change attributes without touching the source, call clone first and set on the
// result. Unlike the style and paragraph wrappers, a default-constructed object is not empty: it
// asks the host for a new set, so each such variable or member stands for a host object.
class IParaFeatures : public detail::Value<detail::ParaFeaturesKind> {
public:
    // A new set of the host's with nothing assigned (entry 3).
    IParaFeatures() : Value(detail::ParaFeaturesKind::made()) {}
    // Wraps a reference that already exists, with no new set made. It is explicit, so a host
    // pointer cannot slip in where a set of features is expected.
    explicit IParaFeatures(_ParaFeatures* ref) : Value(ref) {}
    // Because this is declared, no move constructor is generated, and constructing from an
    // expiring object also goes through the copy.
    IParaFeatures(const IParaFeatures& other) : Value(other) {}
    // Makes this wrapper refer to the other's set, through the base's assign. It does not merge
    // attributes: what was set through this object before is not carried over into the other set.
    IParaFeatures& operator=(const IParaFeatures& other) {
        assign(other);
        return *this;
    }

    // Entry 4: an independent copy of the set.
    IParaFeatures clone() const;

// One row becomes two declarations: (SpaceBefore, Real, 9, 50) gives float getSpaceBefore(bool*
// assigned = nullptr) const and void setSpaceBefore(float value). The returned value alone does
// not tell whether the attribute is assigned, so a caller for whom a real 0 and an unassigned
// attribute differ must pass the flag pointer and look at the flag. Setting a value and clearing
// are separate acts; passing 0 to a setter assigns 0.
#define VKC_ATE_DECLARE_PARA_ATTRIBUTE(Name, Kind, getEntry, setEntry)                                                 \
    detail::ParaValueTypes::Kind get##Name(bool* assigned = nullptr) const;                                            \
    void set##Name(detail::ParaValueTypes::Kind value);
    // The entry numbers are positions in the host's suite, not row counts. Up to
    // DefaultCharFeatures each setter lies 41 entries after its getter, as with 5 and 46 or 42 and
    // 83, but ComposerEngine has 126 and 127, so a number for a new row cannot be worked out from
    // the pattern. Clearer names do not always match attribute names either: clearWordSpacing
    // covers the desired, maximum and minimum word spacing, and there is no clearMaxWordSpacing. A
    // default tab width, once set, can be replaced but not cleared through this class.
    VKC_ATE_PARA_ATTRIBUTES(VKC_ATE_DECLARE_PARA_ATTRIBUTE)
#undef VKC_ATE_DECLARE_PARA_ATTRIBUTE

#define VKC_ATE_DECLARE_PARA_CLEARER(Name, clearEntry) void clear##Name();
    VKC_ATE_PARA_CLEARERS(VKC_ATE_DECLARE_PARA_CLEARER)
#undef VKC_ATE_DECLARE_PARA_CLEARER
};

} // namespace ATE
