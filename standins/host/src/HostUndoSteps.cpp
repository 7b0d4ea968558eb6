// The host's undo steps, and the undo suite's return to where the step under way began, which a tool uses to rebuild
// its preview at every drag step.
#include "HostState.h"

#include "HostAppSuites.h"
#include "HostArtSuites.h"
#include "HostLayerSuites.h"
#include "HostTagSuite.h"
#include "HostTextSuites.h"
#include "win32_debug.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

bool operator==(const HostPathSegment& a, const HostPathSegment& b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}
bool operator==(const HostRealRect& a, const HostRealRect& b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}
bool operator==(const HostRealMatrix& a, const HostRealMatrix& b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}
bool operator==(const HostRGBColor& a, const HostRGBColor& b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

namespace hostsim {

namespace {

// What a node-based container's node for one element of `bytes` takes of the heap: its links (a map's three and a
// colour, a hashed container's one and a hash) and the element, in the allocator's chunk.
constexpr size_t nodeBytes(size_t bytes) {
    return __heapBytes(32 + bytes);
}

// What a step compares and puts back of each kind of object: the whole value, but only the contents of counted
// containers, whose references are their holders'.
template <class Value> bool sameContent(const Value& old, const Value& now) {
    return old == now;
}
bool sameContent(const __HostDictionary& old, const __HostDictionary& now) {
    return old.slots == now.slots;
}
bool sameContent(const __HostArray& old, const __HostArray& now) {
    return old.elements == now.elements;
}
bool sameContent(const __HostUID& old, const __HostUID& now) {
    return old.art == now.art && old.name == now.name && old.named == now.named;
}
bool sameContent(const __TextStoryModel& old, const __TextStoryModel& now) {
    return __textStorySame(old, now);
}
bool sameContent(const __TextDocumentModel& old, const __TextDocumentModel& now) {
    return __textDocumentSame(old, now);
}

// Whether an object made during the step changed the document by being there. A container or UID the host made on
// a first request (an art's dictionary, its UID) and a link to it are the host's bookkeeping until they hold
// something: entries, elements, a name given.
template <class Value> bool madeIsChange(const Value&) {
    return true;
}
bool madeIsChange(const __HostDictionary& now) {
    return !now.slots.empty();
}
bool madeIsChange(const __HostArray& now) {
    return !now.elements.empty();
}
bool madeIsChange(const __HostUID& now) {
    return now.named;
}
bool madeIsChange(uint64_t) {
    return false;
}

template <class Value> void putBack(Value& now, const Value& old) {
    now = old;
}
void putBack(__HostDictionary& now, const __HostDictionary& old) {
    now.slots = old.slots;
}
void putBack(__HostArray& now, const __HostArray& old) {
    now.elements = old.elements;
}
void putBack(__HostUID& now, const __HostUID& old) {
    now.art = old.art;
    now.name = old.name;
    now.named = old.named;
}
void putBack(__TextDocumentModel& now, const __TextDocumentModel& old) {
    now.stories = old.stories;
    now.charStyles = old.charStyles;
    now.paraStyles = old.paraStyles;
    now.charDefaults = old.charDefaults;
    now.paraDefaults = old.paraDefaults;
}

// An object made during the step goes; a counted container stays alive for whoever holds it, emptied, and a UID
// stays alive without its name (the art it was made for no longer has it).
template <class Value> bool goesWhenMade(Value&) {
    return true;
}
bool goesWhenMade(__HostDictionary& now) {
    now.slots.clear();
    return false;
}
bool goesWhenMade(__HostArray& now) {
    now.elements.clear();
    return false;
}
bool goesWhenMade(__HostUID& now) {
    // What the step gave it goes: it names nothing of the document any more.
    now.name.clear();
    now.named = false;
    return false;
}

template <class Map> bool changedIn(const __Journaled<Map>& map, const __JournalOf<Map>& journal) {
    for (const auto& [key, part] : journal.aside) {
        auto it = map.find(key);
        if (it == map.end() || !__asideSame(part, it->second))
            return true;
    }
    for (const auto& [key, old] : journal.old) {
        auto it = map.find(key);
        if (it == map.end() || !sameContent(old, it->second))
            return true;
    }
    for (const auto& key : journal.made) {
        auto it = map.find(key);
        if (it != map.end() && madeIsChange(it->second))
            return true;
    }
    return false;
}

// Old values equal to what the step left hold nothing to undo; objects made during the step stay listed, unless gone
// by its end: what is there under their keys later is a later step's. What goes is moved to `spare`, for the next
// steps to take over.
template <class Map>
void dropUnchanged(const __Journaled<Map>& map, __JournalOf<Map>& journal, __JournalOf<Map>& spare) {
    auto drop = [](auto& from, auto& into, auto&& unchanged) {
        for (auto it = from.begin(); it != from.end();) {
            auto next = std::next(it);
            if (unchanged(*it))
                into.insert(from.extract(it));
            it = next;
        }
    };
    drop(journal.made, spare.made, [&](const auto& key) { return !map.contains(key); });
    drop(journal.aside, spare.aside, [&](const auto& entry) {
        auto it = map.find(entry.first);
        return it != map.end() && __asideSame(entry.second, it->second);
    });
    drop(journal.old, spare.old, [&](const auto& entry) {
        auto it = map.find(entry.first);
        return it != map.end() && sameContent(entry.second, it->second);
    });
}

template <class Map> void restoreMap(__Journaled<Map>& map, const __JournalOf<Map>& journal) {
    for (const auto& [key, part] : journal.aside)
        if (auto it = map.find(key); it != map.end())
            __takeAsideBack(it->second, part);
    for (const auto& [key, old] : journal.old) {
        if (auto it = map.find(key); it != map.end())
            putBack(it->second, old);
        else
            map.emplace(key, old);
    }
    for (const auto& key : journal.made)
        if (auto it = map.find(key); it != map.end() && goesWhenMade(it->second))
            map.erase(it);
}

// Bytes beyond a value's own record, for the kinds whose old values can be large.
template <class Value> size_t deepBytes(const Value&) {
    return 0;
}
size_t deepBytes(const __HostArt& art) {
    return __heapBytes(art.children) + __heapBytes(art.segments) + __heapBytes(art.text) + __heapBytes(art.xml) +
           __tagsBytes(art.tags);
}
size_t deepBytes(const __HostContainerSlot& slot) {
    return __heapBytes(slot.value.bytes) + __heapBytes(slot.value.text);
}
size_t deepBytes(const __HostDictionary& dictionary) {
    size_t bytes = 0;
    for (const auto& [key, slot] : dictionary.slots)
        bytes +=
            nodeBytes(sizeof(std::pair<const std::string, __HostContainerSlot>)) + __heapBytes(key) + deepBytes(slot);
    return bytes;
}
size_t deepBytes(const __HostArray& array) {
    size_t bytes = __heapBytes(array.elements);
    for (const __HostContainerSlot& element : array.elements)
        bytes += deepBytes(element);
    return bytes;
}
size_t deepBytes(const __TextStoryModel& m) {
    return __heapBytes(m.text) + __heapBytes(m.props) + __heapBytes(m.charProps) + __heapBytes(m.propUses) +
           __heapBytes(m.freeProps) + m.propsByHash.size() * nodeBytes(sizeof(std::pair<size_t, uint32_t>)) +
           __heapBytes(m.breaks) + __heapBytes(m.kerns) + __heapBytes(m.paras) + __heapBytes(m.paraObjects) +
           __heapBytes(m.frames) + m.ranges.size() * nodeBytes(sizeof(uint64_t));
}

template <class Map> size_t journalBytes(const __JournalOf<Map>& journal) {
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;
    // A hashed container's one bucket of its own is inside it.
    auto buckets = [](size_t count) { return count > 1 ? __heapBytes(count * sizeof(void*)) : 0; };
    size_t bytes = buckets(journal.old.bucket_count()) + buckets(journal.made.bucket_count()) +
                   buckets(journal.aside.bucket_count()) + journal.made.size() * nodeBytes(sizeof(Key)) +
                   __poolBytes(journal.pool);
    for (const auto& [key, old] : journal.old)
        bytes += nodeBytes(sizeof(std::pair<const Key, Value>)) + deepBytes(old);
    for (const auto& [key, part] : journal.aside)
        bytes += nodeBytes(sizeof(std::pair<const Key, __AsideOf<Value>>)) + __asideBytes(part);
    return bytes;
}

// Every journal a step has, as (map, member of the step) pairs.
template <class State, class Each> void forEachJournalMember(State& s, Each&& each) {
    each(s.model.arts, &__HostUndoStep::arts);
    each(s.model.layers, &__HostUndoStep::layers);
    each(s.containers.dictionaries, &__HostUndoStep::dictionaries);
    each(s.containers.arrays, &__HostUndoStep::arrays);
    each(s.containers.uids, &__HostUndoStep::uids);
    each(s.containers.artDictionaries, &__HostUndoStep::artDictionaries);
    each(s.containers.artUIDs, &__HostUndoStep::artUIDs);
    each(s.text.frameOfArt, &__HostUndoStep::frameOfArt);
    each(s.text.stories, &__HostUndoStep::stories);
    each(s.text.documents, &__HostUndoStep::textDocuments);
}

// Every journal of the step, as (map, journal) pairs, for what is done alike to all.
template <class State, class Step, class Each> void forEachJournal(State& s, Step& step, Each&& each) {
    forEachJournalMember(s, [&](auto& map, auto member) { each(map, step.*member); });
}

// Lends the spare steps' entries to the journals of the step under way; `lend` false takes them back.
void lendSpares(__HostState& s, __HostUndoStep& step, bool lend = true) {
    __HostUndoStep* spares[] = {lend ? s.undo.spareUnchanged.get() : nullptr,
                                lend ? s.undo.spareDropped.get() : nullptr};
    forEachJournalMember(s, [&](auto&, auto member) {
        for (size_t k = 0; k < std::size(spares); ++k)
            (step.*member).spares[k] = spares[k] ? &(spares[k]->*member) : nullptr;
    });
}

// Points the maps' writing calls at the step's journals (null: at none).
void arm(__HostState& s, __HostUndoStep* step) {
    if (s.undo.armed == step)
        return;
    if (step) {
        forEachJournal(s, *step, [&](auto& map, auto& journal) {
            map.arm(&journal, &s.undo.keeping);
            journal.copies = &s.undo.valuesCopied;
        });
    } else {
        static __HostUndoStep none(0); // the journals' shape only
        forEachJournal(s, none, [&](auto& map, auto&) { map.arm(nullptr, &s.undo.keeping); });
    }
    s.model.keptDocument = step ? &step->documentRecords : nullptr;
    s.model.keeping = &s.undo.keeping;
    s.undo.armed = step;
}

void disarm(__HostState& s) {
    s.undo.keeping = __kKeepNothing;
    arm(s, nullptr);
}

bool documentRecordSame(const __HostState& s, uint64_t document, const __HostDocumentKept& old) {
    const __HostDocumentModel* doc = std::as_const(s.model).document(document);
    return !doc || old == __HostDocumentKept::of(*doc);
}

bool changed(const __HostState& s, const __HostUndoStep& step) {
    bool any = std::ranges::any_of(step.documentRecords,
                                   [&](const auto& kept) { return !documentRecordSame(s, kept.first, kept.second); });
    forEachJournal(s, step, [&](const auto& map, const auto& journal) { any = any || changedIn(map, journal); });
    return any || __textStylesChanged(s, step);
}

void restore(__HostState& s, const __HostUndoStep& step) {
    restoreMap(s.model.arts, step.arts);
    restoreMap(s.model.layers, step.layers);
    for (const auto& [document, old] : step.documentRecords)
        if (__HostDocumentModel* doc = s.model.document(document))
            old.putBack(*doc);
    restoreMap(s.containers.dictionaries, step.dictionaries);
    restoreMap(s.containers.arrays, step.arrays);
    restoreMap(s.containers.uids, step.uids);
    restoreMap(s.containers.artDictionaries, step.artDictionaries);
    restoreMap(s.containers.artUIDs, step.artUIDs);
    // The text engine last: its frames follow the art put back.
    restoreMap(s.text.frameOfArt, step.frameOfArt);
    __textPutBack(s, step);
    restoreMap(s.text.documents, step.textDocuments);
    __textStylesPutBack(s, step);
}

// Moves what a journal kept of objects of the documents `other(document)` picks into the journal `into(document)`
// gives, by the document `documentOf(key, value)` names (0: not known, kept where it is). A part kept aside goes over
// whole.
template <class Map, class Other, class DocumentOf, class Into>
void moveOthers(const __Journaled<Map>& map, __JournalOf<Map>& journal, Other&& other, DocumentOf&& documentOf,
                Into&& into) {
    using Value = typename Map::mapped_type;
    for (auto it = journal.aside.begin(); it != journal.aside.end();) {
        auto now = map.find(it->first);
        if (now == map.end() || !other(documentOf(it->first, now->second))) {
            ++it;
            continue;
        }
        Value whole = now->second;
        __takeAsideBack(whole, it->second);
        into(documentOf(it->first, now->second)).old.emplace(it->first, std::move(whole));
        it = journal.aside.erase(it);
    }
    for (auto it = journal.old.begin(); it != journal.old.end();) {
        const uint64_t document = documentOf(it->first, it->second);
        if (!other(document)) {
            ++it;
            continue;
        }
        into(document).old.emplace(it->first, std::move(it->second));
        it = journal.old.erase(it);
    }
    for (auto it = journal.made.begin(); it != journal.made.end();) {
        auto now = map.find(*it);
        if (now == map.end() || !other(documentOf(*it, now->second))) {
            ++it;
            continue;
        }
        into(documentOf(*it, now->second)).made.insert(*it);
        it = journal.made.erase(it);
    }
}

// The steps of the other documents the step's journal changed (or of `only`'s alone), what belongs to them moved out
// of it: each document's change is undone in that document, with the rest of its change, and never by another's Undo.
std::map<uint64_t, std::unique_ptr<__HostUndoStep>> partByDocument(const __HostState& s, __HostUndoStep& step,
                                                                   uint64_t only = 0) {
    std::map<uint64_t, std::unique_ptr<__HostUndoStep>> others;
    auto stepOf = [&](uint64_t document) -> __HostUndoStep& {
        auto& other = others[document];
        if (!other)
            other = std::make_unique<__HostUndoStep>(document);
        return *other;
    };
    const uint64_t stay = step.document;
    auto other = [&](uint64_t document) { return document && document != stay && (!only || document == only); };
    // Links keyed by art belong to the art's document, as it is or as the step found it (read before art moves).
    auto artDocument = [&](uint64_t art, const auto&) -> uint64_t {
        if (auto now = s.model.arts.find(art); now != s.model.arts.end())
            return now->second.document;
        if (auto old = step.arts.old.find(art); old != step.arts.old.end())
            return old->second.document;
        return 0;
    };
    moveOthers(
        s.containers.artDictionaries, step.artDictionaries, other,
        artDocument, [&](uint64_t d) -> auto& { return stepOf(d).artDictionaries; });
    moveOthers(
        s.containers.artUIDs, step.artUIDs, other, artDocument, [&](uint64_t d) -> auto& { return stepOf(d).artUIDs; });
    moveOthers(
        s.text.frameOfArt, step.frameOfArt, other,
        artDocument, [&](uint64_t d) -> auto& { return stepOf(d).frameOfArt; });
    auto ownDocument = [](uint64_t, const auto& value) -> uint64_t { return value.document; };
    moveOthers(
        s.model.arts, step.arts, other, ownDocument, [&](uint64_t d) -> auto& { return stepOf(d).arts; });
    moveOthers(
        s.model.layers, step.layers, other, ownDocument, [&](uint64_t d) -> auto& { return stepOf(d).layers; });
    moveOthers(
        s.containers.dictionaries, step.dictionaries, other,
        ownDocument, [&](uint64_t d) -> auto& { return stepOf(d).dictionaries; });
    moveOthers(
        s.containers.arrays, step.arrays, other, ownDocument, [&](uint64_t d) -> auto& { return stepOf(d).arrays; });
    moveOthers(
        s.containers.uids, step.uids, other, ownDocument, [&](uint64_t d) -> auto& { return stepOf(d).uids; });
    moveOthers(
        s.text.stories, step.stories, other, ownDocument, [&](uint64_t d) -> auto& { return stepOf(d).stories; });
    moveOthers(
        s.text.documents, step.textDocuments, other,
        [](uint64_t key, const auto&) { return key; }, [&](uint64_t d) -> auto& { return stepOf(d).textDocuments; });
    for (auto it = step.documentRecords.begin(); it != step.documentRecords.end();) {
        if (!other(it->first)) {
            ++it;
            continue;
        }
        stepOf(it->first).documentRecords.emplace(it->first, std::move(it->second));
        it = step.documentRecords.erase(it);
    }
    for (auto it = step.textStyles.begin(); it != step.textStyles.end();) {
        auto object = s.text.objects.find(it->first);
        if (object == s.text.objects.end() || !other(object->second.document)) {
            ++it;
            continue;
        }
        stepOf(object->second.document).textStyles.emplace(it->first, std::move(it->second));
        it = step.textStyles.erase(it);
    }
    return others;
}

// Dictionaries, arrays and UIDs the step made that nothing reaches at its end (the dictionary of a copy made and
// disposed of in one command, what that held, the copy's UID) are no change: they go, with the links of dead art to
// them, so that such a command leaves no step whose Undo does nothing. Whatever names one of them was made or changed
// in the same step, so the step's journals are all there is to look through; what is older than the step is reached.
void dropUnreached(__HostState& s, __HostUndoStep& step) {
    __HostContainerState& c = s.containers;
    const auto& dictionaries = std::as_const(c.dictionaries);
    const auto& arrays = std::as_const(c.arrays);
    const auto& uids = std::as_const(c.uids);
    std::unordered_set<uint64_t> unreached;
    std::vector<uint64_t> reached; // what they hold is yet to be looked through
    auto made = [&](const auto& map, const auto& journal) {
        for (uint64_t id : journal.made)
            if (auto it = map.find(id); it != map.end()) {
                if (it->second.references > 0)
                    reached.push_back(id);
                else
                    unreached.insert(id);
            }
    };
    made(dictionaries, step.dictionaries);
    made(arrays, step.arrays);
    made(uids, step.uids);
    auto reach = [&](uint64_t id) {
        if (unreached.erase(id))
            reached.push_back(id);
    };
    auto alive = [&](uint64_t art) { return std::as_const(s.model).art(art) != nullptr; };
    auto linksOfLiveArt = [&](const auto& links, const auto& journal) {
        auto each = [&](uint64_t art) {
            if (auto it = links.find(art); it != links.end() && alive(art))
                reach(it->second);
        };
        for (uint64_t art : journal.made)
            each(art);
        for (const auto& [art, old] : journal.old)
            each(art);
    };
    linksOfLiveArt(std::as_const(c.artDictionaries), step.artDictionaries);
    linksOfLiveArt(std::as_const(c.artUIDs), step.artUIDs);
    if (unreached.empty())
        return;
    auto slotsOf = [&](uint64_t id, auto&& each) {
        if (auto d = dictionaries.find(id); d != dictionaries.end())
            for (const auto& [key, slot] : d->second.slots)
                each(slot.value.object);
        else if (auto a = arrays.find(id); a != arrays.end())
            for (const __HostContainerSlot& element : a->second.elements)
                each(element.value.object);
    };
    for (const auto& [id, old] : step.dictionaries.old)
        slotsOf(id, reach);
    for (const auto& [id, old] : step.arrays.old)
        slotsOf(id, reach);
    for (const auto& [id, entry] : c.entries)
        if (entry.references > 0)
            reach(entry.value.object);
    for (const auto& [id, reference] : c.uidReferences)
        if (reference.references > 0)
            reach(reference.uid);
    while (!reached.empty()) {
        const uint64_t id = reached.back();
        reached.pop_back();
        slotsOf(id, reach);
    }
    for (uint64_t id : unreached) {
        if (auto d = dictionaries.find(id); d != dictionaries.end())
            c.dictionaries.erase(d);
        else if (auto a = arrays.find(id); a != arrays.end())
            c.arrays.erase(a);
        else if (auto u = uids.find(id); u != uids.end())
            c.uids.erase(u);
    }
    auto unlink = [&](auto& links, const auto& journal) {
        for (uint64_t art : journal.made)
            if (auto it = std::as_const(links).find(art); it != links.end() && unreached.contains(it->second))
                links.erase(it);
    };
    unlink(c.artDictionaries, step.artDictionaries);
    unlink(c.artUIDs, step.artUIDs);
}

// Files a finished step under its document when it changed it, what it kept unchanged dropped; past the document's
// bound its oldest step goes.
void file(__HostState& s, std::unique_ptr<__HostUndoStep> step) {
    if (!std::as_const(s.model).document(step->document))
        return;
    dropUnreached(s, *step);
    // What is left after the unchanged values go is what changed: one comparison of each value, not two.
    if (!s.undo.spareUnchanged)
        s.undo.spareUnchanged = std::make_unique<__HostUndoStep>(0);
    forEachJournalMember(s, [&](const auto& map, auto member) {
        dropUnchanged(map, (*step).*member, (*s.undo.spareUnchanged).*member);
    });
    __dropUnchangedTextStyles(s, *step);
    std::erase_if(step->documentRecords,
                  [&](const auto& kept) { return documentRecordSame(s, kept.first, kept.second); });
    if (!changed(s, *step))
        return;
    step->bytes =
        __heapBytes(sizeof(__HostUndoStep)) + (step->documentRecords.size() + step->textStyles.size()) *
                                                  nodeBytes(std::max(sizeof(__HostDocumentJournal::value_type),
                                                                     sizeof(decltype(step->textStyles)::value_type)));
    forEachJournal(s, *step, [&](const auto&, const auto& journal) { step->bytes += journalBytes(journal); });
    const uint64_t document = step->document;
    s.undo.bytesHeld += step->bytes;
    s.undo.steps.push_back(std::move(step));
    s.undo.changedSinceNotice = true;
    __boundUndoSteps(s, document);
    __boundUndoBytes(s, true);
}

// Every step leaves the history through here, so that what the steps hold is counted right. The steps `pred` picks
// (asked in order, oldest first) leave, each handed to `gone`.
template <class Pred, class Gone> void eraseSteps(__HostState& s, Pred&& pred, Gone&& gone) {
    auto& steps = s.undo.steps;
    size_t kept = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!pred(*steps[i])) {
            if (kept != i)
                steps[kept] = std::move(steps[i]);
            ++kept;
            continue;
        }
        s.undo.bytesHeld -= steps[i]->bytes;
        gone(std::move(steps[i]));
    }
    steps.resize(kept);
}
template <class Pred> void eraseSteps(__HostState& s, Pred&& pred) {
    eraseSteps(s, pred, [](std::unique_ptr<__HostUndoStep>) {});
}

// Drops steps, oldest first, while `drop` says so (asked in order). The last one dropped is spare, in place of the one
// before: the next steps take its entries over and its largest segment blocks.
template <class Drop> void dropOldest(__HostState& s, Drop&& drop) {
    eraseSteps(s, drop, [&](std::unique_ptr<__HostUndoStep> step) {
        s.undo.spareSegments.clear();
        __spareBlocks(step->arts.pool, s.undo.spareSegments);
        s.undo.spareDropped = std::move(step);
        if (s.undo.journal)
            lendSpares(s, *s.undo.journal);
    });
}
} // namespace

