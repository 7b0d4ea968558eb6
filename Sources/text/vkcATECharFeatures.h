// A set of character attributes, each assigned with a value or unassigned. Per attribute a getter (the value, and
// through the optional flag pointer whether it is assigned), a setter and a clearer, each one entry of the suite.
// Object values go in as copies of the caller's, released when the call ends, also when it throws.
#pragma once

#include "vkcATEValue.h"

#include <cstdint>

// X(Name, value kind, getter, setter, clearer entries)
#define VKC_ATE_CHAR_ATTRIBUTES(X)                                                                                     \
    X(Font, Font, 5, 80, 155)                                                                                          \
    X(FontSize, Real, 6, 81, 156)                                                                                      \
    X(HorizontalScale, Real, 7, 82, 157)                                                                               \
    X(VerticalScale, Real, 8, 83, 158)                                                                                 \
    X(AutoLeading, Bool, 9, 84, 159)                                                                                   \
    X(Leading, Real, 10, 85, 160)                                                                                      \
    X(Tracking, Int, 11, 86, 161)                                                                                      \
    X(BaselineShift, Real, 12, 87, 162)                                                                                \
    X(CharacterRotation, Real, 13, 88, 163)                                                                            \
    X(AutoKernType, Int, 14, 89, 164)                                                                                  \
    X(FontCapsOption, Int, 15, 90, 165)                                                                                \
    X(FontBaselineOption, Int, 16, 91, 166)                                                                            \
    X(FontOpenTypePositionOption, Int, 17, 92, 167)                                                                    \
    X(StrikethroughPosition, Int, 18, 93, 168)                                                                         \
    X(UnderlinePosition, Int, 19, 94, 169)                                                                             \
    X(UnderlineOffset, Real, 20, 95, 170)                                                                              \
    X(Ligature, Bool, 21, 96, 171)                                                                                     \
    X(DiscretionaryLigatures, Bool, 22, 97, 172)                                                                       \
    X(ContextualLigatures, Bool, 23, 98, 173)                                                                          \
    X(AlternateLigatures, Bool, 24, 99, 174)                                                                           \
    X(OldStyle, Bool, 25, 100, 175)                                                                                    \
    X(Fractions, Bool, 26, 101, 176)                                                                                   \
    X(Ordinals, Bool, 27, 102, 177)                                                                                    \
    X(Swash, Bool, 28, 103, 178)                                                                                       \
    X(Titling, Bool, 29, 104, 179)                                                                                     \
    X(ConnectionForms, Bool, 30, 105, 180)                                                                             \
    X(StylisticAlternates, Bool, 31, 106, 181)                                                                         \
    X(Ornaments, Bool, 32, 107, 182)                                                                                   \
    X(FigureStyle, Int, 33, 108, 183)                                                                                  \
    X(Language, Int, 39, 114, 189)                                                                                     \
    X(NoBreak, Bool, 55, 130, 204)                                                                                     \
    X(FillColor, Paint, 56, 131, 205)                                                                                  \
    X(StrokeColor, Paint, 57, 132, 206)                                                                                \
    X(Fill, Bool, 58, 133, 207)                                                                                        \
    X(Stroke, Bool, 59, 134, 208)                                                                                      \
    X(FillFirst, Bool, 60, 135, 209)                                                                                   \
    X(FillOverprint, Bool, 61, 136, 210)                                                                               \
    X(StrokeOverprint, Bool, 62, 137, 211)                                                                             \
    X(LineCap, Int, 63, 138, 212)                                                                                      \
    X(LineJoin, Int, 64, 139, 213)                                                                                     \
    X(LineWidth, Real, 65, 140, 214)                                                                                   \
    X(MiterLimit, Real, 66, 141, 215)                                                                                  \
    X(LineDashOffset, Real, 67, 142, 216)                                                                              \
    X(LineDashArray, RealArray, 68, 143, 217)                                                                          \
    X(FillVisible, Bool, 234, 236, 238)                                                                                \
    X(StrokeVisible, Bool, 235, 237, 239)                                                                              \
    X(FillBackgroundColor, Paint, 240, 242, 244)                                                                       \
    X(FillBackground, Bool, 241, 243, 245)

