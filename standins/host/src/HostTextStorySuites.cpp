// The text engine's suites over stories, the story set, paragraphs and the iterators over paragraphs, frames, runs
// and words.
#include "HostTextSuiteSupport.h"

#include <algorithm>

namespace hostsim::textsuite {

namespace {

// ---- "ATE Story Suite"

template <class Body> HostErr onStory(int entry, std::initializer_list<HostArg> args, ATE::_Story* story, Body&& body) {
    // Resolves the story handle and passes the body the story's model by reference, so what the
    // body writes lands in the engine. The id of the story object is also the key of its model,
    // and at() throws if a live story has no model.
    return __onTextObject(K::story, entry, args, story,
                          [&](__HostState& s, __TextObject&) { return body(s, s.text.stories.at(handleId(story))); });
}

std::vector<__TextSpan> wholeStory(uint64_t story, const __TextStoryModel& m) {
    // The span is measured when called, so iterators and sets built from it cover the text as it
    // is at that moment. An empty story gives one span 0..0 and not an empty list.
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
        // The set belongs to the document and not to the story, so it is looked up through
        // m.document and given with false like other lasting objects.
        return out ? give(s.text, out, s.text.storySetOf(m.document), false) : kHostBadParameterErr;
    });
}
HostErr storyRange(ATE::_Story* story, HostTextRangeRef* out) {
    return onStory(6, {story}, story, [&](__HostState& s, __TextStoryModel& m) {
        // Builds a new range over the full text on each call; moving it has no effect on the story
        // or on ranges from earlier calls.
        return out ? give(s.text, out, newRange(s.text, handleId(story), 0, int32_t(m.text.size())), true)
                   : kHostBadParameterErr;
    });
}
HostErr storySelection(ATE::_Story* story, ATE::_TextRanges** out) {
    return onStory(7, {story}, story, [&](__HostState& s, __TextStoryModel& m) {
        if (!out)
            return kHostBadParameterErr;
        // Uses the same search as rangeSelection, only with the whole story as the span to look
        // within.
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
        // The list keeps the order of m.frames, so the n-th item of the iterator is the frame that
        // storyFrame returns for index n at the time of the call.
        return out ? give(s.text, out, newList(s.text, K::textFramesIterator, m.frames), true) : kHostBadParameterErr;
    });
}
HostErr storyFrame(ATE::_Story* story, int32_t index, HostTextFrameRef* out) {
    return onStory(12, {story, index}, story, [&](__HostState& s, __TextStoryModel& m) {
        if (!out)
            return kHostBadParameterErr;
        // The index is tested for being negative before the cast, as a negative value cast to
        // size_t would become a huge one.
        if (index < 0 || size_t(index) >= m.frames.size())
            return kHostOutOfRangeErr;
        return give(s.text, out, m.frames[size_t(index)], false);
    });
}

// The range argument of the kerning entries: a live range of this story.
const __TextRangeData* kernRange(__HostState& s, ATE::_Story* story, HostTextRangeRef range, HostErr* error) {
    // On failure this returns null and sets *error, which the caller must return. On success
    // *error is left alone, so callers start it at kHostNoErr. The result points into the engine's
    // own range data and is not a copy.
    __TextObject* r = s.text.live(handleId(range), K::textRange);
    if (!r) {
        *error = range ? kHostDeadHandleErr : kHostBadParameterErr;
        return nullptr;
    }
    // A live range on another story is a bad parameter and not a dead handle: its offsets would
    // mean nothing in this story's text.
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
        // The kind of kerning is stored as a local character property over the range, while the
        // kerning amounts live in m.kerns. This entry changes only the kind; storySetKernAt
        // changes only the amount.
        changeChars(s.text, spanOf(*r),
                    [&](__TextStoryModel::Props& p) { p.local.values[kTextCharAutoKern] = int32_t(kind); });
        return kHostNoErr;
    });
}
HostErr storySetKernAt(ATE::_Story* story, int32_t index, int32_t value) {
    return onStory(14, {story, index, value}, story, [&](__HostState&, __TextStoryModel& m) {
        // The index is checked against the text but used on m.kerns, so this relies on kerns
        // having an entry for each character. The end of the text, which is a valid position for a
        // range, is not a valid character here.
        if (index < 0 || size_t(index) >= m.text.size())
            return kHostOutOfRangeErr;
        m.kerns[size_t(index)] = value;
        return kHostNoErr;
    });
}