__HostUndoStep::__HostUndoStep(uint64_t doc) : document(doc) {}

size_t __HostUndoStep::size() const {
    return arts.size() + layers.size() + documentRecords.size() + dictionaries.size() + arrays.size() + uids.size() +
           artDictionaries.size() + artUIDs.size() + stories.size() + textDocuments.size() + frameOfArt.size() +
           textStyles.size();
}

void __beginUndoStep(__HostState& s, bool gesture) {
    if (gesture && s.undo.gesture)
        __endUndoStep(s, true);
    if (s.undo.stepDocument || !s.undo.enabled)
        return;
    const uint64_t document = s.app.currentDocument;
    if (!document || !std::as_const(s.model).document(document))
        return;
    s.undo.stepDocument = document;
    s.undo.gesture = gesture;
}

void __beforeDocumentChange(__HostState& s, bool partOnly) {
    if (!s.undo.stepDocument)
        return;
    if (!s.undo.journal) {
        s.undo.journal = std::make_unique<__HostUndoStep>(s.undo.stepDocument);
        s.undo.journal->arts.pool.spare = &s.undo.spareSegments;
        lendSpares(s, *s.undo.journal);
        ++s.undo.journalsBegun;
    }
    arm(s, s.undo.journal.get());
    s.undo.keeping = partOnly ? __kKeepPart : __kKeepWhole;
}

