// The character attributes over some text as arrays of the values found there, one getter per attribute.
#pragma once

#include "vkcATEValue.h"

// X(Name, array class, getter entry)
#define VKC_ATE_CHAR_INSPECTOR_ARRAYS(X)                                                                               \
    X(Font, IArrayFontRef, 4)                                                                                          \
    X(FontSize, IArrayReal, 5)                                                                                         \
    X(HorizontalScale, IArrayReal, 6)                                                                                  \
    X(VerticalScale, IArrayReal, 7)                                                                                    \
    X(SyntheticBold, IArrayBool, 8)                                                                                    \
    X(SyntheticItalic, IArrayBool, 9)                                                                                  \
    X(AutoLeading, IArrayBool, 10)                                                                                     \
    X(Leading, IArrayReal, 11)                                                                                         \
    X(Tracking, IArrayInteger, 12)                                                                                     \
    X(BaselineShift, IArrayReal, 13)                                                                                   \
    X(CharacterRotation, IArrayReal, 14)                                                                               \
    X(FontCapsOption, IArrayFontCapsOption, 15)                                                                        \
    X(FontBaselineOption, IArrayFontBaselineOption, 16)                                                                \
    X(FontOpenTypePositionOption, IArrayFontOpenTypePositionOption, 17)                                                \
    X(StrikethroughPosition, IArrayStrikethroughPosition, 18)                                                          \
    X(UnderlinePosition, IArrayUnderlinePosition, 19)                                                                  \
    X(UnderlineOffset, IArrayReal, 20)                                                                                 \
    X(Ligature, IArrayBool, 21)                                                                                        \
    X(DiscretionaryLigatures, IArrayBool, 22)                                                                          \
    X(ContextualLigatures, IArrayBool, 23)                                                                             \
    X(AlternateLigatures, IArrayBool, 24)                                                                              \
    X(OldStyle, IArrayBool, 25)                                                                                        \
    X(Fractions, IArrayBool, 26)                                                                                       \
    X(Ordinals, IArrayBool, 27)                                                                                        \
    X(Swash, IArrayBool, 28)                                                                                           \
    X(Titling, IArrayBool, 29)                                                                                         \
    X(ConnectionForms, IArrayBool, 30)                                                                                 \
    X(StylisticAlternates, IArrayBool, 31)                                                                             \
    X(Ornaments, IArrayBool, 32)                                                                                       \
    X(FigureStyle, IArrayFigureStyle, 33)                                                                              \
    X(NoBreak, IArrayBool, 54)                                                                                         \
    X(FillColor, IArrayApplicationPaintRef, 55)                                                                        \
    X(StrokeColor, IArrayApplicationPaintRef, 56)                                                                      \
    X(Fill, IArrayBool, 57)                                                                                            \
    X(Stroke, IArrayBool, 58)                                                                                          \
    X(FillFirst, IArrayBool, 59)                                                                                       \
    X(FillOverprint, IArrayBool, 60)                                                                                   \
    X(StrokeOverprint, IArrayBool, 61)                                                                                 \
    X(LineCap, IArrayLineCapType, 62)                                                                                  \
    X(LineJoin, IArrayLineJoinType, 63)                                                                                \
    X(LineWidth, IArrayReal, 64)                                                                                       \
    X(MiterLimit, IArrayReal, 65)                                                                                      \
    X(LineDashOffset, IArrayReal, 66)                                                                                  \
    X(LineDashArray, IArrayArrayReal, 67)                                                                              \
    X(FillVisible, IArrayBool, 79)                                                                                     \
    X(StrokeVisible, IArrayBool, 80)                                                                                   \
    X(FillBackgroundColor, IArrayApplicationPaintRef, 81)                                                              \
    X(FillBackground, IArrayBool, 82)

// Has to precede the class, which names detail::CharInspectorKind as its base's argument and calls
// made() on it. The source ties the kind to the sATECharInspector suite.
VKC_ATE_KIND(CharInspector)

namespace ATE {

// Uses just the middle column of the table. Several rows name the same class, such as IArrayReal
// for FontSize and for Leading, and the repeats do no harm because C++ lets a class be declared
// again. A class new to the table thus needs no separate declaration.
#define VKC_ATE_DECLARE_ARRAY_CLASS(Name, ArrayClass, entry) class ArrayClass;
// Expanded inside namespace ATE so that the declared names are the classes the getters return.
// They stay incomplete here: code that calls a getter has to include the array definitions first,
// as the source does with vkcATEArrays.h.
VKC_ATE_CHAR_INSPECTOR_ARRAYS(VKC_ATE_DECLARE_ARRAY_CLASS)
#undef VKC_ATE_DECLARE_ARRAY_CLASS

class ICharInspector : public detail::Value<detail::CharInspectorKind> {
public:
    // A new inspector of the host's over no text (entry 3).
    ICharInspector() : Value(detail::CharInspectorKind::made()) {}
    // Wraps a reference the caller already has, without asking the host for a new inspector as the
    // default constructor does. Explicit, so a raw pointer cannot become an inspector by accident.
    explicit ICharInspector(_CharInspector* ref) : Value(ref) {}
    // Also serves where an inspector is moved, because declaring it suppresses the implicit move
    // constructor. The object moved from keeps its reference.
    ICharInspector(const ICharInspector& other) : Value(other) {}
    // An inspector declared first and assigned later has already had one made by the host, which
    // this assignment then replaces. Constructing it directly from its source avoids that extra
    // object.
    ICharInspector& operator=(const ICharInspector& other) {
        // There is no self-assignment test at this level, so an inspector assigned to itself
        // reaches the base's assign like any other.
        assign(other);
        // Returned by reference, so a chained assignment makes no further copy of the wrapper.
        return *this;
    }

// The row X(FontCapsOption, IArrayFontCapsOption, 15) declares IArrayFontCapsOption
// getFontCapsOption() const. The same name in ICharFeatures returns a single int32_t with an
// optional assigned flag; here the result is an array and there is no flag. Entry numbers do not
// carry over between the two tables either: FontSize is 5 here and 6 there, Ligature is 21 in
// both, and NoBreak is 54 here and 55 there.
#define VKC_ATE_DECLARE_INSPECTOR_GETTER(Name, ArrayClass, entry) ArrayClass get##Name() const;
    // Generates getters alone, with no setter or clearer beside them. To add an attribute, add a
    // row whose name matches a get member of the suite and whose number is that member's position;
    // the source then defines the getter and checks the number.
    VKC_ATE_CHAR_INSPECTOR_ARRAYS(VKC_ATE_DECLARE_INSPECTOR_GETTER)
#undef VKC_ATE_DECLARE_INSPECTOR_GETTER
};

} // namespace ATE