int32_t autoKernAt(__HostState& s, uint64_t story, int32_t at) {
    // Asks for the effective value and not just the local one, so a kind that was never set on the
    // character itself can still be found. No value, or one of another type, counts as 0.
    auto v = __effectiveCharValue(s, story, at, kTextCharAutoKern);
    return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : 0;
}

HostErr storyKern(ATE::_Story* story, HostTextRangeRef range, int32_t* kind, int32_t* value) {
    return onStory(15, {story, range}, story, [&](__HostState& s, __TextStoryModel& m) {
        HostErr error = kHostNoErr;
        // The range is validated before the out pointers, so a bad range decides the error when
        // both are wrong.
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
        // Unlike storyKern, this refuses the position at the end of the text, so the lookup in
        // kerns needs no fallback.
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
        // The same rule as in rangeSetRange: reversed or outside offsets are refused, while an
        // empty range is fine, even at the end of the text.
        if (start < 0 || start > end || end > int32_t(m.text.size()))
            return kHostOutOfRangeErr;
        return give(s.text, out, newRange(s.text, handleId(story), start, end), true);
    });
}
HostErr storyDuplicate(ATE::_Story* story, ATE::_Story** out) {
    return onStory(19, {story}, story, [&](__HostState& s, __TextStoryModel& m) {
        // Tested before the story is created, so a call without an out pointer does not leave a
        // stray copy in the document.
        if (!out)
            return kHostBadParameterErr;
        // A full copy is taken because m refers into the container of stories and newStory adds to
        // that same container. Reading from the copy does not depend on m staying valid.
        const __TextStoryModel source = m;
        uint64_t copy = s.text.newStory(source.document, source.text);
        __TextStoryModel& to = s.text.stories.at(copy);
        // newStory received only the document and the text. Properties, kerning and paragraph data
        // are carried over here; frames, ranges and the reflow count are not, so the copy is not
        // shown in the source's frames.
        to.props = source.props;
        to.charProps = source.charProps;
        to.kerns = source.kerns;
        to.paras = source.paras;
        // Runs after the copying so that it works on the data taken from the source and not on
        // what newStory set up.
        __textReindex(to);
        return give(s.text, out, copy, false);
    });
}
HostErr storySuspend(ATE::_Story* story) {
    return onStory(20, {story}, story, [&](__HostState&, __TextStoryModel& m) {
        // Suspension is a count and not a flag, so calls nest: after two suspends, one resume
        // leaves the count at 1 and the story still suspended.
        ++m.reflowSuspended;
        return kHostNoErr;
    });
}
HostErr storyResume(ATE::_Story* story) {
    return onStory(21, {story}, story, [&](__HostState&, __TextStoryModel& m) {
        // Stops at 0, so a resume without a matching suspend does nothing. If the count could
        // reach -1, the next suspend would only bring it back to 0 and have no effect.
        m.reflowSuspended = std::max(0, m.reflowSuspended - 1);
        return kHostNoErr;
    });
}

// ---- "ATE Stories Suite"

template <class Body>
HostErr onStories(int entry, std::initializer_list<HostArg> args, ATE::_Stories* set, Body&& body) {
    // A story set carries only its document's id, and the body works on that document's model. The
    // set therefore has no list of its own and shows stories as they are at each call.
    return __onTextObject(K::stories, entry, args, set,
                          [&](__HostState& s, __TextObject& o) { return body(s, s.text.documentModel(o.document)); });
}

