// The host's undo steps, and the undo suite's return to where the step under way began, which a tool uses to rebuild
// its preview at every drag step.
#include "HostState.h"

#include <algorithm>
#include <cstring>
#include <string_view>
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

// Old values equal to what the step left hold nothing to undo; objects made during the step stay listed.
template <class Map> void dropUnchanged(const __Journaled<Map>& map, __JournalOf<Map>& journal) {
    std::erase_if(journal.aside, [&](const auto& entry) {
        auto it = map.find(entry.first);
        return it != map.end() && __asideSame(entry.second, it->second);
    });
    std::erase_if(journal.old, [&](const auto& entry) {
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

// Every journal of the step, as (map, journal) pairs, for what is done alike to all.
template <class State, class Step, class Each> void forEachJournal(State& s, Step& step, Each&& each) {
    each(s.model.arts, step.arts);
    each(s.model.layers, step.layers);
    each(s.containers.dictionaries, step.dictionaries);
    each(s.containers.arrays, step.arrays);
    each(s.containers.uids, step.uids);
    each(s.containers.artDictionaries, step.artDictionaries);
    each(s.containers.artUIDs, step.artUIDs);
    each(s.text.frameOfArt, step.frameOfArt);
    each(s.text.stories, step.stories);
    each(s.text.documents, step.textDocuments);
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
    s.model.keptDocument = step ? &step->documentRecord : nullptr;
    s.model.keeping = &s.undo.keeping;
    s.undo.armed = step;
}

void disarm(__HostState& s) {
    s.undo.keeping = __kKeepNothing;
    arm(s, nullptr);
}

bool documentRecordChanged(const __HostState& s, const __HostUndoStep& step) {
    const __HostDocumentModel* doc = std::as_const(s.model).document(step.document);
    return step.documentRecord.old && doc && !(*step.documentRecord.old == __HostDocumentKept::of(*doc));
}

bool changed(const __HostState& s, const __HostUndoStep& step) {
    bool any = documentRecordChanged(s, step);
    forEachJournal(s, step, [&](const auto& map, const auto& journal) { any = any || changedIn(map, journal); });
    return any || __textStylesChanged(s, step);
}

void restore(__HostState& s, const __HostUndoStep& step) {
    restoreMap(s.model.arts, step.arts);
    restoreMap(s.model.layers, step.layers);
    if (step.documentRecord.old)
        if (__HostDocumentModel* doc = s.model.document(step.document))
            step.documentRecord.old->putBack(*doc);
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

} // namespace

__HostUndoStep::__HostUndoStep(uint64_t doc) : document(doc) {
    documentRecord.document = doc;
    auto own = [&](auto& journal) { journal.document = doc; };
    own(arts);
    own(layers);
    own(dictionaries);
    own(arrays);
    own(uids);
    own(artDictionaries);
    own(artUIDs);
    own(stories);
    own(textDocuments);
    own(frameOfArt);
}

size_t __HostUndoStep::size() const {
    return arts.size() + layers.size() + (documentRecord.old ? 1 : 0) + dictionaries.size() + arrays.size() +
           uids.size() + artDictionaries.size() + artUIDs.size() + stories.size() + textDocuments.size() +
           frameOfArt.size() + textStyles.size();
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
        if (!std::as_const(s.model).document(s.undo.stepDocument))
            return;
        s.undo.journal = std::make_unique<__HostUndoStep>(s.undo.stepDocument);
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
    // kind), or asks the user something; what a plug-in changes in a message one of them sends it goes through entries
    // of its own. The undo suite's return to the step's start changes nothing while the start was never copied.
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
        "SP Access Suite",
        "SP Basic Suite",
        "SP Blocks Suite",
        "SP Plug-ins Suite",
    };
    // The entries that only read, of suites whose other entries may change a document: a plug-in reading the document
    // (what the framework asks at nearly every message, what a notifier or an annotator looks at) copies nothing.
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
    static constexpr ReadEntries kReadOnly[] = {
        {"AI Art Suite", bits({4, 5, 6, 7, 9, 10, 11, 12, 14, 15, 17, 19, 23, 24, 35, 38, 41})},
        {"AI Document List Suite", bits({0})},
        {"AI Document Suite", bits({19})},
        {"AI Layer Suite", bits({0, 1, 2, 5, 8, 10, 12, 14, 16, 18, 20, 25, 26, 31, 34, 35, 38})},
        {"AI Path Suite", bits({0, 2, 6, 8, 13, 14})},
    };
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
                const bool geometry = (name == "AI Path Suite" && e == 3) || (name == "AI Tag Suite" && e == 0);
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
    s.undo.gesture = false;
    // Nothing that could change the document ran; and a document closed meanwhile has nothing left to undo.
    if (!step || !std::as_const(s.model).document(step->document) || !changed(s, *step))
        return;
    forEachJournal(s, *step, [&](const auto& map, auto& journal) { dropUnchanged(map, journal); });
    __dropUnchangedTextStyles(s, *step);
    if (!documentRecordChanged(s, *step))
        step->documentRecord.old.reset();
    s.undo.steps.push_back(std::move(step));
    s.undo.changedSinceNotice = true;
}

void __revertUndoStep(__HostState& s) {
    if (!s.undo.journal || !std::as_const(s.model).document(s.undo.journal->document))
        return;
    disarm(s);
    restore(s, *s.undo.journal);
    // The document is where the step began again: nothing of it is changed yet.
    s.undo.journal = std::make_unique<__HostUndoStep>(s.undo.journal->document);
}

bool __undoLastStep(__HostState& s, uint64_t document) {
    // The user's Undo within a gesture is part of it.
    __beforeDocumentChange(s);
    for (auto it = s.undo.steps.rbegin(); it != s.undo.steps.rend(); ++it) {
        if ((*it)->document != document)
            continue;
        restore(s, **it);
        s.undo.steps.erase(std::next(it).base());
        s.undo.changedSinceNotice = true;
        return true;
    }
    return false;
}

void __forgetUndoSteps(__HostState& s, uint64_t document) {
    std::erase_if(s.undo.steps, [&](const auto& step) { return step->document == document; });
    if (s.undo.stepDocument == document) {
        disarm(s);
        s.undo.stepDocument = 0;
        s.undo.journal.reset();
        s.undo.gesture = false;
    }
}

} // namespace hostsim
