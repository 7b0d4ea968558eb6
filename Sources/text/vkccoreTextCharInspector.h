// The public handle of one character inspector: the character attributes of a stretch of text as lists of the
// values the engine finds there, one getter per attribute. It only reads. Unlike the other text handles it keeps
// its wrapper in a private record of its own, one per handle for the handle's whole life.
#pragma once

#include "vkccoreArtColor.h"
#include "vkccoreStrokeStyle.h"
#include "vkccoreTextCodes.h"
#include "vkccore__TextInspectorKinds.h"

#include <memory>
#include <vector>

namespace ATE {
class ICharInspector;
}
namespace vkc::aip {
class TextCharInspector;
}

// One row per getter, in the order of the public virtual operations: X(getter, engine getter, element kind).
// Character rotation is the engine's plain degrees.
#define VKC_TEXT_CHAR_INSPECTOR_GETTERS(X)                                                                             \
    X(font, Font, Fonts)                                                                                               \
    X(fontSize, FontSize, Real)                                                                                        \
    X(horizontalScale, HorizontalScale, Real)                                                                          \
    X(verticalScale, VerticalScale, Real)                                                                              \
    X(syntheticBold, SyntheticBold, Bool)                                                                              \
    X(syntheticItalic, SyntheticItalic, Bool)                                                                          \
    X(autoLeading, AutoLeading, Bool)                                                                                  \
    X(leading, Leading, Real)                                                                                          \
    X(tracking, Tracking, Integer)                                                                                     \
    X(baselineShift, BaselineShift, Real)                                                                              \
    X(characterRotation, CharacterRotation, Real)                                                                      \
    X(fontCapsOption, FontCapsOption, FontCaps)                                                                        \
    X(fontBaselineOption, FontBaselineOption, FontBaseline)                                                            \
    X(fontOpenTypePositionOption, FontOpenTypePositionOption, FontOpenTypePosition)                                    \
    X(strikethroughPosition, StrikethroughPosition, Strikethrough)                                                     \
    X(underlinePosition, UnderlinePosition, Underline)                                                                 \
    X(underlineOffset, UnderlineOffset, Real)                                                                          \
    X(ligature, Ligature, Bool)                                                                                        \
    X(discretionaryLigatures, DiscretionaryLigatures, Bool)                                                            \
    X(contextualLigatures, ContextualLigatures, Bool)                                                                  \
    X(alternateLigatures, AlternateLigatures, Bool)                                                                    \
    X(oldStyle, OldStyle, Bool)                                                                                        \
    X(fractions, Fractions, Bool)                                                                                      \
    X(ordinals, Ordinals, Bool)                                                                                        \
    X(swash, Swash, Bool)                                                                                              \
    X(titling, Titling, Bool)                                                                                          \
    X(connectionForms, ConnectionForms, Bool)                                                                          \
    X(stylisticAlternates, StylisticAlternates, Bool)                                                                  \
    X(ornaments, Ornaments, Bool)                                                                                      \
    X(figureStyle, FigureStyle, Figures)                                                                               \
    X(noBreak, NoBreak, Bool)                                                                                          \
    X(fill, Fill, Bool)                                                                                                \
    X(fillVisible, FillVisible, Bool)                                                                                  \
    X(fillColor, FillColor, Colors)                                                                                    \
    X(fillFirst, FillFirst, Bool)                                                                                      \
    X(fillOverprint, FillOverprint, Bool)                                                                              \
    X(fillBackground, FillBackground, Bool)                                                                            \
    X(fillBackgroundColor, FillBackgroundColor, Colors)                                                                \
    X(stroke, Stroke, Bool)                                                                                            \
    X(strokeVisible, StrokeVisible, Bool)                                                                              \
    X(strokeColor, StrokeColor, Colors)                                                                                \
    X(strokeOverprint, StrokeOverprint, Bool)                                                                          \
    X(lineCap, LineCap, LineCap)                                                                                       \
    X(lineJoin, LineJoin, LineJoin)                                                                                    \
    X(lineWidth, LineWidth, Real)                                                                                      \
    X(miterLimit, MiterLimit, Real)                                                                                    \
    X(lineDashOffset, LineDashOffset, Real)                                                                            \
    X(lineDashArray, LineDashArray, Dash)

namespace vkc::core {

namespace __inspected {
using FontCaps = Code<FontCapsOption, &fontCapsFromHost>;
using FontBaseline = Code<FontBaselineOption, &textLinePositionFromHost>;
using FontOpenTypePosition = Code<FontOpenTypePositionOption, &figureStyleOrPositionFromHost>;
using Strikethrough = Code<StrikethroughPosition, &textLinePositionFromHost>;
using Underline = Code<UnderlinePosition, &textLinePositionFromHost>;
using Figures = Code<FigureStyle, &figureStyleOrPositionFromHost>;
using LineCap = Code<StrokeCap, &lineCapJoinFromHost>;
using LineJoin = Code<StrokeJoin, &lineCapJoinFromHost>;
} // namespace __inspected

class TextCharInspector;

// Internal: a handle sharing `impl`.
TextCharInspector wrapTextCharInspector(const vkc::aip::TextCharInspector& impl);

// Internal: the record behind a character-inspector handle. It holds one reference to the shared wrapper, or none
// for a null handle, and drops it when it goes.
class __IntTextCharInsp {
public:
    __IntTextCharInsp() = default;
    __IntTextCharInsp(const __IntTextCharInsp&) = delete;
    __IntTextCharInsp& operator=(const __IntTextCharInsp&) = delete;
    virtual ~__IntTextCharInsp();

    vkc::aip::TextCharInspector* wrapper = nullptr;
};

class TextCharInspector {
public:
    // A null handle.
    TextCharInspector();
    // Shares the wrapper of impl's host object.
    explicit TextCharInspector(const vkc::aip::TextCharInspector& impl);
    // A record of its own sharing the other's wrapper.
    TextCharInspector(const TextCharInspector& other);

    virtual ~TextCharInspector();
    // Shares the other's wrapper and keeps its own record; nothing when the other is this handle.
    virtual TextCharInspector& operator=(const TextCharInspector& other);
    // The same wrapper; two null handles are equal.
    virtual bool operator==(const TextCharInspector& other) const;
    virtual bool operator!=(const TextCharInspector& other) const;
    // A new copy of the engine inspector's value object, owned by the caller; null for a null handle.
    virtual ATE::ICharInspector* ateObject() const;
    virtual bool isNull() const;

    // Each a new list in the engine's order, repeats kept; empty for a null handle. Fonts are new handles the caller
    // deletes; fonts naming no host font, paints with no host colour and null dash patterns are left out.
#define VKC_DECLARE_CHAR_INSPECTOR_GETTER(getter, Engine, Kind) virtual __inspected::Kind::Public getter() const;
    VKC_TEXT_CHAR_INSPECTOR_GETTERS(VKC_DECLARE_CHAR_INSPECTOR_GETTER)
#undef VKC_DECLARE_CHAR_INSPECTOR_GETTER

    // Internal: the handle's record, the same for its whole life.
    const __IntTextCharInsp* __record() const {
        return record_.get();
    }

private:
    std::unique_ptr<__IntTextCharInsp> record_;
};

// Internal: the wrapper a handle shares, without a reference added; null for a null handle.
vkc::aip::TextCharInspector* directImpl(const TextCharInspector& handle);

} // namespace vkc::core
