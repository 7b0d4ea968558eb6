// The text engine's suites over its text model: "AI Text Frame Suite" 14 and 15 between art and frames, frames,
// ranges, range sets, stories, the story set, paragraphs and the iterators over them; and the glyph outlines an
// expansion makes of a frame's lines.
#include <algorithm>

#include "HostArtModel.h"
#include "HostText.h"
#include "HostTextAttributes.h"
#include "HostTextEntries.h"

namespace hostsim {

namespace {

using K = __TextKind;

constexpr const char* kFrames = "AI Text Frame Suite";
constexpr int32_t kFramesVersion = 3;

// ---- helpers over the model

__TextRangeData& rangeData(__TextObject& o) {
    return __payload<__TextRangeData>(o);
}

uint64_t newRange(__HostTextEngineState& e, uint64_t story, int32_t start, int32_t end) {
    auto data = std::make_unique<__TextRangeData>();
    data->story = story;
    data->start = start;
    data->end = end;
    uint64_t id = e.make(K::textRange, std::move(data));
    e.stories.at(story).ranges.insert(id);
    return id;
}

// A new list (set or iterator) of the kind holding `members`; member objects made for it carry no caller reference.
uint64_t newList(__HostTextEngineState& e, __TextKind kind, const std::vector<uint64_t>& members) {
    auto data = std::make_unique<__TextListData>();
    data->members = members;
    uint64_t id = e.make(kind, std::move(data));
    for (uint64_t m : members)
        e.hold(id, m);
    return id;
}

// Range objects for spans, held by nobody yet and counted by nobody: they live while a list holds them.
std::vector<uint64_t> memberRanges(__HostTextEngineState& e, const std::vector<__TextSpan>& spans) {
    std::vector<uint64_t> out;
    for (const __TextSpan& span : spans) {
        uint64_t id = newRange(e, span.story, span.start, span.end);
        e.known(id)->references = 0;
        out.push_back(id);
    }
    return out;
}

uint64_t paragraphObject(__HostTextEngineState& e, uint64_t story, int32_t ordinal) {
    __TextStoryModel& m = e.stories.at(story);
    if (m.paraObjects.size() <= size_t(ordinal))
        m.paraObjects.resize(size_t(ordinal) + 1, 0);
    uint64_t& id = m.paraObjects[size_t(ordinal)];
    if (!id || !e.live(id, K::paragraph)) {
        auto data = std::make_unique<__TextParagraphData>();
        data->story = story;
        data->ordinal = ordinal;
        id = e.make(K::paragraph, std::move(data), m.document);
    }
    return id;
}

// Ordinals of the paragraphs meeting a span; an empty span meets its own paragraph.
std::vector<int32_t> paragraphsMeeting(const __TextStoryModel& m, int32_t start, int32_t end) {
    std::vector<int32_t> out;
    const auto paras = __textParagraphs(m.text);
    for (size_t i = 0; i < paras.size(); ++i) {
        const auto [ps, pe] = paras[i];
        const bool last = i + 1 == paras.size();
        const bool meets = start == end ? (ps <= start && (start < pe || last)) : (ps < end && start < pe);
        if (meets)
            out.push_back(int32_t(i));
    }
    return out;
}

std::vector<__TextSpan> wordsMeeting(const __TextStoryModel& m, uint64_t story, int32_t start, int32_t end) {
    std::vector<__TextSpan> out;
    for (const auto& [ws, we] : __textWords(m.text, 0, int32_t(m.text.size())))
        if (start == end ? (ws <= start && start < we) : (ws < end && start < we))
            out.push_back(__TextSpan{story, ws, we});
    return out;
}

std::vector<__TextSpan> runsInside(const __TextStoryModel& m, uint64_t story, int32_t start, int32_t end) {
    std::vector<__TextSpan> out;
    for (const auto& [rs, re] : __textRuns(m, start, end))
        out.push_back(__TextSpan{story, rs, re});
    return out;
}

std::vector<uint64_t> framesMeeting(const __HostState& s, const __TextStoryModel& m, int32_t start, int32_t end) {
    std::vector<uint64_t> out;
    for (uint64_t f : m.frames) {
        const auto [fs, fe] = __textFrameSpan(s, f);
        if (start == end ? (fs <= start && start <= fe) : (fs < end && start < fe)) {
            out.push_back(f);
            if (start == end)
                break;
        }
    }
    return out;
}

// The selected text within the spans.
std::vector<__TextSpan> selectionWithin(const __HostTextEngineState& e, uint64_t document,
                                        const std::vector<__TextSpan>& spans) {
    std::vector<__TextSpan> out;
    auto doc = e.documents.find(document);
    if (doc == e.documents.end())
        return out;
    for (const __TextSpan& span : spans)
        for (const auto& sel : doc->second.selection)
            if (sel.story == span.story) {
                int32_t a = std::max(sel.start, span.start), b = std::min(sel.end, span.end);
                if (a < b || (a == b && sel.start == sel.end && span.start <= a && a <= span.end))
                    out.push_back(__TextSpan{span.story, a, b});
            }
    return out;
}

// ---- iterators and lists over spans

uint64_t paragraphsIterator(__HostTextEngineState& e, const std::vector<__TextSpan>& spans) {
    std::vector<uint64_t> members;
    for (const __TextSpan& span : spans)
        for (int32_t ordinal : paragraphsMeeting(e.stories.at(span.story), span.start, span.end))
            members.push_back(paragraphObject(e, span.story, ordinal));
    return newList(e, K::paragraphsIterator, members);
}

uint64_t wordsIterator(__HostTextEngineState& e, const std::vector<__TextSpan>& spans) {
    std::vector<__TextSpan> words;
    for (const __TextSpan& span : spans) {
        auto w = wordsMeeting(e.stories.at(span.story), span.story, span.start, span.end);
        words.insert(words.end(), w.begin(), w.end());
    }
    return newList(e, K::wordsIterator, memberRanges(e, words));
}

uint64_t runsIterator(__HostTextEngineState& e, const std::vector<__TextSpan>& spans) {
    std::vector<__TextSpan> runs;
    for (const __TextSpan& span : spans) {
        auto r = runsInside(e.stories.at(span.story), span.story, span.start, span.end);
        runs.insert(runs.end(), r.begin(), r.end());
    }
    return newList(e, K::textRunsIterator, memberRanges(e, runs));
}

uint64_t rangeSet(__HostTextEngineState& e, const std::vector<__TextSpan>& spans) {
    return newList(e, K::textRanges, memberRanges(e, spans));
}

uint64_t inspector(__HostTextEngineState& e, __TextKind kind, const std::vector<__TextSpan>& spans) {
    auto data = std::make_unique<__TextInspectorData>();
    uint64_t id = e.make(kind, std::move(data));
    for (uint64_t r : memberRanges(e, spans)) {
        __payload<__TextInspectorData>(*e.known(id)).ranges.push_back(r);
        e.hold(id, r);
    }
    return id;
}

// ---- attributes over spans

template <class Attrs, class Get>
Attrs uniqueOver(size_t count, Get&& valuesAt, int n) {
    // Assigned where every item gives one value; valuesAt(i, a) is the value of attribute a at item i.
    Attrs out;
    for (int a = 0; a < n; ++a) {
        bool same = true;
        std::optional<typename decltype(out.values)::value_type::value_type> first;
        for (size_t i = 0; i < count && same; ++i) {
            auto v = valuesAt(i, a);
            if (!v)
                same = false;
            else if (i == 0)
                first = *v;
            else if (!(*v == *first))
                same = false;
        }
        if (same && first)
            out.values[size_t(a)] = first;
    }
    return out;
}

// Every character position of the spans; an empty span stands for its position.
std::vector<std::pair<uint64_t, int32_t>> charsOf(const __HostTextEngineState& e,
                                                  const std::vector<__TextSpan>& spans) {
    std::vector<std::pair<uint64_t, int32_t>> out;
    for (const __TextSpan& span : spans) {
        if (span.start == span.end) {
            const int32_t size = int32_t(e.stories.at(span.story).text.size());
            out.emplace_back(span.story, std::min(span.start, std::max(0, size - 1)));
        }
        for (int32_t i = span.start; i < span.end; ++i)
            out.emplace_back(span.story, i);
    }
    return out;
}

std::vector<std::pair<uint64_t, int32_t>> parasOf(const __HostTextEngineState& e,
                                                  const std::vector<__TextSpan>& spans) {
    std::vector<std::pair<uint64_t, int32_t>> out;
    for (const __TextSpan& span : spans)
        for (int32_t p : paragraphsMeeting(e.stories.at(span.story), span.start, span.end))
            out.emplace_back(span.story, p);
    return out;
}

__TextCharAttrs uniqueChars(const __HostState& s, const std::vector<__TextSpan>& spans, bool local) {
    const auto chars = charsOf(s.text, spans);
    return uniqueOver<__TextCharAttrs>(
        chars.size(),
        [&](size_t i, int a) -> std::optional<__TextCharValue> {
            const auto [story, at] = chars[i];
            if (!local)
                return __effectiveCharValue(s, story, at, a);
            const __TextStoryModel& m = s.text.stories.at(story);
            if (at >= int32_t(m.charProps.size()))
                return std::nullopt;
            return m.props[m.charProps[size_t(at)]].local.values[size_t(a)];
        },
        kTextCharAttrCount);
}

__TextParaAttrs uniqueParas(const __HostState& s, const std::vector<__TextSpan>& spans, bool local) {
    const auto paras = parasOf(s.text, spans);
    return uniqueOver<__TextParaAttrs>(
        paras.size(),
        [&](size_t i, int a) -> std::optional<__TextParaValue> {
            const auto [story, p] = paras[i];
            if (!local)
                return __effectiveParaValue(s, story, p, a);
            return s.text.stories.at(story).paras[size_t(p)].local.values[size_t(a)];
        },
        kTextParaAttrCount);
}

bool anyLocalChars(const __HostTextEngineState& e, const std::vector<__TextSpan>& spans) {
    for (const __TextSpan& span : spans) {
        const __TextStoryModel& m = e.stories.at(span.story);
        for (int32_t i = span.start; i < span.end; ++i)
            if (!m.props[m.charProps[size_t(i)]].local.empty())
                return true;
    }
    return false;
}

bool anyLocalParas(const __HostTextEngineState& e, const std::vector<__TextSpan>& spans) {
    for (const auto& [story, p] : parasOf(e, spans))
        if (!e.stories.at(story).paras[size_t(p)].local.empty())
            return true;
    return false;
}

// Changes the properties of every character of the spans.
template <class Change> void changeChars(__HostTextEngineState& e, const std::vector<__TextSpan>& spans, Change&& f) {
    for (const __TextSpan& span : spans) {
        __TextStoryModel& m = e.stories.at(span.story);
        for (int32_t i = span.start; i < span.end; ++i) {
            __TextStoryModel::Props props = m.props[m.charProps[size_t(i)]];
            f(props);
            m.charProps[size_t(i)] = __textInternProps(m, props);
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

// Latin-1 case changes: 0 upper, 1 lower, 2 title, 3 sentence.
char16_t upper(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return char16_t(c - 0x20);
    return c;
}
char16_t lower(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return char16_t(c + 0x20);
    return c;
}

void changeCase(__TextStoryModel& m, int32_t start, int32_t end, int32_t code) {
    bool wordStart = start == 0 || std::u16string_view(u" \t\r\n").find(m.text[size_t(start) - 1]) != std::u16string_view::npos;
    bool sentenceStart = true;
    for (int32_t i = start; i < end; ++i) {
        char16_t& c = m.text[size_t(i)];
        const bool space = c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
        switch (code) {
        case 0:
            c = upper(c);
            break;
        case 1:
            c = lower(c);
            break;
        case 2:
            c = wordStart ? upper(c) : lower(c);
            break;
        default:
            if (!space && sentenceStart) {
                c = upper(c);
                sentenceStart = false;
            } else {
                c = lower(c);
            }
            if (c == u'.' || c == u'!' || c == u'?' || c == u'\r')
                sentenceStart = true;
            break;
        }
        wordStart = space;
    }
}

// Removes the spans from the document's selection.
void deselect(__TextDocumentModel& d, const std::vector<__TextSpan>& spans) {
    for (const __TextSpan& span : spans) {
        std::vector<__TextDocumentModel::Span> kept;
        for (const auto& sel : d.selection) {
            if (sel.story != span.story || sel.end <= span.start || span.end <= sel.start) {
                kept.push_back(sel);
                continue;
            }
            if (sel.start < span.start)
                kept.push_back({sel.story, sel.start, span.start});
            if (span.end < sel.end)
                kept.push_back({sel.story, span.end, sel.end});
        }
        d.selection = std::move(kept);
    }
}

void select(__HostTextEngineState& e, const std::vector<__TextSpan>& spans, int32_t add) {
    if (spans.empty())
        return;
    __TextDocumentModel& d = e.documentModel(e.stories.at(spans.front().story).document);
    if (!add)
        d.selection.clear();
    for (const __TextSpan& span : spans)
        d.selection.push_back({span.story, span.start, span.end});
}

// Text with its properties, copied out of a span.
struct Piece {
    std::u16string text;
    std::vector<__TextStoryModel::Props> props;
};

Piece pieceOf(const __TextStoryModel& m, int32_t start, int32_t end) {
    Piece p;
    p.text = m.text.substr(size_t(start), size_t(end - start));
    for (int32_t i = start; i < end; ++i)
        p.props.push_back(m.props[m.charProps[size_t(i)]]);
    return p;
}

void insertPiece(__HostTextEngineState& e, uint64_t story, int32_t at, const Piece& piece, uint64_t growing) {
    __textInsert(e, story, at, piece.text, growing);
    __TextStoryModel& m = e.stories.at(story);
    for (size_t i = 0; i < piece.props.size(); ++i)
        m.charProps[size_t(at) + i] = __textInternProps(m, piece.props[i]);
}

// Copies out at most `room` units of text; negative room or a null buffer with room is a bad parameter.
HostErr writeText(const std::u16string& text, char16_t* buffer, int32_t room, int32_t* written) {
    if (!written || room < 0 || (room > 0 && !buffer))
        return kHostBadParameterErr;
    const int32_t n = std::min(room, int32_t(text.size()));
    std::copy_n(text.begin(), n, buffer);
    *written = n;
    return kHostNoErr;
}

std::u16string spanText(const __HostTextEngineState& e, const std::vector<__TextSpan>& spans) {
    std::u16string out;
    for (const __TextSpan& span : spans)
        out += e.stories.at(span.story).text.substr(size_t(span.start), size_t(span.end - span.start));
    return out;
}

std::vector<__TextSpan> membersOf(__HostTextEngineState& e, const __TextObject& list) {
    std::vector<__TextSpan> out;
    for (uint64_t id : __payload<__TextListData>(list).members) {
        __TextObject* r = e.known(id);
        if (r && r->alive && __textObjectUsable(e, *r)) {
            const auto& d = __payload<__TextRangeData>(*r);
            out.push_back(__TextSpan{d.story, d.start, d.end});
        }
    }
    return out;
}

template <class Ref> HostErr give(__HostTextEngineState& e, Ref* out, uint64_t id, bool counted) {
    if (!counted)
        e.giveReference(id);
    *out = handleRef<Ref>(id);
    return kHostNoErr;
}

// The features object a suite argument names, or null.
const __TextCharAttrs* charFeaturesArg(__HostTextEngineState& e, const void* ref) {
    __TextObject* o = e.live(handleId(ref), K::charFeatures);
    return o ? &__payload<__TextCharFeaturesData>(*o).attrs : nullptr;
}
// Read with the tab stops and default character features the features hold as objects.
std::optional<__TextParaAttrs> paraFeaturesArg(__HostTextEngineState& e, const void* ref) {
    __TextObject* o = e.live(handleId(ref), K::paraFeatures);
    return o ? std::optional(__paraFeatureValues(e, *o)) : std::nullopt;
}

uint64_t charFeatures(__HostTextEngineState& e, const __TextCharAttrs& attrs) {
    auto data = std::make_unique<__TextCharFeaturesData>();
    data->attrs = attrs;
    return e.make(K::charFeatures, std::move(data));
}
uint64_t paraFeatures(__HostTextEngineState& e, const __TextParaAttrs& attrs) {
    auto data = std::make_unique<__TextParaFeaturesData>();
    data->attrs = attrs;
    return e.make(K::paraFeatures, std::move(data));
}

uint64_t styleNamed(const std::vector<uint64_t>& styles, __HostTextEngineState& e, const char16_t* name) {
    for (uint64_t id : styles)
        if (__TextObject* o = e.known(id); o && o->alive && __payload<__TextStyleData>(*o).name == name)
            return id;
    return 0;
}

uint64_t styleList(__HostTextEngineState& e, __TextKind kind, uint64_t document, std::vector<uint64_t> styles) {
    auto data = std::make_unique<__TextStyleListData>();
    data->document = document;
    data->styles = std::move(styles);
    return e.make(kind, std::move(data));
}

// The range operations that TextRange and TextRanges share, over a list of spans. Null `spans` objects were
// checked by the caller. Each answers an error before changing anything.
template <class Out> HostErr outputCheck(Out* out) {
    return out ? kHostNoErr : kHostBadParameterErr;
}

// ---- "AI Text Frame Suite"

HostErr getTextFrameOfArt(HostArtHandle art, HostTextFrameRef* frame) {
    return runEntry(kFrames, kFramesVersion, 14, {art}, [&](__HostState& s) -> HostErr {
        const __HostArt* a = s.model.art(handleId(art));
        if (!a)
            return kHostDeadHandleErr;
        if (a->type != kHostTextFrameArt || !frame)
            return kHostBadParameterErr;
        uint64_t id = __textFrameOfArt(s, handleId(art));
        if (!id)
            return kHostDeadHandleErr;
        return give(s.text, frame, id, false);
    });
}

HostErr getArtOfTextFrame(HostTextFrameRef frame, HostArtHandle* art) {
    return runEntry(kFrames, kFramesVersion, 15, {frame}, [&](__HostState& s) -> HostErr {
        __TextObject* f = s.text.live(handleId(frame), K::textFrame);
        if (!f || !s.model.art(__payload<__TextFrameData>(*f).art))
            return kHostDeadHandleErr;
        if (!art)
            return kHostBadParameterErr;
        *art = handleRef<HostArtHandle>(__payload<__TextFrameData>(*f).art);
        return kHostNoErr;
    });
}

// ---- "ATE TextFrame Suite"

HostErr frameTextRange(HostTextFrameRef frame, int32_t flag, HostTextRangeRef* range) {
    return __onTextObject(K::textFrame, 4, {frame, flag}, frame, [&](__HostState& s, __TextObject& f) {
        if (!range)
            return kHostBadParameterErr;
        const auto [start, end] = __textFrameSpan(s, handleId(frame));
        return give(s.text, range, newRange(s.text, __payload<__TextFrameData>(f).story, start, end), true);
    });
}

// ---- "ATE TextRange Suite"

template <class Body> HostErr onRange(int entry, std::initializer_list<HostArg> args, HostTextRangeRef range, Body&& body) {
    return __onTextObject(K::textRange, entry, args, range, [&](__HostState& s, __TextObject& o) {
        __TextRangeData& r = rangeData(o);
        return body(s, r, s.text.stories.at(r.story));
    });
}

std::vector<__TextSpan> spanOf(const __TextRangeData& r) {
    return {__TextSpan{r.story, r.start, r.end}};
}

HostErr rangeStart(HostTextRangeRef range, int32_t* start) {
    return onRange(3, {range}, range, [&](__HostState&, __TextRangeData& r, __TextStoryModel&) {
        if (!start)
            return kHostBadParameterErr;
        *start = r.start;
        return kHostNoErr;
    });
}

HostErr rangeSetStart(HostTextRangeRef range, int32_t start) {
    return onRange(4, {range, start}, range, [&](__HostState&, __TextRangeData& r, __TextStoryModel& m) {
        if (start < 0 || start > int32_t(m.text.size()))
            return kHostOutOfRangeErr;
        r.start = start;
        r.end = std::max(r.end, start);
        return kHostNoErr;
    });
}

HostErr rangeEnd(HostTextRangeRef range, int32_t* end) {
    return onRange(5, {range}, range, [&](__HostState&, __TextRangeData& r, __TextStoryModel&) {
        if (!end)
            return kHostBadParameterErr;
        *end = r.end;
        return kHostNoErr;
    });
}

HostErr rangeSetEnd(HostTextRangeRef range, int32_t end) {
    return onRange(6, {range, end}, range, [&](__HostState&, __TextRangeData& r, __TextStoryModel& m) {
        if (end < 0 || end > int32_t(m.text.size()))
            return kHostOutOfRangeErr;
        r.end = end;
        r.start = std::min(r.start, end);
        return kHostNoErr;
    });
}

HostErr rangeSize(HostTextRangeRef range, int32_t* size) {
    return onRange(7, {range}, range, [&](__HostState&, __TextRangeData& r, __TextStoryModel&) {
        if (!size)
            return kHostBadParameterErr;
        *size = r.end - r.start;
        return kHostNoErr;
    });
}

HostErr rangeStory(HostTextRangeRef range, ATE::_Story** story) {
    return onRange(8, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return story ? give(s.text, story, r.story, false) : kHostBadParameterErr;
    });
}

HostErr rangeSelection(HostTextRangeRef range, ATE::_TextRanges** out) {
    return onRange(9, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel& m) {
        if (!out)
            return kHostBadParameterErr;
        return give(s.text, out, rangeSet(s.text, selectionWithin(s.text, m.document, spanOf(r))), true);
    });
}

HostErr rangeFrames(HostTextRangeRef range, ATE::_TextFramesIterator** out) {
    return onRange(10, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel& m) {
        if (!out)
            return kHostBadParameterErr;
        return give(s.text, out, newList(s.text, K::textFramesIterator, framesMeeting(s, m, r.start, r.end)), true);
    });
}

HostErr rangeParagraphs(HostTextRangeRef range, ATE::_ParagraphsIterator** out) {
    return onRange(11, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return out ? give(s.text, out, paragraphsIterator(s.text, spanOf(r)), true) : kHostBadParameterErr;
    });
}

HostErr rangeWords(HostTextRangeRef range, ATE::_WordsIterator** out) {
    return onRange(12, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return out ? give(s.text, out, wordsIterator(s.text, spanOf(r)), true) : kHostBadParameterErr;
    });
}

