// "AI Art Suite" 16 over the art trees of the documents.
#include <algorithm>

#include "HostArtModelBuild.h"
#include "HostState.h"

namespace hostsim {

namespace {

// The name and version under which the entries log themselves and under which installArtSuite
// installs the table. Both uses share these constants so that they cannot drift apart.
constexpr const char* kArt = "AI Art Suite";
constexpr int32_t kArtVersion = 16;

// Runs an entry on live art; dead art answers kHostDeadHandleErr before the body runs.
template <class Body> HostErr onArt(int entry, std::initializer_list<HostArg> args, HostArtHandle art, Body&& body) {
    // The body gets the model and not the whole host state. An entry that needs more, as
    // duplicateArt does for the dictionaries, calls runEntry itself and does its own check for
    // dead art.
    return runEntry(kArt, kArtVersion, entry, args, [&](__HostState& s) -> HostErr {
        __HostArt* a = s.model.art(handleId(art));
        return a ? body(s.model, *a) : kHostDeadHandleErr;
    });
}

// For entries answering a boolean: false for dead art.
template <class Body> HostBool artTest(int entry, HostArtHandle art, Body&& body) {
    // The empty optional makes dead art answer 0 and marks the call as one given a dead handle,
    // which a plain false from the body does not.
    return runHandleValueEntry(kArt, kArtVersion, entry, {art}, HostBool(0),
                               [&](__HostState& s) -> std::optional<HostBool> {
                                   const __HostArt* a = s.model.art(handleId(art));
                                   if (!a)
                                       return std::nullopt;
                                   return body(s.model, *a) ? 1 : 0;
                               });
}

// Writes a related art (0: none, written as null) to an out.
HostErr related(int entry, HostArtHandle art, HostArtHandle* out,
                uint64_t (*pick)(const __HostDocumentModelState&, uint64_t)) {
    // `pick` runs after onArt has found the art live, so the functions passed in may use m.art(id)
    // without a null check. It is a plain function pointer, so the lambdas given for it cannot
    // capture anything.
    return onArt(entry, {art}, art, [&](__HostDocumentModelState& m, const __HostArt&) {
        if (!out)
            return kHostBadParameterErr;
        *out = handleRef<HostArtHandle>(pick(m, handleId(art)));
        return kHostNoErr;
    });
}

// The sibling `step` places away in the parent's children (+1 behind, -1 in front), 0 for none.
uint64_t sibling(const __HostDocumentModelState& m, uint64_t id, int step) {
    // Art without a parent has no siblings, whatever else the document holds.
    uint64_t parent = m.art(id)->parent;
    if (!parent)
        return 0;
    const std::vector<uint64_t>& siblings = m.art(parent)->children;
    auto at = std::find(siblings.begin(), siblings.end(), id);
    // With children {7, 8, 9}, step 1 from 8 gives index 2 and so 9. Step 1 from 9 gives 3, and
    // step -1 from 7 gives -1; both lie outside and answer 0. The difference is signed so that the
    // -1 can be seen. The lookup counts on the parent's children listing every art that names it
    // as parent.
    ptrdiff_t j = (at - siblings.begin()) + step;
    return j >= 0 && size_t(j) < siblings.size() ? siblings[size_t(j)] : 0;
}

HostErr disposeArt(HostArtHandle art) {
    return onArt(1, {art}, art, [&](__HostDocumentModelState& m, const __HostArt& a) {
        // A layer's group art goes with its layer; a symbol's definition and a plug-in group's result with those.
        if (a.layer || a.owner)
            return kHostBadParameterErr;
        // The art that `a` refers to is gone after this call, so nothing may read `a` below it.
        m.destroy(handleId(art));
        return kHostNoErr;
    });
}

HostErr reorderArt(HostArtHandle art, int16_t order, HostArtHandle relative) {
    return onArt(2, {art, order, relative}, art, [&](__HostDocumentModelState& m, const __HostArt& a) {
        // The same two kinds of art that disposeArt refuses are tied to their place as well.
        if (a.layer || a.owner)
            return kHostBadParameterErr;
        // The new place is worked out in full before the art leaves the old one. When slotFor
        // refuses, the art is still where it was; detaching first would leave it in no tree after
        // an error.
        __HostSlot slot;
        if (HostErr e = m.slotFor(handleId(art), a.type, a.document, order, handleId(relative), &slot))
            return e;
        m.detach(handleId(art));
        m.attach(handleId(art), slot);
        return kHostNoErr;
    });
}

HostErr duplicateArt(HostArtHandle art, int16_t order, HostArtHandle relative, HostArtHandle* copy) {
    // The out pointer is not among the logged arguments. Dead art is answered before a null
    // `copy`, in the same order as in the entries that go through onArt.
    return runEntry(kArt, kArtVersion, 3, {art, order, relative}, [&](__HostState& s) -> HostErr {
        __HostDocumentModelState& m = s.model;
        const __HostArt* a = m.art(handleId(art));
        if (!a)
            return kHostDeadHandleErr;
        // Only a layer's group art is refused. Art with an owner may be copied although it may not
        // be moved or disposed of, because copying leaves the original in place.
        if (!copy || a->layer)
            return kHostBadParameterErr;
        __HostSlot slot;
        // The id is 0 because no existing art is being moved. The place is checked before the copy
        // is made, so a refusal leaves no stray copy in the model.
        if (HostErr e = m.slotFor(0, a->type, a->document, order, handleId(relative), &slot))
            return e;
        // Filled by copy with source and copy for the art and what lies inside it. Both the
        // dictionaries and the ids below are handed on from this list.
        std::vector<std::pair<uint64_t, uint64_t>> pairs;
        uint64_t id = m.copy(handleId(art), &pairs);
        m.attach(id, slot);
        // Each copy, inside a group too, holds a copy of its source's dictionary, as a plug-in's data follows a copy.
        for (const auto& [from, to] : pairs)
            s.containers.copyArtDictionary(from, to);
        __giveCopiesIds(m, a->document, pairs);
        *copy = handleRef<HostArtHandle>(id);
        return kHostNoErr;
    });
}

HostErr getLayerGroupArt(HostLayerHandle layer, HostArtHandle* art) {
    return runEntry(kArt, kArtVersion, 4, {layer}, [&](__HostState& s) -> HostErr {
        // Here the null out is tested before the layer, so a call with both wrong answers
        // kHostBadParameterErr, while the entries built on onArt report the dead handle first.
        if (!art)
            return kHostBadParameterErr;
        const __HostLayer* l = s.model.layer(handleId(layer));
        if (!l)
            return kHostDeadHandleErr;
        *art = handleRef<HostArtHandle>(l->groupArt);
        return kHostNoErr;
    });
}

HostErr getLayerOfArt(HostArtHandle art, HostLayerHandle* layer) {
    return onArt(5, {art}, art, [&](__HostDocumentModelState& m, const __HostArt&) {
        if (!layer)
            return kHostBadParameterErr;
        // Zero means that no layer was found, which is possible for live art, so it is reported as
        // an error and not written out as null.
        uint64_t id = m.layerOf(handleId(art));
        if (!id)
            return kHostBadParameterErr; // a symbol's definition lies in no layer
        *layer = handleRef<HostLayerHandle>(id);
        return kHostNoErr;
    });
}

HostErr getArtType(HostArtHandle art, int16_t* type) {
    return onArt(6, {art}, art, [&](__HostDocumentModelState&, const __HostArt& a) {
        if (!type)
            return kHostBadParameterErr;
        *type = a.type;
        return kHostNoErr;
    });
}

HostErr getArtUserAttr(HostArtHandle art, int32_t mask, int32_t* word) {
    return onArt(7, {art, mask}, art, [&](__HostDocumentModelState&, const __HostArt& a) {
        if (!word)
            return kHostBadParameterErr;
        *word = a.word & mask;
        return kHostNoErr;
    });
}

HostErr setArtUserAttr(HostArtHandle art, int32_t mask, int32_t value) {
    return onArt(8, {art, mask, value}, art, [&](__HostDocumentModelState&, __HostArt& a) {
        // Bits outside the mask keep their old value, and bits of `value` outside the mask are
        // ignored. With word 1010, mask 0110 and value 0101 in binary, 1000 is kept, 0100 is taken
        // over, and the word becomes 1100.
        a.word = (a.word & ~mask) | (value & mask);
        return kHostNoErr;
    });
}

HostErr getArtParent(HostArtHandle art, HostArtHandle* parent) {
    return related(9, art, parent, [](const __HostDocumentModelState& m, uint64_t id) { return m.art(id)->parent; });
}

HostErr getArtFirstChild(HostArtHandle art, HostArtHandle* child) {
    // The first child is the front of the list, the end from which getArtPriorSibling can go no
    // further. A childless art answers null with success, so a caller can loop until null.
    return related(10, art, child, [](const __HostDocumentModelState& m, uint64_t id) {
        const std::vector<uint64_t>& children = m.art(id)->children;
        return children.empty() ? uint64_t(0) : children.front();
    });
}

HostErr getArtSibling(HostArtHandle art, HostArtHandle* next) {
    return related(11, art, next, [](const __HostDocumentModelState& m, uint64_t id) { return sibling(m, id, 1); });
}

HostErr getArtPriorSibling(HostArtHandle art, HostArtHandle* prior) {
    return related(12, art, prior, [](const __HostDocumentModelState& m, uint64_t id) { return sibling(m, id, -1); });
}

HostErr getArtLastChild(HostArtHandle art, HostArtHandle* child) {
    return related(41, art, child, [](const __HostDocumentModelState& m, uint64_t id) {
        const std::vector<uint64_t>& children = m.art(id)->children;
        return children.empty() ? uint64_t(0) : children.back();
    });
}

// The model keeps no cached bounds to bring up to date.
HostErr updateArtBounds(HostArtHandle art) {
    return onArt(14, {art}, art, [](__HostDocumentModelState&, const __HostArt&) { return kHostNoErr; });
}

HostErr artEntry29(HostArtHandle art) {
    // The call is logged and dead art is refused; for live art nothing else happens.
    return onArt(29, {art}, art, [](__HostDocumentModelState&, const __HostArt&) { return kHostNoErr; });
}

HostErr getArtCenterPointVisible(HostArtHandle art, HostBool* visible) {
    return onArt(15, {art}, art, [&](__HostDocumentModelState&, const __HostArt& a) {
        if (!visible)
            return kHostBadParameterErr;
        *visible = a.centerPointVisible;
        return kHostNoErr;
    });
}

HostErr setArtCenterPointVisible(HostArtHandle art, HostBool visible) {
    return onArt(16, {art, visible}, art, [&](__HostDocumentModelState&, __HostArt& a) {
        a.centerPointVisible = visible != 0;
        return kHostNoErr;
    });
}

HostErr getArtTransformBounds(HostArtHandle art, const HostRealMatrix* matrix, int32_t flags, HostRealRect* bounds) {
    // The matrix is logged by value so that the log does not depend on the caller's memory later.
    // A null matrix is allowed, is logged as null and is passed on to __artBounds as it is.
    HostArg matrixArg = matrix ? HostArg(*matrix) : HostArg(nullptr);
    return onArt(17, {art, matrixArg, flags}, art, [&](__HostDocumentModelState& m, const __HostArt&) {
        if (!bounds)
            return kHostBadParameterErr;
        return __artBounds(m, handleId(art), matrix, flags, bounds);
    });
}

HostErr updateArtLink(HostArtHandle art, HostBool force, HostBool* changed) {
    return onArt(18, {art, force}, art, [&](__HostDocumentModelState&, __HostArt& a) {
        // This check has to come before the flag is cleared: a refused call must not use up a
        // change the caller never heard of.
        if (!changed)
            return kHostBadParameterErr;
        *changed = a.linkChanged ? 1 : 0;
        // Reading the flag resets it, so after one change the first call answers 1 and the next
        // answers 0. `force` is logged but has no effect on the answer.
        a.linkChanged = false;
        return kHostNoErr;
    });
}

HostBool validArt(HostArtHandle art, int32_t searchAllLayerLists) {
    // A dead handle is an ordinary question here and gets a plain 0. Live art counts as valid only
    // while its document is found too. `searchAllLayerLists` is logged and does not alter the
    // answer.
    return runValueEntry(kArt, kArtVersion, 19, {art, searchAllLayerLists}, HostBool(0), [&](__HostState& s) {
        const __HostArt* a = s.model.art(handleId(art));
        return HostBool(a && s.model.document(a->document) ? 1 : 0);
    });
}

HostBool artHasFill(HostArtHandle art) {
    // The paint is looked up in the model at each call, so the answer follows later changes to the
    // art.
    return artTest(23, art,
                   [&](__HostDocumentModelState& m, const __HostArt&) { return __hasPaint(m, handleId(art), "fill"); });
}

HostBool artHasStroke(HostArtHandle art) {
    return artTest(
        24, art, [&](__HostDocumentModelState& m, const __HostArt&) { return __hasPaint(m, handleId(art), "stroke"); });
}

HostErr isArtLayerGroup(HostArtHandle art, HostBool* layerGroup) {
    return onArt(35, {art}, art, [&](__HostDocumentModelState&, const __HostArt& a) {
        if (!layerGroup)
            return kHostBadParameterErr;
        *layerGroup = a.layer != 0;
        return kHostNoErr;
    });
}

HostBool isArtStyledArt(HostArtHandle art) {
    // Reads the art's own `styled` flag, not its style handle. setArtStyle in HostArtSuites.cpp
    // writes the handle and leaves this flag alone, so the two can differ.
    return artTest(38, art, [](__HostDocumentModelState&, const __HostArt& a) { return a.styled; });
}

} // namespace

// The number each function passes to its wrapper is what gets logged, and the compiler does not
// check it against the member the function is assigned to. A new entry needs both set with care.
void installArtSuite(Host& host) {
    HostAIArtSuite art{};
    art.disposeArt = &disposeArt;
    art.reorderArt = &reorderArt;
    art.duplicateArt = &duplicateArt;
    art.getLayerGroupArt = &getLayerGroupArt;
    art.getLayerOfArt = &getLayerOfArt;
    art.getArtType = &getArtType;
    art.getArtUserAttr = &getArtUserAttr;
    art.setArtUserAttr = &setArtUserAttr;
    art.getArtParent = &getArtParent;
    art.getArtFirstChild = &getArtFirstChild;
    art.getArtSibling = &getArtSibling;
    art.getArtPriorSibling = &getArtPriorSibling;
    art.updateArtBounds = &updateArtBounds;
    art.getArtCenterPointVisible = &getArtCenterPointVisible;
    art.setArtCenterPointVisible = &setArtCenterPointVisible;
    art.getArtTransformBounds = &getArtTransformBounds;
    art.updateArtLink = &updateArtLink;
    art.validArt = &validArt;
    art.artHasFill = &artHasFill;
    art.artHasStroke = &artHasStroke;
    art.artEntry29 = &artEntry29;
    art.isArtLayerGroup = &isArtLayerGroup;
    art.isArtStyledArt = &isArtStyledArt;
    art.getArtLastChild = &getArtLastChild;
    host.installSuite(kArt, kArtVersion, art);
}

} // namespace hostsim
