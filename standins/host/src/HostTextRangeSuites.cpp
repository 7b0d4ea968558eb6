// The text engine's suites between art and frames ("AI Text Frame Suite" 14 and 15, "ATE TextFrame Suite") and over
// ranges and range sets: positions, iterators, inspectors, editing and selection. Their style and feature entries
// are in HostTextFeatureSuites.cpp.
#include "HostTextSuiteSupport.h"

#include <algorithm>

namespace hostsim::textsuite {

namespace {

// Answers calls on text frames, ranges and range sets through function tables the host hands out.
// A handler enters through runEntry, __onTextObject, onRange or onSet with its entry number and
// inputs, receives the state and the resolved object, checks out pointers and positions, and
// returns objects through give. A range is a pair of offsets into one story, and the setters here
// keep 0 <= start <= end <= text size. A set lists the ids of its member ranges and also holds
// those ranges, so both records have to change together. __installTextRangeSuites fills the tables
// and registers them by suite name and version.
constexpr const char* kFrames = "AI Text Frame Suite";
constexpr int32_t kFramesVersion = 3;

// ---- "AI Text Frame Suite"

HostErr getTextFrameOfArt(HostArtHandle art, HostTextFrameRef* frame) {
    return runEntry(kFrames, kFramesVersion, 14, {art}, [&](__HostState& s) -> HostErr {
        // The handle is resolved before the out pointer is looked at, so a dead art handle reports
        // kHostDeadHandleErr even when frame is null.
        const __HostArt* a = s.model.art(handleId(art));
        if (!a)
            return kHostDeadHandleErr;
        if (a->type != kHostTextFrameArt || !frame)
            return kHostBadParameterErr;
        // An id of 0 means no text frame object stands behind this art, and it is reported as a
        // dead handle and not passed on to give.
        uint64_t id = __textFrameOfArt(s, handleId(art));
        if (!id)
            return kHostDeadHandleErr;
        // The last argument is false because the frame already exists in the engine. Handlers that
        // build a new range, set or iterator for the caller pass true here.
        return give(s.text, frame, id, false);
    });
}

HostErr getArtOfTextFrame(HostTextFrameRef frame, HostArtHandle* art) {
    return runEntry(kFrames, kFramesVersion, 15, {frame}, [&](__HostState& s) -> HostErr {
        __TextObject* f = s.text.live(handleId(frame), K::textFrame);
        // Two things can be gone: the frame object itself, or the art it belongs to. The art id
        // stored in the frame is looked up again in the model, so a frame that outlived its art is
        // not answered with a stale art handle.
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
        // The span is worked out at the time of the call and goes into a new range object, so two
        // calls give two ranges that can be moved independently.
        const auto [start, end] = __textFrameSpan(s, handleId(frame));
        return give(s.text, range, newRange(s.text, __payload<__TextFrameData>(f).story, start, end), true);
    });
}

// ---- "ATE TextRange Suite"

HostErr rangeStart(HostTextRangeRef range, int32_t* start) {
    // The braces list the handle and plain inputs of the call. Out pointers are left out of them
    // and checked inside the body, after the range has been resolved.
    return onRange(3, {range}, range, [&](__HostState&, __TextRangeData& r, __TextStoryModel&) {
        if (!start)
            return kHostBadParameterErr;
        *start = r.start;
        return kHostNoErr;
    });
}

HostErr rangeSetStart(HostTextRangeRef range, int32_t start) {
    return onRange(4, {range, start}, range, [&](__HostState&, __TextRangeData& r, __TextStoryModel& m) {
        // A start equal to the text size is allowed and gives an empty range at the end of the
        // story.
        if (start < 0 || start > int32_t(m.text.size()))
            return kHostOutOfRangeErr;
        r.start = start;
        // Moving the start past the end drags the end along, so the range never turns inside out:
        // 3..5 with a new start of 8 becomes 8..8, while a new start of 4 gives 4..5.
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
        // Checked before anything is written, so a refused call leaves the range as it was.
        if (end < 0 || end > int32_t(m.text.size()))
            return kHostOutOfRangeErr;
        r.end = end;
        // Mirror of rangeSetStart: 3..5 with a new end of 1 becomes 1..1.
        r.start = std::min(r.start, end);
        return kHostNoErr;
    });
}

HostErr rangeSize(HostTextRangeRef range, int32_t* size) {
    return onRange(7, {range}, range, [&](__HostState&, __TextRangeData& r, __TextStoryModel&) {
        if (!size)
            return kHostBadParameterErr;
        *size = r.end - r.start;
        // The size cannot be negative because the setters keep start at or below end; a collapsed
        // range gives 0.
        return kHostNoErr;
    });
}

HostErr rangeStory(HostTextRangeRef range, ATE::_Story** story) {
    return onRange(8, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        // The story exists independently of the range, so it is given with false, unlike the new
        // objects the iterator and inspector entries build.
        return story ? give(s.text, story, r.story, false) : kHostBadParameterErr;
    });
}

HostErr rangeSelection(HostTextRangeRef range, ATE::_TextRanges** out) {
    return onRange(9, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel& m) {
        if (!out)
            return kHostBadParameterErr;
        // The selection is kept per document and not per story, which is why the story's document
        // is passed along with the span to look within.
        return give(s.text, out, rangeSet(s.text, selectionWithin(s.text, m.document, spanOf(r))), true);
    });
}