HostErr rangeRuns(HostTextRangeRef range, ATE::_TextRunsIterator** out) {
    return onRange(13, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return out ? give(s.text, out, runsIterator(s.text, spanOf(r)), true) : kHostBadParameterErr;
    });
}

HostErr rangeCharInspector(HostTextRangeRef range, ATE::_CharInspector** out) {
    return onRange(14, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return out ? give(s.text, out, inspector(s.text, K::charInspector, spanOf(r)), true) : kHostBadParameterErr;
    });
}

HostErr rangeParaInspector(HostTextRangeRef range, ATE::_ParaInspector** out) {
    return onRange(15, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return out ? give(s.text, out, inspector(s.text, K::paraInspector, spanOf(r)), true) : kHostBadParameterErr;
    });
}

// Named styles in use over the spans, in the document's order.
std::vector<uint64_t> charStylesIn(__HostTextEngineState& e, const __TextDocumentModel& d,
                                   const std::vector<__TextSpan>& spans) {
    std::set<uint64_t> used;
    for (const auto& [story, at] : charsOf(e, spans)) {
        const __TextStoryModel& m = e.stories.at(story);
        if (at < int32_t(m.charProps.size()))
            used.insert(m.props[m.charProps[size_t(at)]].style);
    }
    std::vector<uint64_t> out;
    for (uint64_t id : d.charStyles)
        if (used.count(id))
            out.push_back(id);
    return out;
}

