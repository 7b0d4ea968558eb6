/*
 * Answers questions about the open document's layers, views, artboards and selections of art by
 * asking the host's suites afresh on each call and wrapping the handles in new objects. The stored
 * document handle is set once in the constructor and is not passed to these queries, so they speak
 * of whatever the host has current. The current-item getters own their last result, while the
 * indexed and creating methods hand ownership over. Some methods also report failures through
 * __noteHostFailure; the others answer only null or 0.
 */
#include "vkcaipCurrentDocument.h"

#include "vkcaiArtboardList.h"
#include "vkcaipArt.h"
#include "vkcaipArtboard.h"
#include "vkcaipDocumentView.h"
#include "vkcaipLayer.h"
#include "vkcaipSuites.h"
#include "vkcaip__HostFailures.h"

#include <vector>

namespace vkc::aip {

CurrentDocument::CurrentDocument() {
    acquireSuite(sAIArtStyle);
    acquireSuite(sAIDocumentView);
    acquireSuite(sAIGradient);
    acquireSuite(sAIIsolationMode);
    acquireSuite(sAILayer);
    acquireSuite(sAIMatchingArt);
    acquireSuite(sAIMdMemory);
    acquireSuite(sAIPathStyle);
    acquireSuite(sAIPattern);
    acquireSuite(sAISymbol);
    acquireSuite(sAIRuntime);
    acquireDocumentSuite();
    acquireSuite(sAIUnicodeString);
    acquireSuite(sAIFilePath);
    acquireSuite(sAIArtboard);

    // Read into a local, so the member changes only when the host reports success.
    HostDocumentRef document = nullptr;
    if (sAIDocument && sAIDocument->getDocument(&document) == kHostNoErr)
        document_ = document;
}

CurrentDocument::~CurrentDocument() {
    clearCache();
}

// The pointers are nulled after deletion, so clearing again, or destroying the object afterwards,
// deletes nothing twice.
void CurrentDocument::clearCache() {
    delete currentLayer_;
    currentLayer_ = nullptr;
    delete currentView_;
    currentView_ = nullptr;
    delete currentArtboard_;
    currentArtboard_ = nullptr;
}

Layer* CurrentDocument::currentLayer() {
    // The old object goes before the host is asked, so a pointer from an earlier call is dead even
    // when this call returns null.
    delete currentLayer_;
    currentLayer_ = nullptr;
    HostLayerHandle layer = nullptr;
    if (sAILayer && sAILayer->getCurrentLayer(&layer) == kHostNoErr && layer)
        currentLayer_ = new Layer(layer);
    return currentLayer_;
}

DocumentView* CurrentDocument::currentView() {
    delete currentView_;
    currentView_ = viewAt(0);
    return currentView_;
}

Artboard* CurrentDocument::currentArtboard() {
    delete currentArtboard_;
    currentArtboard_ = nullptr;
    if (!sAIArtboard)
        return nullptr;
    int32_t active = 0;
    bool found = false;
    {
        // The inner block ends the list's lifetime before the Artboard is constructed; only the
        // index and the outcome leave it.
        ai::ArtboardList list;
        found = list.ref() && sAIArtboard->getActiveArtboardIndex(list.ref(), &active) == kHostNoErr;
    }
    if (found)
        currentArtboard_ = new Artboard(active);
    return currentArtboard_;
}

int32_t CurrentDocument::layerCount() const {
    int32_t count = 0;
    // A missing suite skips the host call and with it the failure note, so that case is noted by
    // hand below.
    if (!sAILayer || __noteHostFailure(sAILayer->countLayers(&count)) != kHostNoErr) {
        if (!sAILayer)
            __noteHostFailure(kHostSuiteNotFoundErr);
        return 0;
    }
    return count;
}

Layer* CurrentDocument::layerAt(uint32_t index) const {
    const int32_t count = layerCount();
    // The sign is tested before the cast, since a count of -1 would become 4294967295 and let any
    // smaller index through. A positive count also proves that the layer suite is held, so it is
    // not tested again below.
    if (count <= 0 || index >= static_cast<uint32_t>(count))
        return nullptr;
    HostLayerHandle layer = nullptr;
    if (__noteHostFailure(sAILayer->getNthLayer(static_cast<int32_t>(index), &layer)) != kHostNoErr || !layer)
        return nullptr;
    return new Layer(layer);
}

Layer* CurrentDocument::newLayer(int32_t order, const Layer* relative) const {
    HostLayerHandle layer = nullptr;
    // The order is narrowed to 16 bits for the host, so the caller must keep it in that range.
    if (!sAILayer ||
        sAILayer->insertLayer(relative ? relative->handle() : nullptr, static_cast<int16_t>(order), &layer) !=
            kHostNoErr ||
        !layer)
        return nullptr;
    return new Layer(layer);
}

Art* CurrentDocument::isolatedArt() const {
    if (!sAIIsolationMode || !sAIIsolationMode->isInIsolationMode())
        return nullptr;
    HostArtHandle art = nullptr;
    if (sAIIsolationMode->getIsolatedArtAndParents(&art, nullptr) != kHostNoErr || !art)
        return nullptr;
    return new Art(art);
}

utils::Vector<Art*>* CurrentDocument::matchingArt(const HostMatchingSpec* specs, uint16_t count) const {
    if (!sAIMatchingArt)
        __noteHostFailure(kHostSuiteNotFoundErr);
    // Null records are accepted with a count of 0, which gives an empty copy. Null with a positive
    // count is refused without a host failure being noted.
    if (!sAIMatchingArt || (!specs && count > 0))
        return nullptr;
    const std::vector<HostMatchingSpec> copy(specs, specs + count);
    HostArtHandle* matches = nullptr;
    int32_t matchCount = 0;
    if (__noteHostFailure(sAIMatchingArt->getMatchingArt(copy.data(), count, &matches, &matchCount)) != kHostNoErr)
        return nullptr;
    return __takeMatchedArt(matches, matchCount);
}

int32_t CurrentDocument::viewCount() const {
    int32_t count = 0;
    if (!sAIDocumentView || sAIDocumentView->countDocumentViews(&count) != kHostNoErr)
        return 0;
    return count;
}

DocumentView* CurrentDocument::viewAt(uint32_t index) const {
    int32_t count = 0;
    if (!sAIDocumentView || sAIDocumentView->countDocumentViews(&count) != kHostNoErr || count <= 0 ||
        index >= static_cast<uint32_t>(count))
        return nullptr;
    HostDocumentViewHandle view = nullptr;
    if (sAIDocumentView->getNthDocumentView(static_cast<int32_t>(index), &view) != kHostNoErr || !view)
        return nullptr;
    return new DocumentView(view);
}

int32_t CurrentDocument::artboardCount() const {
    if (!sAIArtboard)
        return 0;
    ai::ArtboardList list;
    int32_t count = 0;
    if (!list.ref() || sAIArtboard->getArtboardCount(list.ref(), &count) != kHostNoErr)
        return 0;
    return count;
}

Artboard* CurrentDocument::artboardAt(int32_t index) const {
    // Artboard's constructor does not check its index, so the range is checked here. When the
    // count cannot be read it is 0, and every index is refused.
    if (index < 0 || index >= artboardCount())
        return nullptr;
    return new Artboard(index);
}

} // namespace vkc::aip