HostErr rangeFrames(HostTextRangeRef range, ATE::_TextFramesIterator** out) {
    return onRange(10, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel& m) {
        if (!out)
            return kHostBadParameterErr;
        // The iterator gets a list of frame ids taken now. A frame that dies later stays in the
        // list, and the iterator's item call then reports a dead handle for it.
        return give(s.text, out, newList(s.text, K::textFramesIterator, framesMeeting(s, m, r.start, r.end)), true);
    });
}

HostErr rangeParagraphs(HostTextRangeRef range, ATE::_ParagraphsIterator** out) {
    return onRange(11, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        // The builder takes spans, so a single range and a whole set share it: here it gets the
        // one span of this range, in setsParagraphs the spans of the set's members.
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
        // Character and paragraph inspectors come from the same builder; only the kind passed to
        // it differs.
        return out ? give(s.text, out, inspector(s.text, K::charInspector, spanOf(r)), true) : kHostBadParameterErr;
    });
}

HostErr rangeParaInspector(HostTextRangeRef range, ATE::_ParaInspector** out) {
    return onRange(15, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        return out ? give(s.text, out, inspector(s.text, K::paraInspector, spanOf(r)), true) : kHostBadParameterErr;
    });
}

HostErr rangeSetStory(HostTextRangeRef range, ATE::_Story* story) {
    return onRange(34, {range, story}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel& m) {
        // The id is checked as a live story first and only then used to fetch the model, so an id
        // of another kind never reaches storyModel.
        __TextStoryModel* to = s.text.live(handleId(story), K::story) ? s.text.storyModel(handleId(story)) : nullptr;
        if (!to)
            return story ? kHostDeadHandleErr : kHostBadParameterErr;
        // The story models keep the ids of the ranges on them, so the id has to leave the old
        // model and enter the new one together with the change of r.story. Erasing before
        // inserting also makes a move to the same story work, since the other order would end with
        // the id missing.
        m.ranges.erase(handleId(range));
        to->ranges.insert(handleId(range));
        r.story = handleId(story);
        // Offsets are kept where they fit and cut to the new text otherwise. The end is cut first
        // because the start is then limited by it: 5..9 moved to a story of 3 characters becomes
        // 3..3, and 1..9 becomes 1..3.
        r.end = std::min(r.end, int32_t(to->text.size()));
        r.start = std::min(r.start, r.end);
        return kHostNoErr;
    });
}

HostErr rangeSetRange(HostTextRangeRef range, int32_t start, int32_t end) {
    return onRange(35, {range, start, end}, range, [&](__HostState&, __TextRangeData& r, __TextStoryModel& m) {
        // Together the three tests ensure 0 <= start <= end <= size. Unlike rangeSetStart and
        // rangeSetEnd, this entry refuses a reversed pair instead of pulling the other end along.
        if (start < 0 || start > end || end > int32_t(m.text.size()))
            return kHostOutOfRangeErr;
        r.start = start;
        r.end = end;
        return kHostNoErr;
    });
}

HostErr rangeCollapse(HostTextRangeRef range, int32_t direction) {
    return onRange(36, {range, direction}, range, [&](__HostState&, __TextRangeData& r, __TextStoryModel&) {
        // Direction 0 collapses to the start and 1 to the end: 4..9 becomes 4..4 or 9..9. Any
        // other value is refused with the range unchanged.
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
        // Limits the step so that both ends stay inside the text and the length is kept. For 2..5
        // in a text of 7, a count of 10 moves by 2 to 4..7, and a count of -5 moves by -2 to 0..3.
        // The lower bound is at most 0 and the upper at least 0 as long as the range is valid,
        // which std::clamp needs.
        const int32_t delta = std::clamp(count, -r.start, int32_t(m.text.size()) - r.end);
        r.start += delta;
        r.end += delta;
        *moved = delta;
        // The caller learns the step actually taken, which may be shorter than asked for or 0 at
        // the edge of the text; neither counts as an error.
        return kHostNoErr;
    });
}

