// The public handle of one set of paragraph attributes: shares the wrapper of its host object with every other handle
// of the same object and does nothing as a null handle. Each attribute is assigned, with a value, or unassigned:
// a getter fills `out` and says whether it is assigned, a setter assigns, a clearer unassigns. The spacing and
// scaling triples (desired, minimum, maximum) are each cleared as one; the default tab width has no clearer. A real
// that is no finite number throws ATE::Exception with the engine's range error and assigns nothing.
#pragma once

#include "vkccoreTextCodes.h"
#include "vkccore__TextHandle.h"

namespace ATE {
class IParaFeatures;
}
namespace vkc::aip {
class TextParaFeatures;
}

// The attributes in the order of their getters and setters: X(getter, Name, public type, family). Families: Bool,
// Int and Real are plain values (reals pass the engine as 32-bit reals); Justification and Composer are codes
// through their mappings; Object attributes hold another text object, shared with the engine.
#define VKC_TEXT_PARA_ATTRIBUTES(X)                                                                                    \
    X(justification, Justification, ParagraphJustification, Justification)                                             \
    X(firstLineIndent, FirstLineIndent, double, Real)                                                                  \
    X(startIndent, StartIndent, double, Real)                                                                          \
    X(endIndent, EndIndent, double, Real)                                                                              \
    X(spaceBefore, SpaceBefore, double, Real)                                                                          \
    X(spaceAfter, SpaceAfter, double, Real)                                                                            \
    X(autoHyphenate, AutoHyphenate, bool, Bool)                                                                        \
    X(hyphenatedWordSize, HyphenatedWordSize, int32_t, Int)                                                            \
    X(preHyphenSize, PreHyphenSize, int32_t, Int)                                                                      \
    X(postHyphenSize, PostHyphenSize, int32_t, Int)                                                                    \
    X(consecutiveHyphenLimit, ConsecutiveHyphenLimit, int32_t, Int)                                                    \
    X(hyphenationZone, HyphenationZone, double, Real)                                                                  \
    X(hyphenateCapitalized, HyphenateCapitalized, bool, Bool)                                                          \
    X(hyphenationPreference, HyphenationPreference, double, Real)                                                      \
    X(desiredWordSpacing, DesiredWordSpacing, double, Real)                                                            \
    X(minWordSpacing, MinWordSpacing, double, Real)                                                                    \
    X(maxWordSpacing, MaxWordSpacing, double, Real)                                                                    \
    X(desiredLetterSpacing, DesiredLetterSpacing, double, Real)                                                        \
    X(minLetterSpacing, MinLetterSpacing, double, Real)                                                                \
    X(maxLetterSpacing, MaxLetterSpacing, double, Real)                                                                \
    X(desiredGlyphScaling, DesiredGlyphScaling, double, Real)                                                          \
    X(minGlyphScaling, MinGlyphScaling, double, Real)                                                                  \
    X(maxGlyphScaling, MaxGlyphScaling, double, Real)                                                                  \
    X(singleWordJustification, SingleWordJustification, ParagraphJustification, Justification)                         \
    X(autoLeadingPercentage, AutoLeadingPercentage, double, Real)                                                      \
    X(leadingType, LeadingType, LeadingType, Composer)                                                                 \
    X(tabStops, TabStops, TextTabStopSet, Object)                                                                      \
    X(defaultTabWidth, DefaultTabWidth, double, Real)                                                                  \
    X(everyLineComposer, EveryLineComposer, bool, Bool)                                                                \
    X(defaultCharFeatures, DefaultCharFeatures, TextCharFeatures, Object)                                              \
    X(composerEngine, ComposerEngine, ComposerEngine, Composer)

