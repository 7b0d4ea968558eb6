#include "vkcaipDocumentView.h"

#include "vkcaipDocumentScale.h"
#include "vkcaipSuites.h"

namespace vkc::aip {

DocumentView::DocumentView(HostDocumentViewHandle view) : view_(view) {
    acquireSuite(sAIDocumentView, "AI Document View Suite", 11);
}

DocumentView::~DocumentView() = default;

HostDocumentViewHandle DocumentView::handle() const {
    return view_;
}

ArtboardRect DocumentView::bounds() const {
    HostRealRect host{};
    if (!sAIDocumentView || sAIDocumentView->getDocumentViewBounds(view_, &host) != kHostNoErr)
        return ArtboardRect();
    return ArtboardRect(scaledByDocument(host));
}

double DocumentView::zoom() const {
    float zoom = 0.0f;
    if (!sAIDocumentView || sAIDocumentView->getDocumentViewZoom(view_, &zoom) != kHostNoErr)
        return 0.0;
    return static_cast<double>(zoom) / documentScale();
}

Point DocumentView::artboardPointToViewPoint(const ArtboardPoint& point) const {
    const double scale = documentScale();
    HostRealPoint artwork{};
    ArtboardPoint(point.x / scale, point.y / scale).toHostRealPoint(artwork);
    HostIntPoint pixel{0, 0};
    if (!sAIDocumentView || sAIDocumentView->artworkPointToViewPoint(view_, &artwork, &pixel) != kHostNoErr)
        pixel = HostIntPoint{0, 0};
    return Point(pixel);
}

Rect DocumentView::artboardRectToViewRect(const ArtboardRect& rect) const {
    const Point first = artboardPointToViewPoint(rect.origin);
    const Point second =
        artboardPointToViewPoint(ArtboardPoint(rect.origin.x + rect.size.width, rect.origin.y + rect.size.height));
    return Rect(first.x, first.y, second.x - first.x, second.y - first.y);
}

} // namespace vkc::aip