std::vector<uint64_t> paraStylesIn(__HostTextEngineState& e, const __TextDocumentModel& d,
                                   const std::vector<__TextSpan>& spans) {
    std::set<uint64_t> used;
    for (const auto& [story, p] : parasOf(e, spans))
        used.insert(e.stories.at(story).paras[size_t(p)].style);
    std::vector<uint64_t> out;
    for (uint64_t id : d.paraStyles)
        if (used.count(id))
            out.push_back(id);
    return out;
}

HostErr rangeCharStyles(HostTextRangeRef range, ATE::_CharStyles** out) {
    return onRange(16, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel& m) {
        if (!out)
            return kHostBadParameterErr;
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

// The operations whose only difference between a range and a range set is the spans they work on.
struct SpanOps {
    static HostErr clearNamedChar(__HostState& s, const std::vector<__TextSpan>& spans) {
        changeChars(s.text, spans, [](__TextStoryModel::Props& p) { p.style = 0; });
        return kHostNoErr;
    }
    static HostErr clearNamedPara(__HostState& s, const std::vector<__TextSpan>& spans) {
        changeParas(s.text, spans, [](__TextStoryModel::Para& p) { p.style = 0; });
        return kHostNoErr;
    }
    static HostErr uniqueChar(__HostState& s, const std::vector<__TextSpan>& spans, bool local,
                              ATE::_CharFeatures** out) {
        return out ? give(s.text, out, charFeatures(s.text, uniqueChars(s, spans, local)), true)
                   : kHostBadParameterErr;
    }
    static HostErr uniquePara(__HostState& s, const std::vector<__TextSpan>& spans, bool local,
                              ATE::_ParaFeatures** out) {
        return out ? give(s.text, out, paraFeatures(s.text, uniqueParas(s, spans, local)), true)
                   : kHostBadParameterErr;
    }
    static HostErr setChar(__HostState& s, const std::vector<__TextSpan>& spans, const void* features, bool replace) {
        const __TextCharAttrs* with = charFeaturesArg(s.text, features);
        if (!with)
            return features ? kHostDeadHandleErr : kHostBadParameterErr;
        const __TextCharAttrs copy = *with;
        changeChars(s.text, spans, [&](__TextStoryModel::Props& p) {
            if (replace)
                p.local = copy;
            else
                overwrite(p.local, copy);
        });
        return kHostNoErr;
    }
    static HostErr setPara(__HostState& s, const std::vector<__TextSpan>& spans, const void* features, bool replace) {
        const std::optional<__TextParaAttrs> with = paraFeaturesArg(s.text, features);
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
    static HostErr clearChar(__HostState& s, const std::vector<__TextSpan>& spans) {
        changeChars(s.text, spans, [](__TextStoryModel::Props& p) { p.local = {}; });
        return kHostNoErr;
    }
    static HostErr clearPara(__HostState& s, const std::vector<__TextSpan>& spans) {
        changeParas(s.text, spans, [](__TextStoryModel::Para& p) { p.local = {}; });
        return kHostNoErr;
    }
    static HostErr changeCaseOf(__HostState& s, const std::vector<__TextSpan>& spans, int32_t code) {
        if (code < 0 || code > 3)
            return kHostBadParameterErr;
        for (const __TextSpan& span : spans)
            changeCase(s.text.stories.at(span.story), span.start, span.end, code);
        return kHostNoErr;
    }
};

HostErr rangeClearNamedCharStyle(HostTextRangeRef range) {
    return onRange(20, {range}, range,
                   [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) { return SpanOps::clearNamedChar(s, spanOf(r)); });
}
HostErr rangeClearNamedParaStyle(HostTextRangeRef range) {
    return onRange(21, {range}, range,
                   [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) { return SpanOps::clearNamedPara(s, spanOf(r)); });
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
HostErr rangeSetLocalChar(HostTextRangeRef range, ATE::_CharFeatures* features) {
    return onRange(28, {range, features}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return SpanOps::setChar(s, spanOf(r), features, true);
    });
}
HostErr rangeReplaceOrAddLocalChar(HostTextRangeRef range, ATE::_CharFeatures* features) {
    return onRange(29, {range, features}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return SpanOps::setChar(s, spanOf(r), features, false);
    });
}
HostErr rangeClearLocalChar(HostTextRangeRef range) {
    return onRange(30, {range}, range,
                   [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) { return SpanOps::clearChar(s, spanOf(r)); });
}
HostErr rangeSetLocalPara(HostTextRangeRef range, ATE::_ParaFeatures* features) {
    return onRange(31, {range, features}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return SpanOps::setPara(s, spanOf(r), features, true);
    });
}
HostErr rangeReplaceOrAddLocalPara(HostTextRangeRef range, ATE::_ParaFeatures* features) {
    return onRange(32, {range, features}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return SpanOps::setPara(s, spanOf(r), features, false);
    });
}
HostErr rangeClearLocalPara(HostTextRangeRef range) {
    return onRange(33, {range}, range,
                   [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) { return SpanOps::clearPara(s, spanOf(r)); });
}

