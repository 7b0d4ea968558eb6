// Tab stops and their sets, named styles, style lists and the iterators over them, the engine's paints, and
// "AIATE Paint Suite" 2 between paints, dash patterns and host colours (rules: HostTextAttributes.h).
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "HostState.h"
#include "HostTextAttributes.h"
#include "HostTextEntries.h"
#include "HostTextStyles.h"

namespace hostsim {

namespace {

using K = __TextKind;

constexpr const char* kPaints = "AIATE Paint Suite";
constexpr int32_t kPaintsVersion = 2;
constexpr int kDashSlots = 6;

// The cast is unchecked, so the object's kind must be settled first, either by __onTextObject with
// that kind or by live(id, kind). A wrong Data type here is undefined behaviour, not an error
// code.
template <class Data> Data& dataOf(__TextObject& o) {
    return static_cast<Data&>(*o.data);
}

// Entry 3 of the kinds made from nothing: a new object with one caller reference.
template <class Ref, class Make> HostErr create(K kind, Ref** out, Make&& make) {
    // The suite name and version come from the kind's table entry, so one body serves tab stops
    // and tab stop sets alike. The null test on `out` comes before make, so a refused call leaves
    // no object behind without an owner.
    const __TextKindInfo& info = __textKindInfo(kind);
    return runEntry(info.suite, info.version, 3, {}, [&](__HostState& s) -> HostErr {
        if (!out)
            return kHostBadParameterErr;
        *out = handleRef<Ref*>(make(s.text));
        return kHostNoErr;
    });
}

// ---- "ATE TabStop Suite"

__TextTabStopValue& stopOf(__TextObject& o) {
    // The reference points into the object's own data, so a setter that writes through it changes
    // the stop in place.
    return dataOf<__TextTabStopData>(o).stop;
}

HostErr stopCreate(ATE::_TabStop** stop) {
    return create(K::tabStop, stop,
                  [](__HostTextEngineState& e) { return e.make(K::tabStop, std::make_unique<__TextTabStopData>()); });
}

// Runs a tab-stop entry whose only output is `out` (null: none).
template <class Body> HostErr onStop(int entry, std::initializer_list<HostArg> args, ATE::_TabStop* ref, Body&& body) {
    // The body sees the stop's value but not its object or the engine. An entry that also needs
    // the set the stop belongs to, such as stopSetPosition, has to call __onTextObject itself.
    return __onTextObject(K::tabStop, entry, args, ref,
                          [&](__HostState&, __TextObject& o) -> HostErr { return body(stopOf(o)); });
}

HostErr stopType(ATE::_TabStop* ref, int32_t* type) {
    return onStop(4, {ref}, ref, [&](__TextTabStopValue& stop) {
        // The comma expression stores the value and then yields kHostNoErr, so success and the
        // write happen together. A null pointer takes the other branch and nothing is written. The
        // other one-line getters below work the same way.
        return type ? (*type = stop.type, kHostNoErr) : kHostBadParameterErr;
    });
}
HostErr stopSetType(ATE::_TabStop* ref, int32_t type) {
    return onStop(5, {ref, type}, ref, [&](__TextTabStopValue& stop) { return stop.type = type, kHostNoErr; });
}
HostErr stopPosition(ATE::_TabStop* ref, float* position) {
    return onStop(6, {ref}, ref, [&](__TextTabStopValue& stop) {
        return position ? (*position = stop.position, kHostNoErr) : kHostBadParameterErr;
    });
}
// A member of a set is filed again at its new place, so the set stays in order with one stop per position.
HostErr stopSetPosition(ATE::_TabStop* ref, float position) {
    return __onTextObject(K::tabStop, 7, {ref, position}, ref, [&](__HostState& s, __TextObject& o) -> HostErr {
        // NaN compares false with every number, so a set ordered by position could not place it,
        // and infinities are refused too. The test precedes the write, so a refused call keeps the
        // old position.
        if (!std::isfinite(position))
            return kHostOutOfRangeErr;
        __TextTabStopData& data = dataOf<__TextTabStopData>(o);
        data.stop.position = position;
        // The id in data.set is not taken as proof of membership. The set's own list must still
        // contain this stop, otherwise moving a stop that was taken out of the set could file it
        // there again. The new position is already stored at this point, because filing goes by
        // it.
        const __TextObject* set = data.set ? s.text.known(data.set) : nullptr;
        if (set && std::ranges::count(static_cast<const __TextTabStopsData&>(*set->data).stops, handleId(ref)))
            __fileTabStop(s.text, data.set, handleId(ref));
        return kHostNoErr;
    });
}
HostErr stopHasLeader(ATE::_TabStop* ref, HostBool* has) {
    return onStop(8, {ref}, ref, [&](__TextTabStopValue& stop) {
        return has ? (*has = HostBool(stop.hasLeader), kHostNoErr) : kHostBadParameterErr;
    });
}
// At most `capacity` units and a terminator, so the buffer holds capacity + 1.
HostErr stopLeader(ATE::_TabStop* ref, char16_t* buffer, int32_t capacity) {
    return onStop(9, {ref, buffer, capacity}, ref, [&](__TextTabStopValue& stop) {
        // A capacity of 0 is accepted and yields just the terminator, so the buffer must have room
        // for one unit even then.
        if (!buffer || capacity < 0)
            return kHostBadParameterErr;
        // A stop without a leader reads as an empty string. With a three-unit leader and capacity
        // 2, n is 2 and the terminator goes to buffer[2]; with a one-unit leader and capacity 5, n
        // is 1, the terminator goes to buffer[1] and the rest of the buffer is left untouched.
        const std::u16string leader = stop.hasLeader ? stop.leader : std::u16string();
        const size_t n = std::min(leader.size(), size_t(capacity));
        std::copy_n(leader.begin(), n, buffer);
        buffer[n] = 0;
        return kHostNoErr;
    });
}
HostErr stopSetLeader(ATE::_TabStop* ref, const char16_t* leader) {
    return onStop(10, {ref, leader}, ref, [&](__TextTabStopValue& stop) {
        if (!leader)
            return kHostBadParameterErr;
        stop.leader = leader;
        // The flag follows the text, so setting an empty string is how a caller clears the leader,
        // and stopHasLeader then answers false. The full text is stored here; shortening happens
        // when stopLeader reads it.
        stop.hasLeader = !stop.leader.empty();
        return kHostNoErr;
    });
}
HostErr stopDecimal(ATE::_TabStop* ref, uint16_t* unit) {
    return onStop(11, {ref}, ref, [&](__TextTabStopValue& stop) {
        return unit ? (*unit = stop.decimal, kHostNoErr) : kHostBadParameterErr;
    });
}
HostErr stopSetDecimal(ATE::_TabStop* ref, int32_t unit) {
    return onStop(12, {ref, unit}, ref, [&](__TextTabStopValue& stop) {
        // The unit arrives as 32 bits but is stored in 16. Without this test 0x10000 would be cut
        // to 0 by the cast below; 0xFFFF is the largest value that passes.
        if (unit < 0 || unit > 0xFFFF)
            return kHostBadParameterErr;
        stop.decimal = uint16_t(unit);
        return kHostNoErr;
    });
}

// ---- "ATE TabStops Suite"

HostErr stopsCreate(ATE::_TabStops** stops) {
    return create(K::tabStops, stops, [](__HostTextEngineState& e) { return __makeTabStops(e, {}); });
}

template <class Body>
HostErr onStops(int entry, std::initializer_list<HostArg> args, ATE::_TabStops* ref, Body&& body) {
    // The body receives the set's own vector by reference, so erasing or emptying it there changes
    // the set itself.
    return __onTextObject(K::tabStops, entry, args, ref, [&](__HostState& s, __TextObject& o) -> HostErr {
        return body(s.text, dataOf<__TextTabStopsData>(o).stops);
    });
}

HostErr stopsSize(ATE::_TabStops* ref, int32_t* size) {
    return onStops(4, {ref}, ref, [&](__HostTextEngineState&, std::vector<uint64_t>& stops) {
        return size ? (*size = int32_t(stops.size()), kHostNoErr) : kHostBadParameterErr;
    });
}

// The set keeps a copy of the stop it is given, so the caller's stop stays its own.
HostErr stopsReplaceOrAdd(ATE::_TabStops* ref, ATE::_TabStop* stop) {
    return onStops(7, {ref, stop}, ref, [&](__HostTextEngineState& e, std::vector<uint64_t>&) -> HostErr {
        if (!stop)
            return kHostBadParameterErr;
        // The given stop must be alive and of the tab stop kind. Null is refused before this, so
        // the caller can tell a missing argument from a dead handle.
        __TextObject* given = e.live(handleId(stop), K::tabStop);
        if (!given)
            return kHostDeadHandleErr;
        auto copy = std::make_unique<__TextTabStopData>();
        // The value alone is copied, not the source's set, so the new object starts outside any
        // set until it is filed below.
        copy->stop = stopOf(*given);
        const uint64_t id = e.make(K::tabStop, std::move(copy));
        // The order matters: the set takes its hold and files the stop before the reference that
        // came with make is dropped. Releasing first would leave the new object with no holder
        // while it is still being filed.
        e.hold(handleId(ref), id);
        __fileTabStop(e, handleId(ref), id);
        __releaseMadeReference(e, id);
        return kHostNoErr;
    });
}

HostErr stopsItem(ATE::_TabStops* ref, int32_t index, ATE::_TabStop** stop) {
    return onStops(8, {ref, index}, ref, [&](__HostTextEngineState& e, std::vector<uint64_t>& stops) -> HostErr {
        if (!stop)
            return kHostBadParameterErr;
        // The sign is tested before the cast, because -1 converted to size_t would become a huge
        // number. For an empty set this refuses every index.
        if (index < 0 || size_t(index) >= stops.size())
            return kHostOutOfRangeErr;
        // The caller gets a counted reference to the set's own member, not a copy, so editing it
        // edits the set. With stops at 10, 20 and 30, moving item 0 to 25 files it again between
        // the others, and it is then found at index 1. Indexes read before such a move may no
        // longer fit.
        e.giveReference(stops[size_t(index)]);
        *stop = handleRef<ATE::_TabStop*>(stops[size_t(index)]);
        return kHostNoErr;
    });
}

HostErr stopsRemoveAt(ATE::_TabStops* ref, int32_t index) {
    return onStops(9, {ref, index}, ref, [&](__HostTextEngineState& e, std::vector<uint64_t>& stops) -> HostErr {
        if (index < 0 || size_t(index) >= stops.size())
            return kHostOutOfRangeErr;
        // The id is saved before the erase, which shifts the later stops down by one. The hold is
        // dropped last, so the list no longer names the stop when it may go away.
        const uint64_t old = stops[size_t(index)];
        stops.erase(stops.begin() + index);
        __unhold(e, handleId(ref), old);
        return kHostNoErr;
    });
}

HostErr stopsRemoveAll(ATE::_TabStops* ref) {
    return onStops(10, {ref}, ref, [&](__HostTextEngineState& e, std::vector<uint64_t>& stops) -> HostErr {
        // The exchange empties the set's list first and the loop walks the old contents, so the
        // set already reads as empty while the holds are dropped one by one.
        for (uint64_t old : std::exchange(stops, {}))
            __unhold(e, handleId(ref), old);
        return kHostNoErr;
    });
}

// ---- iterators over tab stops and style lists: each holds its collection

template <class Collection, class Iterator>
HostErr iteratorCreate(K kind, K collectionKind, Collection* collection, int32_t direction, Iterator** iterator) {
    // The suite is looked up by the iterator's kind, while the collection is checked against its
    // own kind, so both have to be passed and have to match each other.
    const __TextKindInfo& info = __textKindInfo(kind);
    return runEntry(info.suite, info.version, 3, {collection, direction}, [&](__HostState& s) -> HostErr {
        if (!iterator || !collection)
            return kHostBadParameterErr;
        if (!s.text.live(handleId(collection), collectionKind))
            return kHostDeadHandleErr;
        auto data = std::make_unique<__TextListData>();
        // The iterator records the collection's id and not the ids of its items, so no copy of the
        // contents is made here.
        data->members = {handleId(collection)};
        const uint64_t id = s.text.make(kind, std::move(data));
        // This hold keeps the collection alive for the iterator even if the caller lets go of it
        // first. It has to follow make, which supplies the holder's id.
        s.text.hold(id, handleId(collection));
        *iterator = handleRef<Iterator*>(id);
        return kHostNoErr;
    });
}

HostErr stopsIteratorCreate(ATE::_TabStops* stops, int32_t direction, ATE::_TabStopsIterator** iterator) {
    return iteratorCreate(K::tabStopsIterator, K::tabStops, stops, direction, iterator);
}
HostErr charStylesIteratorCreate(ATE::_CharStyles* styles, int32_t direction, ATE::_CharStylesIterator** iterator) {
    return iteratorCreate(K::charStylesIterator, K::charStyles, styles, direction, iterator);
}
HostErr paraStylesIteratorCreate(ATE::_ParaStyles* styles, int32_t direction, ATE::_ParaStylesIterator** iterator) {
    return iteratorCreate(K::paraStylesIterator, K::paraStyles, styles, direction, iterator);
}

} // namespace

// ---- style lists

std::vector<uint64_t> __stylesUsed(__HostState& s, bool chars, uint64_t document,
                                   const std::optional<__TextSpan>& within) {
    // The work takes two passes: this set gathers the style ids met in the text, and the
    // document's own list then decides which of them are returned and in what order.
    std::set<uint64_t> used;
    const __TextDocumentModel& doc = s.text.documentModel(document);
    for (uint64_t storyId : doc.stories) {
        // A range lies in one story, so the others are passed over. If its story is not one of
        // this document's, nothing is gathered and the result is empty.
        if (within && within->story != storyId)
            continue;
        const __TextStoryModel* story = s.text.storyModel(storyId);
        if (!story)
            continue;
        if (chars) {
            const int32_t size = int32_t(story->text.size());
            // Both ends are forced into the text before they index charProps. In a story of 10
            // units, 8 to 15 becomes 8 to 10. A reversed range such as 6 to 2 becomes 6 to 6, so
            // the loop does not run; clamping the end against `start` also keeps the lower bound
            // from exceeding the upper one.
            const int32_t start = within ? std::clamp(within->start, 0, size) : 0;
            const int32_t end = within ? std::clamp(within->end, start, size) : size;
            for (int32_t at = start; at < end; ++at)
                used.insert(story->props[story->charProps[size_t(at)]].style);
        } else {
            // Here `last` is inclusive, unlike the character end above. Without a range, three
            // paragraphs give 0 to 2, and a story with no paragraphs gives 0 to -1, which skips
            // the loop.
            auto [first, last] = within ? __textParagraphsMeeting(*story, within->start, within->end)
                                        : std::pair{0, int32_t(story->paras.size()) - 1};
            for (int32_t ordinal = first; ordinal <= last; ++ordinal)
                used.insert(story->paras[size_t(ordinal)].style);
        }
    }
    std::vector<uint64_t> out;
    // Walking the document's list gives its order rather than the numeric order of the set, and
    // drops ids the document does not list. With 5, 9 and 12 in use and a document list of 12, 3,
    // 5, the result is 12, 5.
    for (uint64_t style : chars ? doc.charStyles : doc.paraStyles)
        if (used.count(style))
            out.push_back(style);
    return out;
}

namespace {

template <bool Chars, class Ref> HostErr stylesSize(Ref* ref, int32_t* size) {
    return __onTextObject(Chars ? K::charStyles : K::paraStyles, 4, {ref}, ref,
                          [&](__HostState&, __TextObject& o) -> HostErr {
                              // The count is that of the list object as last filled or narrowed,
                              // not of the document's styles at this moment.
                              if (!size)
                                  return kHostBadParameterErr;
                              *size = int32_t(dataOf<__TextStyleListData>(o).styles.size());
                              return kHostNoErr;
                          });
}

template <bool Chars, class Ref> HostErr stylesAll(Ref* ref) {
    return __onTextObject(Chars ? K::charStyles : K::paraStyles, 5, {ref}, ref,
                          [&](__HostState& s, __TextObject& o) -> HostErr {
                              __TextStyleListData& list = dataOf<__TextStyleListData>(o);
                              const __TextDocumentModel& doc = s.text.documentModel(list.document);
                              // This is a copy that replaces the previous contents, so an order
                              // set through stylesMove or an earlier narrowing is lost. Styles
                              // added to the document later do not show up until the list is
                              // filled again.
                              list.styles = Chars ? doc.charStyles : doc.paraStyles;
                              return kHostNoErr;
                          });
}

template <bool Chars, class Ref> HostErr stylesInUse(Ref* ref) {
    return __onTextObject(Chars ? K::charStyles : K::paraStyles, 6, {ref}, ref,
                          [&](__HostState& s, __TextObject& o) -> HostErr {
                              __TextStyleListData& list = dataOf<__TextStyleListData>(o);
                              // Passing no range searches the document's stories in full. The
                              // search starts from the document and not from the list's present
                              // contents, so a list narrowed earlier can grow again.
                              list.styles = __stylesUsed(s, Chars, list.document, std::nullopt);
                              return kHostNoErr;
                          });
}

template <bool Chars, class Ref> HostErr stylesInRange(Ref* ref, ATE::_TextRange* range) {
    return __onTextObject(
        Chars ? K::charStyles : K::paraStyles, 7, {ref, range}, ref, [&](__HostState& s, __TextObject& o) -> HostErr {
            if (!range)
                return kHostBadParameterErr;
            // The range is a second object with its own lifetime, so it is checked separately from
            // the list on which the entry was called.
            __TextObject* r = s.text.live(handleId(range), K::textRange);
            if (!r)
                return kHostDeadHandleErr;
            const __TextRangeData& span = dataOf<__TextRangeData>(*r);
            __TextStyleListData& list = dataOf<__TextStyleListData>(o);
            // The document comes from the list and the span from the range. A range in a story
            // outside that document therefore succeeds and leaves the list empty.
            list.styles = __stylesUsed(s, Chars, list.document, __TextSpan{span.story, span.start, span.end});
            return kHostNoErr;
        });
}

template <bool Chars, class Ref, class StyleRef> HostErr stylesMove(Ref* ref, StyleRef* style, int32_t position) {
    return __onTextObject(Chars ? K::charStyles : K::paraStyles, 8, {ref, style, position}, ref,
                          [&](__HostState&, __TextObject& o) -> HostErr {
                              std::vector<uint64_t>& styles = dataOf<__TextStyleListData>(o).styles;
                              auto it = std::find(styles.begin(), styles.end(), handleId(style));
                              // A null style and a style that is not in the list give the same
                              // error. This comes before the position test, so with both wrong the
                              // style is what gets reported.
                              if (!style || it == styles.end())
                                  return kHostBadParameterErr;
                              if (position < 0 || size_t(position) >= styles.size())
                                  return kHostOutOfRangeErr;
                              // The id is saved because the erase invalidates the iterator. The
                              // position counts in the finished list: moving A to 2 in A, B, C, D
                              // first leaves B, C, D and then gives B, C, A, D. The last index is
                              // valid too, since it equals the end of the shortened list. The
                              // document's own order is not touched.
                              const uint64_t moved = *it;
                              styles.erase(it);
                              styles.insert(styles.begin() + position, moved);
                              return kHostNoErr;
                          });
}

// ---- paints

HostErr paintColor(ATE::_ApplicationPaint* paint, HostColor* color) {
    return runEntry(kPaints, kPaintsVersion, 0, {paint}, [&](__HostState& s) -> HostErr {
        if (!color || !paint)
            return kHostBadParameterErr;
        __TextObject* o = s.text.live(handleId(paint), K::applicationPaint);
        if (!o)
            return kHostDeadHandleErr;
        const __TextPaint& p = dataOf<__TextPaintData>(*o).paint;
        // A paint that has no colour equivalent is refused with the same error as a null argument,
        // and the caller's colour is left unwritten.
        if (!p.convertible)
            return kHostBadParameterErr;
        *color = p.color;
        return kHostNoErr;
    });
}

HostErr colorPaint(const HostColor* color, ATE::_ApplicationPaint** paint) {
    return runEntry(kPaints, kPaintsVersion, 4, {color}, [&](__HostState& s) -> HostErr {
        if (!color || !paint)
            return kHostBadParameterErr;
        // The colour is checked before the paint is made, so a refused colour creates no object.
        if (!__textHoldsColor(*color))
            return kHostOutOfRangeErr;
        __TextPaint p;
        p.color = *color;
        *paint = handleRef<ATE::_ApplicationPaint*>(__makePaint(s.text, p));
        return kHostNoErr;
    });
}

HostErr dashArray(const HostATEDashRecord* dash, ATE::_ArrayReal** array) {
    return runEntry(kPaints, kPaintsVersion, 7, {dash}, [&](__HostState& s) -> HostErr {
        if (!dash || !array)
            return kHostBadParameterErr;
        // The count must be tested first, as the vector is built by reading that many entries from
        // `dashes`. The short circuit stops a count of 7 or -1 before any read outside the array;
        // a count of 0 passes on an empty list.
        if (dash->count < 0 || dash->count > kDashSlots ||
            !__textHoldsDashes(std::vector<float>(dash->dashes, dash->dashes + dash->count)))
            return kHostOutOfRangeErr;
        // The array type allows items without a value, hence the optional, but here each slot is
        // filled from a dash, in the order given.
        std::vector<std::optional<__TextCharValue>> items;
        for (int i = 0; i < dash->count; ++i)
            items.emplace_back(dash->dashes[i]);
        *array = handleRef<ATE::_ArrayReal*>(__makeArray(s.text, K::arrayReal, std::move(items)));
        return kHostNoErr;
    });
}

// Chars selects the kind and thereby the suite, while Ref and StyleRef set the pointer types in
// the signatures. The compiler does not check that they belong together, so the caller must pass a
// matching set.
template <class Suite, bool Chars, class Ref, class StyleRef> void installStyleList(Host& host) {
    constexpr K kind = Chars ? K::charStyles : K::paraStyles;
    // The braces value-initialise the table, so a member not assigned below does not hold an
    // indeterminate pointer.
    Suite t{};
    t.getSize = &stylesSize<Chars, Ref>;
    t.invokeEntry5 = &stylesAll<Chars, Ref>;
    t.invokeEntry6 = &stylesInUse<Chars, Ref>;
    t.invokeEntry7 = &stylesInRange<Chars, Ref>;
    t.moveStyleTo = &stylesMove<Chars, Ref, StyleRef>;
    host.installSuite(__textKindInfo(kind).suite, __textKindInfo(kind).version, t);
}

} // namespace

namespace {

// The comparison is exact, unit by unit, and when two styles share a name the first in the
// document's list wins. An unknown document and an unmatched name both give 0.
uint64_t styleNamed(const __HostState& s, HostDocumentRef document, const std::u16string& name, bool chars) {
    auto d = s.text.documents.find(handleId(document));
    if (d == s.text.documents.end())
        return 0;
    for (uint64_t id : chars ? d->second.charStyles : d->second.paraStyles) {
        // A listed id whose object is gone or no longer alive is skipped and the search goes on.
        // The cast below relies on the document's lists holding nothing but style ids.
        auto o = s.text.objects.find(id);
        if (o != s.text.objects.end() && o->second.alive &&
            static_cast<const __TextStyleData&>(*o->second.data).name == name)
            return id;
    }
    return 0;
}

} // namespace

// This is a plain lookup on a const host: unlike stopsItem, it gives the caller no reference of
// its own, so there is none to release.
ATE::_CharStyle* namedCharStyle(const Host& host, HostDocumentRef document, const std::u16string& name) {
    return handleRef<ATE::_CharStyle*>(styleNamed(host.state(), document, name, true));
}

ATE::_ParaStyle* namedParaStyle(const Host& host, HostDocumentRef document, const std::u16string& name) {
    return handleRef<ATE::_ParaStyle*>(styleNamed(host.state(), document, name, false));
}

std::vector<std::u16string> styleListNames(const Host& host, const void* list) {
    const auto& objects = host.state().text.objects;
    auto o = objects.find(handleId(list));
    // The handle is untyped so that both kinds of list can be passed, which makes this kind test
    // the condition for the cast below. An unknown, dead or foreign handle gives the same empty
    // result as a list without styles.
    if (o == objects.end() || !o->second.alive || (o->second.kind != K::charStyles && o->second.kind != K::paraStyles))
        return {};
    std::vector<std::u16string> names;
    // Names come in the list's present order, so the effect of stylesMove is visible here. An id
    // without an object is left out, and the result can then be shorter than the list.
    for (uint64_t id : static_cast<const __TextStyleListData&>(*o->second.data).styles)
        if (auto style = objects.find(id); style != objects.end())
            names.push_back(static_cast<const __TextStyleData&>(*style->second.data).name);
    return names;
}

void installTextAttributeObjectSuites(Host& host) {
    HostATETabStopSuite stop{};
    stop.create = &stopCreate;
    stop.getType = &stopType;
    stop.setType = &stopSetType;
    stop.getPosition = &stopPosition;
    stop.setPosition = &stopSetPosition;
    stop.hasLeader = &stopHasLeader;
    stop.getLeader = &stopLeader;
    stop.setLeader = &stopSetLeader;
    stop.getDecimalCharacter = &stopDecimal;
    stop.setDecimalCharacter = &stopSetDecimal;
    // Name and version come from the same kind table that the entries use when they run, so the
    // suite is registered under the identity its calls report.
    host.installSuite(__textKindInfo(K::tabStop).suite, __textKindInfo(K::tabStop).version, stop);

    HostATETabStopsSuite stops{};
    stops.create = &stopsCreate;
    stops.getSize = &stopsSize;
    stops.replaceOrAdd = &stopsReplaceOrAdd;
    stops.getItem = &stopsItem;
    stops.removeAt = &stopsRemoveAt;
    stops.removeAll = &stopsRemoveAll;
    host.installSuite(__textKindInfo(K::tabStops).suite, __textKindInfo(K::tabStops).version, stops);

    HostATETabStopsIteratorSuite stopsIterator{};
    stopsIterator.create = &stopsIteratorCreate;
    host.installSuite(__textKindInfo(K::tabStopsIterator).suite, __textKindInfo(K::tabStopsIterator).version,
                      stopsIterator);

    // The flag and the types have to agree: true goes with the character types and false with the
    // paragraph types.
    installStyleList<HostATECharStylesSuite, true, ATE::_CharStyles, ATE::_CharStyle>(host);
    installStyleList<HostATEParaStylesSuite, false, ATE::_ParaStyles, ATE::_ParaStyle>(host);

    HostATECharStylesIteratorSuite charIterator{};
    charIterator.create = &charStylesIteratorCreate;
    host.installSuite(__textKindInfo(K::charStylesIterator).suite, __textKindInfo(K::charStylesIterator).version,
                      charIterator);

    HostATEParaStylesIteratorSuite paraIterator{};
    paraIterator.create = &paraStylesIteratorCreate;
    host.installSuite(__textKindInfo(K::paraStylesIterator).suite, __textKindInfo(K::paraStylesIterator).version,
                      paraIterator);

    HostAIATEPaintSuite paints{};
    paints.getAIColor = &paintColor;
    paints.getApplicationPaint = &colorPaint;
    paints.getArrayRealFromDash = &dashArray;
    // Paints have no row of their own in this registration by kind, so the suite uses the two
    // constants that its three entries also pass to runEntry.
    host.installSuite(kPaints, kPaintsVersion, paints);
}

} // namespace hostsim