std::vector<__TextSpan> allStories(const __HostTextEngineState& e, const __TextDocumentModel& d) {
    std::vector<__TextSpan> out;
    // One span per story, in document order, with empty stories included as 0..0. Every listed id
    // must have a model, as at() throws otherwise.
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
        // Having no focus is a normal answer: the caller gets a null story and no error. Returning
        // here also keeps the id 0 from reaching give.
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
        // The story must be in this document's list. A live story of another document is refused,
        // since d.focus is later handed out as one of this document's stories.
        if (std::find(d.stories.begin(), d.stories.end(), handleId(story)) == d.stories.end())
            return kHostBadParameterErr;
        d.focus = handleId(story);
        return kHostNoErr;
    });
}
HostErr storiesLoseFocus(ATE::_Stories* set) {
    return onStories(9, {set}, set, [&](__HostState&, __TextDocumentModel& d) {
        // Clearing a focus that is already 0 changes nothing, so this can be called at any time.
        d.focus = 0;
        return kHostNoErr;
    });
}
HostErr storiesRanges(ATE::_Stories* set, ATE::_TextRanges** out) {
    return onStories(10, {set}, set, [&](__HostState& s, __TextDocumentModel& d) {
        // The spans come from allStories, so the set covers the full text of the document's
        // stories and not just the focused one.
        return out ? give(s.text, out, rangeSet(s.text, allStories(s.text, d)), true) : kHostBadParameterErr;
    });
}
HostErr storiesSelection(ATE::_Stories* set, ATE::_TextRanges** out) {
    return onStories(11, {set}, set, [&](__HostState& s, __TextDocumentModel& d) {
        if (!out)
            return kHostBadParameterErr;
        std::vector<__TextSpan> spans;
        // The selection is already stored on this document, so its pieces are copied over as spans
        // without a search. With nothing selected the list stays empty and the call still
        // succeeds.
        for (const auto& sel : d.selection)
            spans.push_back(__TextSpan{sel.story, sel.start, sel.end});
        return give(s.text, out, rangeSet(s.text, spans), true);
    });
}
HostErr storiesParagraphs(ATE::_Stories* set, ATE::_ParagraphsIterator** out) {
    return onStories(12, {set}, set, [&](__HostState& s, __TextDocumentModel& d) {
        // The paragraphs of all stories end up in one iterator, with the stories in document
        // order.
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
        // Stories are addressed by their current place in the list, so an index should not be kept
        // across calls that add or remove stories.
        if (index < 0 || size_t(index) >= d.stories.size())
            return kHostOutOfRangeErr;
        return give(s.text, out, d.stories[size_t(index)], false);
    });
}
HostErr storiesSuspend(ATE::_Stories* set) {
    return onStories(17, {set}, set, [&](__HostState& s, __TextDocumentModel& d) {
        // Raises the same count that storySuspend uses, so the two add up: a story suspended on
        // its own and then through the set stands at 2 and needs two resumes of either sort.
        for (uint64_t story : d.stories)
            ++s.text.stories.at(story).reflowSuspended;
        return kHostNoErr;
    });
}
HostErr storiesResume(ATE::_Stories* set) {
    return onStories(18, {set}, set, [&](__HostState& s, __TextDocumentModel& d) {
        // Goes over the stories listed now, which need not be those that were suspended. The limit
        // at 0 keeps a story that joined in between from going negative.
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
    // Resolves a paragraph to its current span. The object stores a story and an ordinal, not
    // offsets, so the bounds are worked out anew on each call and the body sees the text as it is
    // now.
    return __onTextObject(K::paragraph, entry, args, paragraph, [&](__HostState& s, __TextObject& o) {
        const auto& p = __payload<__TextParagraphData>(o);
        const __TextStoryModel& m = s.text.stories.at(p.story);
        // A story with n breaks has n + 1 paragraphs, which is why an ordinal equal to the number
        // of breaks is still valid. With one break, ordinals 0 and 1 exist and 2 is refused. A
        // paragraph whose ordinal no longer exists is treated as a dead handle.
        if (size_t(p.ordinal) > m.breaks.size())
            return kHostDeadHandleErr;
        const auto [start, end] = __textParagraphBounds(m, p.ordinal);
        return body(s, __TextSpan{p.story, start, end});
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
        // The new range holds plain offsets, whereas the paragraph keeps its ordinal, so from here
        // on the two can come to cover different text.
        return out ? give(s.text, out, newRange(s.text, span.story, span.start, span.end), true) : kHostBadParameterErr;
    });
}
HostErr paragraphRanges(ATE::_Paragraph* paragraph, ATE::_TextRanges** out) {
    return onParagraph(6, {paragraph}, paragraph, [&](__HostState& s, const __TextSpan& span) {
        // A set built from the paragraph's single span, for callers that work with sets and not
        // with one range.
        return out ? give(s.text, out, rangeSet(s.text, {span}), true) : kHostBadParameterErr;
    });
}
HostErr paragraphSelection(ATE::_Paragraph* paragraph, ATE::_TextRanges** out) {
    return onParagraph(7, {paragraph}, paragraph, [&](__HostState& s, const __TextSpan& span) {
        if (!out)
            return kHostBadParameterErr;
        // A span knows its story but not its document, and the selection is kept on the document,
        // so it is fetched from the story's model.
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
        // Uses the same writer as the range and set entries, so buffer, room and count are treated
        // alike in all three.
        return writeText(s.text, {span}, buffer, room, written);
    });
}

// ---- iterators

template <__TextKind Kind> HostErr iteratorHasMore(void* iterator, HostBool* more, int entry) {
    // Kind is part of the handle check, so an iterator of another kind is not accepted even though
    // all four kinds share the same list data. The entry number is a parameter because the same
    // operation has different numbers in the four suites.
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
        // Stepping past the end is an error and leaves the position alone. With two members, two
        // steps bring it from 0 to 2, and a third returns kHostOutOfRangeErr with the position
        // still at 2.
        if (list.position >= list.members.size())
            return kHostOutOfRangeErr;
        ++list.position;
        return kHostNoErr;
    });
}
template <__TextKind Kind, class Ref> HostErr iteratorItem(void* iterator, Ref* out, int entry) {
    // Reads the current member without moving on, so repeated calls return the same one. A loop
    // asks for more, takes the item and then calls next.
    return __onTextObject(Kind, entry, {iterator}, iterator, [&](__HostState& s, __TextObject& o) {
        if (!out)
            return kHostBadParameterErr;
        const auto& list = __payload<__TextListData>(o);
        if (list.position >= list.members.size())
            return kHostOutOfRangeErr;
        const uint64_t member = list.members[list.position];
        // The list was made earlier and its members may have died since. Such a member reports a
        // dead handle, which differs from the out of range error at the end, and the caller can
        // still step over it with next.
        const __TextObject* m = s.text.known(member);
        if (!m || !m->alive)
            return kHostDeadHandleErr;
        return give(s.text, out, member, false);
    });
}

