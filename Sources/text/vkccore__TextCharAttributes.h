// The character attributes as one table that declares and defines both the shared wrapper's and the public handle's
// getter, setter and clearer of each attribute.
//
// Row: X(Name, name, PublicType, Mapping, getEntry, setEntry, clearEntry): the attribute's names, its public type, how
// its engine value becomes the public one and back, and its entries of "ATE CharFeatures Suite" (checked against the
// suite table where the wrapper is defined). Mappings: Real (32-bit real widened and narrowed), Bool, Int (as they
// are), the code mappings FontCaps, TextLinePosition, FigureStyleOrPosition, LineCapJoin, then Degrees (an Angle),
// Font, Paint (a colour) and Dashes (a vector of reals).
//
// Attributes 1 to 30 and 42 to 47 keep one order for getters, setters and clearers; the fill and stroke group
// (31 to 41) runs in three orders of its own, so its rows are named one by one. Language (48) is the public class's
// own: it maps through the language table.
#pragma once

#include <type_traits>

// Attributes 1 to 30. The entries are written out because no single offset derives them: from Font
// to FigureStyle the setter is the getter plus 75 and the clearer the getter plus 150 (FontSize 6,
// 81, 156), but NoBreak jumps to 55, 130, 204, where the clearer is the getter plus 149. Type and
// mapping are separate columns, so one mapping can serve several types: AutoKernType and
// FontCapsOption both go through FontCaps. Rows have no separator between them, so the expansion
// of X must bring its own semicolon or comma.
#define VKC_TEXT_CHAR_FEATURES_HEAD(X)                                                                                 \
    X(Font, font, vkc::core::Font, Font, 5, 80, 155)                                                                   \
    X(FontSize, fontSize, double, Real, 6, 81, 156)                                                                    \
    X(HorizontalScale, horizontalScale, double, Real, 7, 82, 157)                                                      \
    X(VerticalScale, verticalScale, double, Real, 8, 83, 158)                                                          \
    X(AutoLeading, autoLeading, bool, Bool, 9, 84, 159)                                                                \
    X(Leading, leading, double, Real, 10, 85, 160)                                                                     \
    X(Tracking, tracking, int32_t, Int, 11, 86, 161)                                                                   \
    X(BaselineShift, baselineShift, double, Real, 12, 87, 162)                                                         \
    X(CharacterRotation, characterRotation, vkc::core::Angle, Degrees, 13, 88, 163)                                    \
    X(AutoKernType, autoKernType, vkc::core::AutoKernType, FontCaps, 14, 89, 164)                                      \
    X(FontCapsOption, fontCapsOption, vkc::core::FontCapsOption, FontCaps, 15, 90, 165)                                \
    X(FontBaselineOption, fontBaselineOption, vkc::core::FontBaselineOption, TextLinePosition, 16, 91, 166)            \
    X(FontOpenTypePositionOption, fontOpenTypePositionOption, vkc::core::FontOpenTypePositionOption,                   \
      FigureStyleOrPosition, 17, 92, 167)                                                                              \
    X(StrikethroughPosition, strikethroughPosition, vkc::core::StrikethroughPosition, TextLinePosition, 18, 93, 168)   \
    X(UnderlinePosition, underlinePosition, vkc::core::UnderlinePosition, TextLinePosition, 19, 94, 169)               \
    X(UnderlineOffset, underlineOffset, double, Real, 20, 95, 170)                                                     \
    X(Ligature, ligature, bool, Bool, 21, 96, 171)                                                                     \
    X(DiscretionaryLigatures, discretionaryLigatures, bool, Bool, 22, 97, 172)                                         \
    X(ContextualLigatures, contextualLigatures, bool, Bool, 23, 98, 173)                                               \
    X(AlternateLigatures, alternateLigatures, bool, Bool, 24, 99, 174)                                                 \
    X(OldStyle, oldStyle, bool, Bool, 25, 100, 175)                                                                    \
    X(Fractions, fractions, bool, Bool, 26, 101, 176)                                                                  \
    X(Ordinals, ordinals, bool, Bool, 27, 102, 177)                                                                    \
    X(Swash, swash, bool, Bool, 28, 103, 178)                                                                          \
    X(Titling, titling, bool, Bool, 29, 104, 179)                                                                      \
    X(ConnectionForms, connectionForms, bool, Bool, 30, 105, 180)                                                      \
    X(StylisticAlternates, stylisticAlternates, bool, Bool, 31, 106, 181)                                              \
    X(Ornaments, ornaments, bool, Bool, 32, 107, 182)                                                                  \
    X(FigureStyle, figureStyle, vkc::core::FigureStyle, FigureStyleOrPosition, 33, 108, 183)                           \
    X(NoBreak, noBreak, bool, Bool, 55, 130, 204)

