// The model helpers the text engine's suite files share (HostTextSuiteSupport.h).
#include "HostTextSuiteSupport.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include <unicode/brkiter.h>
#include <unicode/casemap.h>
#include <unicode/edits.h>

namespace hostsim::textsuite {

namespace {

// Reads attribute by attribute and stops at the first item that has no value or differs from item
// 0. Values 12, 12, 12 give 12; values 12, 14 leave the attribute unset. `n` must not exceed the
// number of slots in `Attrs`.
template <class Attrs, class Get> Attrs uniqueOver(size_t count, Get&& valuesAt, int n) {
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
        // With no items `same` is still true, so the test of `first` is what keeps the attribute
        // unset.
        if (same && first)
            out.values[size_t(a)] = first;
    }
    return out;
}

} // namespace

__TextRangeData& rangeData(__TextObject& o) {
    return __payload<__TextRangeData>(o);
}

// The story must already exist, since at() throws for an unknown one. The offsets are stored as
// given, so the caller must pass a valid span.
uint64_t newRange(__HostTextEngineState& e, uint64_t story, int32_t start, int32_t end) {
    auto data = std::make_unique<__TextRangeData>();
    data->story = story;
    data->start = start;
    data->end = end;
    uint64_t id = e.make(K::textRange, std::move(data));
    // The story records the id as well, so its ranges can be found from the story and not only by
    // their own ids.
    e.stories.at(story).ranges.insert(id);
    return id;
}

// A new list (set or iterator) of the kind holding `members`; member objects made for it carry no caller reference.
uint64_t newList(__HostTextEngineState& e, __TextKind kind, const std::vector<uint64_t>& members) {
    auto data = std::make_unique<__TextListData>();
    data->members = members;
    uint64_t id = e.make(kind, std::move(data));
    // One hold is taken per entry, so an id listed twice is held twice.
    for (uint64_t m : members)
        e.hold(id, m);
    return id;
}

// Range objects for spans, held by nobody yet and counted by nobody: they live while a list holds them.
std::vector<uint64_t> memberRanges(__HostTextEngineState& e, const std::vector<__TextSpan>& spans) {
    std::vector<uint64_t> out;
    for (const __TextSpan& span : spans) {
        uint64_t id = newRange(e, span.story, span.start, span.end);
        // Overwrites whatever count make gave the object, so that the hold taken by newList or
        // inspector is the only claim on it. Pass the ids on to one of those.
        e.known(id)->references = 0;
        out.push_back(id);
    }
    return out;
}

