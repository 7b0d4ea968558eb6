// The host's undo: each command a plug-in carries out is one step the user can take back. A step is what one host
// message changed in its document, or what a tool's whole gesture changed, from mouse down to mouse up.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "HostArtModelState.h"
#include "HostContainerState.h"
#include "HostDocumentModelState.h"

namespace hostsim {

struct __HostState;

// What one document holds that an undo puts back: its art tree, its layers, and the values in its dictionaries and
// arrays. References held on the containers are not the document's: they stay as they are.
struct __HostDocumentSnapshot {
    uint64_t document = 0;
    std::unordered_map<uint64_t, __HostArt> arts;
    std::map<uint64_t, __HostLayer> layers;
    std::vector<uint64_t> topLayers;
    uint64_t currentLayer = 0;
    std::map<uint64_t, std::map<std::string, __HostContainerSlot>> dictionaries;
    std::map<uint64_t, std::vector<__HostContainerSlot>> arrays;
    std::map<uint64_t, uint64_t> artDictionaries;

    // The current layer is where new art goes, not part of what a command changed.
    bool sameContents(const __HostDocumentSnapshot& other) const;
};

struct __HostUndoState {
    // The document of the step under way; 0 outside one.
    uint64_t stepDocument = 0;
    // Where that document stood when the step began. Copied only just before the first thing during the step that
    // may change a document, so that a message leaving it alone costs nothing in its size: until then the document
    // is as the step found it, and a step that never copied it changed nothing.
    std::optional<__HostDocumentSnapshot> stepStart;
    // The step under way is a tool's gesture, which lasts over several messages, not one message's.
    bool gesture = false;
    // The step under way is a user's action in a window, ended by the host when the action is done.
    bool userAction = false;
    // Each step done, as its document was before it, oldest first.
    std::vector<__HostDocumentSnapshot> steps;
    // How many times a step's start was copied: what tests see of the cost of a message.
    size_t startsCopied = 0;
};

// A step begins with a message sent while none is under way, or with a gesture's mouse down (which ends a gesture
// left without its mouse up first). Nothing begins without a current document.
void __beginUndoStep(__HostState& s, bool gesture);
// Ends the step under way, unless it is a gesture and `gesture` is false; a step that changed its document is kept.
void __endUndoStep(__HostState& s, bool gesture);
// Whatever may change a document while a step is under way calls this first: it copies where the step began,
// unless that is done already or no step is under way.
void __beforeDocumentChange(__HostState& s);
// False for the entries that cannot change a document's art, layers, dictionaries or arrays: every entry of some
// suites, and some entries that only read of others.
bool __entryMayChangeDocument(const char* suite, int entry);
// The undo suite's entry: the document goes back to where the step under way began, which goes on.
void __revertUndoStep(__HostState& s);
// Takes the document's last step back; false when it has none.
bool __undoLastStep(__HostState& s, uint64_t document);
// A closed document's steps go with it.
void __forgetUndoSteps(__HostState& s, uint64_t document);

} // namespace hostsim