void __leaveDocumentAlone(__HostState& s) {
    s.undo.keeping = __kKeepNothing;
}

bool __entryMayChangeDocument(const char* suite, int entry) {
    // Each entry of these finds art, or keeps the host's own records (suites, memory, timers, notifiers, menus, tools,
    // annotators and their drawing, panels, preferences, strings, colours, fonts, views, the snap point, the undo
    // kind), or reads or moves a plug-in's own text iterators and inspectors, or asks the user something; what a
    // plug-in changes in a message one of them sends it goes through entries of its own. The undo suite's return to the
    // step's start changes nothing while the start was never copied.
    static constexpr std::string_view kLeaveDocumentsAlone[] = {
        "AI Annotator Drawer Suite",
        "AI Annotator Suite",
        "AI Color Conversion Suite",
        "AI Context Suite",
        "AI Cursor Snap Suite",
        "AI Custom Color Suite",
        "AI Document View Suite",
        "AI File Path Suite",
        "AI Font Suite",
        "AI Matching Art Suite",
        "AI MdMemory Suite",
        "AI Menu Suite",
        "AI Modal Parent Suite",
        "AI Notifier Suite",
        "AI Paint Style Suite",
        "AI Panel Flyout Menu Suite",
        "AI Panel Suite",
        "AI Plugin Suite",
        "AI Preference Suite",
        "AI Runtime Suite",
        "AI String Format Utils Suite",
        "AI Timer Suite",
        "AI Tool Suite",
        "AI URL Suite",
        "AI Undo Suite",
        "AI Unicode String Suite",
        "AI User Interface Theme Suite",
        "ATE CharInspector Suite",
        "ATE ParaInspector Suite",
        "ATE ParagraphsIterator Suite",
        "ATE TextFramesIterator Suite",
        "ATE TextRunsIterator Suite",
        "ATE WordsIterator Suite",
        "SP Access Suite",
        "SP Basic Suite",
        "SP Blocks Suite",
        "SP Plug-ins Suite",
    };
    // The entries that only read, of suites whose other entries may change a document: a plug-in reading the document
    // (what the framework asks at nearly every message, what a notifier or an annotator looks at) copies nothing.
    // Named, so that the table follows the suites' own.
    struct ReadEntries {
        std::string_view suite;
        uint64_t entries; // bit n: entry n
    };
    static constexpr auto bits = [](std::initializer_list<int> entries) {
        uint64_t set = 0;
        for (int entry : entries)
            set |= uint64_t(1) << entry;
        return set;
    };
#define READ(Suite, member) HOST_ENTRY_NUMBER(Suite, member)
    using Art = HostAIArtSuite;
    using Layer = HostAILayerSuite;
    using Path = HostAIPathSuite;
    using Paragraph = HostATEParagraphSuite;
    using Stories = HostATEStoriesSuite;
    using Story = HostATEStorySuite;
    using Range = HostATETextRangeSuite;
    using Ranges = HostATETextRangesSuite;
    static constexpr ReadEntries kReadOnly[] = {
        {"AI Art Suite",
         bits({READ(Art, getLayerGroupArt), READ(Art, getLayerOfArt), READ(Art, getArtType), READ(Art, getArtUserAttr),
               READ(Art, getArtParent), READ(Art, getArtFirstChild), READ(Art, getArtSibling),
               READ(Art, getArtPriorSibling), READ(Art, updateArtBounds), READ(Art, getArtCenterPointVisible),
               READ(Art, getArtTransformBounds), READ(Art, validArt), READ(Art, artHasFill), READ(Art, artHasStroke),
               READ(Art, isArtLayerGroup), READ(Art, isArtStyledArt), READ(Art, getArtLastChild)})},
        {"AI Document List Suite", bits({READ(HostAIDocumentListSuite, count)})},
        {"AI Document Suite", bits({READ(HostAIDocumentSuite, getDocument)})},
        {"AI Layer Suite",
         bits({READ(Layer, countLayers), READ(Layer, getNthLayer), READ(Layer, getCurrentLayer),
               READ(Layer, getNextLayer), READ(Layer, getLayerTitle), READ(Layer, getLayerColor),
               READ(Layer, getLayerVisible), READ(Layer, getLayerPreview), READ(Layer, getLayerEditable),
               READ(Layer, getLayerPrinted), READ(Layer, getLayerDimPlacedImages), READ(Layer, layerHasArt),
               READ(Layer, layerHasSelectedArt), READ(Layer, getPrevLayer), READ(Layer, getLayerFirstChild),
               READ(Layer, getLayerParent), READ(Layer, getNextPreorderLayer)})},
        {"AI Path Suite", bits({READ(Path, getPathSegmentCount), READ(Path, getPathSegments), READ(Path, getPathClosed),
                                READ(Path, getPathGuide), READ(Path, getPathArea), READ(Path, getPathLength)})},
        // The text engine's getters, and what moves a range: a range, an iterator or an inspector a plug-in makes is
        // its own object, and a story's list of the ranges on it is the engine's bookkeeping, no part of its text.
        {"AI Text Frame Suite",
         bits({READ(HostAITextFrameSuite, getTextFrameOfArt), READ(HostAITextFrameSuite, getArtOfTextFrame)})},
        {"ATE Paragraph Suite",
         bits({READ(Paragraph, addRef), READ(Paragraph, release), READ(Paragraph, isNull), READ(Paragraph, getLength),
               READ(Paragraph, getStory), READ(Paragraph, getTextRange), READ(Paragraph, getTextRanges),
               READ(Paragraph, getTextSelection), READ(Paragraph, getWordsIterator), READ(Paragraph, getContents)})},
        {"ATE Stories Suite",
         bits({READ(Stories, addRef), READ(Stories, release), READ(Stories, isNull), READ(Stories, getSize),
               READ(Stories, hasFocus), READ(Stories, getFocus), READ(Stories, getTextRanges),
               READ(Stories, getTextSelection), READ(Stories, getParagraphsIterator), READ(Stories, getWordsIterator),
               READ(Stories, getTextRunsIterator), READ(Stories, getItem)})},
        {"ATE Story Suite",
         bits({READ(Story, addRef), READ(Story, release), READ(Story, isNull), READ(Story, getIndex),
               READ(Story, getSize), READ(Story, getStories), READ(Story, getTextRange), READ(Story, getTextSelection),
               READ(Story, getParagraphsIterator), READ(Story, getWordsIterator), READ(Story, getTextRunsIterator),
               READ(Story, getTextFramesIterator), READ(Story, getFrame), READ(Story, getKernForRange),
               READ(Story, getKernAtChar), READ(Story, getTextRangeOf)})},
        {"ATE TextFrame Suite", bits({READ(HostATETextFrameSuite, addRef), READ(HostATETextFrameSuite, release),
                                      READ(HostATETextFrameSuite, isNull), READ(HostATETextFrameSuite, getTextRange)})},
        {"ATE TextRange Suite", bits({READ(Range, addRef),
                                      READ(Range, release),
                                      READ(Range, isNull),
                                      READ(Range, getStart),
                                      READ(Range, setStart),
                                      READ(Range, getEnd),
                                      READ(Range, setEnd),
                                      READ(Range, getSize),
                                      READ(Range, getStory),
                                      READ(Range, getTextSelection),
                                      READ(Range, getTextFramesIterator),
                                      READ(Range, getParagraphsIterator),
                                      READ(Range, getWordsIterator),
                                      READ(Range, getTextRunsIterator),
                                      READ(Range, getCharInspector),
                                      READ(Range, getParaInspector),
                                      READ(Range, getNamedCharStyles),
                                      READ(Range, getNamedParaStyles),
                                      READ(Range, getUniqueCharFeatures),
                                      READ(Range, getUniqueParaFeatures),
                                      READ(Range, hasLocalCharFeatures),
                                      READ(Range, hasLocalParaFeatures),
                                      READ(Range, getUniqueLocalCharFeatures),
                                      READ(Range, getUniqueLocalParaFeatures),
                                      READ(Range, setStory),
                                      READ(Range, setRange),
                                      READ(Range, collapse),
                                      READ(Range, move),
                                      READ(Range, clone),
                                      READ(Range, getContents)})},
        {"ATE TextRanges Suite",
         bits({READ(Ranges, addRef), READ(Ranges, release), READ(Ranges, isNull), READ(Ranges, getSize),
               READ(Ranges, getTextSelection), READ(Ranges, getParagraphsIterator), READ(Ranges, getWordsIterator),
               READ(Ranges, getTextRunsIterator), READ(Ranges, getCharInspector), READ(Ranges, getParaInspector),
               READ(Ranges, getUniqueCharFeatures), READ(Ranges, getUniqueParaFeatures),
               READ(Ranges, hasLocalCharFeatures), READ(Ranges, hasLocalParaFeatures),
               READ(Ranges, getUniqueLocalCharFeatures), READ(Ranges, getUniqueLocalParaFeatures),
               READ(Ranges, getContents), READ(Ranges, getItem)})},
    };
#undef READ
    static_assert(std::ranges::is_sorted(kLeaveDocumentsAlone));
    static_assert(std::ranges::is_sorted(kReadOnly, {}, &ReadEntries::suite));
    const std::string_view name = suite ? suite : "";
    if (std::ranges::binary_search(kLeaveDocumentsAlone, name))
        return false;
    auto read = std::ranges::lower_bound(kReadOnly, name, {}, &ReadEntries::suite);
    return read == std::end(kReadOnly) || read->suite != name || entry < 0 || entry >= 64 ||
           !(read->entries >> entry & 1);
}