HostErr rangeClone(HostTextRangeRef range, HostTextRangeRef* out) {
    return onRange(38, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        // The copy starts with the same story and offsets but is an object of its own, so moving
        // one through the setters does not move the other.
        return out ? give(s.text, out, newRange(s.text, r.story, r.start, r.end), true) : kHostBadParameterErr;
    });
}

HostErr insertText(int entry, HostTextRangeRef range, const char16_t* text, int32_t length, bool before) {
    return onRange(entry, {range, length}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        // -1 is the one negative length accepted, and it means the text ends at its first null
        // character.
        if (!text || length < -1)
            return kHostBadParameterErr;
        // With an explicit length exactly that many char16_t units are taken, embedded nulls
        // included, so the buffer must hold at least that many. A length of 0 gives an empty
        // string.
        const std::u16string t = length == -1 ? std::u16string(text) : std::u16string(text, size_t(length));
        // Inserting before uses the start of the range and inserting after uses its end. The id of
        // the range goes along so that __textInsert knows which range asked for the edit.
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
        // A source handle can be live and still not usable, so both are tested before its story
        // and offsets are read. A null source is a bad parameter and not a dead handle.
        if (!src || !__textObjectUsable(s.text, *src))
            return source ? kHostDeadHandleErr : kHostBadParameterErr;
        const __TextRangeData& from = rangeData(*src);
        // The piece is taken before anything is inserted. The source may lie in the same story, or
        // be the target range itself, and the insertion could shift the offsets it is read from.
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
        // The buffer, its room and the count pointer go straight to writeText, and its result is
        // the result of the call.
        return writeText(s.text, spanOf(r), buffer, room, written);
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
        // The code is not checked here; changeCaseOf receives it as it is and decides the result.
        // setsChangeCase takes the same path with several spans.
        return SpanOps::changeCaseOf(s, spanOf(r), code);
    });
}

HostErr rangeFitHeadlines(HostTextRangeRef range) {
    return onRange(49, {range}, range, [&](__HostState&, __TextRangeData&, __TextStoryModel&) { return kHostNoErr; });
}

HostErr rangeRemove(HostTextRangeRef range) {
    return onRange(50, {range}, range, [&](__HostState& s, __TextRangeData& r, __TextStoryModel&) {
        // Only the text is removed by this handler. It does not write the range's own offsets, so
        // any change to them comes from __textRemove.
        __textRemove(s.text, r.story, r.start, r.end);
        return kHostNoErr;
    });
}

// ---- "ATE TextRanges Suite"

HostErr setsCreate(ATE::_TextRanges** out) {
    // There is no object to resolve yet, so this goes through runEntry directly and names the
    // suite, version and entry itself.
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
        // The spans name stories, not a document, so the document whose selection is searched is
        // derived from them first.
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

HostErr setsSelect(ATE::_TextRanges* set, int32_t add) {
    return onSet(27, {set, add}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        select(s.text, spans, add);
        return kHostNoErr;
    });
}
HostErr setsDeselect(ATE::_TextRanges* set) {
    return onSet(28, {set}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        // Without spans there is nothing to derive a document from and nothing to deselect, so an
        // empty set succeeds without a lookup.
        if (!spans.empty())
            deselect(s.text.documentModel(documentOfSpans(s.text, spans)), spans);
        return kHostNoErr;
    });
}
HostErr setsContents(ATE::_TextRanges* set, char16_t* buffer, int32_t room, int32_t* written) {
    return onSet(29, {set, room}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        // All spans of the set go into one call, so they share the caller's buffer and its room.
        return writeText(s.text, spans, buffer, room, written);
    });
}
HostErr setsChangeCase(ATE::_TextRanges* set, int32_t code) {
    return onSet(31, {set, code}, set, [&](__HostState& s, __TextObject&, const auto& spans) {
        return SpanOps::changeCaseOf(s, spans, code);
    });
}
HostErr setsAdd(ATE::_TextRanges* set, HostTextRangeRef range) {
    return onSet(32, {set, range}, set, [&](__HostState& s, __TextObject& o, const auto&) {
        __TextObject* r = s.text.live(handleId(range), K::textRange);
        if (!r)
            return range ? kHostDeadHandleErr : kHostBadParameterErr;
        // The set stores the id of the caller's range and not a copy, so setsItem later returns
        // that same range. Duplicates are not filtered out.
        __payload<__TextListData>(o).members.push_back(handleId(range));
        // Each entry in the member list is paired with one hold. dropMember takes back both, so
        // code that adds members without holding them would upset the count of holders.
        s.text.hold(handleId(set), handleId(range));
        return kHostNoErr;
    });
}
HostErr setsItem(ATE::_TextRanges* set, int32_t index, HostTextRangeRef* out) {
    return onSet(33, {set, index}, set, [&](__HostState& s, __TextObject& o, const auto&) {
        const auto& members = __payload<__TextListData>(o).members;
        if (!out)
            return kHostBadParameterErr;
        // Valid indexes run from 0 to size - 1; in an empty set no index is valid.
        if (index < 0 || size_t(index) >= members.size())
            return kHostOutOfRangeErr;
        return give(s.text, out, members[size_t(index)], false);
    });
}

