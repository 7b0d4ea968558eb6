// "AI Layer Suite" 12 over the current document's layers.
#include <algorithm>

#include "HostState.h"

namespace hostsim {

namespace {

constexpr const char* kLayers = "AI Layer Suite";
constexpr int32_t kLayersVersion = 12;

HostErr countLayers(int32_t* count) {
    return runEntry(kLayers, kLayersVersion, 0, [&](__HostState& s) -> HostErr {
        if (!count)
            return kHostBadParameterErr;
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
        if (!doc->currentLayer)
            return kHostNoCurrentLayerErr;
        *layer = handleRef<HostLayerHandle>(doc->currentLayer);
        return kHostNoErr;
    });
}

// Where a new layer goes: at `index` of the top-level layers, or into a group art in front of `before` (0: at the
// back).
struct LayerSlot {
    bool topLevel = true;
    size_t index = 0;
    __HostSlot inTree;
};

HostErr layerSlot(const __HostDocumentModelState& m, const __HostDocumentModel& doc, uint64_t relative, int16_t order,
                  LayerSlot* slot) {
    auto rel = m.layers.find(relative);
    if (relative && rel == m.layers.end())
        return kHostDeadHandleErr;
    switch (order) {
    case kHostPlaceAboveAll:
    case kHostPlaceBelowAll:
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
    if (!relative || &m.documents.at(rel->second.document) != &doc)
        return kHostBadParameterErr;
    const uint64_t group = rel->second.groupArt;
    const __HostArt& groupArt = *m.art(group);
    if (order == kHostPlaceInsideOnTop || order == kHostPlaceInsideOnBottom) {
        slot->topLevel = false;
        slot->inTree.container = group;
        slot->inTree.before =
            order == kHostPlaceInsideOnTop && !groupArt.children.empty() ? groupArt.children.front() : 0;
    } else if (!groupArt.parent) {
        size_t at = size_t(std::find(doc.layers.begin(), doc.layers.end(), relative) - doc.layers.begin());
        slot->index = order == kHostPlaceAbove ? at : at + 1;
    } else {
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
        if (HostErr e = layerSlot(s.model, *doc, handleId(relative), order, &slot))
            return e;
        uint64_t id = s.model.makeLayer(docId, s.model.layerCount(docId) + 1);
        if (slot.topLevel)
            doc->layers.insert(doc->layers.begin() + ptrdiff_t(slot.index), id);
        else
            s.model.attach(s.model.layers.at(id).groupArt, slot.inTree);
        *layer = handleRef<HostLayerHandle>(id);
        return kHostNoErr;
    });
}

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

} // namespace

void installLayerSuites(Host& host) {
    HostAILayerSuite layers{};
    layers.countLayers = &countLayers;
    layers.getNthLayer = &getNthLayer;
    layers.getCurrentLayer = &getCurrentLayer;
    layers.insertLayer = &insertLayer;
    layers.getLayerVisible = &getLayerVisible;
    layers.getLayerEditable = &getLayerEditable;
    host.installSuite(kLayers, kLayersVersion, layers);
}

} // namespace hostsim