// The clearers in their order, X(Name); clearWordSpacing, clearLetterSpacing and clearGlyphScaling each clear a
// whole triple.
#define VKC_TEXT_PARA_CLEARERS(X)                                                                                      \
    X(Justification)                                                                                                   \
    X(FirstLineIndent)                                                                                                 \
    X(StartIndent)                                                                                                     \
    X(EndIndent)                                                                                                       \
    X(SpaceBefore)                                                                                                     \
    X(SpaceAfter)                                                                                                      \
    X(AutoHyphenate)                                                                                                   \
    X(HyphenatedWordSize)                                                                                              \
    X(PreHyphenSize)                                                                                                   \
    X(PostHyphenSize)                                                                                                  \
    X(ConsecutiveHyphenLimit)                                                                                          \
    X(HyphenationZone)                                                                                                 \
    X(HyphenateCapitalized)                                                                                            \
    X(HyphenationPreference)                                                                                           \
    X(WordSpacing)                                                                                                     \
    X(LetterSpacing)                                                                                                   \
    X(GlyphScaling)                                                                                                    \
    X(SingleWordJustification)                                                                                         \
    X(AutoLeadingPercentage)                                                                                           \
    X(LeadingType)                                                                                                     \
    X(TabStops)                                                                                                        \
    X(EveryLineComposer)                                                                                               \
    X(DefaultCharFeatures)                                                                                             \
    X(ComposerEngine)

// How a setter takes its value: objects by const reference, everything else by value.
#define VKC_TEXT_PARA_PARAM_Bool(Type) Type
#define VKC_TEXT_PARA_PARAM_Int(Type) Type
#define VKC_TEXT_PARA_PARAM_Real(Type) Type
#define VKC_TEXT_PARA_PARAM_Justification(Type) Type
#define VKC_TEXT_PARA_PARAM_Composer(Type) Type
#define VKC_TEXT_PARA_PARAM_Object(Type) const Type&

namespace vkc::core {

class TextCharFeatures;
class TextParaFeatures;
class TextTabStopSet;

// Internal: a handle sharing `impl`.
TextParaFeatures wrapTextParaFeatures(const vkc::aip::TextParaFeatures& impl);

class TextParaFeatures : public __TextHandle<TextParaFeatures, vkc::aip::TextParaFeatures, ATE::IParaFeatures> {
public:
    // A null handle.
    TextParaFeatures() = default;
    // Shares the wrapper of impl's host object.
    explicit TextParaFeatures(const vkc::aip::TextParaFeatures& impl) : __TextHandle(impl) {}

    // A new handle on an independent copy of the set, which the caller deletes; null for a null handle and when the
    // engine gives no copy.
    virtual TextParaFeatures* clone() const;

    // A null handle returns false and leaves `out` alone. A plain attribute writes the engine's value to `out` even
    // when unassigned; a code or object attribute leaves `out` alone when unassigned (or, for an object, when the
    // engine holds none). A code outside its mapping reads as kJustifyLeft for the justifications, 0 otherwise.
#define VKC_TEXT_PARA_DECLARE_GETTER(getter, Name, Type, Family) virtual bool getter(Type& out) const;
    VKC_TEXT_PARA_ATTRIBUTES(VKC_TEXT_PARA_DECLARE_GETTER)
#undef VKC_TEXT_PARA_DECLARE_GETTER

    // A null handle does nothing. A code outside its mapping writes the engine's first value (left, Roman leading,
    // composer 0); a null object argument changes nothing.
#define VKC_TEXT_PARA_DECLARE_SETTER(getter, Name, Type, Family)                                                       \
    virtual void set##Name(VKC_TEXT_PARA_PARAM_##Family(Type) value);
    VKC_TEXT_PARA_ATTRIBUTES(VKC_TEXT_PARA_DECLARE_SETTER)
#undef VKC_TEXT_PARA_DECLARE_SETTER

#define VKC_TEXT_PARA_DECLARE_CLEARER(Name) virtual void clear##Name();
    VKC_TEXT_PARA_CLEARERS(VKC_TEXT_PARA_DECLARE_CLEARER)
#undef VKC_TEXT_PARA_DECLARE_CLEARER
};

extern template class __TextHandle<TextParaFeatures, vkc::aip::TextParaFeatures, ATE::IParaFeatures>;

} // namespace vkc::core