HostErr rangeSetStory(HostTextRangeRef range, ATE::_Story* story) {
    return onRange(34, {range, story}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel& m) {
        __TextStoryModel* to = s.text.live(handleId(story), K::story) ? s.text.storyModel(handleId(story)) : nullptr;
        if (!to)
            return story ? kHostDeadHandleErr : kHostBadParameterErr;
        m.ranges.erase(handleId(range));
        to->ranges.insert(handleId(range));
        r.story = handleId(story);
        r.end = std::min(r.end, int32_t(to->text.size()));
        r.start = std::min(r.start, r.end);
        return kHostNoErr;
    });
}

HostErr rangeSetRange(HostTextRangeRef range, int32_t start, int32_t end) {
    return onRange(35, {range, start, end}, range, [&](__HostState&, __TextRangeData& r, __TextStoryModel& m) {
        if (start < 0 || start > end || end > int32_t(m.text.size()))
            return kHostOutOfRangeErr;
        r.start = start;
        r.end = end;
        return kHostNoErr;
    });
}

HostErr rangeCollapse(HostTextRangeRef range, int32_t direction) {
    return onRange(36, {range, direction}, range, [&](__HostState&, __TextRangeData& r, __TextStoryModel&) {
        if (direction == 0)
            r.end = r.start;
        else if (direction == 1)
            r.start = r.end;
        else
            return kHostBadParameterErr;
        return kHostNoErr;
    });
}

HostErr rangeMove(HostTextRangeRef range, int32_t count, int32_t* moved) {
    return onRange(37, {range, count}, range, [&](__HostState&, __TextRangeData& r, __TextStoryModel& m) {
        if (!moved)
            return kHostBadParameterErr;
        const int32_t delta = std::clamp(count, -r.start, int32_t(m.text.size()) - r.end);
        r.start += delta;
        r.end += delta;
        *moved = delta;
        return kHostNoErr;
    });
}

HostErr rangeClone(HostTextRangeRef range, HostTextRangeRef* out) {
    return onRange(38, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return out ? give(s.text, out, newRange(s.text, r.story, r.start, r.end), true) : kHostBadParameterErr;
    });
}

HostErr insertText(int entry, HostTextRangeRef range, const char16_t* text, int32_t length, bool before) {
    return onRange(entry, {range, length}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        if (!text || length < -1)
            return kHostBadParameterErr;
        const std::u16string t = length == -1 ? std::u16string(text) : std::u16string(text, size_t(length));
        __textInsert(s.text, r.story, before ? r.start : r.end, t, handleId(range));
        return kHostNoErr;
    });
}
HostErr rangeInsertBefore(HostTextRangeRef range, const char16_t* text, int32_t length) {
    return insertText(39, range, text, length, true);
}
HostErr rangeInsertAfter(HostTextRangeRef range, const char16_t* text, int32_t length) {
    return insertText(40, range, text, length, false);
}

HostErr insertRange(int entry, HostTextRangeRef range, HostTextRangeRef source, bool before) {
    return onRange(entry, {range, source}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        __TextObject* src = s.text.live(handleId(source), K::textRange);
        if (!src || !__textObjectUsable(s.text, *src))
            return source ? kHostDeadHandleErr : kHostBadParameterErr;
        const __TextRangeData& from = rangeData(*src);
        const Piece piece = pieceOf(s.text.stories.at(from.story), from.start, from.end);
        insertPiece(s.text, r.story, before ? r.start : r.end, piece, handleId(range));
        return kHostNoErr;
    });
}
HostErr rangeInsertBeforeRange(HostTextRangeRef range, HostTextRangeRef source) {
    return insertRange(41, range, source, true);
}
HostErr rangeInsertAfterRange(HostTextRangeRef range, HostTextRangeRef source) {
    return insertRange(42, range, source, false);
}

HostErr rangeContents(HostTextRangeRef range, char16_t* buffer, int32_t room, int32_t* written) {
    return onRange(43, {range, room}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return writeText(spanText(s.text, spanOf(r)), buffer, room, written);
    });
}

HostErr rangeSelect(HostTextRangeRef range, int32_t add) {
    return onRange(46, {range, add}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        select(s.text, spanOf(r), add);
        return kHostNoErr;
    });
}

HostErr rangeChangeCase(HostTextRangeRef range, int32_t code) {
    return onRange(48, {range, code}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return SpanOps::changeCaseOf(s, spanOf(r), code);
    });
}

HostErr rangeFitHeadlines(HostTextRangeRef range) {
    return onRange(49, {range}, range, [&](__HostState&, __TextRangeData&, __TextStoryModel&) { return kHostNoErr; });
}

HostErr rangeRemove(HostTextRangeRef range) {
    return onRange(50, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        __textRemove(s.text, r.story, r.start, r.end);
        return kHostNoErr;
    });
}

// ---- "ATE TextRanges Suite"

template <class Body> HostErr onSet(int entry, std::initializer_list<HostArg> args, ATE::_TextRanges* set, Body&& body) {
    return __onTextObject(K::textRanges, entry, args, set, [&](__HostState& s, __TextObject& o) {
        return body(s, o, membersOf(s.text, o));
    });
}

uint64_t documentOfSpans(const __HostTextEngineState& e, const std::vector<__TextSpan>& spans) {
    return spans.empty() ? 0 : e.stories.at(spans.front().story).document;
}

HostErr setsCreate(ATE::_TextRanges** out) {
    return runEntry("ATE TextRanges Suite", 1, 3, [&](__HostState& s) -> HostErr {
        return out ? give(s.text, out, newList(s.text, K::textRanges, {}), true) : kHostBadParameterErr;
    });
}

HostErr setsSize(ATE::_TextRanges* set, int32_t* size) {
    return onSet(4, {set}, set, [&](__HostState&, __TextObject& o, const std::vector<__TextSpan>&) {
        if (!size)
            return kHostBadParameterErr;
        *size = int32_t(__payload<__TextListData>(o).members.size());
        return kHostNoErr;
    });
}

HostErr setsSelection(ATE::_TextRanges* set, ATE::_TextRanges** out) {
    return onSet(7, {set}, set, [&](__HostState& s, __TextObject&, const std::vector<__TextSpan>& spans) {
        if (!out)
            return kHostBadParameterErr;
        return give(s.text, out, rangeSet(s.text, selectionWithin(s.text, documentOfSpans(s.text, spans), spans)),
                    true);
    });
}

