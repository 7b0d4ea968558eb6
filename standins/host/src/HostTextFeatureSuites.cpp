// The text engine's suite entries over named styles and local character and paragraph features, for ranges
// ("ATE TextRange Suite") and range sets ("ATE TextRanges Suite").
#include "HostTextSuiteSupport.h"

namespace hostsim::textsuite {

// Only the style id changes. The value 0 stands for no named style, matching
// rangeSetNamedCharStyle, which reads a 0 from its lookup as not found. The local overrides in
// p.local stay as they are; clearChar is the counterpart that drops those and keeps the style.
HostErr SpanOps::clearNamedChar(__HostState& s, const std::vector<__TextSpan>& spans) {
    changeChars(s.text, spans, [](__TextStoryModel::Props& p) { p.style = 0; });
    return kHostNoErr;
}

// Works on whole paragraph records through changeParas rather than on character properties, and
// leaves the paragraph's local features in place.
HostErr SpanOps::clearNamedPara(__HostState& s, const std::vector<__TextSpan>& spans) {
    changeParas(s.text, spans, [](__TextStoryModel::Para& p) { p.style = 0; });
    return kHostNoErr;
}

// The null test comes first, so no features object is made when there is nowhere to hand it back.
// The flag local goes straight to uniqueChars: the plain "unique" entries pass false, the "unique
// local" entries pass true.
HostErr SpanOps::uniqueChar(__HostState& s, const std::vector<__TextSpan>& spans, bool local,
                            ATE::_CharFeatures** out) {
    return out ? give(s.text, out, charFeatures(s.text, uniqueChars(s, spans, local)), true) : kHostBadParameterErr;
}

// Paragraph counterpart of uniqueChar, with the same null test ahead of the work and the same
// meaning of local.
HostErr SpanOps::uniquePara(__HostState& s, const std::vector<__TextSpan>& spans, bool local,
                            ATE::_ParaFeatures** out) {
    return out ? give(s.text, out, paraFeatures(s.text, uniqueParas(s, spans, local)), true) : kHostBadParameterErr;
}

// Shared by the "set" and "replace or add" entries, which differ only in the replace flag. With
// true the given attributes become the whole local set, so an earlier override that they lack is
// gone. With false the existing local set stays as the base and overwrite applies the given
// attributes to it.
HostErr SpanOps::setChar(__HostState& s, const std::vector<__TextSpan>& spans, const void* features, bool replace) {
    const __TextCharAttrs* with = charFeaturesArg(s.text, features);
    // A failed lookup has two causes, told apart by the raw reference: a null one is a bad
    // parameter, while a non-null one that resolves to nothing is reported as a dead handle.
    // Either way the function returns before any text is touched.
    if (!with)
        return features ? kHostDeadHandleErr : kHostBadParameterErr;
    // The lookup gives a pointer to attributes held elsewhere, and changeChars is about to modify
    // the same engine state. Working from a value keeps the attributes fixed for the whole run.
    const __TextCharAttrs copy = *with;
    changeChars(s.text, spans, [&](__TextStoryModel::Props& p) {
        if (replace)
            p.local = copy;
        else
            overwrite(p.local, copy);
    });
    return kHostNoErr;
}

// Same contract as setChar, including the two meanings of replace, but the lookup returns an
// optional value instead of a pointer.
HostErr SpanOps::setPara(__HostState& s, const std::vector<__TextSpan>& spans, const void* features, bool replace) {
    const std::optional<__TextParaAttrs> with = paraFeaturesArg(s.text, features);
    // As in setChar, null gives kHostBadParameterErr and an unresolved reference gives
    // kHostDeadHandleErr, both before any paragraph changes.
    if (!with)
        return features ? kHostDeadHandleErr : kHostBadParameterErr;
    const __TextParaAttrs copy = *with;
    changeParas(s.text, spans, [&](__TextStoryModel::Para& p) {
        if (replace)
            p.local = copy;
        else
            overwrite(p.local, copy);
    });
    return kHostNoErr;
}

// Resets the local set to its default-constructed state. The named style id in the same record is
// kept, so clearing both takes a call to clearNamedChar as well.
HostErr SpanOps::clearChar(__HostState& s, const std::vector<__TextSpan>& spans) {
    changeChars(s.text, spans, [](__TextStoryModel::Props& p) { p.local = {}; });
    return kHostNoErr;
}

// Resets the paragraphs' local features only; their named style id survives.
HostErr SpanOps::clearPara(__HostState& s, const std::vector<__TextSpan>& spans) {
    changeParas(s.text, spans, [](__TextStoryModel::Para& p) { p.local = {}; });
    return kHostNoErr;
}

// Accepts codes 0 to 3; -1 or 4, for instance, is refused before any text changes. Suppose one
// story has spans 2 to 5 and 10 to 14. Were the first handled first and grew by one character, the
// second's text would sit at 11 to 15 and its stored positions would be stale. Handling 10 to 14
// first leaves 2 to 5 valid.
HostErr SpanOps::changeCaseOf(__HostState& s, const std::vector<__TextSpan>& spans, int32_t code) {
    if (code < 0 || code > 3)
        return kHostBadParameterErr;
    // Last first: a change of length moves what follows it in its story, not what comes before.
    std::vector<__TextSpan> order = spans;
    // Stories ascend and starts descend within a story: (story 1, start 0), (2, 3), (1, 8) becomes
    // (1, 8), (1, 0), (2, 3). The order between stories has no effect on positions, since a change
    // moves text only in its own story. The sort runs on a copy because the caller's spans are
    // const.
    std::stable_sort(order.begin(), order.end(), [](const __TextSpan& a, const __TextSpan& b) {
        return a.story != b.story ? a.story < b.story : a.start > b.start;
    });
    for (const __TextSpan& span : order)
        changeCase(s.text, span.story, span.start, span.end, code);
    return kHostNoErr;
}

namespace {

// Named styles in use over the spans, in the document's order.
std::vector<uint64_t> charStylesIn(__HostTextEngineState& e, const __TextDocumentModel& d,
                                   const std::vector<__TextSpan>& spans) {
    // A set, because many characters share one style and the id is needed once, for the lookup
    // below.
    std::set<uint64_t> used;
    // Style ids are reached in two steps: charProps holds an index for each character position,
    // and props holds the record at that index. A position at or past the end of charProps has no
    // index and is skipped, which keeps the access within bounds.
    for (const auto& [story, at] : charsOf(e, spans)) {
        const __TextStoryModel& m = e.stories.at(story);
        if (at < int32_t(m.charProps.size()))
            used.insert(m.props[m.charProps[size_t(at)]].style);
    }
    // Walking the document's list, not the set, gives document order instead of numeric order and
    // drops ids the list lacks. With charStyles 9, 4, 7 and used ids 0, 4, 9 the result is 9, 4.
    std::vector<uint64_t> out;
    for (uint64_t id : d.charStyles)
        if (used.count(id))
            out.push_back(id);
    return out;
}

// Simpler than charStylesIn, as a paragraph record carries its style id directly. The index is not
// tested here, so this relies on parasOf yielding only paragraphs that exist in the story.
std::vector<uint64_t> paraStylesIn(__HostTextEngineState& e, const __TextDocumentModel& d,
                                   const std::vector<__TextSpan>& spans) {
    std::set<uint64_t> used;
    for (const auto& [story, p] : parasOf(e, spans))
        used.insert(e.stories.at(story).paras[size_t(p)].style);
    // Filtered through the document's list for the same reasons as the character styles: its order
    // is kept and unlisted ids fall out.
    std::vector<uint64_t> out;
    for (uint64_t id : d.paraStyles)
        if (used.count(id))
            out.push_back(id);
    return out;
}

// The first argument of onRange is the entry's number. In this group the numbers run from 16 to
// 33, in the order in which __addRangeFeatureEntries fills the table, so each must stay paired
// with its own entry.
HostErr rangeCharStyles(HostTextRangeRef range, ATE::_CharStyles** out) {
    return onRange(16, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel& m) {
        if (!out)
            return kHostBadParameterErr;
        // The styles come from the document that owns the range's story, and the same document is
        // passed on to the style list.
        const auto& d = s.text.documentModel(m.document);
        return give(s.text, out, styleList(s.text, K::charStyles, m.document, charStylesIn(s.text, d, spanOf(r))),
                    true);
    });
}

HostErr rangeParaStyles(HostTextRangeRef range, ATE::_ParaStyles** out) {
    return onRange(17, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel& m) {
        if (!out)
            return kHostBadParameterErr;
        const auto& d = s.text.documentModel(m.document);
        return give(s.text, out, styleList(s.text, K::paraStyles, m.document, paraStylesIn(s.text, d, spanOf(r))),
                    true);
    });
}

