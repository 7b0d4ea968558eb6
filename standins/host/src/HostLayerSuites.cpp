// "AI Layer Suite" 12 over the current document's layers, and the two entries of "AI Art Suite" 16 that lead
// between a layer and its group art.
#include "HostState.h"

namespace hostsim {

namespace {

constexpr const char* kLayers = "AI Layer Suite";
constexpr int32_t kLayersVersion = 12;
constexpr const char* kArt = "AI Art Suite";
constexpr int32_t kArtVersion = 16;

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
    return runEntry(kLayers, kLayersVersion, 1, [&](__HostState& s) -> HostErr {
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

HostErr getLayerGroupArt(HostLayerHandle layer, HostArtHandle* art) {
    return runEntry(kArt, kArtVersion, 4, [&](__HostState& s) -> HostErr {
        if (!art)
            return kHostBadParameterErr;
        auto it = s.model.layers.find(handleId(layer));
        if (it == s.model.layers.end())
            return kHostDeadHandleErr;
        *art = handleRef<HostArtHandle>(it->second.groupArt);
        return kHostNoErr;
    });
}

HostErr getLayerOfArt(HostArtHandle art, HostLayerHandle* layer) {
    return runEntry(kArt, kArtVersion, 5, [&](__HostState& s) -> HostErr {
        if (!layer)
            return kHostBadParameterErr;
        auto it = s.model.groupArts.find(handleId(art));
        if (it == s.model.groupArts.end())
            return kHostDeadHandleErr;
        *layer = handleRef<HostLayerHandle>(it->second);
        return kHostNoErr;
    });
}

} // namespace

void installLayerSuites(Host& host) {
    HostAILayerSuite layers{};
    layers.countLayers = &countLayers;
    layers.getNthLayer = &getNthLayer;
    layers.getCurrentLayer = &getCurrentLayer;
    host.installSuite(kLayers, kLayersVersion, layers);

    HostAIArtSuite art{};
    art.getLayerGroupArt = &getLayerGroupArt;
    art.getLayerOfArt = &getLayerOfArt;
    host.installSuite(kArt, kArtVersion, art);
}

} // namespace hostsim