void __beforeEntry(__HostState& s, const char* suite, int entry) {
    if (s.callHook || !s.hooks.empty()) // a test's hook may change anything
        return __beforeDocumentChange(s);
    if (suite != s.undo.lastSuite || !s.undo.lastScopes) {
        auto& scopes = s.undo.scopes[suite];
        if (!scopes) {
            scopes = std::make_unique<std::array<uint8_t, 256>>();
            const std::string_view name = suite ? suite : "";
            for (int e = 0; e < 256; ++e) {
                const bool geometry =
                    (name == "AI Path Suite" && e == HOST_ENTRY_NUMBER(HostAIPathSuite, setPathSegments)) ||
                    (name == "AI Tag Suite" && e == HOST_ENTRY_NUMBER(HostAITagSuite, setTag));
                (*scopes)[size_t(e)] = !__entryMayChangeDocument(suite, e) ? __kKeepNothing
                                       : geometry                          ? __kKeepPart
                                                                           : __kKeepWhole;
            }
        }
        s.undo.lastSuite = suite;
        s.undo.lastScopes = scopes.get();
    }
    const uint8_t keep = entry >= 0 && entry < 256 ? (*s.undo.lastScopes)[size_t(entry)] : __kKeepWhole;
    if (keep == __kKeepNothing)
        __leaveDocumentAlone(s);
    else
        __beforeDocumentChange(s, keep == __kKeepPart);
}