// An unknown name is not an error: the text stays unchanged, *found becomes false and the call
// still returns kHostNoErr. Callers must therefore read found, not just the result. A null name or
// found is refused before anything changes.
HostErr rangeSetNamedCharStyle(HostTextRangeRef range, const char16_t* name, HostBool* found) {
    return onRange(18, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel& m) {
        if (!name || !found)
            return kHostBadParameterErr;
        uint64_t style = styleNamed(s.text.documentModel(m.document).charStyles, s.text, name);
        if (style)
            changeChars(s.text, spanOf(r), [&](__TextStoryModel::Props& p) { p.style = style; });
        *found = style != 0;
        return kHostNoErr;
    });
}

// Searches the document's paragraph styles only, so a character style of the same name does not
// count as found. An unknown name is reported through found, as for characters.
HostErr rangeSetNamedParaStyle(HostTextRangeRef range, const char16_t* name, HostBool* found) {
    return onRange(19, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel& m) {
        if (!name || !found)
            return kHostBadParameterErr;
        uint64_t style = styleNamed(s.text.documentModel(m.document).paraStyles, s.text, name);
        if (style)
            changeParas(s.text, spanOf(r), [&](__TextStoryModel::Para& p) { p.style = style; });
        *found = style != 0;
        return kHostNoErr;
    });
}

