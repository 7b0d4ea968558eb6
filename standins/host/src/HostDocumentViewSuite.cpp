// "AI Document View Suite" 11: bounds, centre, zoom and screen mode of a view, and conversions between artwork
// coordinates (y up) and view pixels (y down from the visible area's top-left corner).
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "HostState.h"

namespace hostsim {

namespace {

constexpr const char* kViews = "AI Document View Suite";
constexpr int32_t kViewsVersion = 11;

// Runs `body` on a live view; outs stay untouched on every error. The call is logged with the view and `args`.
template <class Body>
HostErr onView(int entry, HostDocumentViewHandle view, std::initializer_list<HostArg> args, Body&& body) {
    // The view comes first, then the arguments in call order. runEntry gets only a span over this
    // vector, so it has to live until that call returns.
    std::vector<HostArg> logged{view};
    logged.insert(logged.end(), args.begin(), args.end());
    return runEntry(kViews, kViewsVersion, entry, std::span<const HostArg>(logged), [&](__HostState& s) -> HostErr {
        // The view is looked up anew on each call and before the body runs, so a dead handle is
        // reported ahead of any fault in the arguments.
        __HostView* v = s.model.view(view);
        return v ? body(*v) : kHostDeadHandleErr;
    });
}
template <class Body> HostErr onView(int entry, HostDocumentViewHandle view, Body&& body) {
    return onView(entry, view, {}, std::forward<Body>(body));
}

// Body for setters and conversions whose pointer argument is null: the values behind it cannot be
// read for the log, yet going through onView still logs the call and lets a dead view win over the
// bad parameter.
HostErr badParameter(__HostView&) {
    return kHostBadParameterErr;
}

// Half away from zero, as the host rounds pixels; clamped to the integer range.
int32_t pixel(double value) {
    // For example 2.5 gives 3 and -2.5 gives -3.
    double r = std::round(value);
    // Written as a negation so that NaN, which fails every ordered comparison, also ends here and
    // gives the minimum; converting NaN or an out-of-range double to an integer is undefined.
    if (!(r >= double(std::numeric_limits<int32_t>::min())))
        return std::numeric_limits<int32_t>::min();
    if (r > double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(r);
}

HostErr getBounds(HostDocumentViewHandle view, HostRealRect* bounds) {
    return onView(0, view, [&](__HostView& v) -> HostErr {
        if (!bounds)
            return kHostBadParameterErr;
        *bounds = v.bounds;
        return kHostNoErr;
    });
}

// The centre is not stored but derived as the middle of the bounds: left 0, right 200, top 100,
// bottom -100 gives (100, 0).
HostErr getCenter(HostDocumentViewHandle view, HostRealPoint* center) {
    return onView(1, view, [&](__HostView& v) -> HostErr {
        if (!center)
            return kHostBadParameterErr;
        *center = HostRealPoint{(v.bounds.left + v.bounds.right) / 2, (v.bounds.top + v.bounds.bottom) / 2};
        return kHostNoErr;
    });
}

// Shifts all four edges by the distance from the present centre to the wanted one, so the size of
// the visible area is kept, up to float rounding. With left 0, right 200, top 100, bottom -100, a
// centre of (150, 20) gives dx 50 and dy 20, hence left 50, right 250, top 120, bottom -80.
HostErr setCenter(HostDocumentViewHandle view, const HostRealPoint* center) {
    if (!center)
        return onView(2, view, badParameter);
    return onView(2, view, {center->h, center->v}, [&](__HostView& v) -> HostErr {
        const float dx = center->h - (v.bounds.left + v.bounds.right) / 2;
        const float dy = center->v - (v.bounds.top + v.bounds.bottom) / 2;
        v.bounds = HostRealRect{v.bounds.left + dx, v.bounds.top + dy, v.bounds.right + dx, v.bounds.bottom + dy};
        return kHostNoErr;
    });
}

HostErr getZoom(HostDocumentViewHandle view, float* zoom) {
    return onView(3, view, [&](__HostView& v) -> HostErr {
        if (!zoom)
            return kHostBadParameterErr;
        *zoom = v.zoom;
        return kHostNoErr;
    });
}

HostErr setZoom(HostDocumentViewHandle view, float zoom) {
    return onView(4, view, {zoom}, [&](__HostView& v) -> HostErr {
        // The negated test refuses zero, negative values and NaN together, so the old zoom stays
        // in force for each of them.
        if (!(zoom > 0.0f))
            return kHostBadParameterErr;
        v.zoom = zoom;
        return kHostNoErr;
    });
}

// Distances are taken from the left and top edges and then scaled; the vertical one is top minus
// v, which turns the axis round. With left 10, top 100 and zoom 2, artwork (15, 90) becomes pixel
// (10, 20).
HostErr artworkToView(HostDocumentViewHandle view, const HostRealPoint* artwork, HostIntPoint* point) {
    if (!artwork || !point)
        return onView(5, view, badParameter);
    return onView(5, view, {artwork->h, artwork->v}, [&](__HostView& v) -> HostErr {
        *point = HostIntPoint{pixel((double(artwork->h) - v.bounds.left) * v.zoom),
                              pixel((double(v.bounds.top) - artwork->v) * v.zoom)};
        return kHostNoErr;
    });
}

// Inverse of artworkToView: with left 10, top 100 and zoom 2, pixel (10, 20) gives (15, 90) again.
// A round trip is not exact, since pixels are rounded: at zoom 2 half a pixel is a quarter of an
// artwork unit.
HostErr viewToArtwork(HostDocumentViewHandle view, const HostIntPoint* point, HostRealPoint* artwork) {
    if (!point || !artwork)
        return onView(6, view, badParameter);
    return onView(6, view, {point->h, point->v}, [&](__HostView& v) -> HostErr {
        // Guards the divisions below, which need a positive zoom whatever wrote the field.
        if (!(v.zoom > 0.0f))
            return kHostBadParameterErr;
        *artwork = HostRealPoint{float(v.bounds.left + double(point->h) / v.zoom),
                                 float(v.bounds.top - double(point->v) / v.zoom)};
        return kHostNoErr;
    });
}

// Having no current document is not an error here: the count is 0. getNthView answers the same
// situation with kHostNoDocumentErr.
HostErr countViews(int32_t* count) {
    return runEntry(kViews, kViewsVersion, 7, [&](__HostState& s) -> HostErr {
        if (!count)
            return kHostBadParameterErr;
        const __HostDocumentModel* doc = s.model.document(s.app.currentDocument);
        *count = doc ? int32_t(doc->views.size()) : 0;
        return kHostNoErr;
    });
}

HostErr getNthView(int32_t index, HostDocumentViewHandle* view) {
    return runEntry(kViews, kViewsVersion, 8, [&](__HostState& s) -> HostErr {
        if (!view)
            return kHostBadParameterErr;
        const __HostDocumentModel* doc = s.model.document(s.app.currentDocument);
        if (!doc)
            return kHostNoDocumentErr;
        // The index counts from zero: with two views, 0 and 1 pass while 2 and -1 are out of
        // range, and the out is left alone.
        if (index < 0 || size_t(index) >= doc->views.size())
            return kHostOutOfRangeErr;
        *view = handleRef<HostDocumentViewHandle>(doc->views[size_t(index)]);
        return kHostNoErr;
    });
}

HostErr setScreenMode(HostDocumentViewHandle view, int32_t mode) {
    return onView(11, view, {mode}, [&](__HostView& v) -> HostErr {
        // Only modes 0 to 3 are stored, so getScreenMode can hand the field back unchecked.
        if (mode < 0 || mode > 3)
            return kHostBadParameterErr;
        v.screenMode = mode;
        return kHostNoErr;
    });
}

HostErr getScreenMode(HostDocumentViewHandle view, int32_t* mode) {
    return onView(12, view, [&](__HostView& v) -> HostErr {
        if (!mode)
            return kHostBadParameterErr;
        *mode = v.screenMode;
        return kHostNoErr;
    });
}

} // namespace

void installDocumentViewSuite(Host& host) {
    // The empty braces clear the structure first, so a member without an assignment below does not
    // hold a stray pointer.
    HostAIDocumentViewSuite suite{};
    suite.getDocumentViewBounds = &getBounds;
    suite.getDocumentViewCenter = &getCenter;
    suite.setDocumentViewCenter = &setCenter;
    suite.getDocumentViewZoom = &getZoom;
    suite.setDocumentViewZoom = &setZoom;
    suite.artworkPointToViewPoint = &artworkToView;
    suite.viewPointToArtworkPoint = &viewToArtwork;
    suite.countDocumentViews = &countViews;
    suite.getNthDocumentView = &getNthView;
    suite.setScreenMode = &setScreenMode;
    suite.getScreenMode = &getScreenMode;
    host.installSuite(kViews, kViewsVersion, suite);
}

} // namespace hostsim
