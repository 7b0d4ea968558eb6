// The suites around art beside "AI Art Suite": styles, symbol instances, clip groups, plug-in group results,
// expansion, isolation, matching and the blocks it hands out, blending.
//
// Matching answers each matching art once, in the order of the walk (depth first, front to back, the layers from
// index 0), in a block "AI MdMemory Suite" entry 1 frees; a test may script the next answer instead.
//
// Blending: modes 0 to 15, opacity 0 to 1, knockout 0 (off), 1 (on) or 2 (as the parent has it, off at the top).
// The getters answer mode 0, opacity 1 and knockout 0 for dead art; setters refuse values out of range, NaN included.
#include <algorithm>
#include <cmath>
#include <set>

#include "HostState.h"

namespace hostsim {

namespace {

// Each pair names a suite for the log and again for its installation in installArtSuites. The
// style suite shares its name and version with the table in HostArtStyleSuites.cpp, which fills
// other members than the two set here.
constexpr const char* kStyles = "AI Art Style Suite";
constexpr int32_t kStylesVersion = 6;
constexpr const char* kSymbols = "AI Symbol Suite";
constexpr int32_t kSymbolsVersion = 6;
constexpr const char* kGroups = "AI Group Suite";
constexpr int32_t kGroupsVersion = 4;
constexpr const char* kPluginGroups = "AI Plugin Group Suite";
constexpr int32_t kPluginGroupsVersion = 5;
constexpr const char* kExpand = "AI Expand Suite";
constexpr int32_t kExpandVersion = 3;
constexpr const char* kIsolation = "AI Isolation Mode";
constexpr int32_t kIsolationVersion = 3;
constexpr const char* kMatching = "AI Matching Art Suite";
constexpr int32_t kMatchingVersion = 6;
constexpr const char* kMemory = "AI MdMemory Suite";
constexpr int32_t kMemoryVersion = 2;
constexpr const char* kBlending = "AI Blend Style Suite";
constexpr int32_t kBlendingVersion = 4;

// Runs an entry of `suite` on live art; dead art answers kHostDeadHandleErr before the body runs.
template <class Body>
HostErr onArt(const char* suite, int32_t version, int entry, std::initializer_list<HostArg> args, HostArtHandle art,
              Body&& body) {
    // The body gets the whole host state and not just the model, because expand also reaches into
    // the containers. The art comes by reference, so a setter changes the stored art directly.
    return runEntry(suite, version, entry, args, [&](__HostState& s) -> HostErr {
        __HostArt* a = s.model.art(handleId(art));
        return a ? body(s, *a) : kHostDeadHandleErr;
    });
}

// ---- styles

HostErr getArtStyle(HostArtHandle art, HostArtStyleHandle* style) {
    // Art without a style answers a null style with success.
    return onArt(kStyles, kStylesVersion, 1, {art}, art, [&](__HostState&, const __HostArt& a) {
        if (!style)
            return kHostBadParameterErr;
        *style = handleRef<HostArtStyleHandle>(a.style);
        return kHostNoErr;
    });
}

HostErr setArtStyle(HostArtHandle art, HostArtStyleHandle style) {
    return onArt(kStyles, kStylesVersion, 6, {art, style}, art, [&](__HostState& s, __HostArt& a) {
        auto it = s.model.styles.find(handleId(style));
        if (it == s.model.styles.end())
            return kHostDeadHandleErr;
        // Styles belong to a document, and art can wear only a style of its own document. This is
        // a bad parameter and not a dead handle, since the style does exist.
        if (it->second.document != a.document)
            return kHostBadParameterErr;
        a.style = handleId(style);
        return kHostNoErr;
    });
}

// ---- symbol instances, groups, plug-in groups: entries of one art type

template <class Body>
HostErr onArtOfType(const char* suite, int32_t version, int entry, std::initializer_list<HostArg> args,
                    HostArtHandle art, int16_t type, Body&& body) {
    // Liveness is tested before the type, so dead art always answers kHostDeadHandleErr and live
    // art of another type kHostWrongArtTypeErr.
    return onArt(suite, version, entry, args, art,
                 [&](__HostState& s, __HostArt& a) { return a.type == type ? body(s, a) : kHostWrongArtTypeErr; });
}

HostErr getSymbolOfInstance(HostArtHandle art, HostPatternHandle* symbol) {
    return onArtOfType(kSymbols, kSymbolsVersion, 23, {art}, art, kHostSymbolInstanceArt,
                       [&](__HostState&, const __HostArt& a) {
                           if (!symbol)
                               return kHostBadParameterErr;
                           *symbol = handleRef<HostPatternHandle>(a.symbol);
                           return kHostNoErr;
                       });
}

HostErr setSymbolOfInstance(HostArtHandle art, HostPatternHandle symbol) {
    return onArtOfType(kSymbols, kSymbolsVersion, 24, {art, symbol}, art, kHostSymbolInstanceArt,
                       [&](__HostState& s, __HostArt& a) {
                           auto it = s.model.symbols.find(handleId(symbol));
                           // The map holds patterns of more than one kind under one handle type. A
                           // live pattern of another kind is no symbol for this entry and is
                           // answered as if it were dead.
                           if (it == s.model.symbols.end() || it->second.kind != PatternKind::symbol)
                               return kHostDeadHandleErr;
                           // As with styles, a symbol can be placed only in the document it
                           // belongs to.
                           if (it->second.document != a.document)
                               return kHostBadParameterErr;
                           a.symbol = handleId(symbol);
                           return kHostNoErr;
                       });
}

HostErr getGroupClipped(HostArtHandle art, HostBool* clipped) {
    return onArtOfType(kGroups, kGroupsVersion, 0, {art}, art, kHostGroupArt, [&](__HostState&, const __HostArt& a) {
        if (!clipped)
            return kHostBadParameterErr;
        *clipped = a.clipped ? 1 : 0;
        return kHostNoErr;
    });
}

HostErr setGroupClipped(HostArtHandle art, HostBool clipped) {
    return onArtOfType(kGroups, kGroupsVersion, 1, {art, clipped}, art, kHostGroupArt, [&](__HostState&, __HostArt& a) {
        // Any non-zero value counts as true, so the getter answers 1 even after a call that passed
        // 2.
        a.clipped = clipped != 0;
        return kHostNoErr;
    });
}

HostErr getPluginArtResultArt(HostArtHandle art, HostArtHandle* result) {
    // The result belongs to the plug-in group, so the art handed out here is not the caller's to
    // dispose of: disposeArt in HostArtSuite.cpp refuses art that has an owner.
    return onArtOfType(kPluginGroups, kPluginGroupsVersion, 15, {art}, art, kHostPluginGroupArt,
                       [&](__HostState&, const __HostArt& a) {
                           if (!result)
                               return kHostBadParameterErr;
                           *result = handleRef<HostArtHandle>(a.result);
                           return kHostNoErr;
                       });
}

// ---- expansion

HostErr expand(HostArtHandle art, int32_t flags, int32_t steps) {
    // Expanding puts a group where the art was and destroys the art, so the caller's handle is
    // dead after a success. All refusals come before the first change to the model. `steps` is
    // only logged, and of `flags` only the text outline bit is read.
    return onArt(kExpand, kExpandVersion, 0, {art, flags, steps}, art, [&](__HostState& s, const __HostArt& a) {
        // Only art in the tree, and not a layer's group art, has a place a group can take.
        if (a.layer || !a.parent)
            return kHostBadParameterErr;
        __HostDocumentModelState& m = s.model;
        if (m.arts.at(a.parent).type == kHostCompoundPathArt)
            return kHostWrongArtTypeErr; // a compound path holds paths, not the group that would take this one's place
        uint64_t group;
        // Text becomes outlines only when the flag asks for it. Text without the flag is treated
        // like all other art and ends up as a copy inside a group.
        if (a.type == kHostTextFrameArt && (flags & kHostExpandTextOutlines)) {
            group = __textOutlines(s, handleId(art));
        } else {
            group = m.makeArt(a.document, kHostGroupArt);
            // The copy goes into the group while the group itself is not yet in the tree. It
            // carries a handle of its own, as the original's is about to die.
            m.attach(m.copy(handleId(art)), __HostSlot{group, 0});
        }
        // The slot names the art being replaced as its neighbour, so the group has to go in while
        // that art is still among the parent's children. Destroying the art first would lose the
        // place.
        m.attach(group, __HostSlot{a.parent, handleId(art)});
        // From here on `a` refers to art that no longer exists. The handle's id is just a number
        // and may still be used, as the UID move below does.
        m.destroy(handleId(art));
        // Whoever found the art through its UID finds the result now; the result's dictionary is its own.
        s.containers.moveUID(handleId(art), group);
        return kHostNoErr;
    });
}

// ---- isolation

bool canIsolate(const __HostArt& a) {
    // One rule for both setArtIsolated and canIsolateArt, so that the question and the act cannot
    // disagree: a group qualifies unless it is a layer's group art.
    return a.type == kHostGroupArt && !a.layer;
}

HostErr setArtIsolated(HostArtHandle art, HostBool isolate) {
    return onArt(kIsolation, kIsolationVersion, 0, {art, isolate}, art, [&](__HostState& s, const __HostArt& a) {
        // Isolation is kept per document, and the art's own document is the one changed, whether
        // or not it is the current one.
        __HostDocumentModel& doc = *s.model.document(a.document);
        if (isolate) {
            if (!canIsolate(a))
                return kHostWrongArtTypeErr;
            // A document has a single isolated art, so this replaces an earlier one without an
            // error and without keeping it to return to.
            doc.isolatedArt = handleId(art);
        } else {
            // Isolation can be left only through the very art that is isolated. Naming another
            // art, or leaving when nothing is isolated, is refused and changes nothing.
            if (doc.isolatedArt != handleId(art))
                return kHostBadParameterErr;
            doc.isolatedArt = 0;
        }
        return kHostNoErr;
    });
}

HostErr getIsolatedArtAndParents(HostArtHandle* art, void* parents) {
    return runEntry(kIsolation, kIsolationVersion, 2, {parents}, [&](__HostState& s) -> HostErr {
        // A list of parents is not offered: the caller has to pass null for it, and any other
        // pointer is refused.
        if (!art || parents)
            return kHostBadParameterErr;
        // Unlike setArtIsolated this goes by the current document. When nothing is isolated there
        // it succeeds and writes a null art; having no document at all is the error.
        const __HostDocumentModel* doc = s.model.document(s.app.currentDocument);
        if (!doc)
            return kHostNoDocumentErr;
        *art = handleRef<HostArtHandle>(doc->isolatedArt);
        return kHostNoErr;
    });
}

HostBool isInIsolationMode() {
    return runValueEntry(kIsolation, kIsolationVersion, 3, HostBool(0), [](__HostState& s) {
        const __HostDocumentModel* doc = s.model.document(s.app.currentDocument);
        // No current document and a document without isolated art both answer 0.
        return HostBool(doc && doc->isolatedArt ? 1 : 0);
    });
}

HostBool isArtInsideIsolation(HostArtHandle art) {
    return runValueEntry(kIsolation, kIsolationVersion, 4, {art}, HostBool(0), [&](__HostState& s) {
        const __HostArt* a = s.model.art(handleId(art));
        // The test uses the isolated art of the document the art lies in, so it can answer 1 while
        // isInIsolationMode answers 0 for another, current document. Dead art gives 0 here and so
        // answers 0.
        uint64_t isolated = a ? s.model.documents.at(a->document).isolatedArt : 0;
        return HostBool(isolated && s.model.inside(handleId(art), isolated) ? 1 : 0);
    });
}

HostBool canIsolateArt(HostArtHandle art) {
    return runValueEntry(kIsolation, kIsolationVersion, 6, {art}, HostBool(0), [&](__HostState& s) {
        const __HostArt* a = s.model.art(handleId(art));
        return HostBool(a && canIsolate(*a) ? 1 : 0);
    });
}

// ---- matching

bool matches(const __HostArt& a, const HostMatchingSpec* specs, uint16_t count) {
    return std::any_of(specs, specs + count, [&](const HostMatchingSpec& spec) {
        // One fitting spec is enough. Type -1 stands for any type. The value is compared with the
        // masked word: with mask 6 and value 2, word 3 matches because 3 & 6 is 2. A value with
        // bits outside its mask can never match, and mask 0 with value 0 accepts any word.
        return (spec.type == -1 || spec.type == a.type) && (a.word & spec.mask) == spec.value;
    });
}

// Depth first, front to back; layer groups are searched, never matched.
void collectMatches(const __HostDocumentModelState& m, const __HostArt& parent, const HostMatchingSpec* specs,
                    uint16_t count, std::vector<uint64_t>& found) {
    // The starting art is never tested, just what lies below it. For children A and C, where A
    // holds B, the order is A, B, C. As each art sits in one list of children, none is found
    // twice.
    for (uint64_t id : parent.children) {
        const __HostArt& child = *m.art(id);
        if (!child.layer && matches(child, specs, count))
            found.push_back(id);
        // The search goes on below an art whether or not it matched, so a group and its own
        // children may all be in the answer.
        collectMatches(m, child, specs, count, found);
    }
}

// The specs are logged as three numbers each, after the entry's other arguments.
std::vector<HostArg> matchingArgs(std::vector<HostArg> logged, const HostMatchingSpec* specs, uint16_t count) {
    // This runs while the arguments are put together, before the body has refused null specs, so
    // it needs its own null test. For getMatchingArt with two specs the log holds seven values:
    // the count and twice three numbers.
    for (uint16_t i = 0; specs && i < count; ++i)
        logged.insert(logged.end(), {specs[i].type, specs[i].mask, specs[i].value});
    return logged;
}

// Hands out the found art (or the answer a test scripted) in a new block.
HostErr handOut(__HostDocumentModelState& m, std::vector<uint64_t> found, HostArtHandle** matchesOut,
                int32_t* matchCount) {
    // A scripted answer replaces what the walk found and is used up by it. Calls refused before
    // they get here leave the script waiting for the next successful one.
    if (m.scriptedMatches) {
        found = std::move(*m.scriptedMatches);
        m.scriptedMatches.reset();
    }
    // There is room for at least one handle, so an empty answer is a block as well: its count is
    // 0, its first handle is null, and the caller frees it like any other.
    auto block = std::make_unique<HostArtHandle[]>(std::max<size_t>(found.size(), 1));
    for (size_t i = 0; i < found.size(); ++i)
        block[i] = handleRef<HostArtHandle>(found[i]);
    *matchesOut = block.get();
    *matchCount = int32_t(found.size());
    // The model owns the block and files it under its address, which is the pointer the caller has
    // and gives back to disposeHandle.
    m.memoryBlocks[block.get()] = std::move(block);
    return kHostNoErr;
}

HostErr getMatchingArtFromArt(HostArtHandle art, const HostMatchingSpec* specs, uint16_t count,
                              HostArtHandle** matchesOut, int32_t* matchCount) {
    return runEntry(kMatching, kMatchingVersion, 6, matchingArgs({art, count}, specs, count),
                    [&](__HostState& s) -> HostErr {
                        const __HostArt* a = s.model.art(handleId(art));
                        if (!a)
                            return kHostDeadHandleErr;
                        // Null specs are accepted as long as the count is 0. No spec can then
                        // match, so the answer is an empty block.
                        if (!matchesOut || !matchCount || (count && !specs))
                            return kHostBadParameterErr;
                        std::vector<uint64_t> found;
                        // The art given is where the search starts and is not itself part of the
                        // answer, even if it fits a spec.
                        collectMatches(s.model, *a, specs, count, found);
                        return handOut(s.model, std::move(found), matchesOut, matchCount);
                    });
}

HostErr getMatchingArt(const HostMatchingSpec* specs, uint16_t count, HostArtHandle** matchesOut, int32_t* matchCount) {
    return runEntry(
        kMatching, kMatchingVersion, 1, matchingArgs({count}, specs, count), [&](__HostState& s) -> HostErr {
            if (!matchesOut || !matchCount || (count && !specs))
                return kHostBadParameterErr;
            const __HostDocumentModel* doc = s.model.document(s.app.currentDocument);
            if (!doc)
                return kHostNoDocumentErr;
            std::vector<uint64_t> found;
            // The walk starts at each layer's group art, whose children are tested while the group
            // art itself is not. All layers add to the same list, so their order carries over into
            // the answer.
            for (uint64_t layer : doc->layers)
                collectMatches(s.model, *s.model.art(s.model.layers.at(layer).groupArt), specs, count, found);
            return handOut(s.model, std::move(found), matchesOut, matchCount);
        });
}

HostErr disposeHandle(void* block) {
    return runEntry(kMemory, kMemoryVersion, 1, {block}, [&](__HostState& s) -> HostErr {
        // Erasing frees the memory, since the map owned it, and tells how many blocks went. A
        // second call with the same pointer, or one with a pointer that was never handed out,
        // finds nothing and answers kHostDeadHandleErr without touching memory.
        return s.model.memoryBlocks.erase(block) ? kHostNoErr : kHostDeadHandleErr;
    });
}

// ---- blending

// A getter of blending: `read` of live art, `fallback` (recorded as given a dead handle) of dead art.
template <class T, class Read> T readBlending(int entry, HostArtHandle art, T fallback, Read&& read) {
    // The fallback is the same value untouched art could answer, so a caller cannot tell dead art
    // by the result; the record of the call can.
    return runHandleValueEntry(kBlending, kBlendingVersion, entry, {art}, fallback,
                               [&](__HostState& s) -> std::optional<T> {
                                   const __HostArt* a = s.model.art(handleId(art));
                                   if (!a)
                                       return std::nullopt;
                                   return read(s.model, *a);
                               });
}

int32_t getBlendingMode(HostArtHandle art) {
    return readBlending(0, art, int32_t(0),
                        [](const __HostDocumentModelState&, const __HostArt& a) { return a.blendMode; });
}

HostErr setBlendingMode(HostArtHandle art, int32_t mode) {
    return onArt(kBlending, kBlendingVersion, 1, {art, mode}, art, [&](__HostState&, __HostArt& a) {
        // The upper bound is exclusive: the count itself is already refused, so 15 is the last
        // mode taken and 16 is not.
        if (mode < 0 || mode >= kHostBlendModeCount)
            return kHostBadParameterErr;
        a.blendMode = mode;
        return kHostNoErr;
    });
}

float getOpacity(HostArtHandle art) {
    return readBlending(2, art, 1.0f, [](const __HostDocumentModelState&, const __HostArt& a) { return a.opacity; });
}

HostErr setOpacity(HostArtHandle art, float opacity) {
    return onArt(kBlending, kBlendingVersion, 3, {art, opacity}, art, [&](__HostState&, __HostArt& a) {
        // The test is written as "not within the range" on purpose. Every comparison with NaN is
        // false, so asking for below 0 or above 1 would let NaN through, while this form refuses
        // it.
        if (!(opacity >= 0.0f && opacity <= 1.0f))
            return kHostBadParameterErr;
        a.opacity = opacity;
        return kHostNoErr;
    });
}

int32_t getKnockout(HostArtHandle art) {
    // Answers the setting as stored, so it may be 2 for "as the parent has it".
    // getInheritedKnockout is the entry that resolves this.
    return readBlending(6, art, int32_t(kHostKnockoutOff),
                        [](const __HostDocumentModelState&, const __HostArt& a) { return a.knockout; });
}

int32_t getInheritedKnockout(HostArtHandle art) {
    return readBlending(7, art, int32_t(kHostKnockoutOff), [](const __HostDocumentModelState& m, const __HostArt& a) {
        // Climbs from the art itself to the first one with a setting of its own. If the art and
        // its parent have 2 and the grandparent 1, the answer is 1. Art without a parent goes on
        // to its owner, so the result art of a plug-in group takes over the setting of that group.
        // The loop ends when there is neither.
        for (const __HostArt* at = &a; at; at = m.art(at->parent ? at->parent : at->owner))
            if (at->knockout != kHostKnockoutInherit)
                return at->knockout;
        return int32_t(kHostKnockoutOff);
    });
}

HostErr setKnockout(HostArtHandle art, int32_t knockout) {
    return onArt(kBlending, kBlendingVersion, 8, {art, knockout}, art, [&](__HostState&, __HostArt& a) {
        // The range test works because off is the lowest of the three values and inherit the
        // highest, with on between them.
        if (knockout < kHostKnockoutOff || knockout > kHostKnockoutInherit)
            return kHostBadParameterErr;
        a.knockout = knockout;
        return kHostNoErr;
    });
}

} // namespace

// Every table is value-initialised first, so members that are not assigned here do not hold
// indeterminate pointers.
void installArtSuites(Host& host) {
    HostAIArtStyleSuite styles{};
    styles.getArtStyle = &getArtStyle;
    styles.setArtStyle = &setArtStyle;
    host.installSuite(kStyles, kStylesVersion, styles);

    HostAISymbolSuite symbols{};
    symbols.getSymbolOfInstance = &getSymbolOfInstance;
    symbols.setSymbolOfInstance = &setSymbolOfInstance;
    host.installSuite(kSymbols, kSymbolsVersion, symbols);
    // The pattern suites are installed along with the symbol suite, so whoever calls
    // installArtSuites gets them as well.
    installPatternSuites(host);

    HostAIGroupSuite groups{};
    groups.getGroupClipped = &getGroupClipped;
    groups.setGroupClipped = &setGroupClipped;
    host.installSuite(kGroups, kGroupsVersion, groups);

    HostAIPluginGroupSuite pluginGroups{};
    pluginGroups.getPluginArtResultArt = &getPluginArtResultArt;
    host.installSuite(kPluginGroups, kPluginGroupsVersion, pluginGroups);

    HostAIExpandSuite expansion{};
    expansion.expand = &expand;
    host.installSuite(kExpand, kExpandVersion, expansion);

    HostAIIsolationModeSuite isolation{};
    isolation.setArtIsolated = &setArtIsolated;
    isolation.getIsolatedArtAndParents = &getIsolatedArtAndParents;
    isolation.isInIsolationMode = &isInIsolationMode;
    isolation.isArtInsideIsolation = &isArtInsideIsolation;
    isolation.canIsolateArt = &canIsolateArt;
    host.installSuite(kIsolation, kIsolationVersion, isolation);

    HostAIMatchingArtSuite matching{};
    matching.getMatchingArt = &getMatchingArt;
    matching.getMatchingArtFromArt = &getMatchingArtFromArt;
    host.installSuite(kMatching, kMatchingVersion, matching);

    HostAIMdMemorySuite memory{};
    // Frees the blocks handed out by the two matching entries installed just above; both sides
    // meet in the model's memoryBlocks.
    memory.disposeHandle = &disposeHandle;
    host.installSuite(kMemory, kMemoryVersion, memory);

    HostAIBlendStyleSuite blending{};
    blending.getBlendingMode = &getBlendingMode;
    blending.setBlendingMode = &setBlendingMode;
    blending.getOpacity = &getOpacity;
    blending.setOpacity = &setOpacity;
    blending.getKnockout = &getKnockout;
    blending.getInheritedKnockout = &getInheritedKnockout;
    blending.setKnockout = &setKnockout;
    host.installSuite(kBlending, kBlendingVersion, blending);
}

} // namespace hostsim