// spanOf turns the single range into the span list that SpanOps expects, which lets ranges and
// range sets share one implementation.
HostErr rangeClearNamedCharStyle(HostTextRangeRef range) {
    return onRange(20, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return SpanOps::clearNamedChar(s, spanOf(r));
    });
}
HostErr rangeClearNamedParaStyle(HostTextRangeRef range) {
    return onRange(21, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return SpanOps::clearNamedPara(s, spanOf(r));
    });
}
HostErr rangeUniqueChar(HostTextRangeRef range, ATE::_CharFeatures** out) {
    return onRange(22, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return SpanOps::uniqueChar(s, spanOf(r), false, out);
    });
}
HostErr rangeUniquePara(HostTextRangeRef range, ATE::_ParaFeatures** out) {
    return onRange(23, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return SpanOps::uniquePara(s, spanOf(r), false, out);
    });
}
// The output is written only once it is known to be non-null; on an error the caller's variable
// keeps its old value.
HostErr rangeHasLocalChar(HostTextRangeRef range, HostBool* has) {
    return onRange(24, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        if (!has)
            return kHostBadParameterErr;
        *has = anyLocalChars(s.text, spanOf(r));
        return kHostNoErr;
    });
}
HostErr rangeHasLocalPara(HostTextRangeRef range, HostBool* has) {
    return onRange(25, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        if (!has)
            return kHostBadParameterErr;
        *has = anyLocalParas(s.text, spanOf(r));
        return kHostNoErr;
    });
}
// Differs from rangeUniqueChar only in passing true for local.
HostErr rangeUniqueLocalChar(HostTextRangeRef range, ATE::_CharFeatures** out) {
    return onRange(26, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return SpanOps::uniqueChar(s, spanOf(r), true, out);
    });
}
HostErr rangeUniqueLocalPara(HostTextRangeRef range, ATE::_ParaFeatures** out) {
    return onRange(27, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return SpanOps::uniquePara(s, spanOf(r), true, out);
    });
}
// The features reference is listed among the entry's arguments beside the range, but it is
// resolved only in SpanOps::setChar, which also decides between the null and dead-handle errors.
HostErr rangeSetLocalChar(HostTextRangeRef range, ATE::_CharFeatures* features) {
    return onRange(28, {range, features}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return SpanOps::setChar(s, spanOf(r), features, true);
    });
}
// Passing false keeps the range's present local features as the base, where rangeSetLocalChar
// discards them.
HostErr rangeReplaceOrAddLocalChar(HostTextRangeRef range, ATE::_CharFeatures* features) {
    return onRange(29, {range, features}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return SpanOps::setChar(s, spanOf(r), features, false);
    });
}
HostErr rangeClearLocalChar(HostTextRangeRef range) {
    return onRange(30, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return SpanOps::clearChar(s, spanOf(r));
    });
}
HostErr rangeSetLocalPara(HostTextRangeRef range, ATE::_ParaFeatures* features) {
    return onRange(31, {range, features}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return SpanOps::setPara(s, spanOf(r), features, true);
    });
}
// Applies the given features over each paragraph's present local set; rangeSetLocalPara swaps the
// whole set instead.
HostErr rangeReplaceOrAddLocalPara(HostTextRangeRef range, ATE::_ParaFeatures* features) {
    return onRange(32, {range, features}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return SpanOps::setPara(s, spanOf(r), features, false);
    });
}
HostErr rangeClearLocalPara(HostTextRangeRef range) {
    return onRange(33, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return SpanOps::clearPara(s, spanOf(r));
    });
}

