// The host's undo: each command a plug-in carries out is one step the user can take back. A step is what one host
// message changed in its document, or what a tool's whole gesture changed, from mouse down to mouse up.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "HostArtModelState.h"
#include "HostContainerState.h"
#include "HostDocumentModelState.h"
#include "HostTextEngine.h"

namespace hostsim {

struct __HostState;

// A step as a journal of old values: each object of its document the step changed, as the step found it (none for
// one it made), kept at the object's first change. While a step is under way its journal keeps every document's
// objects; at its end what belongs to another document than the current one becomes a step of that document's own.
// References callers hold on containers are not the document's: undo leaves them as they are, and containers made
// during the step stay alive for their holders, emptied.
struct __HostUndoStep {
    uint64_t document = 0;
    __JournalOf<std::unordered_map<uint64_t, __HostArt>> arts;
    __JournalOf<std::map<uint64_t, __HostLayer>> layers;
    // The documents' own records: top-level layers, artboards, isolation.
    __HostDocumentJournal documentRecords;
    __JournalOf<std::unordered_map<uint64_t, __HostDictionary>> dictionaries;
    __JournalOf<std::map<uint64_t, __HostArray>> arrays;
    __JournalOf<std::map<uint64_t, __HostUID>> uids;
    __JournalOf<std::unordered_map<uint64_t, uint64_t>> artDictionaries;
    __JournalOf<std::map<uint64_t, uint64_t>> artUIDs;
    // The text engine's: stories (characters, attributes, paragraphs, frames in thread order), the document's story
    // order, named styles and defaults, and which frame each text-frame art shows.
    __JournalOf<std::unordered_map<uint64_t, __TextStoryModel>> stories;
    __JournalOf<std::map<uint64_t, __TextDocumentModel>> textDocuments;
    __JournalOf<std::unordered_map<uint64_t, uint64_t>> frameOfArt;
    // Named styles' definitions (name and attributes) as the step found them, by style object; kept before a
    // definition changes (__keepTextStyle), as the style objects are the engine's, not a journaled map's.
    std::unordered_map<uint64_t, __TextStyleKept> textStyles;

    // What it holds in bytes, counted when it is filed.
    size_t bytes = 0;