void __endUndoStep(__HostState& s, bool gesture) {
    if (!s.undo.stepDocument || (s.undo.gesture && !gesture))
        return;
    disarm(s);
    std::unique_ptr<__HostUndoStep> step = std::move(s.undo.journal);
    s.undo.stepDocument = 0;
    // Filing may drop a spare step; a step no longer under way borrows nothing.
    if (step)
        lendSpares(s, *step, false);
    s.undo.gesture = false;
    // Nothing that could change a document ran.
    if (!step)
        return;
    for (auto& [document, other] : partByDocument(s, *step))
        file(s, std::move(other));
    file(s, std::move(step));
}

void __revertUndoStep(__HostState& s) {
    if (!s.undo.journal || !std::as_const(s.model).document(s.undo.journal->document))
        return;
    disarm(s);
    restore(s, *s.undo.journal);
    // The document is where the step began again: nothing of it is changed yet.
    s.undo.journal = std::make_unique<__HostUndoStep>(s.undo.journal->document);
    s.undo.journal->arts.pool.spare = &s.undo.spareSegments;
    lendSpares(s, *s.undo.journal);
}

bool __undoLastStep(__HostState& s, uint64_t document) {
    // The user's Undo within a gesture is part of it.
    __beforeDocumentChange(s);
    for (auto it = s.undo.steps.rbegin(); it != s.undo.steps.rend(); ++it) {
        if ((*it)->document != document)
            continue;
        restore(s, **it);
        const __HostUndoStep* undone = it->get();
        eraseSteps(s, [&](const __HostUndoStep& step) { return &step == undone; });
        s.undo.changedSinceNotice = true;
        return true;
    }
    return false;
}

