// The host's undo steps, and the undo suite's return to where the step under way began, which a tool uses to rebuild
// its preview at every drag step.
#include "HostState.h"

#include <algorithm>
#include <cstring>
#include <string_view>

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

__HostDocumentSnapshot snapshotOf(const __HostState& s, uint64_t document) {
    __HostDocumentSnapshot snapshot;
    snapshot.document = document;
    for (const auto& [id, art] : s.model.arts)
        if (art.document == document)
            snapshot.arts.emplace(id, art);
    for (const auto& [id, layer] : s.model.layers)
        if (layer.document == document)
            snapshot.layers.emplace(id, layer);
    if (const __HostDocumentModel* model = s.model.document(document)) {
        snapshot.topLayers = model->layers;
        snapshot.currentLayer = model->currentLayer;
    }
    for (const auto& [id, dictionary] : s.containers.dictionaries)
        if (dictionary.document == document)
            snapshot.dictionaries.emplace(id, dictionary.slots);
    for (const auto& [id, array] : s.containers.arrays)
        if (array.document == document)
            snapshot.arrays.emplace(id, array.elements);
    for (const auto& [art, dictionary] : s.containers.artDictionaries)
        if (snapshot.arts.count(art))
            snapshot.artDictionaries.emplace(art, dictionary);
    return snapshot;
}

void restore(__HostState& s, const __HostDocumentSnapshot& snapshot) {
    __HostDocumentModelState& m = s.model;
    const uint64_t document = snapshot.document;
    // The text engine follows text art: what goes and what comes back.
    std::vector<uint64_t> textGone, textBack;
    for (const auto& [id, art] : m.arts)
        if (art.document == document && art.type == kHostTextFrameArt && !snapshot.arts.count(id))
            textGone.push_back(id);
    for (const auto& [id, art] : snapshot.arts)
        if (art.type == kHostTextFrameArt && !m.arts.count(id))
            textBack.push_back(id);
    std::erase_if(m.arts, [&](const auto& art) { return art.second.document == document; });
    m.arts.insert(snapshot.arts.begin(), snapshot.arts.end());
    std::erase_if(m.layers, [&](const auto& layer) { return layer.second.document == document; });
    m.layers.insert(snapshot.layers.begin(), snapshot.layers.end());
    if (__HostDocumentModel* model = m.document(document)) {
        model->layers = snapshot.topLayers;
        model->currentLayer = snapshot.currentLayer;
    }
    // Containers made since stay alive for whoever holds them, emptied: the document is as it was without them.
    __HostContainerState& c = s.containers;
    for (auto& [id, dictionary] : c.dictionaries)
        if (dictionary.document == document) {
            auto saved = snapshot.dictionaries.find(id);
            dictionary.slots = saved == snapshot.dictionaries.end() ? decltype(dictionary.slots)() : saved->second;
        }
    for (auto& [id, array] : c.arrays)
        if (array.document == document) {
            auto saved = snapshot.arrays.find(id);
            array.elements = saved == snapshot.arrays.end() ? decltype(array.elements)() : saved->second;
        }
    std::erase_if(c.artDictionaries, [&](const auto& link) {
        const __HostArt* art = m.art(link.first);
        return (!art || art->document == document) && !snapshot.artDictionaries.count(link.first);
    });
    for (const auto& [art, dictionary] : snapshot.artDictionaries)
        c.artDictionaries[art] = dictionary;
    for (uint64_t id : textGone)
        if (m.textArtGone)
            m.textArtGone(id);
    for (uint64_t id : textBack)
        if (m.textArtMade)
            m.textArtMade(id);
}

} // namespace

bool __HostDocumentSnapshot::sameContents(const __HostDocumentSnapshot& other) const {
    return document == other.document && arts == other.arts && layers == other.layers && topLayers == other.topLayers &&
           dictionaries == other.dictionaries && arrays == other.arrays && artDictionaries == other.artDictionaries;
}

void __beginUndoStep(__HostState& s, bool gesture) {
    if (gesture && s.undo.gesture)
        __endUndoStep(s, true);
    if (s.undo.stepDocument)
        return;
    const uint64_t document = s.app.currentDocument;
    if (!document || !s.model.document(document))
        return;
    s.undo.stepDocument = document;
    s.undo.gesture = gesture;
}

void __beforeDocumentChange(__HostState& s) {
    if (!s.undo.stepDocument || s.undo.stepStart || !s.model.document(s.undo.stepDocument))
        return;
    s.undo.stepStart = snapshotOf(s, s.undo.stepDocument);
    ++s.undo.startsCopied;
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

void __endUndoStep(__HostState& s, bool gesture) {
    if (!s.undo.stepDocument || (s.undo.gesture && !gesture))
        return;
    std::optional<__HostDocumentSnapshot> start = std::move(s.undo.stepStart);
    s.undo.stepStart.reset();
    s.undo.stepDocument = 0;
    s.undo.gesture = false;
    // Nothing that could change the document ran; and a document closed meanwhile has nothing left to undo.
    if (!start || !s.model.document(start->document))
        return;
    if (!start->sameContents(snapshotOf(s, start->document)))
        s.undo.steps.push_back(std::move(*start));
}

void __revertUndoStep(__HostState& s) {
    if (s.undo.stepStart && s.model.document(s.undo.stepStart->document))
        restore(s, *s.undo.stepStart);
}

bool __undoLastStep(__HostState& s, uint64_t document) {
    // The user's Undo within a gesture is part of it.
    __beforeDocumentChange(s);
    for (auto it = s.undo.steps.rbegin(); it != s.undo.steps.rend(); ++it) {
        if (it->document != document)
            continue;
        restore(s, *it);
        s.undo.steps.erase(std::next(it).base());
        return true;
    }
    return false;
}

void __forgetUndoSteps(__HostState& s, uint64_t document) {
    std::erase_if(s.undo.steps, [&](const __HostDocumentSnapshot& step) { return step.document == document; });
    if (s.undo.stepDocument == document) {
        s.undo.stepDocument = 0;
        s.undo.stepStart.reset();
        s.undo.gesture = false;
    }
}

} // namespace hostsim