// Keeps one object per paragraph ordinal, so repeated calls give the same id while that object
// lives. The ordinal must not be negative, because it is used as an index.
uint64_t paragraphObject(__HostTextEngineState& e, uint64_t story, int32_t ordinal) {
    __TextStoryModel& m = e.stories.at(story);
    // Slots are added on demand and 0 means not made yet: ordinal 4 with two slots grows the table
    // to five, with slots 2 to 4 at 0.
    if (m.paraObjects.size() <= size_t(ordinal))
        m.paraObjects.resize(size_t(ordinal) + 1, 0);
    // A reference, so that an id made below is written back into the story's table.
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
    const auto [first, last] = __textParagraphsMeeting(m, start, end);
    // `last` is included, unlike the end of a text span.
    for (int32_t i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

// Word bounds are passed on as found and are not clipped here to the span asked for.
std::vector<__TextSpan> wordsMeeting(const __TextStoryModel& m, uint64_t story, int32_t start, int32_t end) {
    std::vector<__TextSpan> out;
    for (const auto& [ws, we] : __textWordsMeeting(m.text, start, end))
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
        // A span with text needs a real overlap, while an empty one may touch either edge. With
        // frames 0..10 and 10..20, the span 10..12 meets only the second, but the position 10
        // touches both, and the break below keeps just the first of them in `m.frames` order.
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
    // A document without a model has no selection, so the result is empty rather than an error.
    if (doc == e.documents.end())
        return out;
    for (const __TextSpan& span : spans)
        for (const auto& sel : doc->second.selection)
            if (sel.story == span.story) {
                int32_t a = std::max(sel.start, span.start), b = std::min(sel.end, span.end);
                // Selection 3..8 within span 5..12 gives 5..8. An empty overlap is kept only for a
                // selection that is itself empty, a caret: selection 3..5 merely touches span 5..9
                // and gives nothing, while a caret at 5 is kept.
                if (a < b || (a == b && sel.start == sel.end && span.start <= a && a <= span.end))
                    out.push_back(__TextSpan{span.story, a, b});
            }
    return out;
}

// ---- iterators and lists over spans

uint64_t paragraphsIterator(__HostTextEngineState& e, const std::vector<__TextSpan>& spans) {
    std::vector<uint64_t> members;
    // Members are the stories' shared paragraph objects, not new ranges. A paragraph met by two
    // spans is listed once for each.
    for (const __TextSpan& span : spans)
        for (int32_t ordinal : paragraphsMeeting(e.stories.at(span.story), span.start, span.end))
            members.push_back(paragraphObject(e, span.story, ordinal));
    return newList(e, K::paragraphsIterator, members);
}

// Gathers the words span by span, in the order of the spans, before any range object is made. A
// word met by two spans gets two entries.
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

// No spans still make a set object, one without members.
uint64_t rangeSet(__HostTextEngineState& e, const std::vector<__TextSpan>& spans) {
    return newList(e, K::textRanges, memberRanges(e, spans));
}

uint64_t inspector(__HostTextEngineState& e, __TextKind kind, const std::vector<__TextSpan>& spans) {
    auto data = std::make_unique<__TextInspectorData>();
    uint64_t id = e.make(kind, std::move(data));
    for (uint64_t r : memberRanges(e, spans)) {
        // `data` has been moved into the engine, so the ranges are added through the stored
        // object. They are kept in the inspector's own payload, which is why newList does not
        // serve here.
        __payload<__TextInspectorData>(*e.known(id)).ranges.push_back(r);
        e.hold(id, r);
    }
    return id;
}

// ---- attributes over spans

// Every character position of the spans; an empty span stands for its position.
std::vector<std::pair<uint64_t, int32_t>> charsOf(const __HostTextEngineState& e,
                                                  const std::vector<__TextSpan>& spans) {
    std::vector<std::pair<uint64_t, int32_t>> out;
    for (const __TextSpan& span : spans) {
        // Widening an empty span can give the position just past the last unit, so callers must
        // check it before indexing the story's properties.
        const auto [start, end] = __textCharactersOf(e.stories.at(span.story), span.start, span.end);
        for (int32_t i = start; i < end; ++i)
            out.emplace_back(span.story, i);
    }
    return out;
}

// A paragraph met by several spans comes back several times, and changeParas then applies its
// change that many times, so such a change must bear repeating.
std::vector<std::pair<uint64_t, int32_t>> parasOf(const __HostTextEngineState& e,
                                                  const std::vector<__TextSpan>& spans) {
    std::vector<std::pair<uint64_t, int32_t>> out;
    for (const __TextSpan& span : spans)
        for (int32_t p : paragraphsMeeting(e.stories.at(span.story), span.start, span.end))
            out.emplace_back(span.story, p);
    return out;
}

// With `local` set only the values stored on the characters count; otherwise each value is the
// effective one. An attribute on which the characters disagree stays unset.
__TextCharAttrs uniqueChars(const __HostState& s, const std::vector<__TextSpan>& spans, bool local) {
    const auto chars = charsOf(s.text, spans);
    return uniqueOver<__TextCharAttrs>(
        chars.size(),
        [&](size_t i, int a) -> std::optional<__TextCharValue> {
            const auto [story, at] = chars[i];
            if (!local)
                return __effectiveCharValue(s, story, at, a);
            const __TextStoryModel& m = s.text.stories.at(story);
            // The position after the last unit has no record. Answering with no value leaves every
            // local attribute unset.
            if (at >= int32_t(m.charProps.size()))
                return std::nullopt;
            // `charProps` holds an index into the story's table of records, so units with equal
            // properties can share one record.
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

// Walks the spans as they are, without the widening of charsOf, so an empty span has no characters
// and cannot make this true.
bool anyLocalChars(const __HostTextEngineState& e, const std::vector<__TextSpan>& spans) {
    for (const __TextSpan& span : spans) {
        const __TextStoryModel& m = e.stories.at(span.story);
        for (int32_t i = span.start; i < span.end; ++i)
            if (!m.props[m.charProps[size_t(i)]].local.empty())
                return true;
    }
    return false;
}

// Goes through parasOf, so even an empty span tests the paragraph it lies in.
bool anyLocalParas(const __HostTextEngineState& e, const std::vector<__TextSpan>& spans) {
    for (const auto& [story, p] : parasOf(e, spans))
        if (!e.stories.at(story).paras[size_t(p)].local.empty())
            return true;
    return false;
}

// Maps a copy of the text in one go, collects the single edits and only then writes them into the
// story, so a failed mapping leaves the story as it was. Needs 0 <= start <= end <= the text's
// length.
void changeCase(__HostTextEngineState& e, uint64_t story, int32_t start, int32_t end, int32_t code) {
    __TextStoryModel& m = e.stories.at(story);
    // Titling must see the start of the word. For span 3..5 of "hello", mapping "lo" alone would
    // give "Lo"; mapping from the paragraph's start gives "Hello", whose one change lies before
    // the span and is dropped below.
    const int32_t from = code >= 2 ? __textParagraphBounds(m, __textParagraphAt(m, start)).first : start;
    const std::u16string source = m.text.substr(size_t(from), size_t(end - from));
    const UChar* src = reinterpret_cast<const UChar*>(source.data());
    std::u16string mapped;
    icu::Edits edits;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> sentences;
    // Only sentence case needs its own iterator. For title case the pointer stays null and ICU
    // uses its default word boundaries.
    if (code == 3) {
        sentences.reset(icu::BreakIterator::createSentenceInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status))
            return;
    }
    // Full case mappings grow a text at most threefold.
    for (size_t room = source.size() + 16;; room *= 3) {
        mapped.assign(room, u'\0');
        UChar* dest = reinterpret_cast<UChar*>(mapped.data());
        const int32_t n = int32_t(source.size()), capacity = int32_t(room);
        // ICU calls return at once when the status already holds a failure, so it must be cleared
        // before each retry.
        status = U_ZERO_ERROR;
        edits.reset();
        int32_t length = 0;
        if (code == 0)
            length = icu::CaseMap::toUpper("", 0, src, n, dest, capacity, &edits, status);
        else if (code == 1)
            length = icu::CaseMap::toLower("", 0, src, n, dest, capacity, &edits, status);
        else
            length = icu::CaseMap::toTitle("", 0, sentences.get(), src, n, dest, capacity, &edits, status);
        if (status == U_BUFFER_OVERFLOW_ERROR)
            continue;
        if (U_FAILURE(status))
            return;
        mapped.resize(size_t(length));
        break;
    }
    struct Change {
        int32_t source, oldLength, dest, newLength;
    };
    std::vector<Change> changes;
    // Fine changes keep neighbouring edits apart. Upper-casing "aß" yields a to A and ß to SS as
    // two edits, so each can be written with the properties of its own unit.
    icu::Edits::Iterator it = edits.getFineChangesIterator();
    while (it.next(status))
        if (it.hasChange())
            changes.push_back({it.sourceIndex(), it.oldLength(), it.destinationIndex(), it.newLength()});
    // Last first, so that the positions of those before stay; the paragraph before the span is context only.
    for (auto c = changes.rbegin(); c != changes.rend(); ++c) {
        // Edit offsets count from the start of the mapped copy, so `from` turns them into story
        // positions.
        const int32_t a = from + c->source, b = a + c->oldLength;
        if (a < start || b > end)
            continue;
        const std::u16string by = mapped.substr(size_t(c->dest), size_t(c->newLength));
        // A change of equal length is written in place and leaves properties and positions alone.
        // Any other goes through __textReplace, with the property record of the first unit
        // replaced.
        if (c->oldLength == c->newLength)
            std::copy(by.begin(), by.end(), m.text.begin() + a);
        else
            __textReplace(e, story, a, b, by, m.charProps[size_t(a)]);
    }
}

// Removes the spans from the document's selection.
void deselect(__TextDocumentModel& d, const std::vector<__TextSpan>& spans) {
    for (const __TextSpan& span : spans) {
        // Rebuilt aside for each span, since one selected piece can become two: taking 4..6 out of
        // 2..10 leaves 2..4 and 6..10. The next span then works on what is left.
        std::vector<__TextDocumentModel::Span> kept;
        for (const auto& sel : d.selection) {
            // Pieces that only touch the span are kept. A caret strictly inside it passes on to
            // the two tests below, fails both and so disappears.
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
    // Returns before the clearing below, so selecting nothing leaves the old selection even when
    // `add` is 0.
    if (spans.empty())
        return;
    // The first span decides the document, so all spans must belong to stories of that one.
    __TextDocumentModel& d = e.documentModel(e.stories.at(spans.front().story).document);
    if (!add)
        d.selection.clear();
    // Spans are appended as given; overlapping ones are not merged.
    for (const __TextSpan& span : spans)
        d.selection.push_back({span.story, span.start, span.end});
}

Piece pieceOf(const __TextStoryModel& m, int32_t start, int32_t end) {
    Piece p;
    p.document = m.document;
    p.text = m.text.substr(size_t(start), size_t(end - start));
    // Neighbouring units with the same index are counted together: indices 4, 4, 7 give two
    // entries, 2 units of record 4 and 1 of record 7. The records are copied because an index
    // means something only in this story's table.
    for (int32_t i = start; i < end; ++i) {
        const uint32_t index = m.charProps[size_t(i)];
        if (i > start && index == m.charProps[size_t(i - 1)])
            ++p.props.back().first;
        else
            p.props.emplace_back(1, m.props[index]);
    }
    return p;
}

void insertPiece(__HostTextEngineState& e, uint64_t story, int32_t at, const Piece& piece, uint64_t growing) {
    // The text goes in first, because the units must exist before their properties can be set.
    __textInsert(e, story, at, piece.text, growing);
    __TextStoryModel& m = e.stories.at(story);
    size_t unit = size_t(at);
    for (const auto& [count, props] : piece.props) {
        // The record is adapted from the piece's document to this story's, then interned for an
        // index in this story's table. With `at` 5 and counts 2 and 1, the entries cover 5..7 and
        // 7..8.
        __textUseProps(m, unit, unit + count,
                       __textInternProps(m, __textAdoptProps(e, props, piece.document, m.document)));
        unit += count;
    }
}

// Copies out at most `room` units of text; negative room or a null buffer with room is a bad parameter.
HostErr writeText(const __HostTextEngineState& e, const std::vector<__TextSpan>& spans, char16_t* buffer, int32_t room,
                  int32_t* written) {
    if (!written || room < 0 || (room > 0 && !buffer))
        return kHostBadParameterErr;
    // Only what fits is copied: reading a few units of a long range costs those units.
    int32_t n = 0;
    for (const __TextSpan& span : spans) {
        // With room 0 this stops before any copy, so a null buffer is never touched.
        if (n == room)
            break;
        // With room 5, spans of 3 and 4 units give 3 and then 2. No terminator is added, so the
        // caller must rely on `written`.
        const int32_t take = std::min(room - n, span.end - span.start);
        const std::u16string& text = e.stories.at(span.story).text;
        std::copy_n(text.begin() + span.start, take, buffer + n);
        n += take;
    }
    *written = n;
    return kHostNoErr;
}

std::vector<__TextSpan> membersOf(__HostTextEngineState& e, const __TextObject& list) {
    std::vector<__TextSpan> out;
    for (uint64_t id : __payload<__TextListData>(list).members) {
        __TextObject* r = e.known(id);
        // Members that are gone or no longer usable are skipped, so the result can be shorter than
        // the list and its indexes need not match the list's.
        if (r && r->alive && __textObjectUsable(e, *r)) {
            const auto& d = __payload<__TextRangeData>(*r);
            out.push_back(__TextSpan{d.story, d.start, d.end});
        }
    }
    return out;
}

// The features object a suite argument names, or null.
const __TextCharAttrs* charFeaturesArg(__HostTextEngineState& e, const void* ref) {
    __TextObject* o = e.live(handleId(ref), K::charFeatures);
    // Points into the object itself, so the result must not be used after that object is gone.
    return o ? &__payload<__TextCharFeaturesData>(*o).attrs : nullptr;
}
// Read with the tab stops and default character features the features hold as objects.
std::optional<__TextParaAttrs> paraFeaturesArg(__HostTextEngineState& e, const void* ref) {
    __TextObject* o = e.live(handleId(ref), K::paraFeatures);
    // Returned by value, because the attributes are put together for this call and there is no
    // stored set to point at.
    return o ? std::optional(__paraFeatureValues(e, *o)) : std::nullopt;
}

// Each call makes a new object with its own copy of the attributes.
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
    // The first live style with the name wins; dead ones are passed over. The 0 below means no
    // match.
    for (uint64_t id : styles)
        if (__TextObject* o = e.known(id); o && o->alive && __payload<__TextStyleData>(*o).name == name)
            return id;
    return 0;
}

// Unlike newList, this takes no hold on the entries; it stores only their ids.
uint64_t styleList(__HostTextEngineState& e, __TextKind kind, uint64_t document, std::vector<uint64_t> styles) {
    auto data = std::make_unique<__TextStyleListData>();
    data->document = document;
    data->styles = std::move(styles);
    return e.make(kind, std::move(data));
}

} // namespace hostsim::textsuite