HostErr setsParagraphs(ATE::_TextRanges* set, ATE::_ParagraphsIterator** out) {
    return onSet(8, {set}, set, [&](__HostState& s, __TextObject&, const std::vector<__TextSpan>& spans) {
        return out ? give(s.text, out, paragraphsIterator(s.text, spans), true) : kHostBadParameterErr;
    });
}
HostErr setsWords(ATE::_TextRanges* set, ATE::_WordsIterator** out) {
    return onSet(9, {set}, set, [&](__HostState& s, __TextObject&, const std::vector<__TextSpan>& spans) {
        return out ? give(s.text, out, wordsIterator(s.text, spans), true) : kHostBadParameterErr;
    });
}
HostErr setsRuns(ATE::_TextRanges* set, ATE::_TextRunsIterator** out) {
    return onSet(10, {set}, set, [&](__HostState& s, __TextObject&, const std::vector<__TextSpan>& spans) {
        return out ? give(s.text, out, runsIterator(s.text, spans), true) : kHostBadParameterErr;
    });
}
HostErr setsCharInspector(ATE::_TextRanges* set, ATE::_CharInspector** out) {
    return onSet(11, {set}, set, [&](__HostState& s, __TextObject&, const std::vector<__TextSpan>& spans) {
        return out ? give(s.text, out, inspector(s.text, K::charInspector, spans), true) : kHostBadParameterErr;
    });
}
HostErr setsParaInspector(ATE::_TextRanges* set, ATE::_ParaInspector** out) {
    return onSet(12, {set}, set, [&](__HostState& s, __TextObject&, const std::vector<__TextSpan>& spans) {
        return out ? give(s.text, out, inspector(s.text, K::paraInspector, spans), true) : kHostBadParameterErr;
    });
}
HostErr setsClearNamedChar(ATE::_TextRanges* set) {
    return onSet(13, {set}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        return SpanOps::clearNamedChar(s, spans);
    });
}
HostErr setsClearNamedPara(ATE::_TextRanges* set) {
    return onSet(14, {set}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        return SpanOps::clearNamedPara(s, spans);
    });
}
HostErr setsUniqueChar(ATE::_TextRanges* set, ATE::_CharFeatures** out) {
    return onSet(15, {set}, set,
                 [&](__HostState& s, __TextObject&, const auto& spans) { return SpanOps::uniqueChar(s, spans, false, out); });
}
HostErr setsUniquePara(ATE::_TextRanges* set, ATE::_ParaFeatures** out) {
    return onSet(16, {set}, set,
                 [&](__HostState& s, __TextObject&, const auto& spans) { return SpanOps::uniquePara(s, spans, false, out); });
}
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
    return onSet(19, {set}, set,
                 [&](__HostState& s, __TextObject&, const auto& spans) { return SpanOps::uniqueChar(s, spans, true, out); });
}
HostErr setsUniqueLocalPara(ATE::_TextRanges* set, ATE::_ParaFeatures** out) {
    return onSet(20, {set}, set,
                 [&](__HostState& s, __TextObject&, const auto& spans) { return SpanOps::uniquePara(s, spans, true, out); });
}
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
HostErr setsReplaceOrAddLocalPara(ATE::_TextRanges* set, ATE::_ParaFeatures* features) {
    return onSet(25, {set, features}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        return SpanOps::setPara(s, spans, features, false);
    });
}
HostErr setsClearLocalPara(ATE::_TextRanges* set) {
    return onSet(26, {set}, set,
                 [&](__HostState& s, __TextObject&, const auto& spans) { return SpanOps::clearPara(s, spans); });
}
HostErr setsSelect(ATE::_TextRanges* set, int32_t add) {
    return onSet(27, {set, add}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        select(s.text, spans, add);
        return kHostNoErr;
    });
}
HostErr setsDeselect(ATE::_TextRanges* set) {
    return onSet(28, {set}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        if (!spans.empty())
            deselect(s.text.documentModel(documentOfSpans(s.text, spans)), spans);
        return kHostNoErr;
    });
}
HostErr setsContents(ATE::_TextRanges* set, char16_t* buffer, int32_t room, int32_t* written) {
    return onSet(29, {set, room}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        return writeText(spanText(s.text, spans), buffer, room, written);
    });
}
HostErr setsChangeCase(ATE::_TextRanges* set, int32_t code) {
    return onSet(31, {set, code}, set,
                 [&](__HostState& s, __TextObject&, const auto& spans) { return SpanOps::changeCaseOf(s, spans, code); });
}
HostErr setsAdd(ATE::_TextRanges* set, HostTextRangeRef range) {
    return onSet(32, {set, range}, set, [&](__HostState& s, __TextObject& o, const auto&) {
        __TextObject* r = s.text.live(handleId(range), K::textRange);
        if (!r)
            return range ? kHostDeadHandleErr : kHostBadParameterErr;
        __payload<__TextListData>(o).members.push_back(handleId(range));
        s.text.hold(handleId(set), handleId(range));
        return kHostNoErr;
    });
}
HostErr setsItem(ATE::_TextRanges* set, int32_t index, HostTextRangeRef* out) {
    return onSet(33, {set, index}, set, [&](__HostState& s, __TextObject& o, const auto&) {
        const auto& members = __payload<__TextListData>(o).members;
        if (!out)
            return kHostBadParameterErr;
        if (index < 0 || size_t(index) >= members.size())
            return kHostOutOfRangeErr;
        return give(s.text, out, members[size_t(index)], false);
    });
}

void dropMember(__HostTextEngineState& e, uint64_t set, size_t index) {
    __TextObject& o = *e.known(set);
    auto& members = __payload<__TextListData>(o).members;
    const uint64_t member = members[index];
    members.erase(members.begin() + ptrdiff_t(index));
    auto held = std::find(o.held.begin(), o.held.end(), member);
    if (held != o.held.end())
        o.held.erase(held);
    if (__TextObject* m = e.known(member)) {
        --m->holders;
        e.collect(member);
    }
}

HostErr setsRemoveAll(ATE::_TextRanges* set) {
    return onSet(34, {set}, set, [&](__HostState& s, __TextObject& o, const auto&) {
        while (!__payload<__TextListData>(o).members.empty())
            dropMember(s.text, handleId(set), 0);
        return kHostNoErr;
    });
}
HostErr setsRemoveAt(ATE::_TextRanges* set, int32_t index) {
    return onSet(35, {set, index}, set, [&](__HostState& s, __TextObject& o, const auto&) {
        if (index < 0 || size_t(index) >= __payload<__TextListData>(o).members.size())
            return kHostOutOfRangeErr;
        dropMember(s.text, handleId(set), size_t(index));
        return kHostNoErr;
    });
}

// ---- "ATE Story Suite"

template <class Body> HostErr onStory(int entry, std::initializer_list<HostArg> args, ATE::_Story* story, Body&& body) {
    return __onTextObject(K::story, entry, args, story, [&](__HostState& s, __TextObject&) {
        return body(s, s.text.stories.at(handleId(story)));
    });
}

std::vector<__TextSpan> wholeStory(uint64_t story, const __TextStoryModel& m) {
    return {__TextSpan{story, 0, int32_t(m.text.size())}};
}

HostErr storyIndex(ATE::_Story* story, int32_t* index) {
    return onStory(3, {story}, story, [&](__HostState& s, __TextStoryModel& m) {
        if (!index)
            return kHostBadParameterErr;
        const auto& list = s.text.documents.at(m.document).stories;
        *index = int32_t(std::find(list.begin(), list.end(), handleId(story)) - list.begin());
        return kHostNoErr;
    });
}
HostErr storySize(ATE::_Story* story, int32_t* size) {
    return onStory(4, {story}, story, [&](__HostState&, __TextStoryModel& m) {
        if (!size)
            return kHostBadParameterErr;
        *size = int32_t(m.text.size());
        return kHostNoErr;
    });
}
HostErr storyStories(ATE::_Story* story, ATE::_Stories** out) {
    return onStory(5, {story}, story, [&](__HostState& s, __TextStoryModel& m) {
        return out ? give(s.text, out, s.text.storySetOf(m.document), false) : kHostBadParameterErr;
    });
}
HostErr storyRange(ATE::_Story* story, HostTextRangeRef* out) {
    return onStory(6, {story}, story, [&](__HostState& s, __TextStoryModel& m) {
        return out ? give(s.text, out, newRange(s.text, handleId(story), 0, int32_t(m.text.size())), true)
                   : kHostBadParameterErr;
    });
}
HostErr storySelection(ATE::_Story* story, ATE::_TextRanges** out) {
    return onStory(7, {story}, story, [&](__HostState& s, __TextStoryModel& m) {
        if (!out)
            return kHostBadParameterErr;
        return give(s.text, out, rangeSet(s.text, selectionWithin(s.text, m.document, wholeStory(handleId(story), m))),
                    true);
    });
}
HostErr storyParagraphs(ATE::_Story* story, ATE::_ParagraphsIterator** out) {
    return onStory(8, {story}, story, [&](__HostState& s, __TextStoryModel& m) {
        return out ? give(s.text, out, paragraphsIterator(s.text, wholeStory(handleId(story), m)), true)
                   : kHostBadParameterErr;
    });
}
HostErr storyWords(ATE::_Story* story, ATE::_WordsIterator** out) {
    return onStory(9, {story}, story, [&](__HostState& s, __TextStoryModel& m) {
        return out ? give(s.text, out, wordsIterator(s.text, wholeStory(handleId(story), m)), true)
                   : kHostBadParameterErr;
    });
}
HostErr storyRuns(ATE::_Story* story, ATE::_TextRunsIterator** out) {
    return onStory(10, {story}, story, [&](__HostState& s, __TextStoryModel& m) {
        return out ? give(s.text, out, runsIterator(s.text, wholeStory(handleId(story), m)), true)
                   : kHostBadParameterErr;
    });
}
HostErr storyFrames(ATE::_Story* story, ATE::_TextFramesIterator** out) {
    return onStory(11, {story}, story, [&](__HostState& s, __TextStoryModel& m) {
        return out ? give(s.text, out, newList(s.text, K::textFramesIterator, m.frames), true) : kHostBadParameterErr;
    });
}
HostErr storyFrame(ATE::_Story* story, int32_t index, HostTextFrameRef* out) {
    return onStory(12, {story, index}, story, [&](__HostState& s, __TextStoryModel& m) {
        if (!out)
            return kHostBadParameterErr;
        if (index < 0 || size_t(index) >= m.frames.size())
            return kHostOutOfRangeErr;
        return give(s.text, out, m.frames[size_t(index)], false);
    });
}