// onSet hands the body the spans of the set, so no spanOf is needed here. The set object itself
// goes unused and is left unnamed. Entry numbers for range sets run from 13 to 26 in this group.
HostErr setsClearNamedChar(ATE::_TextRanges* set) {
    return onSet(13, {set}, set,
                 [&](__HostState& s, __TextObject&, const auto& spans) { return SpanOps::clearNamedChar(s, spans); });
}
HostErr setsClearNamedPara(ATE::_TextRanges* set) {
    return onSet(14, {set}, set,
                 [&](__HostState& s, __TextObject&, const auto& spans) { return SpanOps::clearNamedPara(s, spans); });
}
HostErr setsUniqueChar(ATE::_TextRanges* set, ATE::_CharFeatures** out) {
    return onSet(15, {set}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        return SpanOps::uniqueChar(s, spans, false, out);
    });
}
HostErr setsUniquePara(ATE::_TextRanges* set, ATE::_ParaFeatures** out) {
    return onSet(16, {set}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        return SpanOps::uniquePara(s, spans, false, out);
    });
}
// Gives one answer for all the set's spans together, not one for each range.
HostErr setsHasLocalChar(ATE::_TextRanges* set, HostBool* has) {
    return onSet(17, {set}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        if (!has)
            return kHostBadParameterErr;
        *has = anyLocalChars(s.text, spans);
        return kHostNoErr;
    });
}
HostErr setsHasLocalPara(ATE::_TextRanges* set, HostBool* has) {
    return onSet(18, {set}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        if (!has)
            return kHostBadParameterErr;
        *has = anyLocalParas(s.text, spans);
        return kHostNoErr;
    });
}
HostErr setsUniqueLocalChar(ATE::_TextRanges* set, ATE::_CharFeatures** out) {
    return onSet(19, {set}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        return SpanOps::uniqueChar(s, spans, true, out);
    });
}
HostErr setsUniqueLocalPara(ATE::_TextRanges* set, ATE::_ParaFeatures** out) {
    return onSet(20, {set}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        return SpanOps::uniquePara(s, spans, true, out);
    });
}
// Every span in the set receives the same attributes, since setChar resolves the features once and
// copies them before it changes any text.
HostErr setsSetLocalChar(ATE::_TextRanges* set, ATE::_CharFeatures* features) {
    return onSet(21, {set, features}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        return SpanOps::setChar(s, spans, features, true);
    });
}
HostErr setsReplaceOrAddLocalChar(ATE::_TextRanges* set, ATE::_CharFeatures* features) {
    return onSet(22, {set, features}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        return SpanOps::setChar(s, spans, features, false);
    });
}
HostErr setsClearLocalChar(ATE::_TextRanges* set) {
    return onSet(23, {set}, set,
                 [&](__HostState& s, __TextObject&, const auto& spans) { return SpanOps::clearChar(s, spans); });
}
HostErr setsSetLocalPara(ATE::_TextRanges* set, ATE::_ParaFeatures* features) {
    return onSet(24, {set, features}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        return SpanOps::setPara(s, spans, features, true);
    });
}
// The false flag merges into existing local paragraph features; setsSetLocalPara passes true to
// replace them.
HostErr setsReplaceOrAddLocalPara(ATE::_TextRanges* set, ATE::_ParaFeatures* features) {
    return onSet(25, {set, features}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        return SpanOps::setPara(s, spans, features, false);
    });
}
HostErr setsClearLocalPara(ATE::_TextRanges* set) {
    return onSet(26, {set}, set,
                 [&](__HostState& s, __TextObject&, const auto& spans) { return SpanOps::clearPara(s, spans); });
}

} // namespace