// Each paint attribute has a macro of its own so that the three lists below can place it
// differently while its type, mapping and entries are written once. A changed entry here reaches
// the getter, setter and clearer lists together.
#define VKC_TEXT_CHAR_FILL_COLOR(X) X(FillColor, fillColor, vkc::core::ArtColor, Paint, 56, 131, 205)
// Entry 58, not 57: the colours of fill and stroke take 56 and 57, and their switches follow as 58
// and 59. The entry therefore can't be worked out from a row's place in a list.
#define VKC_TEXT_CHAR_FILL(X) X(Fill, fill, bool, Bool, 58, 133, 207)
// This row leaves the plus 75 and plus 149 pattern of its neighbours. The visibility entries run
// in pairs, fill then stroke, for getters (234, 235), setters (236, 237) and clearers (238, 239),
// so the setter is the getter plus 2 and the clearer the getter plus 4.
#define VKC_TEXT_CHAR_FILL_VISIBLE(X) X(FillVisible, fillVisible, bool, Bool, 234, 236, 238)
#define VKC_TEXT_CHAR_STROKE_COLOR(X) X(StrokeColor, strokeColor, vkc::core::ArtColor, Paint, 57, 132, 206)
#define VKC_TEXT_CHAR_STROKE(X) X(Stroke, stroke, bool, Bool, 59, 134, 208)
#define VKC_TEXT_CHAR_STROKE_VISIBLE(X) X(StrokeVisible, strokeVisible, bool, Bool, 235, 237, 239)
// One flag for fill and stroke together, which is why its place moves between the lists: seventh
// among getters and clearers, but ninth among setters, after both overprint rows.
#define VKC_TEXT_CHAR_FILL_FIRST(X) X(FillFirst, fillFirst, bool, Bool, 60, 135, 209)
#define VKC_TEXT_CHAR_FILL_OVERPRINT(X) X(FillOverprint, fillOverprint, bool, Bool, 61, 136, 210)
#define VKC_TEXT_CHAR_STROKE_OVERPRINT(X) X(StrokeOverprint, strokeOverprint, bool, Bool, 62, 137, 211)
// The background pair follows the visibility block in the numbering, with the same steps of 2 and
// 4: colour 240, 242, 244 and switch 241, 243, 245. Both rows close all three lists in this order.
#define VKC_TEXT_CHAR_FILL_BACKGROUND_COLOR(X)                                                                         \
    X(FillBackgroundColor, fillBackgroundColor, vkc::core::ArtColor, Paint, 240, 242, 244)
#define VKC_TEXT_CHAR_FILL_BACKGROUND(X) X(FillBackground, fillBackground, bool, Bool, 241, 243, 245)

