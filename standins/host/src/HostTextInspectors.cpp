// "ATE CharInspector Suite" 101, "ATE ParaInspector Suite" 101 and the arrays they give: every attribute as the
// distinct effective values over the inspector's text (rules: HostTextAttributes.h).
#include <algorithm>

#include "HostState.h"
#include "HostTextAttributes.h"
#include "HostTextEntries.h"

namespace hostsim {

namespace {

using K = __TextKind;

// The kind of each array reference type.
template <class Ref> constexpr K arrayKind();
// The general template is declared without a body, so a reference type that has no line below
// cannot be used as a constant in installArray and fails to compile.
#define ARRAY_KIND(Type, kind)                                                                                         \
    template <> constexpr K arrayKind<ATE::Type>() {                                                                   \
        return K::kind;                                                                                                \
    }
// These specialisations must come before the first use of arrayKind with the same type, as the
// language requires.
ARRAY_KIND(_ArrayApplicationPaintRef, arrayApplicationPaintRef)
ARRAY_KIND(_ArrayArrayReal, arrayArrayReal)
ARRAY_KIND(_ArrayBool, arrayBool)
ARRAY_KIND(_ArrayComposerEngine, arrayComposerEngine)
ARRAY_KIND(_ArrayFigureStyle, arrayFigureStyle)
ARRAY_KIND(_ArrayFontBaselineOption, arrayFontBaselineOption)
ARRAY_KIND(_ArrayFontCapsOption, arrayFontCapsOption)
ARRAY_KIND(_ArrayFontOpenTypePositionOption, arrayFontOpenTypePositionOption)
ARRAY_KIND(_ArrayFontRef, arrayFontRef)
ARRAY_KIND(_ArrayInteger, arrayInteger)
ARRAY_KIND(_ArrayLeadingType, arrayLeadingType)
ARRAY_KIND(_ArrayLineCapType, arrayLineCapType)
ARRAY_KIND(_ArrayLineJoinType, arrayLineJoinType)
ARRAY_KIND(_ArrayParagraphJustification, arrayParagraphJustification)
ARRAY_KIND(_ArrayReal, arrayReal)
ARRAY_KIND(_ArrayStrikethroughPosition, arrayStrikethroughPosition)
ARRAY_KIND(_ArrayUnderlinePosition, arrayUnderlinePosition)
#undef ARRAY_KIND

// A planted array when a test set one (consumed), else what `compute` gives; null for a planted null array.
template <class Compute> uint64_t inspectorArray(__HostState& s, K kind, Compute&& compute) {
    // Two levels are tested: the outer says whether anything was planted, the inner whether the
    // planted array is a real one. compute runs only when nothing was planted, so a planted result
    // skips the work of inspecting the text.
    if (auto planted = __takePlantedInspectorArray(s.text, kind)) {
        // The id 0 reaches the caller as a null array, yet charInspect and paraInspect still
        // return kHostNoErr.
        if (!*planted)
            return 0;
        return __makeArray(s.text, kind, std::move(**planted));
    }
    return __makeArray(s.text, kind, compute());
}

// Entry 3: an inspector over no text, whose arrays are all empty.
template <class Ref> HostErr createInspector(K kind, Ref** inspector) {
    // The kind record supplies the suite name and version, so one body serves both inspectors. Ref
    // only types the returned handle and has to match kind.
    const __TextKindInfo& info = __textKindInfo(kind);
    return runEntry(info.suite, info.version, 3, {}, [&](__HostState& s) -> HostErr {
        // Refused before the inspector is made, so no object is left without a handle.
        if (!inspector)
            return kHostBadParameterErr;
        *inspector = handleRef<Ref*>(__makeInspector(s.text, kind, {}));
        return kHostNoErr;
    });
}

// Gives the template the plain signature that the suite member needs and pairs the reference type
// with its kind.
HostErr charCreate(ATE::_CharInspector** inspector) {
    return createInspector(K::charInspector, inspector);
}
HostErr paraCreate(ATE::_ParaInspector** inspector) {
    return createInspector(K::paraInspector, inspector);
}

// A picks the table row and the attribute to inspect, while ArrayRef comes from the suite member
// and picks the kind of array. The two must suit each other, because arrayItem later writes the
// values by the array's element type.
template <int A, class ArrayRef> HostErr charInspect(ATE::_CharInspector* ref, ArrayRef** values) {
    return __onTextObject(K::charInspector, kTextCharAttributes[A].inspect, {ref}, ref,
                          [&](__HostState& s, __TextObject& o) -> HostErr {
                              // Comes before inspectorArray, so a refused call does not use up a
                              // planted array.
                              if (!values)
                                  return kHostBadParameterErr;
                              uint64_t array = inspectorArray(s, arrayKind<ArrayRef>(), [&] {
                                  std::vector<std::optional<__TextCharValue>> items;
                                  // Each value is moved out of the temporary list and wrapped in
                                  // an optional, since array elements may be null. Computed
                                  // elements always have a value; only a planted array can bring
                                  // in null ones.
                                  for (__TextCharValue& v : __inspectChars(s, __inspectorSpans(s.text, o), A))
                                      items.emplace_back(std::move(v));
                                  return items;
                              });
                              *values = handleRef<ArrayRef*>(array);
                              return kHostNoErr;
                          });
}

// Follows charInspect, with an added conversion of the values, because arrays store
// __TextCharValue and not the paragraph value type.
template <int A, class ArrayRef> HostErr paraInspect(ATE::_ParaInspector* ref, ArrayRef** values) {
    return __onTextObject(K::paraInspector, kTextParaAttributes[A].inspect, {ref}, ref,
                          [&](__HostState& s, __TextObject& o) -> HostErr {
                              // As in charInspect, this check precedes the use of a planted array.
                              if (!values)
                                  return kHostBadParameterErr;
                              uint64_t array = inspectorArray(s, arrayKind<ArrayRef>(), [&] {
                                  std::vector<std::optional<__TextCharValue>> items;
                                  // The inspected paragraph attributes are all plain numbers.
                                  for (const __TextParaValue& v : __inspectParas(s, __inspectorSpans(s.text, o), A)) {
                                      // Tries int32_t first and takes anything else as a float,
                                      // which std::get enforces by throwing. Keeping the
                                      // alternative matters: a count of 3 must stay an integer for
                                      // the array's reader.
                                      if (const int32_t* i = std::get_if<int32_t>(&v))
                                          items.emplace_back(*i);
                                      else
                                          items.emplace_back(std::get<float>(v));
                                  }
                                  return items;
                              });
                              *values = handleRef<ArrayRef*>(array);
                              return kHostNoErr;
                          });
}

// ---- arrays

__TextArrayData& arrayData(__TextObject& o) {
    // An unchecked cast, so it is valid only for objects of an array kind; both callers name one
    // through arrayKind.
    return static_cast<__TextArrayData&>(*o.data);
}

// Null elements count towards the size, so an array of 1, null, 2 gives 3 and its indices run from
// 0 to 2.
template <class Ref> HostErr arraySize(Ref* ref, int32_t* size) {
    return __onTextObject(arrayKind<Ref>(), 3, {ref}, ref, [&](__HostState&, __TextObject& o) -> HostErr {
        if (!size)
            return kHostBadParameterErr;
        *size = int32_t(arrayData(o).items.size());
        return kHostNoErr;
    });
}

// An element as its array kind gives it (as a feature getter writes it); a null element as zero or null.
template <class Ref, class Item> HostErr arrayItem(Ref* ref, int32_t index, Item* item) {
    // The index counts from 0, and 6 is this call's entry number in each of the array suites.
    return __onTextObject(arrayKind<Ref>(), 6, {ref, index}, ref, [&](__HostState& s, __TextObject& o) -> HostErr {
        if (!item)
            return kHostBadParameterErr;
        const auto& items = arrayData(o).items;
        // With three elements, 0 to 2 pass while -1 and 3 are refused, and an empty array refuses
        // every index. The negative test comes first so that the cast to size_t sees only values
        // it can keep. The caller's item is not written.
        if (index < 0 || size_t(index) >= items.size())
            return kHostOutOfRangeErr;
        const std::optional<__TextCharValue>& v = items[size_t(index)];
        // A null element is a valid result and not an error, so the caller sees zero or null
        // together with kHostNoErr.
        if (!v) {
            *item = Item{};
            return kHostNoErr;
        }
        // The type of item decides how the value is written. This is the function charGet uses, so
        // an element and a feature of the same type read alike.
        __writeCharValue(s.text, *v, item);
        return kHostNoErr;
    });
}

// Suite and Ref must belong together: the two functions are built for Ref, and assigning them to
// the members of another type's suite would not compile. The type of getItem also fixes Item.
template <class Suite, class Ref> void installArray(Host& host) {
    constexpr K kind = arrayKind<Ref>();
    Suite t{};
    t.getSize = &arraySize<Ref>;
    t.getItem = &arrayItem<Ref>;
    host.installSuite(__textKindInfo(kind).suite, __textKindInfo(kind).version, t);
}

} // namespace

// Fills the two inspector suites, then adds a suite for each array type they can return, since
// callers read the returned arrays through those. The indices are the ones the feature suites use.
void installTextInspectorSuites(Host& host) {
    HostATECharInspectorSuite chars{};
    chars.create = &charCreate;
    chars.getFont = &charInspect<0>;
    chars.getFontSize = &charInspect<1>;
    chars.getHorizontalScale = &charInspect<2>;
    chars.getVerticalScale = &charInspect<3>;
    // Indices 48 and 49 are offered only for inspection; the character features suite has no
    // getter, setter or clear function for them.
    chars.getSyntheticBold = &charInspect<48>;
    chars.getSyntheticItalic = &charInspect<49>;
    chars.getAutoLeading = &charInspect<4>;
    chars.getLeading = &charInspect<5>;
    chars.getTracking = &charInspect<6>;
    chars.getBaselineShift = &charInspect<7>;
    chars.getCharacterRotation = &charInspect<8>;
    // Index 9, the auto kern type, is passed over here, so the numbers run from 8 to 10.
    chars.getFontCapsOption = &charInspect<10>;
    chars.getFontBaselineOption = &charInspect<11>;
    chars.getFontOpenTypePositionOption = &charInspect<12>;
    chars.getStrikethroughPosition = &charInspect<13>;
    chars.getUnderlinePosition = &charInspect<14>;
    chars.getUnderlineOffset = &charInspect<15>;
    chars.getLigature = &charInspect<16>;
    chars.getDiscretionaryLigatures = &charInspect<17>;
    chars.getContextualLigatures = &charInspect<18>;
    chars.getAlternateLigatures = &charInspect<19>;
    chars.getOldStyle = &charInspect<20>;
    chars.getFractions = &charInspect<21>;
    chars.getOrdinals = &charInspect<22>;
    chars.getSwash = &charInspect<23>;
    chars.getTitling = &charInspect<24>;
    chars.getConnectionForms = &charInspect<25>;
    chars.getStylisticAlternates = &charInspect<26>;
    chars.getOrnaments = &charInspect<27>;
    chars.getFigureStyle = &charInspect<28>;
    chars.getNoBreak = &charInspect<29>;
    chars.getFillColor = &charInspect<30>;
    // Stroke starts at 33 because 30 to 32 belong to fill. The visible flags, 32 and 35, follow
    // further down.
    chars.getStrokeColor = &charInspect<33>;
    chars.getFill = &charInspect<31>;
    chars.getStroke = &charInspect<34>;
    chars.getFillFirst = &charInspect<36>;
    chars.getFillOverprint = &charInspect<37>;
    chars.getStrokeOverprint = &charInspect<38>;
    chars.getLineCap = &charInspect<41>;
    chars.getLineJoin = &charInspect<42>;
    chars.getLineWidth = &charInspect<43>;
    chars.getMiterLimit = &charInspect<44>;
    chars.getLineDashOffset = &charInspect<45>;
    chars.getLineDashArray = &charInspect<46>;
    chars.getFillVisible = &charInspect<32>;
    chars.getStrokeVisible = &charInspect<35>;
    chars.getFillBackgroundColor = &charInspect<39>;
    chars.getFillBackground = &charInspect<40>;
    host.installSuite(__textKindInfo(K::charInspector).suite, __textKindInfo(K::charInspector).version, chars);

    HostATEParaInspectorSuite paras{};
    paras.create = &paraCreate;
    paras.getJustification = &paraInspect<0>;
    paras.getFirstLineIndent = &paraInspect<1>;
    paras.getStartIndent = &paraInspect<2>;
    paras.getEndIndent = &paraInspect<3>;
    paras.getSpaceBefore = &paraInspect<4>;
    paras.getSpaceAfter = &paraInspect<5>;
    paras.getAutoHyphenate = &paraInspect<6>;
    paras.getHyphenatedWordSize = &paraInspect<7>;
    paras.getPreHyphenSize = &paraInspect<8>;
    paras.getPostHyphenSize = &paraInspect<9>;
    paras.getConsecutiveHyphenLimit = &paraInspect<10>;
    paras.getHyphenationZone = &paraInspect<11>;
    paras.getHyphenateCapitalized = &paraInspect<12>;
    paras.getHyphenationPreference = &paraInspect<13>;
    paras.getDesiredWordSpacing = &paraInspect<14>;
    // Maximum is 16 and minimum 15, the same crossing as in the paragraph features suite, and it
    // recurs for letter spacing and glyph scaling.
    paras.getMaxWordSpacing = &paraInspect<16>;
    paras.getMinWordSpacing = &paraInspect<15>;
    paras.getDesiredLetterSpacing = &paraInspect<17>;
    paras.getMaxLetterSpacing = &paraInspect<19>;
    paras.getMinLetterSpacing = &paraInspect<18>;
    paras.getDesiredGlyphScaling = &paraInspect<20>;
    paras.getMaxGlyphScaling = &paraInspect<22>;
    paras.getMinGlyphScaling = &paraInspect<21>;
    paras.getSingleWordJustification = &paraInspect<23>;
    paras.getAutoLeadingPercentage = &paraInspect<24>;
    paras.getLeadingType = &paraInspect<25>;
    // Index 26 before this and 29 after it are left out. They are the tab stops and default
    // character features, which are objects, and paraInspect can convert only integers and floats.
    paras.getDefaultTabWidth = &paraInspect<27>;
    paras.getEveryLineComposer = &paraInspect<28>;
    paras.getComposerEngine = &paraInspect<30>;
    host.installSuite(__textKindInfo(K::paraInspector).suite, __textKindInfo(K::paraInspector).version, paras);

    // Each type given a kind by ARRAY_KIND has a line here. A new array type needs both: without
    // the kind this does not compile, and without this line no suite is installed for reading its
    // arrays.
    installArray<HostATEArrayApplicationPaintRefSuite, ATE::_ArrayApplicationPaintRef>(host);
    installArray<HostATEArrayArrayRealSuite, ATE::_ArrayArrayReal>(host);
    installArray<HostATEArrayBoolSuite, ATE::_ArrayBool>(host);
    installArray<HostATEArrayComposerEngineSuite, ATE::_ArrayComposerEngine>(host);
    installArray<HostATEArrayFigureStyleSuite, ATE::_ArrayFigureStyle>(host);
    installArray<HostATEArrayFontBaselineOptionSuite, ATE::_ArrayFontBaselineOption>(host);
    installArray<HostATEArrayFontCapsOptionSuite, ATE::_ArrayFontCapsOption>(host);
    installArray<HostATEArrayFontOpenTypePositionOptionSuite, ATE::_ArrayFontOpenTypePositionOption>(host);
    installArray<HostATEArrayFontRefSuite, ATE::_ArrayFontRef>(host);
    installArray<HostATEArrayIntegerSuite, ATE::_ArrayInteger>(host);
    installArray<HostATEArrayLeadingTypeSuite, ATE::_ArrayLeadingType>(host);
    installArray<HostATEArrayLineCapTypeSuite, ATE::_ArrayLineCapType>(host);
    installArray<HostATEArrayLineJoinTypeSuite, ATE::_ArrayLineJoinType>(host);
    installArray<HostATEArrayParagraphJustificationSuite, ATE::_ArrayParagraphJustification>(host);
    // Arrays of this kind are also what setLineDashArray accepts, since readValue looks its
    // argument up as K::arrayReal.
    installArray<HostATEArrayRealSuite, ATE::_ArrayReal>(host);
    installArray<HostATEArrayStrikethroughPositionSuite, ATE::_ArrayStrikethroughPosition>(host);
    installArray<HostATEArrayUnderlinePositionSuite, ATE::_ArrayUnderlinePosition>(host);
}

} // namespace hostsim
