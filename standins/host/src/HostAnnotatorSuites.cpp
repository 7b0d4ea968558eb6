// "AI Annotator Suite" 5 and "AI Annotator Drawer Suite" 4. Invalidations and drawer calls are logged; a picture of
// the view is painted from the drawer log (annotationMarks), not here.
#include <algorithm>
#include <cmath>

#include "HostState.h"

namespace hostsim {

namespace {

// Answers a plug-in's annotator and drawer calls by changing or logging model state. Annotator
// calls go through onAnnotator, which turns a handle into its stored record; drawing calls go
// through drawerCall, which accepts a drawer only while s.model.drawers lists it. An accepted
// drawer call becomes one log record holding just what that call gave, so a line carries no colour
// or width of its own and the order of the log matters. installAnnotatorSuites puts the functions
// into the two suite tables.
constexpr const char* kAnnotators = "AI Annotator Suite";
constexpr int32_t kAnnotatorsVersion = 5;
constexpr const char* kDrawer = "AI Annotator Drawer Suite";
constexpr int32_t kDrawerVersion = 4;

// Finds the record before body runs, so a dead handle is reported ahead of a bad argument: getName
// with both a dead handle and a null name gives kHostDeadHandleErr. The entry number tells
// runEntry which function of the suite was called, so each function here passes its own.
template <class Body> HostErr onAnnotator(int entry, HostAnnotatorHandle annotator, Body&& body) {
    return runEntry(kAnnotators, kAnnotatorsVersion, entry, [&](__HostState& s) -> HostErr {
        auto it = s.model.annotators.find(handleId(annotator));
        return it == s.model.annotators.end() ? kHostDeadHandleErr : body(it->second);
    });
}

// Checks the pointers first, then the plug-in, and makes an id only when both pass, so a refused
// call leaves no record and does not touch the caller's handle.
HostErr addAnnotator(HostPluginRef plugin, const char* name, HostAnnotatorHandle* annotator) {
    return runEntry(kAnnotators, kAnnotatorsVersion, 0, [&](__HostState& s) -> HostErr {
        if (!name || !annotator)
            return kHostBadParameterErr;
        if (!s.plugin(plugin))
            return kHostDeadHandleErr;
        uint64_t id = newHandleId();
        // A new annotator starts active with options 0, and keeps the id of the plug-in that added
        // it.
        s.model.annotators[id] = __HostAnnotator{name, true, 0, handleId(plugin)};
        *annotator = handleRef<HostAnnotatorHandle>(id);
        return kHostNoErr;
    });
}

// Hands out a pointer into the record's own string, so it is good only while that record and its
// name stay as they are; the caller must not free it.
HostErr getName(HostAnnotatorHandle annotator, const char** name) {
    return onAnnotator(1, annotator, [&](__HostAnnotator& a) -> HostErr {
        if (!name)
            return kHostBadParameterErr;
        *name = a.name.c_str();
        return kHostNoErr;
    });
}

HostErr isActive(HostAnnotatorHandle annotator, HostBool* active) {
    return onAnnotator(2, annotator, [&](__HostAnnotator& a) -> HostErr {
        if (!active)
            return kHostBadParameterErr;
        *active = a.active ? 1 : 0;
        return kHostNoErr;
    });
}

HostErr setActive(HostAnnotatorHandle annotator, HostBool active) {
    return onAnnotator(3, annotator, [&](__HostAnnotator& a) -> HostErr {
        // Every nonzero value counts as on, and isActive reports it as 1: setting 5 reads back as
        // 1.
        a.active = active != 0;
        return kHostNoErr;
    });
}

HostErr getOptions(HostAnnotatorHandle annotator, int32_t* options) {
    return onAnnotator(4, annotator, [&](__HostAnnotator& a) -> HostErr {
        if (!options)
            return kHostBadParameterErr;
        *options = a.options;
        return kHostNoErr;
    });
}

HostErr setOptions(HostAnnotatorHandle annotator, int32_t options) {
    return onAnnotator(5, annotator, [&](__HostAnnotator& a) -> HostErr {
        // Stored as given, with no check of the bits, so getOptions returns exactly this number.
        a.options = options;
        return kHostNoErr;
    });
}

// Logs the rectangle by value, so the plug-in may reuse its own afterwards. Rectangles are neither
// merged nor clipped: two equal calls leave two entries.
HostErr invalidate(HostDocumentViewHandle view, const HostIntRect* rect) {
    return runEntry(kAnnotators, kAnnotatorsVersion, 7, [&](__HostState& s) -> HostErr {
        if (!rect)
            return kHostBadParameterErr;
        if (!s.model.view(view))
            return kHostDeadHandleErr;
        s.model.invalidations.push_back(Invalidation{view, *rect});
        return kHostNoErr;
    });
}

// Logs one drawer call when the drawer belongs to a draw under way.
template <class Fill> HostErr drawerCall(int entry, HostAnnotatorDrawerHandle drawer, Fill&& fill) {
    return runEntry(kDrawer, kDrawerVersion, entry, [&](__HostState& s) -> HostErr {
        const auto& live = s.model.drawers;
        // A drawer is good only while its draw is under way; a plug-in that keeps the handle for
        // later gets the dead-handle error.
        if (!drawer || std::find(live.begin(), live.end(), handleId(drawer)) == live.end())
            return kHostDeadHandleErr;
        DrawerCall call;
        call.drawer = drawer;
        auto view = s.model.drawerViews.find(handleId(drawer));
        // A live drawer without a recorded view is still logged, with a null view, so readers of
        // the log must allow for that.
        call.view = view == s.model.drawerViews.end() ? nullptr : view->second;
        // The record joins the log only after fill succeeds, so a refused call leaves no
        // half-filled entry. Drawer and view are already set when fill runs.
        if (HostErr e = fill(s, call))
            return e;
        s.model.drawerLog.push_back(call);
        return kHostNoErr;
    });
}

HostErr setColor(HostAnnotatorDrawerHandle drawer, const HostRGBColor* color) {
    return drawerCall(0, drawer, [&](__HostState&, DrawerCall& call) -> HostErr {
        if (!color)
            return kHostBadParameterErr;
        call.kind = DrawerCall::Color;
        call.color = *color;
        return kHostNoErr;
    });
}

// What the drawer can draw with: a line width of no pixels or more, a font size of more, an opacity from clear to
// solid; anything else (NaN, infinite, out of range) is refused rather than drawn with.
bool drawerHolds(DrawerCall::Kind kind, float value) {
    // The range tests below would let infinity through as a line width or font size, since it is
    // greater than zero, so it has to be stopped here.
    if (!std::isfinite(value))
        return false;
    switch (kind) {
    case DrawerCall::LineWidth:
        return value >= 0.0f;
    case DrawerCall::FontSize:
        return value > 0.0f;
    case DrawerCall::Opacity:
        return value >= 0.0f && value <= 1.0f;
    // A kind without a case of its own gets only the finite check above; a new kind with a range
    // needs its case here.
    default:
        return true;
    }
}

// Kind and entry are template arguments so that each instance is a plain function, whose address
// fits a suite table. One body then serves line width, font size and opacity.
template <DrawerCall::Kind Kind, int Entry> HostErr setValue(HostAnnotatorDrawerHandle drawer, float value) {
    return drawerCall(Entry, drawer, [&](__HostState&, DrawerCall& call) -> HostErr {
        if (!drawerHolds(Kind, value))
            return kHostBadParameterErr;
        call.kind = Kind;
        call.value = value;
        return kHostNoErr;
    });
}

HostErr setFont(HostAnnotatorDrawerHandle drawer, HostFontKey font) {
    return drawerCall(19, drawer, [&](__HostState& s, DrawerCall& call) -> HostErr {
        // The key must belong to a font in the host's list. The name is logged beside the key, so
        // the log stays readable after the font list is cleared.
        for (const __HostFont& f : s.app.fonts) {
            if (f.key == handleId(font)) {
                call.kind = DrawerCall::Font;
                call.font = font;
                call.fontName = hostUtf8(f.name);
                return kHostNoErr;
            }
        }
        return kHostDeadHandleErr;
    });
}

HostErr drawLine(HostAnnotatorDrawerHandle drawer, const HostIntPoint* start, const HostIntPoint* end) {
    return drawerCall(3, drawer, [&](__HostState&, DrawerCall& call) -> HostErr {
        if (!start || !end)
            return kHostBadParameterErr;
        call.kind = DrawerCall::Line;
        call.points = {*start, *end};
        return kHostNoErr;
    });
}

template <DrawerCall::Kind Kind, int Entry>
HostErr drawInRect(HostAnnotatorDrawerHandle drawer, const HostIntRect* rect, HostBool fill) {
    return drawerCall(Entry, drawer, [&](__HostState&, DrawerCall& call) -> HostErr {
        if (!rect)
            return kHostBadParameterErr;
        call.kind = Kind;
        // The two points are the left-top and right-bottom corners in that order, not put in order
        // if the rectangle is inverted: left 10, right 4 is logged as x 10 and then x 4.
        call.points = {HostIntPoint{rect->left, rect->top}, HostIntPoint{rect->right, rect->bottom}};
        call.filled = fill != 0;
        return kHostNoErr;
    });
}

// Fewer than three corners enclose nothing; the host refuses them rather than drawing a line it was not asked for.
constexpr int32_t kPolygonCorners = 3;

HostErr drawPolygon(HostAnnotatorDrawerHandle drawer, const HostIntPoint* points, int32_t count, HostBool fill) {
    return drawerCall(6, drawer, [&](__HostState&, DrawerCall& call) -> HostErr {
        // The count is tested before it is used as a length, so 0 and negative counts end here and
        // never reach the pointer arithmetic below.
        if (!points || count < kPolygonCorners)
            return kHostBadParameterErr;
        call.kind = DrawerCall::Polygon;
        call.points.assign(points, points + count);
        call.filled = fill != 0;
        return kHostNoErr;
    });
}

HostErr drawText(HostAnnotatorDrawerHandle drawer, const char* text, const HostIntPoint* at) {
    return drawerCall(7, drawer, [&](__HostState&, DrawerCall& call) -> HostErr {
        if (!text || !at)
            return kHostBadParameterErr;
        // Platform text is UTF-8 here; bytes that are not cannot be shown as what the plug-in meant.
        const std::string bytes(text);
        // Bad bytes turn into U+FFFD on the way to UTF-16, so the round trip gives different
        // bytes: "\xC0L" comes back as EF BF BD 4C and is refused. A U+FFFD that was properly
        // encoded in the text survives and is accepted.
        if (hostUtf8(hostUtf16(bytes)) != bytes)
            return kHostBadEncodingErr;
        call.kind = DrawerCall::Text;
        call.points = {*at};
        call.text = bytes;
        return kHostNoErr;
    });
}

} // namespace

void installAnnotatorSuites(Host& host) {
    // The braces zero the whole table, so a member that is not assigned below is zero rather than
    // garbage. The same holds for the drawer table.
    HostAIAnnotatorSuite annotators{};
    annotators.addAnnotator = &addAnnotator;
    annotators.getAnnotatorName = &getName;
    annotators.isAnnotatorActive = &isActive;
    annotators.setAnnotatorActive = &setActive;
    annotators.getAnnotatorOptions = &getOptions;
    annotators.setAnnotatorOptions = &setOptions;
    annotators.invalAnnotationRect = &invalidate;
    host.installSuite(kAnnotators, kAnnotatorsVersion, annotators);

    HostAIAnnotatorDrawerSuite drawer{};
    drawer.setColor = &setColor;
    drawer.setLineWidth = &setValue<DrawerCall::LineWidth, 2>;
    drawer.setFontSize = &setValue<DrawerCall::FontSize, 16>;
    drawer.setFont = &setFont;
    drawer.setOpacity = &setValue<DrawerCall::Opacity, 34>;
    drawer.drawLine = &drawLine;
    drawer.drawRect = &drawInRect<DrawerCall::Rect, 4>;
    drawer.drawEllipse = &drawInRect<DrawerCall::Ellipse, 5>;
    drawer.drawPolygon = &drawPolygon;
    drawer.drawText = &drawText;
    host.installSuite(kDrawer, kDrawerVersion, drawer);
}

} // namespace hostsim
