// "AI Layer Suite" 12 over the current document's layers.
//
// Navigation that finds no layer answers success with null. A layer's next and previous are its neighbours at the
// same level: the document's top-level layers, or the sublayers among its parent group art's children. Whether a
// layer has (selected) art looks into its sublayers too; deselecting clears the selected and fully-selected bits of
// the layer's own art only. Deleting takes the layer's sublayers and art with it and never the last top-level layer;
// a current layer deleted gives way to its parent, else to the top-level layer taking its index (or the new last).
// A sublayer changed to a group leaves its group art in place as an ordinary group; a top-level layer, or one with
// sublayers, is refused. The editable flag stays apart from the group art's lock bit, the visible flag from its
// hidden bit.
#include <algorithm>
#include <functional>

#include "HostState.h"

namespace hostsim {

namespace {

constexpr const char* kLayers = "AI Layer Suite";
constexpr int32_t kLayersVersion = 12;

HostErr countLayers(int32_t* count) {
    return runEntry(kLayers, kLayersVersion, 0, [&](__HostState& s) -> HostErr {
        if (!count)
            return kHostBadParameterErr;
        // Having no document is not an error here: the count is 0. The calls below answer
        // kHostNoDocumentErr instead. Only top-level layers are counted.
        const __HostDocumentModel* doc = s.model.document(s.app.currentDocument);
        *count = doc ? int32_t(doc->layers.size()) : 0;
        return kHostNoErr;
    });
}

HostErr getNthLayer(int32_t index, HostLayerHandle* layer) {
    return runEntry(kLayers, kLayersVersion, 1, {index}, [&](__HostState& s) -> HostErr {
        if (!layer)
            return kHostBadParameterErr;
        const __HostDocumentModel* doc = s.model.document(s.app.currentDocument);
        if (!doc)
            return kHostNoDocumentErr;
        // Index 0 is the topmost layer, as layerSlot places a layer above all others at index 0.
        // Sublayers have no index here; they are reached through getLayerFirstChild and
        // getNextLayer.
        if (index < 0 || size_t(index) >= doc->layers.size())
            return kHostOutOfRangeErr;
        *layer = handleRef<HostLayerHandle>(doc->layers[size_t(index)]);
        return kHostNoErr;
    });
}

HostErr getCurrentLayer(HostLayerHandle* layer) {
    return runEntry(kLayers, kLayersVersion, 2, [&](__HostState& s) -> HostErr {
        if (!layer)
            return kHostBadParameterErr;
        const __HostDocumentModel* doc = s.model.document(s.app.currentDocument);
        if (!doc)
            return kHostNoDocumentErr;
        // A document may be without a current layer, which is told apart from having no document.
        if (!doc->currentLayer)
            return kHostNoCurrentLayerErr;
        *layer = handleRef<HostLayerHandle>(doc->currentLayer);
        return kHostNoErr;
    });
}

// Where a new layer goes: at `index` of the top-level layers, or into a group art in front of `before` (0: at the
// back).
struct LayerSlot {
    // Chooses which of the other two members counts: `index` when true, `inTree` when false.
    bool topLevel = true;
    size_t index = 0;
    __HostSlot inTree;
};

// Turns a relative layer and an order into a slot without changing the model, so that insertLayer
// can refuse before it has made anything. The relative layer may be null only for the two orders
// that place above or below all.
HostErr layerSlot(const __HostDocumentModelState& m, const __HostDocumentModel& doc, uint64_t relative, int16_t order,
                  LayerSlot* slot) {
    auto rel = m.layers.find(relative);
    // A handle that is not null must be alive even for the orders that do not use it.
    if (relative && rel == m.layers.end())
        return kHostDeadHandleErr;
    switch (order) {
    case kHostPlaceAboveAll:
    case kHostPlaceBelowAll:
        // The list runs from top to bottom, so above all is index 0 and below all is one past the
        // last: with three layers, index 3. Both orders always give a top-level slot, even when
        // the relative layer is a sublayer.
        slot->index = order == kHostPlaceAboveAll ? 0 : doc.layers.size();
        return kHostNoErr;
    case kHostPlaceAbove:
    case kHostPlaceBelow:
    case kHostPlaceInsideOnTop:
    case kHostPlaceInsideOnBottom:
        break;
    default:
        return kHostBadParameterErr;
    }
    // The remaining orders need a relative layer of this very document. The null test comes first
    // because `rel` points at no layer then. Documents are compared by address, so `doc` has to be
    // the model's own object, not a copy.
    if (!relative || &m.documents.at(rel->second.document) != &doc)
        return kHostBadParameterErr;
    const uint64_t group = rel->second.groupArt;
    const __HostArt& groupArt = *m.art(group);
    // Inside on top means in front of the group's first child, be it a layer or ordinary art. An
    // empty group gives 0 for both orders, since its front and its back are the same place.
    if (order == kHostPlaceInsideOnTop || order == kHostPlaceInsideOnBottom) {
        slot->topLevel = false;
        slot->inTree.container = group;
        slot->inTree.before =
            order == kHostPlaceInsideOnTop && !groupArt.children.empty() ? groupArt.children.front() : 0;
    } else if (!groupArt.parent) {
        // Inserting at a layer's own index pushes it down, so above the layer at index 1 is index
        // 1 and below it is index 2.
        size_t at = size_t(std::find(doc.layers.begin(), doc.layers.end(), relative) - doc.layers.begin());
        slot->index = order == kHostPlaceAbove ? at : at + 1;
    } else {
        // The siblings here are all the art in the parent group, not only the layers. Below is
        // therefore in front of whatever comes next: among g1, g2, g3, below g2 is before g3, and
        // below g3 is 0, the back.
        const std::vector<uint64_t>& siblings = m.art(groupArt.parent)->children;
        auto at = std::find(siblings.begin(), siblings.end(), group);
        slot->topLevel = false;
        slot->inTree.container = groupArt.parent;
        slot->inTree.before = order == kHostPlaceAbove ? group : at + 1 != siblings.end() ? *(at + 1) : 0;
    }
    return kHostNoErr;
}

HostErr insertLayer(HostLayerHandle relative, int16_t order, HostLayerHandle* layer) {
    return runEntry(kLayers, kLayersVersion, 6, {relative, order}, [&](__HostState& s) -> HostErr {
        if (!layer)
            return kHostBadParameterErr;
        const uint64_t docId = s.app.currentDocument;
        __HostDocumentModel* doc = s.model.document(docId);
        if (!doc)
            return kHostNoDocumentErr;
        LayerSlot slot;
        // Done before makeLayer, so a refused place leaves no stray layer behind.
        if (HostErr e = layerSlot(s.model, *doc, handleId(relative), order, &slot))
            return e;
        // The second argument is one more than layerCount gives for the document: 3 when it gives
        // 2.
        uint64_t id = s.model.makeLayer(docId, s.model.layerCount(docId) + 1);
        // The new layer still has to be given its place: a top-level one is listed in the
        // document, a sublayer has its group art attached in the tree. A layer belongs to one or
        // the other, never both. The current layer is not changed here.
        if (slot.topLevel)
            doc->layers.insert(doc->layers.begin() + ptrdiff_t(slot.index), id);
        else
            s.model.attach(s.model.layers.at(id).groupArt, slot.inTree);
        *layer = handleRef<HostLayerHandle>(id);
        return kHostNoErr;
    });
}

// Shared by the flag getters. The out pointer is checked before the layer, so a null one answers
// kHostBadParameterErr even for a dead layer; entries going through onLayer check the layer first.
template <class Read> HostErr readLayer(int entry, HostLayerHandle layer, HostBool* out, Read&& read) {
    return runEntry(kLayers, kLayersVersion, entry, {layer}, [&](__HostState& s) -> HostErr {
        if (!out)
            return kHostBadParameterErr;
        const __HostLayer* l = s.model.layer(handleId(layer));
        if (!l)
            return kHostDeadHandleErr;
        *out = read(*l) ? 1 : 0;
        return kHostNoErr;
    });
}

HostErr getLayerVisible(HostLayerHandle layer, HostBool* visible) {
    return readLayer(12, layer, visible, [](const __HostLayer& l) { return l.visible; });
}

HostErr getLayerEditable(HostLayerHandle layer, HostBool* editable) {
    return readLayer(16, layer, editable, [](const __HostLayer& l) { return l.editable; });
}

// ---- navigation

// The layer the sublayer lies in; 0 for a top-level layer.
uint64_t parentOf(const __HostDocumentModelState& m, uint64_t layer) {
    // A sublayer is found through its art: the group art's parent is handed to layerOf. A
    // top-level layer's group art has no parent, so layerOf is asked about 0 and has to answer 0.
    return m.layerOf(m.arts.at(m.layers.at(layer).groupArt).parent);
}

// The layer and its neighbours at its level, in order.
std::vector<uint64_t> levelOf(const __HostDocumentModelState& m, uint64_t layer) {
    // For a sublayer the level is gathered from the parent group's children, keeping only those
    // that are layer groups: a path, sublayer A, a path and sublayer B give A, B. The list is a
    // copy, so changing the model later does not disturb it.
    const uint64_t parent = parentOf(m, layer);
    if (!parent)
        return m.documents.at(m.layers.at(layer).document).layers;
    std::vector<uint64_t> level;
    for (uint64_t child : m.arts.at(m.layers.at(parent).groupArt).children)
        if (uint64_t sub = m.arts.at(child).layer)
            level.push_back(sub);
    return level;
}

uint64_t neighbour(const __HostDocumentModelState& m, uint64_t layer, int step) {
    const std::vector<uint64_t> level = levelOf(m, layer);
    // Signed, so that stepping back from the first layer gives -1, which is refused before the
    // cast. In A, B, C a step of 1 leads from B to C, and from C to index 3, which is past the end
    // and gives 0.
    const ptrdiff_t at = std::find(level.begin(), level.end(), layer) - level.begin() + step;
    return at >= 0 && size_t(at) < level.size() ? level[size_t(at)] : 0;
}

uint64_t firstSublayer(const __HostDocumentModelState& m, uint64_t layer) {
    // Children run from front to back, so this is the frontmost sublayer; ordinary art before it
    // is skipped.
    for (uint64_t child : m.arts.at(m.layers.at(layer).groupArt).children)
        if (uint64_t sub = m.arts.at(child).layer)
            return sub;
    return 0;
}

// Goes down before it goes on: first sublayer, else next neighbour, else the next neighbour of the
// nearest enclosing layer that has one. For A holding A1 and A2, followed by B, the order is A,
// A1, A2, B, then 0. From A2 the loop climbs to A and finds B.
uint64_t nextPreorder(const __HostDocumentModelState& m, uint64_t layer) {
    if (uint64_t child = firstSublayer(m, layer))
        return child;
    for (uint64_t at = layer; at; at = parentOf(m, at))
        if (uint64_t next = neighbour(m, at, 1))
            return next;
    return 0;
}

// Runs an entry on a live layer; a dead or unknown one answers kHostDeadHandleErr before the body runs.
template <class Body>
HostErr onLayer(int entry, std::initializer_list<HostArg> args, HostLayerHandle layer, Body&& body) {
    return runEntry(kLayers, kLayersVersion, entry, args, [&](__HostState& s) -> HostErr {
        // The body receives the model's own record, so writes to it change the layer. A body that
        // erases the layer must not use the reference afterwards.
        __HostLayer* l = s.model.layer(handleId(layer));
        return l ? body(s, *l) : kHostDeadHandleErr;
    });
}

HostErr related(int entry, HostLayerHandle layer, HostLayerHandle* out,
                uint64_t (*pick)(const __HostDocumentModelState&, uint64_t)) {
    // `pick` runs only once onLayer has found the layer, because the navigation helpers look ids
    // up with at(), which has no result for an unknown id. A pick of 0 becomes the null handle.
    return onLayer(entry, {layer}, layer, [&](__HostState& s, __HostLayer&) {
        if (!out)
            return kHostBadParameterErr;
        *out = handleRef<HostLayerHandle>(pick(s.model, handleId(layer)));
        return kHostNoErr;
    });
}

HostErr getNextLayer(HostLayerHandle layer, HostLayerHandle* next) {
    return related(5, layer, next, [](const __HostDocumentModelState& m, uint64_t l) { return neighbour(m, l, 1); });
}

HostErr getPrevLayer(HostLayerHandle layer, HostLayerHandle* previous) {
    return related(31, layer, previous,
                   [](const __HostDocumentModelState& m, uint64_t l) { return neighbour(m, l, -1); });
}

HostErr getLayerFirstChild(HostLayerHandle layer, HostLayerHandle* child) {
    return related(34, layer, child, &firstSublayer);
}

HostErr getLayerParent(HostLayerHandle layer, HostLayerHandle* parent) {
    return related(35, layer, parent, &parentOf);
}

HostErr getNextPreorderLayer(HostLayerHandle layer, HostLayerHandle* next) {
    return related(38, layer, next, &nextPreorder);
}

// ---- deletion and change to a group

// The layer and every layer inside it.
std::vector<uint64_t> layersWithin(const __HostDocumentModelState& m, uint64_t layer) {
    // The list serves as its own queue: sublayers are appended while it is walked, so it ends once
    // no layer adds more. It is walked by index because push_back may move the elements. The layer
    // itself comes first, then its sublayers level by level.
    std::vector<uint64_t> found{layer};
    for (size_t i = 0; i < found.size(); ++i)
        for (uint64_t child : m.arts.at(m.layers.at(found[i]).groupArt).children)
            if (uint64_t sub = m.arts.at(child).layer)
                found.push_back(sub);
    return found;
}

HostErr deleteLayer(HostLayerHandle layer) {
    return onLayer(7, {layer}, layer, [&](__HostState& s, __HostLayer& l) {
        __HostDocumentModelState& m = s.model;
        __HostDocumentModel& doc = *m.document(l.document);
        const uint64_t id = handleId(layer);
        const uint64_t parent = parentOf(m, id);
        // A sublayer can always go, but the last top-level layer cannot. The fallback for the
        // current layer below relies on at least one being left.
        if (!parent && doc.layers.size() == 1)
            return kHostBadParameterErr;
        // Gathered while the art still stands, since sublayers can be found only through the group
        // arts that destroy takes away.
        const std::vector<uint64_t> doomed = layersWithin(m, id);
        // The current layer may lie anywhere inside the deleted one, not just be that layer.
        const bool currentGoes = std::find(doomed.begin(), doomed.end(), doc.currentLayer) != doomed.end();
        size_t index = 0;
        if (!parent) {
            auto at = std::find(doc.layers.begin(), doc.layers.end(), id);
            // Kept from before the erase, to choose the layer that takes this place.
            index = size_t(at - doc.layers.begin());
            doc.layers.erase(at);
        }
        // The group art's id is read from `l` here, before the loop below erases the record `l`
        // refers to.
        m.destroy(l.groupArt);
        for (uint64_t gone : doomed)
            m.layers.erase(gone);
        // Deleting B from A, B, C leaves C at index 1, and C becomes current. Deleting C gives
        // min(2, 1), so B does. A deleted sublayer hands over to its parent instead, which is
        // outside the deleted layers and so still there.
        if (currentGoes)
            doc.currentLayer = parent ? parent : doc.layers[std::min(index, doc.layers.size() - 1)];
        return kHostNoErr;
    });
}

HostErr changeLayerToGroup(HostLayerHandle layer, HostArtHandle* group) {
    return onLayer(37, {layer, group}, layer, [&](__HostState& s, __HostLayer& l) {
        __HostDocumentModelState& m = s.model;
        const uint64_t id = handleId(layer);
        const uint64_t parent = parentOf(m, id);
        // Both refusals come before any change, so a refused layer stays as it was.
        if (!parent || firstSublayer(m, id))
            return kHostBadParameterErr;
        // Copied out because erasing the layer below ends the life of `l`.
        const uint64_t groupArt = l.groupArt;
        __HostDocumentModel& doc = *m.document(l.document);
        // The parent exists here, as top-level layers were refused above.
        if (doc.currentLayer == id)
            doc.currentLayer = parent;
        // This field is what marks an art as a layer's group. Left set, it would lead the
        // navigation helpers to a layer that has been erased. The group's children and its place
        // among its siblings are untouched.
        m.arts.at(groupArt).layer = 0;
        m.layers.erase(id);
        // The group handle is optional: a caller that passes null still gets the change made.
        if (group)
            *group = handleRef<HostArtHandle>(groupArt);
        return kHostNoErr;
    });
}

// ---- title, colour and flags

HostErr getLayerTitle(HostLayerHandle layer, HostUnicodeStringRef* title) {
    return onLayer(8, {layer}, layer, [&](__HostState& s, __HostLayer& l) -> HostErr {
        if (!title)
            return kHostBadParameterErr;
        // The handle the caller passes in decides: null asks for a new string, which is handed
        // back, and any other must name a live string, which is overwritten. So *title has to be
        // set before the call.
        if (!*title) {
            uint64_t id = newHandleId();
            s.strings[id] = l.title;
            *title = handleRef<HostUnicodeStringRef>(id);
            return kHostNoErr;
        }
        auto str = s.strings.find(handleId(*title));
        if (str == s.strings.end())
            return kHostDeadHandleErr;
        str->second = l.title;
        return kHostNoErr;
    });
}

HostErr setLayerTitle(HostLayerHandle layer, HostUnicodeStringRef title) {
    return onLayer(9, {layer, title}, layer, [&](__HostState& s, __HostLayer& l) -> HostErr {
        auto str = s.strings.find(handleId(title));
        // Null and unknown handles both fail the search, and are told apart only in the answer: a
        // bad parameter for null, a dead handle otherwise.
        if (str == s.strings.end())
            return title ? kHostDeadHandleErr : kHostBadParameterErr;
        l.title = str->second;
        return kHostNoErr;
    });
}

HostErr getLayerColor(HostLayerHandle layer, HostRGBColor* color) {
    return onLayer(10, {layer}, layer, [&](__HostState&, __HostLayer& l) {
        if (!color)
            return kHostBadParameterErr;
        *color = l.color;
        return kHostNoErr;
    });
}

HostErr setLayerColor(HostLayerHandle layer, HostRGBColor color) {
    return onLayer(11, {layer, color.red, color.green, color.blue}, layer, [&](__HostState&, __HostLayer& l) {
        l.color = color;
        return kHostNoErr;
    });
}

// Shared by the flag setters, with `flag` naming the member to write. Only this layer's record
// changes; its sublayers keep flags of their own.
HostErr writeFlag(int entry, HostLayerHandle layer, HostBool value, bool __HostLayer::*flag) {
    return onLayer(entry, {layer, value}, layer, [&](__HostState&, __HostLayer& l) {
        // Any value but 0 counts as true, so a flag written as 5 reads back as 1.
        l.*flag = value != 0;
        return kHostNoErr;
    });
}

HostErr setLayerVisible(HostLayerHandle layer, HostBool visible) {
    return writeFlag(13, layer, visible, &__HostLayer::visible);
}

HostErr setLayerEditable(HostLayerHandle layer, HostBool editable) {
    return writeFlag(17, layer, editable, &__HostLayer::editable);
}

HostErr getLayerPreview(HostLayerHandle layer, HostBool* preview) {
    return readLayer(14, layer, preview, [](const __HostLayer& l) { return l.preview; });
}

HostErr setLayerPreview(HostLayerHandle layer, HostBool preview) {
    return writeFlag(15, layer, preview, &__HostLayer::preview);
}

HostErr getLayerPrinted(HostLayerHandle layer, HostBool* printed) {
    return readLayer(18, layer, printed, [](const __HostLayer& l) { return l.printed; });
}

HostErr setLayerPrinted(HostLayerHandle layer, HostBool printed) {
    return writeFlag(19, layer, printed, &__HostLayer::printed);
}

HostErr getLayerDimPlacedImages(HostLayerHandle layer, HostBool* dimmed) {
    return readLayer(20, layer, dimmed, [](const __HostLayer& l) { return l.dimsPlacedImages; });
}

HostErr setLayerDimPlacedImages(HostLayerHandle layer, HostBool dimmed) {
    return writeFlag(21, layer, dimmed, &__HostLayer::dimsPlacedImages);
}

// ---- the layer's art

// Whether any art under `art` (not itself) that is no layer group passes `test`; into sublayers only when asked.
bool anyArtUnder(const __HostDocumentModelState& m, uint64_t art, bool intoSublayers,
                 const std::function<bool(const __HostArt&)>& test) {
    // Stops at the first art that passes. An ordinary group is tested itself and then searched, so
    // its depth does not matter. Both callers here ask for sublayers too.
    for (uint64_t child : m.arts.at(art).children) {
        const __HostArt& c = m.arts.at(child);
        if (c.layer && !intoSublayers)
            continue;
        // A layer's group is never tested, only searched. With a test that accepts everything, a
        // layer holding just an empty sublayer has no art, while one holding an empty ordinary
        // group has.
        if ((!c.layer && test(c)) || anyArtUnder(m, child, intoSublayers, test))
            return true;
    }
    return false;
}

HostErr layerHasArt(HostLayerHandle layer, HostBool* hasArt) {
    return onLayer(25, {layer}, layer, [&](__HostState& s, __HostLayer& l) {
        if (!hasArt)
            return kHostBadParameterErr;
        *hasArt = anyArtUnder(s.model, l.groupArt, true, [](const __HostArt&) { return true; }) ? 1 : 0;
        return kHostNoErr;
    });
}

HostErr layerHasSelectedArt(HostLayerHandle layer, HostBool* hasSelected) {
    // Looks at the selected bit in each art's own word, at every depth, sublayers included.
    return onLayer(26, {layer}, layer, [&](__HostState& s, __HostLayer& l) {
        if (!hasSelected)
            return kHostBadParameterErr;
        *hasSelected =
            anyArtUnder(s.model, l.groupArt, true, [](const __HostArt& a) { return (a.word & kHostArtSelected) != 0; })
                ? 1
                : 0;
        return kHostNoErr;
    });
}

void deselectUnder(__HostDocumentModelState& m, uint64_t art) {
    for (uint64_t child : m.arts.at(art).children) {
        __HostArt& c = m.arts.at(child);
        // The whole sublayer is passed over, with all that lies under it. layerHasSelectedArt does
        // look there, so it can still answer true after this layer has been deselected.
        if (c.layer)
            continue;
        // Only these two bits are cleared; the others in the word, such as lock and hidden, stay.
        // The layer's own group art is not touched, since the walk starts at its children.
        c.word &= ~(kHostArtSelected | kHostArtFullySelected);
        deselectUnder(m, child);
    }
}

HostErr deselectArtOnLayer(HostLayerHandle layer) {
    return onLayer(27, {layer}, layer, [&](__HostState& s, __HostLayer& l) {
        deselectUnder(s.model, l.groupArt);
        return kHostNoErr;
    });
}

} // namespace

void installLayerSuites(Host& host) {
    // As in every suite table, each function must stand under the member whose entry number it
    // passes to runEntry. The braces initialize members that are not assigned below.
    HostAILayerSuite layers{};
    layers.countLayers = &countLayers;
    layers.getNthLayer = &getNthLayer;
    layers.getCurrentLayer = &getCurrentLayer;
    layers.insertLayer = &insertLayer;
    layers.getNextLayer = &getNextLayer;
    layers.deleteLayer = &deleteLayer;
    layers.getLayerTitle = &getLayerTitle;
    layers.setLayerTitle = &setLayerTitle;
    layers.getLayerColor = &getLayerColor;
    layers.setLayerColor = &setLayerColor;
    layers.getLayerVisible = &getLayerVisible;
    layers.setLayerVisible = &setLayerVisible;
    layers.getLayerPreview = &getLayerPreview;
    layers.setLayerPreview = &setLayerPreview;
    layers.getLayerEditable = &getLayerEditable;
    layers.setLayerEditable = &setLayerEditable;
    layers.getLayerPrinted = &getLayerPrinted;
    layers.setLayerPrinted = &setLayerPrinted;
    layers.getLayerDimPlacedImages = &getLayerDimPlacedImages;
    layers.setLayerDimPlacedImages = &setLayerDimPlacedImages;
    layers.layerHasArt = &layerHasArt;
    layers.layerHasSelectedArt = &layerHasSelectedArt;
    layers.deselectArtOnLayer = &deselectArtOnLayer;
    layers.getPrevLayer = &getPrevLayer;
    layers.getLayerFirstChild = &getLayerFirstChild;
    layers.getLayerParent = &getLayerParent;
    layers.changeLayerToGroup = &changeLayerToGroup;
    layers.getNextPreorderLayer = &getNextPreorderLayer;
    // Name and version are the constants each entry above runs under, so a new version has to
    // change them together.
    host.installSuite(kLayers, kLayersVersion, layers);
}

} // namespace hostsim