// The range argument of the kerning entries: a live range of this story.
const __TextRangeData* kernRange(__HostState& s, ATE::_Story* story, HostTextRangeRef range, HostErr* error) {
    __TextObject* r = s.text.live(handleId(range), K::textRange);
    if (!r) {
        *error = range ? kHostDeadHandleErr : kHostBadParameterErr;
        return nullptr;
    }
    if (rangeData(*r).story != handleId(story)) {
        *error = kHostBadParameterErr;
        return nullptr;
    }
    return &rangeData(*r);
}

HostErr storySetKern(ATE::_Story* story, HostTextRangeRef range, int32_t kind) {
    return onStory(13, {story, range, kind}, story, [&](__HostState& s, __TextStoryModel&) {
        HostErr error = kHostNoErr;
        const __TextRangeData* r = kernRange(s, story, range, &error);
        if (!r)
            return error;
        changeChars(s.text, spanOf(*r),
                    [&](__TextStoryModel::Props& p) { p.local.values[kTextCharAutoKern] = int32_t(kind); });
        return kHostNoErr;
    });
}
HostErr storySetKernAt(ATE::_Story* story, int32_t index, int32_t value) {
    return onStory(14, {story, index, value}, story, [&](__HostState&, __TextStoryModel& m) {
        if (index < 0 || size_t(index) >= m.text.size())
            return kHostOutOfRangeErr;
        m.kerns[size_t(index)] = value;
        return kHostNoErr;
    });
}

int32_t autoKernAt(__HostState& s, uint64_t story, int32_t at) {
    auto v = __effectiveCharValue(s, story, at, kTextCharAutoKern);
    return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : 0;
}

HostErr storyKern(ATE::_Story* story, HostTextRangeRef range, int32_t* kind, int32_t* value) {
    return onStory(15, {story, range}, story, [&](__HostState& s, __TextStoryModel& m) {
        HostErr error = kHostNoErr;
        const __TextRangeData* r = kernRange(s, story, range, &error);
        if (!r)
            return error;
        if (!kind || !value)
            return kHostBadParameterErr;
        *kind = autoKernAt(s, handleId(story), r->start);
        *value = size_t(r->start) < m.kerns.size() ? m.kerns[size_t(r->start)] : 0;
        return kHostNoErr;
    });
}
HostErr storyKernAt(ATE::_Story* story, int32_t index, int32_t* value, int32_t* kind) {
    return onStory(16, {story, index}, story, [&](__HostState& s, __TextStoryModel& m) {
        if (!kind || !value)
            return kHostBadParameterErr;
        if (index < 0 || size_t(index) >= m.text.size())
            return kHostOutOfRangeErr;
        *value = m.kerns[size_t(index)];
        *kind = autoKernAt(s, handleId(story), index);
        return kHostNoErr;
    });
}
HostErr storyRangeOf(ATE::_Story* story, int32_t start, int32_t end, HostTextRangeRef* out) {
    return onStory(17, {story, start, end}, story, [&](__HostState& s, __TextStoryModel& m) {
        if (!out)
            return kHostBadParameterErr;
        if (start < 0 || start > end || end > int32_t(m.text.size()))
            return kHostOutOfRangeErr;
        return give(s.text, out, newRange(s.text, handleId(story), start, end), true);
    });
}
HostErr storyDuplicate(ATE::_Story* story, ATE::_Story** out) {
    return onStory(19, {story}, story, [&](__HostState& s, __TextStoryModel& m) {
        if (!out)
            return kHostBadParameterErr;
        const __TextStoryModel source = m;
        uint64_t copy = s.text.newStory(source.document, source.text);
        __TextStoryModel& to = s.text.stories.at(copy);
        to.props = source.props;
        to.charProps = source.charProps;
        to.kerns = source.kerns;
        to.paras = source.paras;
        return give(s.text, out, copy, false);
    });
}
HostErr storySuspend(ATE::_Story* story) {
    return onStory(20, {story}, story, [&](__HostState&, __TextStoryModel& m) {
        ++m.reflowSuspended;
        return kHostNoErr;
    });
}
HostErr storyResume(ATE::_Story* story) {
    return onStory(21, {story}, story, [&](__HostState&, __TextStoryModel& m) {
        m.reflowSuspended = std::max(0, m.reflowSuspended - 1);
        return kHostNoErr;
    });
}

// ---- "ATE Stories Suite"

template <class Body> HostErr onStories(int entry, std::initializer_list<HostArg> args, ATE::_Stories* set, Body&& body) {
    return __onTextObject(K::stories, entry, args, set, [&](__HostState& s, __TextObject& o) {
        return body(s, s.text.documentModel(o.document));
    });
}

std::vector<__TextSpan> allStories(const __HostTextEngineState& e, const __TextDocumentModel& d) {
    std::vector<__TextSpan> out;
    for (uint64_t story : d.stories)
        out.push_back(__TextSpan{story, 0, int32_t(e.stories.at(story).text.size())});
    return out;
}

HostErr storiesSize(ATE::_Stories* set, int32_t* size) {
    return onStories(3, {set}, set, [&](__HostState&, __TextDocumentModel& d) {
        if (!size)
            return kHostBadParameterErr;
        *size = int32_t(d.stories.size());
        return kHostNoErr;
    });
}
HostErr storiesHasFocus(ATE::_Stories* set, HostBool* has) {
    return onStories(6, {set}, set, [&](__HostState&, __TextDocumentModel& d) {
        if (!has)
            return kHostBadParameterErr;
        *has = d.focus != 0;
        return kHostNoErr;
    });
}
HostErr storiesFocus(ATE::_Stories* set, ATE::_Story** out) {
    return onStories(7, {set}, set, [&](__HostState& s, __TextDocumentModel& d) {
        if (!out)
            return kHostBadParameterErr;
        if (!d.focus) {
            *out = nullptr;
            return kHostNoErr;
        }
        return give(s.text, out, d.focus, false);
    });
}
HostErr storiesSetFocus(ATE::_Stories* set, ATE::_Story* story) {
    return onStories(8, {set, story}, set, [&](__HostState& s, __TextDocumentModel& d) {
        __TextObject* o = s.text.live(handleId(story), K::story);
        if (!o)
            return story ? kHostDeadHandleErr : kHostBadParameterErr;
        if (std::find(d.stories.begin(), d.stories.end(), handleId(story)) == d.stories.end())
            return kHostBadParameterErr;
        d.focus = handleId(story);
        return kHostNoErr;
    });
}
HostErr storiesLoseFocus(ATE::_Stories* set) {
    return onStories(9, {set}, set, [&](__HostState&, __TextDocumentModel& d) {
        d.focus = 0;
        return kHostNoErr;
    });
}
HostErr storiesRanges(ATE::_Stories* set, ATE::_TextRanges** out) {
    return onStories(10, {set}, set, [&](__HostState& s, __TextDocumentModel& d) {
        return out ? give(s.text, out, rangeSet(s.text, allStories(s.text, d)), true) : kHostBadParameterErr;
    });
}
HostErr storiesSelection(ATE::_Stories* set, ATE::_TextRanges** out) {
    return onStories(11, {set}, set, [&](__HostState& s, __TextDocumentModel& d) {
        if (!out)
            return kHostBadParameterErr;
        std::vector<__TextSpan> spans;
        for (const auto& sel : d.selection)
            spans.push_back(__TextSpan{sel.story, sel.start, sel.end});
        return give(s.text, out, rangeSet(s.text, spans), true);
    });
}
HostErr storiesParagraphs(ATE::_Stories* set, ATE::_ParagraphsIterator** out) {
    return onStories(12, {set}, set, [&](__HostState& s, __TextDocumentModel& d) {
        return out ? give(s.text, out, paragraphsIterator(s.text, allStories(s.text, d)), true) : kHostBadParameterErr;
    });
}
HostErr storiesWords(ATE::_Stories* set, ATE::_WordsIterator** out) {
    return onStories(13, {set}, set, [&](__HostState& s, __TextDocumentModel& d) {
        return out ? give(s.text, out, wordsIterator(s.text, allStories(s.text, d)), true) : kHostBadParameterErr;
    });
}
HostErr storiesRuns(ATE::_Stories* set, ATE::_TextRunsIterator** out) {
    return onStories(14, {set}, set, [&](__HostState& s, __TextDocumentModel& d) {
        return out ? give(s.text, out, runsIterator(s.text, allStories(s.text, d)), true) : kHostBadParameterErr;
    });
}
HostErr storiesItem(ATE::_Stories* set, int32_t index, ATE::_Story** out) {
    return onStories(16, {set, index}, set, [&](__HostState& s, __TextDocumentModel& d) {
        if (!out)
            return kHostBadParameterErr;
        if (index < 0 || size_t(index) >= d.stories.size())
            return kHostOutOfRangeErr;
        return give(s.text, out, d.stories[size_t(index)], false);
    });
}
HostErr storiesSuspend(ATE::_Stories* set) {
    return onStories(17, {set}, set, [&](__HostState& s, __TextDocumentModel& d) {
        for (uint64_t story : d.stories)
            ++s.text.stories.at(story).reflowSuspended;
        return kHostNoErr;
    });
}
HostErr storiesResume(ATE::_Stories* set) {
    return onStories(18, {set}, set, [&](__HostState& s, __TextDocumentModel& d) {
        for (uint64_t story : d.stories) {
            int32_t& n = s.text.stories.at(story).reflowSuspended;
            n = std::max(0, n - 1);
        }
        return kHostNoErr;
    });
}

