// The public handle of one paragraph inspector: the paragraph attributes of a stretch of text as lists of the values
// the engine finds there, one getter per attribute. It only reads; it shares the wrapper of its host object with
// every other handle of the same object and does nothing as a null handle.
#pragma once

#include "vkccoreTextCodes.h"
#include "vkccore__TextHandle.h"
#include "vkccore__TextInspectorKinds.h"

#include <vector>

namespace ATE {
class IParaInspector;
}
namespace vkc::aip {
class TextParaInspector;
}

// One row per getter, in the order of the public virtual operations: X(getter, engine getter, element kind). The
// triples stand desired, minimum, maximum, while the engine's entries run desired, maximum, minimum.
#define VKC_TEXT_PARA_INSPECTOR_GETTERS(X)                                                                             \
    X(justification, Justification, Justification)                                                                     \
    X(firstLineIndent, FirstLineIndent, Real)                                                                          \
    X(startIndent, StartIndent, Real)                                                                                  \
    X(endIndent, EndIndent, Real)                                                                                      \
    X(spaceBefore, SpaceBefore, Real)                                                                                  \
    X(spaceAfter, SpaceAfter, Real)                                                                                    \
    X(autoHyphenate, AutoHyphenate, Bool)                                                                              \
    X(hyphenatedWordSize, HyphenatedWordSize, Integer)                                                                 \
    X(preHyphenSize, PreHyphenSize, Integer)                                                                           \
    X(postHyphenSize, PostHyphenSize, Integer)                                                                         \
    X(consecutiveHyphenLimit, ConsecutiveHyphenLimit, Integer)                                                         \
    X(hyphenationZone, HyphenationZone, Real)                                                                          \
    X(hyphenateCapitalized, HyphenateCapitalized, Bool)                                                                \
    X(hyphenationPreference, HyphenationPreference, Real)                                                              \
    X(desiredWordSpacing, DesiredWordSpacing, Real)                                                                    \
    X(minWordSpacing, MinWordSpacing, Real)                                                                            \
    X(maxWordSpacing, MaxWordSpacing, Real)                                                                            \
    X(desiredLetterSpacing, DesiredLetterSpacing, Real)                                                                \
    X(minLetterSpacing, MinLetterSpacing, Real)                                                                        \
    X(maxLetterSpacing, MaxLetterSpacing, Real)                                                                        \
    X(desiredGlyphScaling, DesiredGlyphScaling, Real)                                                                  \
    X(minGlyphScaling, MinGlyphScaling, Real)                                                                          \
    X(maxGlyphScaling, MaxGlyphScaling, Real)                                                                          \
    X(singleWordJustification, SingleWordJustification, Justification)                                                 \
    X(autoLeadingPercentage, AutoLeadingPercentage, Real)                                                              \
    X(leadingType, LeadingType, Leading)                                                                               \
    X(defaultTabWidth, DefaultTabWidth, Real)                                                                          \
    X(everyLineComposer, EveryLineComposer, Bool)                                                                      \
    X(composerEngine, ComposerEngine, Composer)

namespace vkc::core {

namespace __inspected {
using Justification = Code<ParagraphJustification, &paraJustificationFromHost>;
using Leading = Code<LeadingType, &composerOrLeadingFromHost>;
using Composer = Code<ComposerEngine, &composerOrLeadingFromHost>;
} // namespace __inspected

class TextParaInspector;

// Internal: a handle sharing `impl`.
TextParaInspector wrapTextParaInspector(const vkc::aip::TextParaInspector& impl);

class TextParaInspector : public __TextHandle<TextParaInspector, vkc::aip::TextParaInspector, ATE::IParaInspector> {
public:
    // A null handle.
    TextParaInspector() = default;
    // Shares the wrapper of impl's host object.
    explicit TextParaInspector(const vkc::aip::TextParaInspector& impl) : __TextHandle(impl) {}

    // Each a new list, one value per engine element in the engine's order; empty for a null handle.
#define VKC_DECLARE_PARA_INSPECTOR_GETTER(getter, Engine, Kind) virtual __inspected::Kind::Public getter() const;
    VKC_TEXT_PARA_INSPECTOR_GETTERS(VKC_DECLARE_PARA_INSPECTOR_GETTER)
#undef VKC_DECLARE_PARA_INSPECTOR_GETTER
};

extern template class __TextHandle<TextParaInspector, vkc::aip::TextParaInspector, ATE::IParaInspector>;

} // namespace vkc::core
