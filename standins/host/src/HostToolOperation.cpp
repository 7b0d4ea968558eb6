// The host's tool operation: a mouse gesture with a tool is one operation, and the undo entry takes the art tree back
// to where the gesture found it, so that a tool can rebuild its preview at every drag step.
#include "HostState.h"

namespace hostsim {

void __HostDocumentModelState::beginOperation() {
    __HostArtSnapshot snapshot;
    snapshot.arts = arts;
    snapshot.layers = layers;
    for (const auto& [id, document] : documents)
        snapshot.documentLayers[id] = {document.layers, document.currentLayer};
    operationStart = std::move(snapshot);
}

void __HostDocumentModelState::endOperation() {
    operationStart.reset();
}

void __HostDocumentModelState::revertOperation() {
    if (!operationStart)
        return;
    const __HostArtSnapshot& start = *operationStart;
    // The text engine follows text art: what goes and what comes back.
    std::vector<uint64_t> textGone, textBack;
    for (const auto& [id, art] : arts)
        if (art.type == kHostTextFrameArt && !start.arts.count(id))
            textGone.push_back(id);
    for (const auto& [id, art] : start.arts)
        if (art.type == kHostTextFrameArt && !arts.count(id))
            textBack.push_back(id);
    arts = start.arts;
    layers = start.layers;
    for (const auto& [id, saved] : start.documentLayers)
        if (__HostDocumentModel* document = this->document(id)) {
            document->layers = saved.first;
            document->currentLayer = saved.second;
        }
    for (uint64_t id : textGone)
        if (textArtGone)
            textArtGone(id);
    for (uint64_t id : textBack)
        if (textArtMade)
            textArtMade(id);
}

} // namespace hostsim