void __boundUndoSteps(__HostState& s, uint64_t document) {
    const size_t count =
        size_t(std::ranges::count_if(s.undo.steps, [&](const auto& step) { return step->document == document; }));
    size_t over = count > s.undo.stepsKept ? count - s.undo.stepsKept : 0;
    dropOldest(s, [&](const __HostUndoStep& step) { return over > 0 && step.document == document && over--; });
}

void __boundUndoBytes(__HostState& s, bool keepNewest) {
    __HostUndoState& u = s.undo;
    if (u.bytesHeld <= u.bytesKept || u.steps.empty())
        return;
    const __HostUndoStep* newest = u.steps.back().get();
    if (keepNewest && newest->bytes > u.bytesKept) {
        const std::string said = "hostsim: an undo step of " + std::to_string(newest->bytes) +
                                 " bytes is larger than the undo budget of " + std::to_string(u.bytesKept) +
                                 " bytes; every older step is dropped\n";
        OutputDebugStringA(said.c_str());
    }
    dropOldest(
        s, [&](const __HostUndoStep& step) { return u.bytesHeld > u.bytesKept && (!keepNewest || &step != newest); });
}

void __freeUndoSpares(__HostState& s) {
    s.undo.spareDropped.reset();
    s.undo.spareUnchanged.reset();
    s.undo.spareSegments.clear();
    if (s.undo.journal)
        lendSpares(s, *s.undo.journal);
}

void __forgetUndoSteps(__HostState& s, uint64_t document) {
    eraseSteps(s, [&](const __HostUndoStep& step) { return step.document == document; });
    // The step of a document closed under way goes on to its end, as the message or gesture does: what it changes of
    // other documents, before the close or after, is theirs to undo; its own part goes when it ends.
    if (s.undo.journal && s.undo.stepDocument != document) {
        // What the step under way kept of the closed document goes with it; the rest stays the step's.
        disarm(s);
        partByDocument(s, *s.undo.journal, document);
    }
    // With no step left, nothing is kept for the next.
    if (s.undo.steps.empty())
        __freeUndoSpares(s);
}

} // namespace hostsim