// ---- "ATE Paragraph Suite"

template <class Body>
HostErr onParagraph(int entry, std::initializer_list<HostArg> args, ATE::_Paragraph* paragraph, Body&& body) {
    return __onTextObject(K::paragraph, entry, args, paragraph, [&](__HostState& s, __TextObject& o) {
        const auto& p = __payload<__TextParagraphData>(o);
        const auto paras = __textParagraphs(s.text.stories.at(p.story).text);
        if (size_t(p.ordinal) >= paras.size())
            return kHostDeadHandleErr;
        return body(s, __TextSpan{p.story, paras[size_t(p.ordinal)].first, paras[size_t(p.ordinal)].second});
    });
}

HostErr paragraphLength(ATE::_Paragraph* paragraph, int32_t* length) {
    return onParagraph(3, {paragraph}, paragraph, [&](__HostState&, const __TextSpan& span) {
        if (!length)
            return kHostBadParameterErr;
        *length = span.end - span.start;
        return kHostNoErr;
    });
}
HostErr paragraphStory(ATE::_Paragraph* paragraph, ATE::_Story** out) {
    return onParagraph(4, {paragraph}, paragraph, [&](__HostState& s, const __TextSpan& span) {
        return out ? give(s.text, out, span.story, false) : kHostBadParameterErr;
    });
}
HostErr paragraphRange(ATE::_Paragraph* paragraph, HostTextRangeRef* out) {
    return onParagraph(5, {paragraph}, paragraph, [&](__HostState& s, const __TextSpan& span) {
        return out ? give(s.text, out, newRange(s.text, span.story, span.start, span.end), true) : kHostBadParameterErr;
    });
}
HostErr paragraphRanges(ATE::_Paragraph* paragraph, ATE::_TextRanges** out) {
    return onParagraph(6, {paragraph}, paragraph, [&](__HostState& s, const __TextSpan& span) {
        return out ? give(s.text, out, rangeSet(s.text, {span}), true) : kHostBadParameterErr;
    });
}
HostErr paragraphSelection(ATE::_Paragraph* paragraph, ATE::_TextRanges** out) {
    return onParagraph(7, {paragraph}, paragraph, [&](__HostState& s, const __TextSpan& span) {
        if (!out)
            return kHostBadParameterErr;
        const uint64_t document = s.text.stories.at(span.story).document;
        return give(s.text, out, rangeSet(s.text, selectionWithin(s.text, document, {span})), true);
    });
}
HostErr paragraphWords(ATE::_Paragraph* paragraph, ATE::_WordsIterator** out) {
    return onParagraph(8, {paragraph}, paragraph, [&](__HostState& s, const __TextSpan& span) {
        return out ? give(s.text, out, wordsIterator(s.text, {span}), true) : kHostBadParameterErr;
    });
}
HostErr paragraphContents(ATE::_Paragraph* paragraph, char16_t* buffer, int32_t room, int32_t* written) {
    return onParagraph(11, {paragraph, room}, paragraph, [&](__HostState& s, const __TextSpan& span) {
        return writeText(spanText(s.text, {span}), buffer, room, written);
    });
}

// ---- iterators

template <__TextKind Kind> HostErr iteratorHasMore(void* iterator, HostBool* more, int entry) {
    return __onTextObject(Kind, entry, {iterator}, iterator, [&](__HostState&, __TextObject& o) {
        if (!more)
            return kHostBadParameterErr;
        const auto& list = __payload<__TextListData>(o);
        *more = list.position < list.members.size();
        return kHostNoErr;
    });
}
template <__TextKind Kind> HostErr iteratorNext(void* iterator, int entry) {
    return __onTextObject(Kind, entry, {iterator}, iterator, [&](__HostState&, __TextObject& o) {
        auto& list = __payload<__TextListData>(o);
        if (list.position >= list.members.size())
            return kHostOutOfRangeErr;
        ++list.position;
        return kHostNoErr;
    });
}
template <__TextKind Kind, class Ref> HostErr iteratorItem(void* iterator, Ref* out, int entry) {
    return __onTextObject(Kind, entry, {iterator}, iterator, [&](__HostState& s, __TextObject& o) {
        if (!out)
            return kHostBadParameterErr;
        const auto& list = __payload<__TextListData>(o);
        if (list.position >= list.members.size())
            return kHostOutOfRangeErr;
        const uint64_t member = list.members[list.position];
        const __TextObject* m = s.text.known(member);
        if (!m || !m->alive)
            return kHostDeadHandleErr;
        return give(s.text, out, member, false);
    });
}

HostErr paragraphsHasMore(ATE::_ParagraphsIterator* it, HostBool* more) {
    return iteratorHasMore<K::paragraphsIterator>(it, more, 5);
}
HostErr paragraphsNext(ATE::_ParagraphsIterator* it) {
    return iteratorNext<K::paragraphsIterator>(it, 9);
}
HostErr paragraphsItem(ATE::_ParagraphsIterator* it, ATE::_Paragraph** out) {
    return iteratorItem<K::paragraphsIterator>(it, out, 10);
}
HostErr framesHasMore(ATE::_TextFramesIterator* it, HostBool* more) {
    return iteratorHasMore<K::textFramesIterator>(it, more, 4);
}
HostErr framesNext(ATE::_TextFramesIterator* it) {
    return iteratorNext<K::textFramesIterator>(it, 7);
}
HostErr framesItem(ATE::_TextFramesIterator* it, HostTextFrameRef* out) {
    return iteratorItem<K::textFramesIterator>(it, out, 9);
}
HostErr runsHasMore(ATE::_TextRunsIterator* it, HostBool* more) {
    return iteratorHasMore<K::textRunsIterator>(it, more, 4);
}
HostErr runsNext(ATE::_TextRunsIterator* it) {
    return iteratorNext<K::textRunsIterator>(it, 9);
}
HostErr runsItem(ATE::_TextRunsIterator* it, HostTextRangeRef* out) {
    return iteratorItem<K::textRunsIterator>(it, out, 10);
}
HostErr wordsHasMore(ATE::_WordsIterator* it, HostBool* more) {
    return iteratorHasMore<K::wordsIterator>(it, more, 4);
}
HostErr wordsNext(ATE::_WordsIterator* it) {
    return iteratorNext<K::wordsIterator>(it, 9);
}
HostErr wordsItem(ATE::_WordsIterator* it, HostTextRangeRef* out) {
    return iteratorItem<K::wordsIterator>(it, out, 10);
}
HostErr wordsCreate(ATE::_TextRanges* set, int32_t direction, ATE::_WordsIterator** out) {
    return runEntry("ATE WordsIterator Suite", 1, 3, {set, direction}, [&](__HostState& s) -> HostErr {
        __TextObject* o = s.text.live(handleId(set), K::textRanges);
        if (!o)
            return set ? kHostDeadHandleErr : kHostBadParameterErr;
        if (!out)
            return kHostBadParameterErr;
        return give(s.text, out, wordsIterator(s.text, membersOf(s.text, *o)), true);
    });
}

// ---- glyph outlines

