// What the text engine's suite files share: the model helpers behind ranges, range sets, stories, paragraphs and
// their iterators, and the wrappers that find a suite argument's object. Internal to the host's text suites.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HostArtModel.h"
#include "HostText.h"
#include "HostTextAttributes.h"
#include "HostTextEntries.h"

namespace hostsim::textsuite {

using K = __TextKind;

__TextRangeData& rangeData(__TextObject& o);
uint64_t newRange(__HostTextEngineState& e, uint64_t story, int32_t start, int32_t end);
// A new list (set or iterator) of the kind holding `members`; member objects made for it carry no caller reference.
uint64_t newList(__HostTextEngineState& e, __TextKind kind, const std::vector<uint64_t>& members);
// Range objects for spans, held by nobody yet and counted by nobody: they live while a list holds them.
std::vector<uint64_t> memberRanges(__HostTextEngineState& e, const std::vector<__TextSpan>& spans);
uint64_t paragraphObject(__HostTextEngineState& e, uint64_t story, int32_t ordinal);
// Ordinals of the paragraphs meeting a span; an empty span meets its own paragraph.
std::vector<int32_t> paragraphsMeeting(const __TextStoryModel& m, int32_t start, int32_t end);
std::vector<__TextSpan> wordsMeeting(const __TextStoryModel& m, uint64_t story, int32_t start, int32_t end);
std::vector<__TextSpan> runsInside(const __TextStoryModel& m, uint64_t story, int32_t start, int32_t end);
std::vector<uint64_t> framesMeeting(const __HostState& s, const __TextStoryModel& m, int32_t start, int32_t end);
// The selected text within the spans.
std::vector<__TextSpan> selectionWithin(const __HostTextEngineState& e, uint64_t document,
                                        const std::vector<__TextSpan>& spans);

// Iterators and lists over spans.
uint64_t paragraphsIterator(__HostTextEngineState& e, const std::vector<__TextSpan>& spans);
uint64_t wordsIterator(__HostTextEngineState& e, const std::vector<__TextSpan>& spans);
uint64_t runsIterator(__HostTextEngineState& e, const std::vector<__TextSpan>& spans);
uint64_t rangeSet(__HostTextEngineState& e, const std::vector<__TextSpan>& spans);
uint64_t inspector(__HostTextEngineState& e, __TextKind kind, const std::vector<__TextSpan>& spans);

// Attributes over spans.
// Every character position of the spans; an empty span stands for its position.
std::vector<std::pair<uint64_t, int32_t>> charsOf(const __HostTextEngineState& e, const std::vector<__TextSpan>& spans);
std::vector<std::pair<uint64_t, int32_t>> parasOf(const __HostTextEngineState& e, const std::vector<__TextSpan>& spans);
__TextCharAttrs uniqueChars(const __HostState& s, const std::vector<__TextSpan>& spans, bool local);
__TextParaAttrs uniqueParas(const __HostState& s, const std::vector<__TextSpan>& spans, bool local);
bool anyLocalChars(const __HostTextEngineState& e, const std::vector<__TextSpan>& spans);
bool anyLocalParas(const __HostTextEngineState& e, const std::vector<__TextSpan>& spans);
// Unicode's case mappings over [start, end) of the story (0 upper, 1 lower, 2 title, 3 sentence case; title and
// sentence case read the paragraph before the span for where words and sentences start). A character whose mapping
// has another length (ß -> SS) is replaced as with __textReplace.
void changeCase(__HostTextEngineState& e, uint64_t story, int32_t start, int32_t end, int32_t code);
// Removes the spans from the document's selection.
void deselect(__TextDocumentModel& d, const std::vector<__TextSpan>& spans);
void select(__HostTextEngineState& e, const std::vector<__TextSpan>& spans, int32_t add);
// Text with its properties, copied out of a span.
// Text with the records of its units, as runs of units sharing one (how many, and the record).
struct Piece {
    uint64_t document = 0; // the one it came from, whose named styles its records name
    std::u16string text;
    std::vector<std::pair<size_t, __TextStoryModel::Props>> props;
};
Piece pieceOf(const __TextStoryModel& m, int32_t start, int32_t end);
void insertPiece(__HostTextEngineState& e, uint64_t story, int32_t at, const Piece& piece, uint64_t growing);
// Copies out at most `room` units of text; negative room or a null buffer with room is a bad parameter.
HostErr writeText(const __HostTextEngineState& e, const std::vector<__TextSpan>& spans, char16_t* buffer, int32_t room,
                  int32_t* written);
std::vector<__TextSpan> membersOf(__HostTextEngineState& e, const __TextObject& list);
// The features object a suite argument names, or null.
const __TextCharAttrs* charFeaturesArg(__HostTextEngineState& e, const void* ref);
// Read with the tab stops and default character features the features hold as objects.
std::optional<__TextParaAttrs> paraFeaturesArg(__HostTextEngineState& e, const void* ref);
uint64_t charFeatures(__HostTextEngineState& e, const __TextCharAttrs& attrs);
uint64_t paraFeatures(__HostTextEngineState& e, const __TextParaAttrs& attrs);
uint64_t styleNamed(const std::vector<uint64_t>& styles, __HostTextEngineState& e, const char16_t* name);
uint64_t styleList(__HostTextEngineState& e, __TextKind kind, uint64_t document, std::vector<uint64_t> styles);

// Changes the properties of every character of the spans.
template <class Change> void changeChars(__HostTextEngineState& e, const std::vector<__TextSpan>& spans, Change&& f) {
    for (const __TextSpan& span : spans) {
        __TextStoryModel& m = e.stories.at(span.story);
        for (int32_t i = span.start; i < span.end; ++i) {
            __TextStoryModel::Props props = m.props[m.charProps[size_t(i)]];
            f(props);
            __textSetProps(m, size_t(i), props);
        }
    }
}

template <class Change> void changeParas(__HostTextEngineState& e, const std::vector<__TextSpan>& spans, Change&& f) {
    for (const auto& [story, p] : parasOf(e, spans))
        f(e.stories.at(story).paras[size_t(p)]);
}

template <class Attrs> void overwrite(Attrs& target, const Attrs& with) {
    for (size_t i = 0; i < with.values.size(); ++i)
        if (with.values[i])
            target.values[i] = with.values[i];
}

template <class Ref> HostErr give(__HostTextEngineState& e, Ref* out, uint64_t id, bool counted) {
    if (!counted)
        e.giveReference(id);
    *out = handleRef<Ref>(id);
    return kHostNoErr;
}

// An output argument a suite entry needs: missing, it is a bad parameter.
template <class Out> HostErr outputCheck(Out* out) {
    return out ? kHostNoErr : kHostBadParameterErr;
}

// Runs a range entry on the range's data and story; a dead range is answered before `body` runs.
template <class Body>
HostErr onRange(int entry, std::initializer_list<HostArg> args, HostTextRangeRef range, Body&& body) {
    return __onTextObject(K::textRange, entry, args, range, [&](__HostState& s, __TextObject& o) {
        __TextRangeData& r = rangeData(o);
        return body(s, r, s.text.stories.at(r.story));
    });
}

inline std::vector<__TextSpan> spanOf(const __TextRangeData& r) {
    return {__TextSpan{r.story, r.start, r.end}};
}

// Runs a range-set entry on the set and the spans of its live members.
template <class Body>
HostErr onSet(int entry, std::initializer_list<HostArg> args, ATE::_TextRanges* set, Body&& body) {
    return __onTextObject(K::textRanges, entry, args, set,
                          [&](__HostState& s, __TextObject& o) { return body(s, o, membersOf(s.text, o)); });
}

inline uint64_t documentOfSpans(const __HostTextEngineState& e, const std::vector<__TextSpan>& spans) {
    return spans.empty() ? 0 : e.stories.at(spans.front().story).document;
}

// The style, feature and case operations whose only difference between a range and a range set is the spans they
// work on (HostTextFeatureSuites.cpp).
struct SpanOps {
    static HostErr clearNamedChar(__HostState& s, const std::vector<__TextSpan>& spans);
    static HostErr clearNamedPara(__HostState& s, const std::vector<__TextSpan>& spans);
    static HostErr uniqueChar(__HostState& s, const std::vector<__TextSpan>& spans, bool local,
                              ATE::_CharFeatures** out);
    static HostErr uniquePara(__HostState& s, const std::vector<__TextSpan>& spans, bool local,
                              ATE::_ParaFeatures** out);
    static HostErr setChar(__HostState& s, const std::vector<__TextSpan>& spans, const void* features, bool replace);
    static HostErr setPara(__HostState& s, const std::vector<__TextSpan>& spans, const void* features, bool replace);
    static HostErr clearChar(__HostState& s, const std::vector<__TextSpan>& spans);
    static HostErr clearPara(__HostState& s, const std::vector<__TextSpan>& spans);
    static HostErr changeCaseOf(__HostState& s, const std::vector<__TextSpan>& spans, int32_t code);
};

// The entries of "ATE TextRange Suite" and "ATE TextRanges Suite" over named styles and local features.
void __addRangeFeatureEntries(HostATETextRangeSuite& r);
void __addRangeSetFeatureEntries(HostATETextRangesSuite& rs);

// Installers of the suite families, called by installTextSuites.
void __installTextRangeSuites(Host& host);
void __installTextStorySuites(Host& host);

} // namespace hostsim::textsuite