void dropMember(__HostTextEngineState& e, uint64_t set, size_t index) {
    // Takes one member out of a set and releases the hold that setsAdd took. The caller must pass
    // a known set and an index inside its list, since neither is checked here.
    __TextObject& o = *e.known(set);
    auto& members = __payload<__TextListData>(o).members;
    // The id is copied out first because the erase below removes the element it is read from.
    const uint64_t member = members[index];
    members.erase(members.begin() + ptrdiff_t(index));
    auto held = std::find(o.held.begin(), o.held.end(), member);
    // Only one matching entry is erased. A range added twice has two holds, and the second must
    // survive until its own member entry is dropped.
    if (held != o.held.end())
        o.held.erase(held);
    if (__TextObject* m = e.known(member)) {
        // The count has to go down before collect runs, so that collect judges the range without
        // this set's hold. The pointer m is not used after that, as the object may be gone.
        --m->holders;
        e.collect(member);
    }
}

HostErr setsRemoveAll(ATE::_TextRanges* set) {
    return onSet(34, {set}, set, [&](__HostState& s, __TextObject& o, const auto&) {
        // The list is fetched again on every pass and shrinks by one each time, which ends the
        // loop. Going through dropMember and not clearing the list releases each member's hold as
        // well.
        while (!__payload<__TextListData>(o).members.empty())
            dropMember(s.text, handleId(set), 0);
        return kHostNoErr;
    });
}
HostErr setsRemoveAt(ATE::_TextRanges* set, int32_t index) {
    return onSet(35, {set, index}, set, [&](__HostState& s, __TextObject& o, const auto&) {
        // This test is what dropMember relies on for its index. Later members move down by one
        // after a removal: with three members, removing index 1 turns the old index 2 into 1.
        if (index < 0 || size_t(index) >= __payload<__TextListData>(o).members.size())
            return kHostOutOfRangeErr;
        dropMember(s.text, handleId(set), size_t(index));
        return kHostNoErr;
    });
}

} // namespace

void __installTextRangeSuites(Host& host) {
    // The braces give entries that are not assigned below a defined starting value instead of
    // garbage.
    HostAITextFrameSuite frameArt{};
    frameArt.getTextFrameOfArt = &getTextFrameOfArt;
    frameArt.getArtOfTextFrame = &getArtOfTextFrame;
    host.installSuite(kFrames, kFramesVersion, frameArt);

    HostATETextFrameSuite frames{};
    frames.getTextRange = &frameTextRange;
    host.installSuite("ATE TextFrame Suite", 101, frames);

    // The number a handler passes to onRange belongs to its place in this table, so moving an
    // entry means changing both.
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
    // The table is a local that is handed over once, so these entries must be added before
    // installSuite is called. The numbers passed by the handlers around this line jump from 15 to
    // 34.
    __addRangeFeatureEntries(r);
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
    // As with the range table, this must happen before the set table is installed; the handlers
    // around it go from entry 12 to 27.
    __addRangeSetFeatureEntries(rs);
    rs.select = &setsSelect;
    rs.deselect = &setsDeselect;
    rs.getContents = &setsContents;
    rs.changeCase = &setsChangeCase;
    rs.add = &setsAdd;
    rs.getItem = &setsItem;
    rs.removeAll = &setsRemoveAll;
    rs.removeAt = &setsRemoveAt;
    host.installSuite("ATE TextRanges Suite", 1, rs);
}

} // namespace hostsim::textsuite
