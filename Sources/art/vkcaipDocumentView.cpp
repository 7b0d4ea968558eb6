/*
 * Reads and changes one document window through the host's view suite and converts between
 * artboard coordinates and view pixels. Coordinates are divided by the document scale on the way
 * to the host and multiplied by it on the way back. The rectangle conversions are built from two
 * point conversions each, so they share the points' failure handling. The view handle is only
 * held, not released on destruction.
 */
#include "vkcaipDocumentView.h"

#include "vkcaipDocumentScale.h"
#include "vkcaipSuites.h"
#include "vkcaip__HostFailures.h"

namespace vkc::aip {

DocumentView::DocumentView(HostDocumentViewHandle view) : view_(view) {
    acquireSuite(sAIDocumentView);
}

DocumentView::~DocumentView() = default;

HostDocumentViewHandle DocumentView::handle() const {
    return view_;
}

ArtboardRect DocumentView::bounds() const {
    HostRealRect host{};
    if (!sAIDocumentView || sAIDocumentView->getDocumentViewBounds(view_, &host) != kHostNoErr)
        return ArtboardRect();
    // The scale is applied to the host's own rectangle first, and ArtboardRect then converts the
    // scaled record.
    return ArtboardRect(scaledByDocument(host));
}

ArtboardPoint DocumentView::center() const {
    HostRealPoint host{};
    if (!sAIDocumentView || sAIDocumentView->getDocumentViewCenter(view_, &host) != kHostNoErr)
        return ArtboardPoint();
    const double scale = documentScale();
    // The host's vertical axis runs the other way, hence the minus sign: at scale 2 a host centre
    // of (5, -10) becomes (10, 20).
    return ArtboardPoint(host.h * scale, -(host.v * scale));
}

HostErr DocumentView::setCenter(const ArtboardPoint& center) {
    if (!sAIDocumentView)
        return kHostSuiteNotFoundErr;
    const double scale = documentScale();
    HostRealPoint host{};
    // Only the scale is taken out here; turning the point into the host's record is left to
    // toHostRealPoint.
    ArtboardPoint(center.x / scale, center.y / scale).toHostRealPoint(host);
    return sAIDocumentView->setDocumentViewCenter(view_, &host);
}

double DocumentView::zoom() const {
    float zoom = 0.0f;
    if (!sAIDocumentView || sAIDocumentView->getDocumentViewZoom(view_, &zoom) != kHostNoErr)
        return 0.0;
    return static_cast<double>(zoom) / documentScale();
}

// The zoom goes through the document scale as the coordinates do, both ways, so the two stay one pair.
void DocumentView::setZoom(double zoom) {
    if (sAIDocumentView)
        sAIDocumentView->setDocumentViewZoom(view_, static_cast<float>(zoom / documentScale()));
}

int32_t DocumentView::screenMode() const {
    int32_t mode = 0;
    // Failure and a host mode of 0 look alike here; a caller that must tell them apart uses
    // readScreenMode.
    return readScreenMode(mode) ? mode : 0;
}

bool DocumentView::readScreenMode(int32_t& mode) const {
    int32_t host = 0;
    if (!sAIDocumentView || sAIDocumentView->getScreenMode(view_, &host) != kHostNoErr)
        return false;
    // Written only after the host has succeeded, so on failure the caller's value stays as it was.
    mode = host;
    return true;
}

HostErr DocumentView::setScreenMode(int32_t mode) {
    return sAIDocumentView ? sAIDocumentView->setScreenMode(view_, mode) : kHostSuiteNotFoundErr;
}

Point DocumentView::artboardPointToViewPoint(const ArtboardPoint& point) const {
    const double scale = documentScale();
    HostRealPoint artwork{};
    ArtboardPoint(point.x / scale, point.y / scale).toHostRealPoint(artwork);
    HostIntPoint pixel{0, 0};
    // A failure is counted, so a caller that watches knows the point for no point.
    if (__noteHostFailure(sAIDocumentView ? sAIDocumentView->artworkPointToViewPoint(view_, &artwork, &pixel)
                                          : kHostSuiteNotFoundErr) != kHostNoErr)
        pixel = HostIntPoint{0, 0};
    return Point(pixel);
}

ArtboardPoint DocumentView::viewPointToArtboardPoint(const Point& point) const {
    HostIntPoint pixel{0, 0};
    point.toHostIntPoint(pixel);
    HostRealPoint artwork{0.0f, 0.0f};
    if (__noteHostFailure(sAIDocumentView ? sAIDocumentView->viewPointToArtworkPoint(view_, &pixel, &artwork)
                                          : kHostSuiteNotFoundErr) != kHostNoErr)
        return ArtboardPoint();
    const double scale = documentScale();
    return ArtboardPoint(artwork.h * scale, -(artwork.v * scale));
}

Rect DocumentView::artboardRectToViewRect(const ArtboardRect& rect) const {
    const Point first = artboardPointToViewPoint(rect.origin);
    // Converts the two opposite corners and takes the size from their difference: corners at (100,
    // 50) and (300, 200) give a size of 200 by 150. Since each corner lands on a whole pixel by
    // itself, rectangles sharing an artboard corner share its pixel too.
    const Point second =
        artboardPointToViewPoint(ArtboardPoint(rect.origin.x + rect.size.width, rect.origin.y + rect.size.height));
    return Rect(first.x, first.y, second.x - first.x, second.y - first.y);
}

ArtboardRect DocumentView::viewRectToArtboardRect(const Rect& rect) const {
    // Each corner is a host call of its own, so one rectangle can add two failures to the count; a
    // corner that fails becomes a default point.
    const ArtboardPoint first = viewPointToArtboardPoint(rect.origin);
    const ArtboardPoint second =
        viewPointToArtboardPoint(Point(rect.origin.x + rect.size.width, rect.origin.y + rect.size.height));
    return ArtboardRect::fromEdges(first.x, first.y, second.x, second.y);
}

} // namespace vkc::aip