// Attributes 31 to 41 in getter order: the fill rows, the stroke rows, then the order flag and the
// two overprints, then the background. This is the order VKC_TEXT_CHAR_FEATURES uses, so that
// macro gives the right sequence for getters but not for setters or clearers. A paint row added
// here must also go into the two lists below, or the attribute gets a getter without its setter
// and clearer.
#define VKC_TEXT_CHAR_PAINT_GETTERS(X)                                                                                 \
    VKC_TEXT_CHAR_FILL_COLOR(X)                                                                                        \
    VKC_TEXT_CHAR_FILL(X)                                                                                              \
    VKC_TEXT_CHAR_FILL_VISIBLE(X)                                                                                      \
    VKC_TEXT_CHAR_STROKE_COLOR(X)                                                                                      \
    VKC_TEXT_CHAR_STROKE(X)                                                                                            \
    VKC_TEXT_CHAR_STROKE_VISIBLE(X)                                                                                    \
    VKC_TEXT_CHAR_FILL_FIRST(X)                                                                                        \
    VKC_TEXT_CHAR_FILL_OVERPRINT(X)                                                                                    \
    VKC_TEXT_CHAR_STROKE_OVERPRINT(X)                                                                                  \
    VKC_TEXT_CHAR_FILL_BACKGROUND_COLOR(X)                                                                             \
    VKC_TEXT_CHAR_FILL_BACKGROUND(X)

// The same eleven rows in setter order: each overprint row stands with its own colour group, so
// FillOverprint comes fourth here and eighth among getters, and FillFirst waits until both groups
// are done. For the full set of setters, put this list between VKC_TEXT_CHAR_FEATURES_HEAD and
// VKC_TEXT_CHAR_FEATURES_TAIL.
#define VKC_TEXT_CHAR_PAINT_SETTERS(X)                                                                                 \
    VKC_TEXT_CHAR_FILL_COLOR(X)                                                                                        \
    VKC_TEXT_CHAR_FILL(X)                                                                                              \
    VKC_TEXT_CHAR_FILL_VISIBLE(X)                                                                                      \
    VKC_TEXT_CHAR_FILL_OVERPRINT(X)                                                                                    \
    VKC_TEXT_CHAR_STROKE_COLOR(X)                                                                                      \
    VKC_TEXT_CHAR_STROKE(X)                                                                                            \
    VKC_TEXT_CHAR_STROKE_VISIBLE(X)                                                                                    \
    VKC_TEXT_CHAR_STROKE_OVERPRINT(X)                                                                                  \
    VKC_TEXT_CHAR_FILL_FIRST(X)                                                                                        \
    VKC_TEXT_CHAR_FILL_BACKGROUND_COLOR(X)                                                                             \
    VKC_TEXT_CHAR_FILL_BACKGROUND(X)

// The same eleven rows in clearer order: the two colours come first, so StrokeColor is second
// here, fourth among getters and fifth among setters. From Fill onward the sequence is that of the
// getters without StrokeColor. It goes between head and tail just as the setter list does.
#define VKC_TEXT_CHAR_PAINT_CLEARERS(X)                                                                                \
    VKC_TEXT_CHAR_FILL_COLOR(X)                                                                                        \
    VKC_TEXT_CHAR_STROKE_COLOR(X)                                                                                      \
    VKC_TEXT_CHAR_FILL(X)                                                                                              \
    VKC_TEXT_CHAR_FILL_VISIBLE(X)                                                                                      \
    VKC_TEXT_CHAR_STROKE(X)                                                                                            \
    VKC_TEXT_CHAR_STROKE_VISIBLE(X)                                                                                    \
    VKC_TEXT_CHAR_FILL_FIRST(X)                                                                                        \
    VKC_TEXT_CHAR_FILL_OVERPRINT(X)                                                                                    \
    VKC_TEXT_CHAR_STROKE_OVERPRINT(X)                                                                                  \
    VKC_TEXT_CHAR_FILL_BACKGROUND_COLOR(X)                                                                             \
    VKC_TEXT_CHAR_FILL_BACKGROUND(X)