std::u32string codePoints(const std::u16string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        out.push_back(c);
    }
    return out;
}

// A closed path of the rectangle's four corners, top-left first, retracted handles.
uint64_t rectanglePath(__HostDocumentModelState& m, uint64_t document, float left, float top, float width,
                       float height) {
    uint64_t id = m.makeArt(document, kHostPathArt);
    __HostArt& path = m.arts.at(id);
    for (HostRealPoint p : {HostRealPoint{left, top}, HostRealPoint{left + width, top},
                            HostRealPoint{left + width, top - height}, HostRealPoint{left, top - height}})
        path.segments.push_back(HostPathSegment{p, p, p, 1});
    path.closed = true;
    return id;
}

} // namespace

bool drawsGlyph(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == U' ')
        return false;
    if ((c >= 0x2000 && c <= 0x200D) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x2060 ||
        c == 0x3000)
        return false;
    return true;
}

uint64_t __textOutlines(__HostState& s, uint64_t art) {
    __HostDocumentModelState& m = s.model;
    const __HostArt frame = m.arts.at(art);
    uint64_t group = m.makeArt(frame.document, kHostGroupArt);
    std::u16string shown;
    if (uint64_t f = __textFrameOfArt(s, art)) {
        const auto [start, end] = __textFrameSpan(s, f);
        const uint64_t story = __payload<__TextFrameData>(*s.text.known(f)).story;
        shown = s.text.stories.at(story).text.substr(size_t(start), size_t(end - start));
    }
    std::vector<uint64_t> glyphs; // reading order
    const std::u32string text = codePoints(shown);
    int line = 0, column = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == U'\r' || c == U'\n') {
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
            ++line;
            column = 0;
            continue;
        }
        const float left = frame.rect.left + kGlyphAdvance * float(column++);
        const float top = frame.rect.top - kGlyphLineHeight * float(line);
        if (!drawsGlyph(c))
            continue;
        uint64_t outline = rectanglePath(m, frame.document, left, top, kGlyphWidth, kGlyphHeight);
        if (c == U'o' || c == U'O') {
            uint64_t compound = m.makeArt(frame.document, kHostCompoundPathArt);
            m.attach(outline, __HostSlot{compound, 0});
            uint64_t hole = rectanglePath(m, frame.document, left + (kGlyphWidth - kGlyphHoleWidth) / 2,
                                          top - (kGlyphHeight - kGlyphHoleHeight) / 2, kGlyphHoleWidth,
                                          kGlyphHoleHeight);
            m.attach(hole, __HostSlot{compound, 0});
            outline = compound;
        }
        glyphs.push_back(outline);
    }
    // Each attach at the back: the last glyph is attached first, so the first glyph ends up last.
    for (auto it = glyphs.rbegin(); it != glyphs.rend(); ++it)
        m.attach(*it, __HostSlot{group, 0});
    return group;
}

void installTextSuites(Host& host) {
    __HostState* s = &host.state();
    s->model.textArtMade = [s](uint64_t art) { __textArtMade(*s, art); };
    s->model.textArtCopied = [s](uint64_t source, uint64_t copy) { __textArtCopied(*s, source, copy); };
    s->model.textArtGone = [s](uint64_t art) { __textArtGone(*s, art); };

    HostAITextFrameSuite frameArt{};
    frameArt.getTextFrameOfArt = &getTextFrameOfArt;
    frameArt.getArtOfTextFrame = &getArtOfTextFrame;
    host.installSuite(kFrames, kFramesVersion, frameArt);

    HostATETextFrameSuite frames{};
    frames.getTextRange = &frameTextRange;
    host.installSuite("ATE TextFrame Suite", 101, frames);

    HostATETextRangeSuite r{};
    r.getStart = &rangeStart;
    r.setStart = &rangeSetStart;
    r.getEnd = &rangeEnd;
    r.setEnd = &rangeSetEnd;
    r.getSize = &rangeSize;
    r.getStory = &rangeStory;
    r.getTextSelection = &rangeSelection;
    r.getTextFramesIterator = &rangeFrames;
    r.getParagraphsIterator = &rangeParagraphs;
    r.getWordsIterator = &rangeWords;
    r.getTextRunsIterator = &rangeRuns;
    r.getCharInspector = &rangeCharInspector;
    r.getParaInspector = &rangeParaInspector;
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
    r.setStory = &rangeSetStory;
    r.setRange = &rangeSetRange;
    r.collapse = &rangeCollapse;
    r.move = &rangeMove;
    r.clone = &rangeClone;
    r.insertBefore = &rangeInsertBefore;
    r.insertAfter = &rangeInsertAfter;
    r.insertBeforeRange = &rangeInsertBeforeRange;
    r.insertAfterRange = &rangeInsertAfterRange;
    r.getContents = &rangeContents;
    r.select = &rangeSelect;
    r.changeCase = &rangeChangeCase;
    r.fitHeadlines = &rangeFitHeadlines;
    r.remove = &rangeRemove;
    host.installSuite("ATE TextRange Suite", 1, r);

    HostATETextRangesSuite rs{};
    rs.create = &setsCreate;
    rs.getSize = &setsSize;
    rs.getTextSelection = &setsSelection;
    rs.getParagraphsIterator = &setsParagraphs;
    rs.getWordsIterator = &setsWords;
    rs.getTextRunsIterator = &setsRuns;
    rs.getCharInspector = &setsCharInspector;
    rs.getParaInspector = &setsParaInspector;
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
    rs.select = &setsSelect;
    rs.deselect = &setsDeselect;
    rs.getContents = &setsContents;
    rs.changeCase = &setsChangeCase;
    rs.add = &setsAdd;
    rs.getItem = &setsItem;
    rs.removeAll = &setsRemoveAll;
    rs.removeAt = &setsRemoveAt;
    host.installSuite("ATE TextRanges Suite", 1, rs);

    HostATEStorySuite st{};
    st.getIndex = &storyIndex;
    st.getSize = &storySize;
    st.getStories = &storyStories;
    st.getTextRange = &storyRange;
    st.getTextSelection = &storySelection;
    st.getParagraphsIterator = &storyParagraphs;
    st.getWordsIterator = &storyWords;
    st.getTextRunsIterator = &storyRuns;
    st.getTextFramesIterator = &storyFrames;
    st.getFrame = &storyFrame;
    st.setKernForRange = &storySetKern;
    st.setKernAtChar = &storySetKernAt;
    st.getKernForRange = &storyKern;
    st.getKernAtChar = &storyKernAt;
    st.getTextRangeOf = &storyRangeOf;
    st.duplicate = &storyDuplicate;
    st.suspendReflow = &storySuspend;
    st.resumeReflow = &storyResume;
    host.installSuite("ATE Story Suite", 1, st);

    HostATEStoriesSuite ss{};
    ss.getSize = &storiesSize;
    ss.hasFocus = &storiesHasFocus;
    ss.getFocus = &storiesFocus;
    ss.setFocus = &storiesSetFocus;
    ss.loseFocus = &storiesLoseFocus;
    ss.getTextRanges = &storiesRanges;
    ss.getTextSelection = &storiesSelection;
    ss.getParagraphsIterator = &storiesParagraphs;
    ss.getWordsIterator = &storiesWords;
    ss.getTextRunsIterator = &storiesRuns;
    ss.getItem = &storiesItem;
    ss.suspendReflow = &storiesSuspend;
    ss.resumeReflow = &storiesResume;
    host.installSuite("ATE Stories Suite", 1, ss);

    HostATEParagraphSuite p{};
    p.getLength = &paragraphLength;
    p.getStory = &paragraphStory;
    p.getTextRange = &paragraphRange;
    p.getTextRanges = &paragraphRanges;
    p.getTextSelection = &paragraphSelection;
    p.getWordsIterator = &paragraphWords;
    p.getContents = &paragraphContents;
    host.installSuite("ATE Paragraph Suite", 1, p);

    HostATEParagraphsIteratorSuite pi{};
    pi.hasMore = &paragraphsHasMore;
    pi.next = &paragraphsNext;
    pi.getItem = &paragraphsItem;
    host.installSuite("ATE ParagraphsIterator Suite", 1, pi);

    HostATETextFramesIteratorSuite fi{};
    fi.hasMore = &framesHasMore;
    fi.next = &framesNext;
    fi.getItem = &framesItem;
    host.installSuite("ATE TextFramesIterator Suite", 1, fi);

    HostATETextRunsIteratorSuite ri{};
    ri.hasMore = &runsHasMore;
    ri.next = &runsNext;
    ri.getItem = &runsItem;
    host.installSuite("ATE TextRunsIterator Suite", 1, ri);

    HostATEWordsIteratorSuite wi{};
    wi.create = &wordsCreate;
    wi.hasMore = &wordsHasMore;
    wi.next = &wordsNext;
    wi.getItem = &wordsItem;
    host.installSuite("ATE WordsIterator Suite", 1, wi);

    __installTextCounting(host);
}

} // namespace hostsim
