// "ATE CharFeatures Suite" 101 and "ATE ParaFeatures Suite" 101: stand-alone attribute sets, each attribute
// unassigned or assigned with a value (rules: HostTextAttributes.h).
#include <algorithm>
#include <utility>

#include "HostState.h"
#include "HostTextAttributes.h"
#include "HostTextEntries.h"

namespace hostsim {

namespace {

using K = __TextKind;

// The cast is unchecked, so the object must hold character features data. The callers here run
// inside __onTextObject with K::charFeatures. The result refers to the object's own data, so a
// write through it changes the stored set.
__TextCharFeaturesData& charData(__TextObject& o) {
    return static_cast<__TextCharFeaturesData&>(*o.data);
}
// The same unchecked cast for paragraph features. It reaches only the plain values: tab stops and
// default character features sit in the object's held list, which paraGet and paraSet handle
// separately.
__TextParaFeaturesData& paraData(__TextObject& o) {
    return static_cast<__TextParaFeaturesData&>(*o.data);
}

// The zero an unassigned getter writes: the type's zero, null for an object.
template <class Out> void writeZero(Out* out) {
    *out = Out{};
}

// Reads a setter's argument as an engine value; an object argument must be a live object of its kind.
template <class In> HostErr readValue(__HostTextEngineState& e, In in, __TextCharValue& v) {
    // A bool is stored as int32_t 0 or 1, so any non-zero argument becomes 1 and two true values
    // compare equal.
    if constexpr (std::is_same_v<In, HostBool>)
        v = int32_t(in != 0);
    else if constexpr (std::is_same_v<In, int32_t> || std::is_same_v<In, float>)
        v = in;
    else {
        // The pointer type picks the expected kind at compile time. A type that is neither a font
        // nor a paint falls through to arrayReal, so a new kind of object attribute needs its own
        // case here and in the branches below.
        constexpr K kind = std::is_same_v<In, ATE::_Font*>               ? K::font
                           : std::is_same_v<In, ATE::_ApplicationPaint*> ? K::applicationPaint
                                                                         : K::arrayReal;
        // Null is a bad parameter and not a way to unassign; unassigning goes through charClear.
        if (!in)
            return kHostBadParameterErr;
        // The lookup names the kind as well as the id, and a null result is reported as a dead
        // handle. The cast of o->data further down relies on this kind.
        __TextObject* o = e.live(handleId(in), kind);
        if (!o)
            return kHostDeadHandleErr;
        // A font is kept as its handle id, while a paint or a dash array is read out of its
        // object, so the value no longer names the paint or array handle.
        if constexpr (kind == K::font)
            v = handleId(in);
        else if constexpr (kind == K::applicationPaint)
            v = static_cast<__TextPaintData&>(*o->data).paint;
        else {
            // Null elements are skipped, so an array of 3, null, 2 gives the dashes 3, 2. The
            // others must hold a float, because std::get throws on another alternative.
            std::vector<float> dashes;
            for (const auto& item : static_cast<__TextArrayData&>(*o->data).items)
                if (item)
                    dashes.push_back(std::get<float>(*item));
            // The check sees the list after null elements are dropped. On failure v is not
            // written.
            if (!__textHoldsDashes(dashes))
                return kHostOutOfRangeErr;
            v = std::move(dashes);
        }
    }
    return kHostNoErr;
}

// ---- character features

HostErr charCreate(ATE::_CharFeatures** features) {
    // There is no object to resolve yet, so this goes through runEntry with the suite's name and
    // version, where the other entries use __onTextObject. The 3 is the entry number.
    return runEntry(__textKindInfo(K::charFeatures).suite, __textKindInfo(K::charFeatures).version, 3, {},
                    [&](__HostState& s) -> HostErr {
                        // Checked before anything is made; otherwise a new object would exist with
                        // no handle returned to the caller.
                        if (!features)
                            return kHostBadParameterErr;
                        *features = handleRef<ATE::_CharFeatures*>(__makeCharFeatures(s.text, __TextCharAttrs{}));
                        return kHostNoErr;
                    });
}

// Passes the source's whole attribute set to the maker that charCreate uses, so unassigned
// attributes stay unassigned in the clone and the clone has a handle of its own.
HostErr charClone(ATE::_CharFeatures* ref, ATE::_CharFeatures** copy) {
    return __onTextObject(K::charFeatures, 4, {ref}, ref, [&](__HostState& s, __TextObject& o) -> HostErr {
        // As in charCreate, a null result pointer is refused before a new object is made.
        if (!copy)
            return kHostBadParameterErr;
        *copy = handleRef<ATE::_CharFeatures*>(__makeCharFeatures(s.text, charData(o).attrs));
        return kHostNoErr;
    });
}

// A indexes both kTextCharAttributes and attrs.values, so the two must keep the same order. The
// table row supplies the entry number, and Out comes from the type of the suite member the
// function is assigned to.
template <int A, class Out> HostErr charGet(ATE::_CharFeatures* ref, HostBool* assigned, Out* value) {
    return __onTextObject(K::charFeatures, kTextCharAttributes[A].get, {ref}, ref,
                          [&](__HostState& s, __TextObject& o) -> HostErr {
                              // Both pointers are checked before either is written, so a refused
                              // call leaves the caller's variables as they were.
                              if (!assigned || !value)
                                  return kHostBadParameterErr;
                              // An unassigned attribute is not an error: value gets zero, assigned
                              // gets 0 and the call succeeds. A stored size of 0 gives the same
                              // value with assigned 1, so only assigned tells the two apart.
                              const auto& v = charData(o).attrs.values[A];
                              if (v)
                                  __writeCharValue(s.text, *v, value);
                              else
                                  writeZero(value);
                              *assigned = HostBool(v.has_value());
                              return kHostNoErr;
                          });
}

// Works in three steps: convert the argument, check its range, then store it. A failure in the
// first two returns before the store, so the attribute keeps its earlier value or stays
// unassigned.
template <int A, class In> HostErr charSet(ATE::_CharFeatures* ref, In value) {
    return __onTextObject(K::charFeatures, kTextCharAttributes[A].set, {ref, value}, ref,
                          [&](__HostState& s, __TextObject& o) -> HostErr {
                              // Filled by readValue first, so that charData is not touched until
                              // the argument has been accepted.
                              __TextCharValue v;
                              // Any non-zero code ends the call, which relies on kHostNoErr being
                              // zero.
                              if (HostErr e = readValue(s.text, value, v))
                                  return e;
                              // Only float arguments are checked against a range here, and A is
                              // passed so that the limits can depend on the attribute. Integers
                              // are stored as given, and dash lists were already checked in
                              // readValue.
                              if constexpr (std::is_same_v<In, float>)
                                  if (!__textHoldsCharReal(A, value))
                                      return kHostOutOfRangeErr;
                              // Replaces the earlier value and makes the attribute assigned.
                              // Moving avoids a second copy of a dash list.
                              charData(o).attrs.values[A] = std::move(v);
                              return kHostNoErr;
                          });
}

// Takes the entry number of the clear call, not an attribute index as charGet and charSet do.
// Clearing an attribute that is already unassigned succeeds and changes nothing.
template <int Entry> HostErr charClear(ATE::_CharFeatures* ref) {
    return __onTextObject(K::charFeatures, Entry, {ref}, ref, [&](__HostState&, __TextObject& o) -> HostErr {
        // Goes through the whole table without stopping at the first match, so rows that share a
        // clear entry are reset together. For clearFont, Entry is 155 and each row whose clear is
        // 155 loses its value.
        for (size_t a = 0; a < kTextCharAttributes.size(); ++a)
            if (kTextCharAttributes[a].clear == Entry)
                charData(o).attrs.values[a].reset();
        return kHostNoErr;
    });
}

// ---- paragraph features

HostErr paraCreate(ATE::_ParaFeatures** features) {
    // The paragraph counterpart of charCreate: the same entry number 3, but the suite name and
    // version of paraFeatures, and a default __TextParaAttrs as the starting set.
    return runEntry(__textKindInfo(K::paraFeatures).suite, __textKindInfo(K::paraFeatures).version, 3, {},
                    [&](__HostState& s) -> HostErr {
                        // Refused before the object is made, as in charCreate.
                        if (!features)
                            return kHostBadParameterErr;
                        *features = handleRef<ATE::_ParaFeatures*>(__makeParaFeatures(s.text, __TextParaAttrs{}));
                        return kHostNoErr;
                    });
}

// Gives __paraFeatureValues the whole object instead of copying attrs as charClone does, because
// attrs.values does not carry the tab stops and default character features set through paraSet.
HostErr paraClone(ATE::_ParaFeatures* ref, ATE::_ParaFeatures** copy) {
    return __onTextObject(K::paraFeatures, 4, {ref}, ref, [&](__HostState& s, __TextObject& o) -> HostErr {
        if (!copy)
            return kHostBadParameterErr;
        *copy = handleRef<ATE::_ParaFeatures*>(__makeParaFeatures(s.text, __paraFeatureValues(s.text, o)));
        return kHostNoErr;
    });
}

// Tells which kind of held object belongs to a pointer type. Every type other than _TabStops maps
// to charFeatures, so a third object attribute needs its own case, or paraSet would replace the
// default character features with it.
template <class Out> constexpr K objectKind() {
    return std::is_same_v<Out, ATE::_TabStops*> ? K::tabStops : K::charFeatures;
}

// Has two sources, chosen by Out at compile time: a pointer is looked up among the objects the
// features hold, anything else is read from attrs.values[A].
template <int A, class Out> HostErr paraGet(ATE::_ParaFeatures* ref, HostBool* assigned, Out* value) {
    return __onTextObject(K::paraFeatures, kTextParaAttributes[A].get, {ref}, ref,
                          [&](__HostState& s, __TextObject& o) -> HostErr {
                              // Checked ahead of the lookup, so a refused call gives out no
                              // reference.
                              if (!assigned || !value)
                                  return kHostBadParameterErr;
                              if constexpr (std::is_pointer_v<Out>) {
                                  // The lookup goes by kind and not by A, which works because the
                                  // features keep at most one object of each kind; paraSet
                                  // maintains that.
                                  const uint64_t held = __paraFeatureObject(s.text, handleId(ref), objectKind<Out>());
                                  // An id of 0 means that no such object is held. Then no
                                  // reference is given and assigned becomes 0.
                                  if (held)
                                      s.text.giveReference(held);
                                  *value = handleRef<Out>(held);
                                  *assigned = HostBool(held != 0);
                              } else {
                                  // std::get throws if the stored alternative differs from the one
                                  // asked for, so the getter and setter of an index must agree on
                                  // the type. A bool is read back as int32_t because paraSet
                                  // stores it that way.
                                  const auto& v = paraData(o).attrs.values[A];
                                  if (!v)
                                      writeZero(value);
                                  else if constexpr (std::is_same_v<Out, HostBool>)
                                      *value = HostBool(std::get<int32_t>(*v) != 0);
                                  else
                                      *value = std::get<Out>(*v);
                                  *assigned = HostBool(v.has_value());
                              }
                              return kHostNoErr;
                          });
}

// Pointers change the held objects, while the other types are written to attrs.values[A]. Each
// error returns before either is changed.
template <int A, class In> HostErr paraSet(ATE::_ParaFeatures* ref, In value) {
    return __onTextObject(K::paraFeatures, kTextParaAttributes[A].set, {ref, value}, ref,
                          [&](__HostState& s, __TextObject& o) -> HostErr {
                              if constexpr (std::is_pointer_v<In>) {
                                  // The features hold the set they are given, shared with the caller.
                                  if (!value)
                                      return kHostBadParameterErr;
                                  // Checked before the held list is touched, so a dead handle
                                  // leaves the current object in place.
                                  if (!s.text.live(handleId(value), objectKind<In>()))
                                      return kHostDeadHandleErr;
                                  // Setting the object that is already held must not add a second
                                  // hold. The second of two equal setTabStops calls finds the id
                                  // here, skips hold, and the loop below passes over it too.
                                  if (std::find(o.held.begin(), o.held.end(), handleId(value)) == o.held.end())
                                      s.text.hold(handleId(ref), handleId(value));
                                  // Drops the earlier object of the same kind. With T1 and C held,
                                  // setting tab stops T2 first adds T2; then T1 goes, and C stays
                                  // because its kind differs. The loop runs over a copy so that it
                                  // stays valid while __unhold changes what is held. Each held id
                                  // must be known to the engine, since the result of known is used
                                  // directly.
                                  for (uint64_t id : std::vector<uint64_t>(o.held))
                                      if (id != handleId(value) && s.text.known(id)->kind == objectKind<In>())
                                          __unhold(s.text, handleId(ref), id);
                                  // Leaves the held object as the only source for this attribute,
                                  // so an older plain value cannot compete with it.
                                  paraData(o).attrs.values[A].reset();
                              } else if constexpr (std::is_same_v<In, HostBool>)
                                  paraData(o).attrs.values[A] = int32_t(value != 0);
                              else if constexpr (std::is_same_v<In, float>) {
                                  // The range is checked before the store, so a refused number
                                  // keeps the earlier value. Integers have no such check here.
                                  if (!__textHoldsParaReal(A, value))
                                      return kHostOutOfRangeErr;
                                  paraData(o).attrs.values[A] = value;
                              } else
                                  paraData(o).attrs.values[A] = value;
                              return kHostNoErr;
                          });
}

// Matches rows by clear entry as charClear does, but also has to let go of held objects, which
// resetting a value does not do.
template <int Entry> HostErr paraClear(ATE::_ParaFeatures* ref) {
    return __onTextObject(K::paraFeatures, Entry, {ref}, ref, [&](__HostState& s, __TextObject& o) -> HostErr {
        for (size_t a = 0; a < kTextParaAttributes.size(); ++a) {
            // Rows may share an entry, so the loop carries on after a match. clearWordSpacing is
            // one call for the three word spacing indices 14 to 16, and it resets those whose row
            // carries 101.
            if (kTextParaAttributes[a].clear != Entry)
                continue;
            paraData(o).attrs.values[a].reset();
            // Tab stops and default character features live in the held list. Without this step
            // and the next, paraGet would still find the object after the clear and report it as
            // assigned.
            if (a == size_t(kTextParaTabStops))
                __clearParaFeatureObject(s.text, handleId(ref), K::tabStops);
            if (a == size_t(kTextParaDefaultChars))
                __clearParaFeatureObject(s.text, handleId(ref), K::charFeatures);
        }
        return kHostNoErr;
    });
}

} // namespace

// Builds each suite as a table of function pointers and installs it once filled. Getters and
// setters are instantiated with an attribute index, clear functions with an entry number. The
// tables start zeroed, so a member that is not assigned stays null.
void installTextFeatureSuites(Host& host) {
    HostATECharFeaturesSuite chars{};
    chars.create = &charCreate;
    chars.clone = &charClone;
    // Only the index is written out. The type of the suite member fixes Out, and so which
    // conversion is compiled in.
    chars.getFont = &charGet<0>;
    chars.getFontSize = &charGet<1>;
    chars.getHorizontalScale = &charGet<2>;
    chars.getVerticalScale = &charGet<3>;
    chars.getAutoLeading = &charGet<4>;
    chars.getLeading = &charGet<5>;
    chars.getTracking = &charGet<6>;
    chars.getBaselineShift = &charGet<7>;
    chars.getCharacterRotation = &charGet<8>;
    chars.getAutoKernType = &charGet<9>;
    chars.getFontCapsOption = &charGet<10>;
    chars.getFontBaselineOption = &charGet<11>;
    chars.getFontOpenTypePositionOption = &charGet<12>;
    chars.getStrikethroughPosition = &charGet<13>;
    chars.getUnderlinePosition = &charGet<14>;
    chars.getUnderlineOffset = &charGet<15>;
    chars.getLigature = &charGet<16>;
    chars.getDiscretionaryLigatures = &charGet<17>;
    chars.getContextualLigatures = &charGet<18>;
    chars.getAlternateLigatures = &charGet<19>;
    chars.getOldStyle = &charGet<20>;
    chars.getFractions = &charGet<21>;
    chars.getOrdinals = &charGet<22>;
    chars.getSwash = &charGet<23>;
    chars.getTitling = &charGet<24>;
    chars.getConnectionForms = &charGet<25>;
    chars.getStylisticAlternates = &charGet<26>;
    chars.getOrnaments = &charGet<27>;
    chars.getFigureStyle = &charGet<28>;
    // The index follows the attribute table and not the order of the suite's members, so language
    // is 47 here between 28 and 29.
    chars.getLanguage = &charGet<47>;
    chars.getNoBreak = &charGet<29>;
    chars.getFillColor = &charGet<30>;
    // Fill takes indices 30 to 32 and stroke 33 to 35, each as colour, fill or stroke, then
    // visible. The two visible accessors, 32 and 35, are assigned near the end of this table.
    chars.getStrokeColor = &charGet<33>;
    chars.getFill = &charGet<31>;
    chars.getStroke = &charGet<34>;
    chars.getFillFirst = &charGet<36>;
    chars.getFillOverprint = &charGet<37>;
    chars.getStrokeOverprint = &charGet<38>;
    chars.getLineCap = &charGet<41>;
    chars.getLineJoin = &charGet<42>;
    chars.getLineWidth = &charGet<43>;
    chars.getMiterLimit = &charGet<44>;
    chars.getLineDashOffset = &charGet<45>;
    chars.getLineDashArray = &charGet<46>;
    // Each setter must use the index of its getter. A mismatch can still compile when the types
    // agree, and would then store one attribute and read another.
    chars.setFont = &charSet<0>;
    chars.setFontSize = &charSet<1>;
    chars.setHorizontalScale = &charSet<2>;
    chars.setVerticalScale = &charSet<3>;
    chars.setAutoLeading = &charSet<4>;
    chars.setLeading = &charSet<5>;
    chars.setTracking = &charSet<6>;
    chars.setBaselineShift = &charSet<7>;
    chars.setCharacterRotation = &charSet<8>;
    chars.setAutoKernType = &charSet<9>;
    chars.setFontCapsOption = &charSet<10>;
    chars.setFontBaselineOption = &charSet<11>;
    chars.setFontOpenTypePositionOption = &charSet<12>;
    chars.setStrikethroughPosition = &charSet<13>;
    chars.setUnderlinePosition = &charSet<14>;
    chars.setUnderlineOffset = &charSet<15>;
    chars.setLigature = &charSet<16>;
    chars.setDiscretionaryLigatures = &charSet<17>;
    chars.setContextualLigatures = &charSet<18>;
    chars.setAlternateLigatures = &charSet<19>;
    chars.setOldStyle = &charSet<20>;
    chars.setFractions = &charSet<21>;
    chars.setOrdinals = &charSet<22>;
    chars.setSwash = &charSet<23>;
    chars.setTitling = &charSet<24>;
    chars.setConnectionForms = &charSet<25>;
    chars.setStylisticAlternates = &charSet<26>;
    chars.setOrnaments = &charSet<27>;
    chars.setFigureStyle = &charSet<28>;
    chars.setLanguage = &charSet<47>;
    chars.setNoBreak = &charSet<29>;
    chars.setFillColor = &charSet<30>;
    chars.setStrokeColor = &charSet<33>;
    chars.setFill = &charSet<31>;
    chars.setStroke = &charSet<34>;
    chars.setFillFirst = &charSet<36>;
    chars.setFillOverprint = &charSet<37>;
    chars.setStrokeOverprint = &charSet<38>;
    chars.setLineCap = &charSet<41>;
    chars.setLineJoin = &charSet<42>;
    chars.setLineWidth = &charSet<43>;
    chars.setMiterLimit = &charSet<44>;
    chars.setLineDashOffset = &charSet<45>;
    chars.setLineDashArray = &charSet<46>;
    // From here the numbers are entry numbers to be matched against the table's clear column. An
    // attribute index would also compile, but it would reset the wrong rows or none.
    chars.clearFont = &charClear<155>;
    chars.clearFontSize = &charClear<156>;
    chars.clearHorizontalScale = &charClear<157>;
    chars.clearVerticalScale = &charClear<158>;
    chars.clearAutoLeading = &charClear<159>;
    chars.clearLeading = &charClear<160>;
    chars.clearTracking = &charClear<161>;
    chars.clearBaselineShift = &charClear<162>;
    chars.clearCharacterRotation = &charClear<163>;
    chars.clearAutoKernType = &charClear<164>;
    chars.clearFontCapsOption = &charClear<165>;
    chars.clearFontBaselineOption = &charClear<166>;
    chars.clearFontOpenTypePositionOption = &charClear<167>;
    chars.clearStrikethroughPosition = &charClear<168>;
    chars.clearUnderlinePosition = &charClear<169>;
    chars.clearUnderlineOffset = &charClear<170>;
    chars.clearLigature = &charClear<171>;
    chars.clearDiscretionaryLigatures = &charClear<172>;
    chars.clearContextualLigatures = &charClear<173>;
    chars.clearAlternateLigatures = &charClear<174>;
    chars.clearOldStyle = &charClear<175>;
    chars.clearFractions = &charClear<176>;
    chars.clearOrdinals = &charClear<177>;
    chars.clearSwash = &charClear<178>;
    chars.clearTitling = &charClear<179>;
    chars.clearConnectionForms = &charClear<180>;
    chars.clearStylisticAlternates = &charClear<181>;
    chars.clearOrnaments = &charClear<182>;
    chars.clearFigureStyle = &charClear<183>;
    // The entry numbers have gaps, as from 183 to 189 and then 204, so they cannot be worked out
    // from the attribute index.
    chars.clearLanguage = &charClear<189>;
    chars.clearNoBreak = &charClear<204>;
    chars.clearFillColor = &charClear<205>;
    chars.clearStrokeColor = &charClear<206>;
    chars.clearFill = &charClear<207>;
    chars.clearStroke = &charClear<208>;
    chars.clearFillFirst = &charClear<209>;
    chars.clearFillOverprint = &charClear<210>;
    chars.clearStrokeOverprint = &charClear<211>;
    chars.clearLineCap = &charClear<212>;
    chars.clearLineJoin = &charClear<213>;
    chars.clearLineWidth = &charClear<214>;
    chars.clearMiterLimit = &charClear<215>;
    chars.clearLineDashOffset = &charClear<216>;
    chars.clearLineDashArray = &charClear<217>;
    // These members come late in the suite, yet their indices 32 and 35 lie inside the fill and
    // stroke groups above.
    chars.getFillVisible = &charGet<32>;
    chars.getStrokeVisible = &charGet<35>;
    chars.setFillVisible = &charSet<32>;
    chars.setStrokeVisible = &charSet<35>;
    chars.clearFillVisible = &charClear<238>;
    chars.clearStrokeVisible = &charClear<239>;
    chars.getFillBackgroundColor = &charGet<39>;
    chars.getFillBackground = &charGet<40>;
    chars.setFillBackgroundColor = &charSet<39>;
    chars.setFillBackground = &charSet<40>;
    chars.clearFillBackgroundColor = &charClear<244>;
    chars.clearFillBackground = &charClear<245>;
    // The name and version come from the same kind record that charCreate passes to runEntry, so
    // the installed suite and its calls agree.
    host.installSuite(__textKindInfo(K::charFeatures).suite, __textKindInfo(K::charFeatures).version, chars);

    HostATEParaFeaturesSuite paras{};
    paras.create = &paraCreate;
    paras.clone = &paraClone;
    paras.getJustification = &paraGet<0>;
    paras.getFirstLineIndent = &paraGet<1>;
    paras.getStartIndent = &paraGet<2>;
    paras.getEndIndent = &paraGet<3>;
    paras.getSpaceBefore = &paraGet<4>;
    paras.getSpaceAfter = &paraGet<5>;
    paras.getAutoHyphenate = &paraGet<6>;
    paras.getHyphenatedWordSize = &paraGet<7>;
    paras.getPreHyphenSize = &paraGet<8>;
    paras.getPostHyphenSize = &paraGet<9>;
    paras.getConsecutiveHyphenLimit = &paraGet<10>;
    paras.getHyphenationZone = &paraGet<11>;
    paras.getHyphenateCapitalized = &paraGet<12>;
    paras.getHyphenationPreference = &paraGet<13>;
    paras.getDesiredWordSpacing = &paraGet<14>;
    // Each spacing group is indexed desired, minimum, maximum, while the members are listed
    // desired, maximum, minimum. Hence 14, 16, 15 here, then 17, 19, 18 and 20, 22, 21.
    paras.getMaxWordSpacing = &paraGet<16>;
    paras.getMinWordSpacing = &paraGet<15>;
    paras.getDesiredLetterSpacing = &paraGet<17>;
    paras.getMaxLetterSpacing = &paraGet<19>;
    paras.getMinLetterSpacing = &paraGet<18>;
    paras.getDesiredGlyphScaling = &paraGet<20>;
    paras.getMaxGlyphScaling = &paraGet<22>;
    paras.getMinGlyphScaling = &paraGet<21>;
    paras.getSingleWordJustification = &paraGet<23>;
    paras.getAutoLeadingPercentage = &paraGet<24>;
    paras.getLeadingType = &paraGet<25>;
    // This member and getDefaultCharFeatures have pointer results, so they compile to the held
    // object branch of paraGet.
    paras.getTabStops = &paraGet<26>;
    paras.getDefaultTabWidth = &paraGet<27>;
    paras.getEveryLineComposer = &paraGet<28>;
    paras.getDefaultCharFeatures = &paraGet<29>;
    paras.setJustification = &paraSet<0>;
    paras.setFirstLineIndent = &paraSet<1>;
    paras.setStartIndent = &paraSet<2>;
    paras.setEndIndent = &paraSet<3>;
    paras.setSpaceBefore = &paraSet<4>;
    paras.setSpaceAfter = &paraSet<5>;
    paras.setAutoHyphenate = &paraSet<6>;
    paras.setHyphenatedWordSize = &paraSet<7>;
    paras.setPreHyphenSize = &paraSet<8>;
    paras.setPostHyphenSize = &paraSet<9>;
    paras.setConsecutiveHyphenLimit = &paraSet<10>;
    paras.setHyphenationZone = &paraSet<11>;
    paras.setHyphenateCapitalized = &paraSet<12>;
    paras.setHyphenationPreference = &paraSet<13>;
    paras.setDesiredWordSpacing = &paraSet<14>;
    // Maximum is 16 and minimum 15, as in the getters; swapping them would compile, since both
    // take the same path through paraSet.
    paras.setMaxWordSpacing = &paraSet<16>;
    paras.setMinWordSpacing = &paraSet<15>;
    paras.setDesiredLetterSpacing = &paraSet<17>;
    paras.setMaxLetterSpacing = &paraSet<19>;
    paras.setMinLetterSpacing = &paraSet<18>;
    paras.setDesiredGlyphScaling = &paraSet<20>;
    paras.setMaxGlyphScaling = &paraSet<22>;
    paras.setMinGlyphScaling = &paraSet<21>;
    paras.setSingleWordJustification = &paraSet<23>;
    paras.setAutoLeadingPercentage = &paraSet<24>;
    paras.setLeadingType = &paraSet<25>;
    paras.setTabStops = &paraSet<26>;
    paras.setDefaultTabWidth = &paraSet<27>;
    paras.setEveryLineComposer = &paraSet<28>;
    paras.setDefaultCharFeatures = &paraSet<29>;
    paras.clearJustification = &paraClear<87>;
    paras.clearFirstLineIndent = &paraClear<88>;
    paras.clearStartIndent = &paraClear<89>;
    paras.clearEndIndent = &paraClear<90>;
    paras.clearSpaceBefore = &paraClear<91>;
    paras.clearSpaceAfter = &paraClear<92>;
    paras.clearAutoHyphenate = &paraClear<93>;
    paras.clearHyphenatedWordSize = &paraClear<94>;
    paras.clearPreHyphenSize = &paraClear<95>;
    paras.clearPostHyphenSize = &paraClear<96>;
    paras.clearConsecutiveHyphenLimit = &paraClear<97>;
    paras.clearHyphenationZone = &paraClear<98>;
    paras.clearHyphenateCapitalized = &paraClear<99>;
    paras.clearHyphenationPreference = &paraClear<100>;
    // One clear call serves a desired, minimum and maximum together, unlike the separate getters
    // and setters. The next two work the same way for letter spacing and glyph scaling.
    paras.clearWordSpacing = &paraClear<101>;
    paras.clearLetterSpacing = &paraClear<102>;
    paras.clearGlyphScaling = &paraClear<103>;
    paras.clearSingleWordJustification = &paraClear<104>;
    paras.clearAutoLeadingPercentage = &paraClear<105>;
    paras.clearLeadingType = &paraClear<106>;
    // The held tab stops are dropped only if the row at kTextParaTabStops carries this entry
    // number; clearDefaultCharFeatures depends on its own row in the same way.
    paras.clearTabStops = &paraClear<107>;
    paras.clearEveryLineComposer = &paraClear<116>;
    paras.clearDefaultCharFeatures = &paraClear<117>;
    paras.getComposerEngine = &paraGet<30>;
    paras.setComposerEngine = &paraSet<30>;
    paras.clearComposerEngine = &paraClear<128>;
    host.installSuite(__textKindInfo(K::paraFeatures).suite, __textKindInfo(K::paraFeatures).version, paras);
}

} // namespace hostsim
