// "AI Document View Suite" 11: the views of the current document. Bounds are artwork coordinates (y up); view points
// are pixels from the view's top-left corner (y down): ((h - left) * zoom, (top - v) * zoom).
#pragma once

#include "HostGeometry.h"
#include "HostTypes.h"

extern "C" {

typedef struct HostDocumentViewOpaque* HostDocumentViewHandle;

struct HostAIDocumentViewSuite {
    HostErr (*getDocumentViewBounds)(HostDocumentViewHandle view, HostRealRect* bounds);
    HostErr (*getDocumentViewCenter)(HostDocumentViewHandle view, HostRealPoint* center);
    // Moves the visible area so its centre lies at the point; its size stays.
    HostErr (*setDocumentViewCenter)(HostDocumentViewHandle view, const HostRealPoint* center);
    HostErr (*getDocumentViewZoom)(HostDocumentViewHandle view, float* zoom);
    // The zoom alone changes; the host does not rescale the visible area. Zero or less is refused.
    HostErr (*setDocumentViewZoom)(HostDocumentViewHandle view, float zoom);
    // Rounded half away from zero.
    HostErr (*artworkPointToViewPoint)(HostDocumentViewHandle view, const HostRealPoint* artwork, HostIntPoint* point);
    HostErr (*viewPointToArtworkPoint)(HostDocumentViewHandle view, const HostIntPoint* point, HostRealPoint* artwork);
    // The current document's views; 0 (and success) without a current document.
    HostErr (*countDocumentViews)(int32_t* count);
    // Index 0 is the current view.
    HostErr (*getNthDocumentView)(int32_t index, HostDocumentViewHandle* view);
    HOST_UNUSED_ENTRIES(unused9, 2);
    // Modes 0 to 3; any other is refused.
    HostErr (*setScreenMode)(HostDocumentViewHandle view, int32_t mode);
    HostErr (*getScreenMode)(HostDocumentViewHandle view, int32_t* mode);
};
HOST_SUITE_ENTRY(HostAIDocumentViewSuite, getDocumentViewBounds, 0);
HOST_SUITE_ENTRY(HostAIDocumentViewSuite, getDocumentViewCenter, 1);
HOST_SUITE_ENTRY(HostAIDocumentViewSuite, setDocumentViewCenter, 2);
HOST_SUITE_ENTRY(HostAIDocumentViewSuite, getDocumentViewZoom, 3);
HOST_SUITE_ENTRY(HostAIDocumentViewSuite, setDocumentViewZoom, 4);
HOST_SUITE_ENTRY(HostAIDocumentViewSuite, artworkPointToViewPoint, 5);
HOST_SUITE_ENTRY(HostAIDocumentViewSuite, viewPointToArtworkPoint, 6);
HOST_SUITE_ENTRY(HostAIDocumentViewSuite, countDocumentViews, 7);
HOST_SUITE_ENTRY(HostAIDocumentViewSuite, getNthDocumentView, 8);
HOST_SUITE_ENTRY(HostAIDocumentViewSuite, setScreenMode, 11);
HOST_SUITE_ENTRY(HostAIDocumentViewSuite, getScreenMode, 12);
}