// Attributes 42 to 47, which continue the numbering of StrokeOverprint (62, 137, 211) at 63, 138,
// 212 and keep the plus 75 and plus 149 steps. A public type in a row must not contain a bare
// comma: std::vector<double> is one macro argument, but a template with two arguments would be
// split in two and shift the entries that follow.
#define VKC_TEXT_CHAR_FEATURES_TAIL(X)                                                                                 \
    X(LineCap, lineCap, vkc::core::StrokeCap, LineCapJoin, 63, 138, 212)                                               \
    X(LineJoin, lineJoin, vkc::core::StrokeJoin, LineCapJoin, 64, 139, 213)                                            \
    X(LineWidth, lineWidth, double, Real, 65, 140, 214)                                                                \
    X(MiterLimit, miterLimit, double, Real, 66, 141, 215)                                                              \
    X(LineDashOffset, lineDashOffset, double, Real, 67, 142, 216)                                                      \
    X(LineDashArray, lineDashArray, std::vector<double>, Dashes, 68, 143, 217)

// Attributes 1 to 47 in getter order.
#define VKC_TEXT_CHAR_FEATURES(X)                                                                                      \
    VKC_TEXT_CHAR_FEATURES_HEAD(X)                                                                                     \
    VKC_TEXT_CHAR_PAINT_GETTERS(X)                                                                                     \
    VKC_TEXT_CHAR_FEATURES_TAIL(X)

namespace vkc::core {

// How a setter takes a value of type T: numbers and codes by value, objects by const reference.
template <class T>
using __TextFeatureIn = std::conditional_t<std::is_arithmetic_v<T> || std::is_enum_v<T>, T, const T&>;

} // namespace vkc::core

// Declarations of one attribute's operations, for the classes' bodies.
#define VKC_TEXT_CHAR_DECLARE_GETTER(Name, name, Type, Mapping, getEntry, setEntry, clearEntry)                        \
    bool name(Type& out) const;
// The parameter form follows from the row's type: FontSize gives setFontSize(double value), while
// LineDashArray gives setLineDashArray(const std::vector<double>& value), so no vector is copied
// for the call. Definitions must spell the parameter through the same alias, or a type that match
// to compile. Mapping and entries are accepted but unused, because a row passes seven arguments to
// whatever X is.
#define VKC_TEXT_CHAR_DECLARE_SETTER(Name, name, Type, Mapping, getEntry, setEntry, clearEntry)                        \
    void set##Name(vkc::core::__TextFeatureIn<Type> value);
// Uses the capitalised name alone, so Fill gives clearFill(); the type plays no part.
#define VKC_TEXT_CHAR_DECLARE_CLEARER(Name, name, Type, Mapping, getEntry, setEntry, clearEntry) void clear##Name();
// Prefixing virtual works because the inner macro expands to exactly one declaration; a second one
// added there would come out non-virtual. With the usual C++ ABIs, virtual functions take their
// table slots in declaration order, so reordering the rows of a list changes the class's binary
// layout for code already built against it.
#define VKC_TEXT_CHAR_DECLARE_VIRTUAL_GETTER(Name, name, Type, Mapping, getEntry, setEntry, clearEntry)                \
    virtual VKC_TEXT_CHAR_DECLARE_GETTER(Name, name, Type, Mapping, getEntry, setEntry, clearEntry)
// Expand this over the setter list: with the getter list the code would still compile, but
// FillOverprint and the rows after it, up to FillFirst, would land in other slots.
#define VKC_TEXT_CHAR_DECLARE_VIRTUAL_SETTER(Name, name, Type, Mapping, getEntry, setEntry, clearEntry)                \
    virtual VKC_TEXT_CHAR_DECLARE_SETTER(Name, name, Type, Mapping, getEntry, setEntry, clearEntry)
// Expand this over the clearer list, whose order parts from the getters' at its second paint row.
#define VKC_TEXT_CHAR_DECLARE_VIRTUAL_CLEARER(Name, name, Type, Mapping, getEntry, setEntry, clearEntry)               \
    virtual VKC_TEXT_CHAR_DECLARE_CLEARER(Name, name, Type, Mapping, getEntry, setEntry, clearEntry)
