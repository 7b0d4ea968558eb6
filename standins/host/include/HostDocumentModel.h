// The host's model of its documents as tests drive it: views, layers and artboards per document, annotators with
// what their drawers and invalidations did, and the host messages the host plays for annotators and tools. Free
// functions over a Host, like HostEvents.h. Every change applies at once and sends nothing; notifications go out only
// when a test broadcasts them. Functions that take a handle the host does not know (or has disposed) change nothing
// and answer false, null, -1 or an empty value.
//
// Every document opened (Host::openDocument) starts with one view {left 0, top 600, right 800, bottom 0} at zoom 1,
// which is current, one empty layer "Layer 1", which is current, a default art style, and no artboards. The art in
// its layers: HostArtModel.h; documents as SVG files: HostSvg.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Host.h"
#include "HostMessageRecords.h"

namespace hostsim {

// ---- views. View 0 of a document is its current view; the host does not rescale a view's bounds when its zoom
// changes.
constexpr HostRealRect kDefaultViewBounds{0.0f, 600.0f, 800.0f, 0.0f};

// A new view of the document, last in its order. Null for a document that is not open.
HostDocumentViewHandle addView(Host& host, HostDocumentRef document, const HostRealRect& bounds = kDefaultViewBounds,
                               float zoom = 1.0f);
// The view dies; the views after it move up one.
bool removeView(Host& host, HostDocumentViewHandle view);
// Moves the view to the front of its document's views, making it the current one.
bool makeViewCurrent(Host& host, HostDocumentViewHandle view);
std::vector<HostDocumentViewHandle> views(const Host& host, HostDocumentRef document);
// View 0 of the current document; null without one.
HostDocumentViewHandle currentView(const Host& host);
bool setViewBounds(Host& host, HostDocumentViewHandle view, const HostRealRect& bounds);
// Moves the visible area by (dx, dy) in artwork units (y up).
bool scrollView(Host& host, HostDocumentViewHandle view, float dx, float dy);
// The current view of the current document.
bool scrollView(Host& host, float dx, float dy);
bool setViewZoom(Host& host, HostDocumentViewHandle view, float zoom);
// Any mode, also one the suite would refuse, as a host of another version might report.
bool setViewScreenMode(Host& host, HostDocumentViewHandle view, int32_t mode);
HostRealRect viewBounds(const Host& host, HostDocumentViewHandle view);
float viewZoom(const Host& host, HostDocumentViewHandle view);
// -1 for a dead view.
int32_t viewScreenMode(const Host& host, HostDocumentViewHandle view);

// ---- layers, each with the group art that holds its contents
// A new visible, editable top-level layer of the document, last in its order, titled "Layer n" (n: the document's
// layer count with it); it does not become current.
HostLayerHandle addLayer(Host& host, HostDocumentRef document);
// The top-level layers, index 0 topmost.
std::vector<HostLayerHandle> layers(const Host& host, HostDocumentRef document);
// Makes a layer of the document current; null leaves the document without a current layer.
bool setCurrentLayer(Host& host, HostDocumentRef document, HostLayerHandle layer);
// The current document's current layer; null when there is none.
HostLayerHandle currentLayer(const Host& host);
HostArtHandle layerGroupArt(const Host& host, HostLayerHandle layer);

// ---- artboards of the current document, by index in their order. Without a current document every change
// fails. The first artboard a document gets becomes active; the active index follows its artboard when an earlier
// one is deleted, and when the active one is deleted the one that takes its index (or the new last one) becomes
// active, none when none is left.
struct ArtboardInfo {
    HostRealRect rect{}; // artwork coordinates, y up
    HostRealPoint rulerOrigin{};
    std::u16string name;
};
// The index of the new artboard, last in the order; -1 without a current document.
int32_t addArtboard(Host& host, const HostRealRect& rect, const std::u16string& name = u"",
                    const HostRealPoint& rulerOrigin = {});
// Unlike the suite, also removes a document's only artboard.
bool deleteArtboard(Host& host, int32_t index);
bool moveArtboard(Host& host, int32_t index, float dx, float dy);
bool setArtboardRect(Host& host, int32_t index, const HostRealRect& rect);
bool renameArtboard(Host& host, int32_t index, const std::u16string& name);
bool setArtboardRulerOrigin(Host& host, int32_t index, const HostRealPoint& origin);
// -1: no artboard is active.
bool setActiveArtboard(Host& host, int32_t index);
int32_t activeArtboard(const Host& host);
std::vector<ArtboardInfo> artboards(const Host& host);
// Artboard lists and properties objects handed out and not yet released or disposed.
size_t liveArtboardLists(const Host& host);
size_t liveArtboardProperties(const Host& host);

// ---- annotators
struct AnnotatorInfo {
    HostAnnotatorHandle handle = nullptr;
    std::string name;
    bool active = true;
    int32_t options = 0;
    HostPluginRef owner = nullptr;
};
// Every annotator added, in order.
std::vector<AnnotatorInfo> annotators(const Host& host);

// One call of the annotator suite's invalidation entry that the host accepted.
struct Invalidation {
    HostDocumentViewHandle view = nullptr;
    HostIntRect rect{};
    bool operator==(const Invalidation& other) const;
};
const std::vector<Invalidation>& invalidations(const Host& host);
void clearInvalidations(Host& host);

// One accepted call of the drawer suite, with its arguments: the entry says which member holds them.
struct DrawerCall {
    enum Kind { Color, LineWidth, FontSize, Font, Opacity, Line, Rect, Ellipse, Polygon, Text };
    Kind kind = Color;
    HostRGBColor color{}; // Color
    float value = 0.0f;   // LineWidth, FontSize, Opacity
    HostFontKey font{};   // Font
    std::string fontName; // Font: the font's full name in UTF-8 (a key the host does not know is refused)
    // Line: start and end; Rect and Ellipse: the rectangle's top-left and bottom-right corners; Polygon: its corners;
    // Text: where its baseline starts. View pixels, y down.
    std::vector<HostIntPoint> points;
    bool filled = false; // Rect, Ellipse, Polygon
    std::string text;    // Text, UTF-8
    HostAnnotatorDrawerHandle drawer = nullptr;
    HostDocumentViewHandle view = nullptr;          // the view the draw was over
    bool operator==(const DrawerCall& other) const; // compares the kind and its arguments only
};
const std::vector<DrawerCall>& drawerLog(const Host& host);
void clearDrawerLog(Host& host);
// Readable form for test messages: "colour 0 0 0", "width 1", "size 12", "font Tahoma", "opacity 0.25",
// "line 1 2 3 4", "rect 1 2 3 4 filled", "ellipse 1 2 3 4", "polygon 1 2 3 4 5 6", "text 1 2 hello".
std::string describe(const DrawerCall& call);

// One shape an annotator drew, with the drawer's state as it stood then: what a picture of the view shows. Each draw
// starts from opaque black, line width 1, no font and size 12, whatever the draw before it set.
struct AnnotationMark {
    DrawerCall::Kind shape = DrawerCall::Line; // Line, Rect, Ellipse, Polygon or Text
    HostDocumentViewHandle view = nullptr;
    std::vector<HostIntPoint> points; // as in DrawerCall
    bool filled = false;
    std::string text;
    HostRGBColor color{0, 0, 0}; // 16 bits a channel
    float opacity = 1.0f;
    float lineWidth = 1.0f;
    std::string fontName; // "" when the draw set none
    float fontSize = 12.0f;
};
// The shapes of the drawer log (since it was last cleared), in the order drawn.
std::vector<AnnotationMark> annotationMarks(const Host& host);
// The drawer of the "AI Draw" message being delivered; null outside one.
HostAnnotatorDrawerHandle currentDrawer(const Host& host);

// ---- plays: the host sends one message, synchronously, and answers the plug-in's result.
// An "AI Annotation" message. The record is built from these fields; the drawer, when asked for, is made for this
// message and dies when it returns.
struct AnnotationPlay {
    HostAnnotatorHandle annotator = nullptr;
    HostDocumentViewHandle view = nullptr; // null: the current view
    bool withView = true;                  // false: the record names no view
    bool withPort = true;
    bool withDrawer = true;
    std::vector<HostRealRect> rects;
    int32_t count = -1;     // -1: the number of rects
    bool nullRects = false; // the record's rectangle pointer is null whatever the count
    int32_t flag1 = 0;
    int32_t flag2 = 0;
    HostPluginRef plugin = nullptr; // null: the annotator's owner
};
// kHostDeadHandleErr when no plug-in is given and the annotator is unknown.
HostErr playAnnotation(Host& host, const char* selector, const AnnotationPlay& play);
// "AI Draw" with a port and a drawer over the view (null: the current view).
HostErr playAnnotationDraw(Host& host, HostAnnotatorHandle annotator, HostDocumentViewHandle view = nullptr,
                           const std::vector<HostRealRect>& rects = {});
// "AI Invalidate", with or without a port.
HostErr playAnnotationInvalidate(Host& host, HostAnnotatorHandle annotator, bool withPort = false);

// An "AI Tool" message to the tool's owner (or to `plugin`). `event` is what the host's event record holds
// before the message and, after it, what the plug-in left there.
struct ToolPlay {
    HostRealPoint cursor{};
    int16_t pressure = 127;
    bool withEvent = true;
    HostEventRecord event{};
    int16_t secondPressure = 0;
    int16_t tilt = 0;
    int16_t bearing = 0;
    int16_t rotation = 0;
    HostPluginRef plugin = nullptr;
};
// kHostDeadHandleErr when no plug-in is given and the tool is unknown (a null tool goes only to a given plug-in).
HostErr playTool(Host& host, HostToolHandle tool, const char* selector, ToolPlay& play);

// Any other message: Host::send.

} // namespace hostsim