HostErr paragraphsHasMore(ATE::_ParagraphsIterator* it, HostBool* more) {
    // The wrappers fix the kind and the entry number for their suite. The number has to fit the
    // suite the function is installed in: the paragraph iterator uses 5 here where the other three
    // use 4.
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
    // Frames use entry 7 for this step and 9 for the item, while the other iterators use 9 and 10,
    // so these numbers must not be copied between suites.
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
        // Builds words from a set handle like setsWords does, but as an entry of the iterator
        // suite, so it resolves the set itself and turns its members into spans with membersOf.
        __TextObject* o = s.text.live(handleId(set), K::textRanges);
        if (!o)
            return set ? kHostDeadHandleErr : kHostBadParameterErr;
        if (!out)
            return kHostBadParameterErr;
        return give(s.text, out, wordsIterator(s.text, membersOf(s.text, *o)), true);
    });
}

} // namespace

void __installTextStorySuites(Host& host) {
    // Each table is a local filled completely before installSuite receives it, so a new entry has
    // to be assigned above the install call of its suite.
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

    // These entries resemble those of the story table but take a story set, so the two families of
    // handlers are not interchangeable.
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

    // The iterator tables point to the typed wrappers and not to the templates, whose void pointer
    // and extra entry number do not match the signatures of the entries.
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

    // Of the iterator tables installed here, this is the one with a create entry; the other
    // iterators come from ranges, sets, stories and, for words, paragraphs as well.
    HostATEWordsIteratorSuite wi{};
    wi.create = &wordsCreate;
    wi.hasMore = &wordsHasMore;
    wi.next = &wordsNext;
    wi.getItem = &wordsItem;
    host.installSuite("ATE WordsIterator Suite", 1, wi);
}

} // namespace hostsim::textsuite