    explicit __HostUndoStep(uint64_t document);
    // How many old values it holds.
    size_t size() const;
};

struct __HostUndoState {
    // The document of the step under way; 0 outside one.
    uint64_t stepDocument = 0;
    // The journal of the step under way: made at the first thing during the step that may change a document, so
    // that a message leaving documents alone costs nothing; a step that never made one changed nothing.
    std::unique_ptr<__HostUndoStep> journal;
    // The step under way is a tool's gesture, which lasts over several messages, not one message's.
    bool gesture = false;
    // The step under way is a user's action in a window, ended by the host when the action is done.
    bool userAction = false;
    // Off: no step begins, nothing is kept (Host::setUndoSteps; a benchmark measures what a command costs without).
    bool enabled = true;
    // Each step done, oldest first.
    std::vector<std::unique_ptr<__HostUndoStep>> steps;
    // How many steps each document keeps at most; past that its oldest goes, as a real host's undo levels do.
    size_t stepsKept = kUndoStepsKept;
    // What all steps may hold together, in bytes, and what they hold (Host::setUndoBytesKept).
    size_t bytesKept = kUndoBytesKept;
    size_t bytesHeld = 0;
    // Segment blocks of the steps the budget dropped last, reused by the next steps' journals: a full history costs no
    // memory given back to the system and faulted in again at every step.
    std::vector<std::unique_ptr<HostPathSegment[]>> spareSegments;
    // Entries the step under way takes over as it keeps objects, instead of allocating: those of the step the bounds
    // dropped last, and those steps kept of objects they left unchanged. A step like the last then costs the allocator
    // nothing per object, where freeing and making again its tens of thousands of small allocations cost more than
    // the copying. Each holds one step's entries at most.
    std::unique_ptr<__HostUndoStep> spareDropped;
    std::unique_ptr<__HostUndoStep> spareUnchanged;
    // How many steps began a journal, and how many values the journals copied: what tests see of the cost of a
    // message.
    size_t journalsBegun = 0;
    size_t valuesCopied = 0;
    // A step changed a document, or Undo took one back, since the host last told plug-ins so.
    bool changedSinceNotice = false;
    // The step whose journals are armed, and what their writing calls keep now (__kKeepNothing, __kKeepPart,
    // __kKeepWhole): an entry sets only this byte.
    const __HostUndoStep* armed = nullptr;
    uint8_t keeping = __kKeepNothing;
    // What each entry of a suite may change, as what the journals keep while it runs (__kKeepNothing: it only reads,
    // or keeps the host's own records; __kKeepPart: only paths' segments and art's tags; __kKeepWhole: anything),
    // worked out from the suite's name the first time an entry of it runs and found again by the address of the name
    // its entries pass (names that live as long as the host); the last suite looked up, as calls come in runs.
    std::unordered_map<const char*, std::unique_ptr<std::array<uint8_t, 256>>> scopes;
    const char* lastSuite = nullptr;
    const std::array<uint8_t, 256>* lastScopes = nullptr;
};

// A step begins with a message sent while none is under way, or with a gesture's mouse down (which ends a gesture
// left without its mouse up first). Nothing begins without a current document.
void __beginUndoStep(__HostState& s, bool gesture);
// Ends the step under way, unless it is a gesture and `gesture` is false; a step that changed its document is kept.
void __endUndoStep(__HostState& s, bool gesture);
// Whatever may change a document while a step is under way calls this first: from then on each object's first
// change keeps its old value, until __leaveDocumentAlone or the step's end. Nothing while no step is under way.
// `partOnly`: what runs next changes only paths' segments and art's tags.
void __beforeDocumentChange(__HostState& s, bool partOnly = false);
// Before a suite's entry runs while a step is under way: the journals armed for what it may change.
void __beforeEntry(__HostState& s, const char* suite, int entry);
// What runs next only reads: it keeps nothing.
void __leaveDocumentAlone(__HostState& s);
// False for the entries that cannot change a document's art, layers, dictionaries or arrays: every entry of some
// suites, and some entries that only read of others.
bool __entryMayChangeDocument(const char* suite, int entry);
// The undo suite's entry: the document goes back to where the step under way began, which goes on.
void __revertUndoStep(__HostState& s);
// Takes the document's last step back; false when it has none.
bool __undoLastStep(__HostState& s, uint64_t document);
// The document's oldest steps go while it keeps more than the host's bound.
void __boundUndoSteps(__HostState& s, uint64_t document);
// The oldest steps of any document go while all hold more than the host's budget in bytes; the newest stays when
// `keepNewest`.
void __boundUndoBytes(__HostState& s, bool keepNewest);
// What is kept for the next steps to reuse goes back to the system: a bound set anew frees all it drops.
void __freeUndoSpares(__HostState& s);
// A closed document's steps go with it.
void __forgetUndoSteps(__HostState& s, uint64_t document);

// The text engine's side of a step (HostTextUndo.cpp): whether a story or a document's text model changed, and the
// engine put back as the step found it, its ledger objects (stories, frames) alive again where they had died.
bool __textStorySame(const __TextStoryModel& old, const __TextStoryModel& now);
bool __textDocumentSame(const __TextDocumentModel& old, const __TextDocumentModel& now);
void __textPutBack(__HostState& s, const __HostUndoStep& step);
// Before a named style's definition changes: the step under way, if its changes are being kept, keeps it first.
void __keepTextStyle(__HostState& s, uint64_t style);
// Whether a kept style's definition differs from what it is now; and the definitions put back.
bool __textStylesChanged(const __HostState& s, const __HostUndoStep& step);
void __dropUnchangedTextStyles(const __HostState& s, __HostUndoStep& step);
void __textStylesPutBack(__HostState& s, const __HostUndoStep& step);

} // namespace hostsim