// Stands at global scope and ahead of the class, whose base needs detail::CharFeaturesKind. The
// source completes the kind by pairing it with the sATECharFeatures suite.
VKC_ATE_KIND(CharFeatures)

namespace ATE {

// Declarations are enough for this header, since a method may be declared with an incomplete class
// as its parameter or result. Code that calls getFont, setFillColor or getLineDashArray needs the
// full class and so has to include the header that defines it.
class IApplicationPaint;
class IArrayReal;
class IFont;

namespace detail {
// How each value kind is returned and taken.
struct CharValueTypes {
    using Real = float;
    using Bool = bool;
    using Int = int32_t;
    using Font = IFont;
    using Paint = IApplicationPaint;
    using RealArray = IArrayReal;
};
} // namespace detail

// Adds no field to its base: the attributes live in the host's set, reached through the wrapped
// reference. Unassigned is a state of its own, distinct from false or 0: setFill(false) assigns
// the value false, while clearFill() takes the assignment away. A returned value alone cannot show
// which of the two holds, so a caller that cares passes the flag pointer and reads it together
// with the value. Default construction asks the host for a set, even for a variable that is
// assigned over straight afterwards.
class ICharFeatures : public detail::Value<detail::CharFeaturesKind> {
public:
    // A new set of the host's with nothing assigned (entry 3).
    ICharFeatures() : Value(detail::CharFeaturesKind::made()) {}
    // Explicit, so a raw reference does not turn into a wrapper unnoticed, neither as an argument
    // nor on the right of an assignment.
    explicit ICharFeatures(_CharFeatures* ref) : Value(ref) {}
    // Declaring the copy constructor keeps the language from adding a move constructor. Moving
    // from a set therefore copies it and leaves the source as it was.
    ICharFeatures(const ICharFeatures& other) : Value(other) {}
    // Takes temporaries too, as in features = other.clone(), because there is no separate move
    // assignment.
    ICharFeatures& operator=(const ICharFeatures& other) {
        // The base's reference is the whole state, so this one call is the whole assignment. A
        // field added to this class would have to be copied here and in the copy constructor as
        // well.
        assign(other);
        return *this;
    }

    // Entry 4: an independent copy of the set.
    ICharFeatures clone() const;

// The row X(LineDashArray, RealArray, 68, 143, 217) declares IArrayReal getLineDashArray(bool*)
// const, setLineDashArray(IArrayReal) and clearLineDashArray(). The macro must accept the three
// entry numbers although it ignores them, since the table passes five arguments per row. The
// numbers cannot be derived from one another: Font has 5, 80 and 155, steps of 75 and 75; NoBreak
// has 55, 130 and 204, steps of 75 and 74; FillVisible has 234, 236 and 238.
#define VKC_ATE_DECLARE_CHAR_ATTRIBUTE(Name, Kind, getEntry, setEntry, clearEntry)                                     \
    detail::CharValueTypes::Kind get##Name(bool* assigned = nullptr) const;                                            \
    void set##Name(detail::CharValueTypes::Kind value);                                                                \
    void clear##Name();
    // A new attribute is one new row: these declarations, the bodies and the offset checks follow
    // from it. Its name must match the suite's members once get, set and clear are put before it,
    // or the source does not compile. A new value kind also needs an alias in CharValueTypes and
    // its own pair of get and set macros.
    VKC_ATE_CHAR_ATTRIBUTES(VKC_ATE_DECLARE_CHAR_ATTRIBUTE)
#undef VKC_ATE_DECLARE_CHAR_ATTRIBUTE
};

} // namespace ATE