// Fills only the style and feature slots and leaves the table's other fields as they were.
// Pointing a slot at another function also changes the entry number under which the call runs,
// because the number is fixed inside the function.
void __addRangeFeatureEntries(HostATETextRangeSuite& r) {
    r.getNamedCharStyles = &rangeCharStyles;
    r.getNamedParaStyles = &rangeParaStyles;
    r.setNamedCharStyle = &rangeSetNamedCharStyle;
    r.setNamedParaStyle = &rangeSetNamedParaStyle;
    r.clearNamedCharStyle = &rangeClearNamedCharStyle;
    r.clearNamedParaStyle = &rangeClearNamedParaStyle;
    r.getUniqueCharFeatures = &rangeUniqueChar;
    r.getUniqueParaFeatures = &rangeUniquePara;
    r.hasLocalCharFeatures = &rangeHasLocalChar;
    r.hasLocalParaFeatures = &rangeHasLocalPara;
    r.getUniqueLocalCharFeatures = &rangeUniqueLocalChar;
    r.getUniqueLocalParaFeatures = &rangeUniqueLocalPara;
    r.setLocalCharFeatures = &rangeSetLocalChar;
    r.replaceOrAddLocalCharFeatures = &rangeReplaceOrAddLocalChar;
    r.clearLocalCharFeatures = &rangeClearLocalChar;
    r.setLocalParaFeatures = &rangeSetLocalPara;
    r.replaceOrAddLocalParaFeatures = &rangeReplaceOrAddLocalPara;
    r.clearLocalParaFeatures = &rangeClearLocalPara;
}

// Has no slots for listing or setting named styles, only for clearing them. Its numbers are
// separate from those of the range table: 16 is setsUniquePara here but rangeCharStyles there, so
// a number cannot be carried over from one group to the other.
void __addRangeSetFeatureEntries(HostATETextRangesSuite& rs) {
    rs.clearNamedCharStyle = &setsClearNamedChar;
    rs.clearNamedParaStyle = &setsClearNamedPara;
    rs.getUniqueCharFeatures = &setsUniqueChar;
    rs.getUniqueParaFeatures = &setsUniquePara;
    rs.hasLocalCharFeatures = &setsHasLocalChar;
    rs.hasLocalParaFeatures = &setsHasLocalPara;
    rs.getUniqueLocalCharFeatures = &setsUniqueLocalChar;
    rs.getUniqueLocalParaFeatures = &setsUniqueLocalPara;
    rs.setLocalCharFeatures = &setsSetLocalChar;
    rs.replaceOrAddLocalCharFeatures = &setsReplaceOrAddLocalChar;
    rs.clearLocalCharFeatures = &setsClearLocalChar;
    rs.setLocalParaFeatures = &setsSetLocalPara;
    rs.replaceOrAddLocalParaFeatures = &setsReplaceOrAddLocalPara;
    rs.clearLocalParaFeatures = &setsClearLocalPara;
}

} // namespace hostsim::textsuite
