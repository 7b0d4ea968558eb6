// The host-side record of the host's current document as it was when the record was made. The host-application
// facade owns it and replaces it when the host's current document changes.
#pragma once

#include "HostAppSuites.h"
#include "HostArtSuites.h"
#include "vkcutilsVector.h"

#include <cstdint>

namespace vkc::aip {

class Art;
class Artboard;
class DocumentView;
class Layer;

class CurrentDocument {
public:
    // Acquires the suites the art model needs, then reads the host's current document; a failed read leaves the
    // handle null, so the facade's next comparison replaces the record.
    CurrentDocument();
    CurrentDocument(const CurrentDocument&) = delete;
    CurrentDocument& operator=(const CurrentDocument&) = delete;
    // Deletes the cached layer, view and artboard; the host's document stays.
    ~CurrentDocument();

    HostDocumentRef document() const { return document_; }

    // Deletes the cached layer, view and artboard.
    void clearCache();

    // The cached getters below keep what they return until the same getter is called again, which deletes it;
    // callers never delete it. Null when the host has none.
    Layer* currentLayer();
    // View 0 is the current view.
    DocumentView* currentView();
    // The host's active artboard.
    Artboard* currentArtboard();

    // Top-level layers, index 0 topmost; 0 when the host cannot say.
    int32_t layerCount() const;
    // A new layer the caller owns; null unless index < layerCount().
    Layer* layerAt(uint32_t index) const;
    // A new layer placed by the host paint order relative to another (null: none), which the caller owns; null when
    // the host made none.
    Layer* newLayer(int32_t order, const Layer* relative) const;
    // The art in isolation mode, new and the caller's; null when nothing is isolated.
    Art* isolatedArt() const;
    // The art matching any of the host's match records, as new objects in the host's order in a new vector the caller
    // owns with them; null when the host cannot search.
    utils::Vector<Art*>* matchingArt(const HostMatchingSpec* specs, uint16_t count) const;

    // 0 when the host cannot say.
    int32_t viewCount() const;
    // A new view the caller owns; null unless index < viewCount().
    DocumentView* viewAt(uint32_t index) const;
    // 0 when the host cannot say.
    int32_t artboardCount() const;
    // A new artboard the caller owns; null unless 0 <= index < artboardCount().
    Artboard* artboardAt(int32_t index) const;

    double documentScale() const { return 1.0; }

private:
    HostDocumentRef document_ = nullptr;
    Layer* currentLayer_ = nullptr;
    DocumentView* currentView_ = nullptr;
    Artboard* currentArtboard_ = nullptr;
};

} // namespace vkc::aip
