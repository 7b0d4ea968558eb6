/*
 * Draws annotations through the drawer of the "AI Draw" being handled, and asks the host to
 * repaint them in its document views. Each drawing function fetches the drawer afresh from the
 * event dispatcher, so outside a draw it sends nothing to the host, and those with a bool result
 * answer false. Coordinates become whole view pixels on the way, and the results of the drawing
 * calls go through __noteHostFailure. Repainting needs no drawer: it acquires its own suites and
 * walks the views.
 */
#include "vkccoreAnnotations.h"

#include "vkcaiError.h"
#include "vkcaipColor.h"
#include "vkcaipDocumentView.h"
#include "vkcaipFont.h"
#include "vkcaipIllustrator.h"
#include "vkcaipRect.h"
#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__EventDispatcher.h"
#include "vkcaip__HostFailures.h"
#include "vkcaip__PluginAccess.h"
#include "vkccoreAnnotatorMessage.h"
#include "vkccoreColor.h"
#include "vkccorePoint.h"
#include "vkccoreRect.h"
#include "vkccore__IntDispatcherData.h"
#include "vkccore__PluginGlobals.h"
#include "vkcmath.h"

#include <algorithm>
#include <limits>

namespace vkc::core {

namespace {

// The font name points at a string literal, so the struct can be returned by value with nothing to
// free.
struct TextStyle {
    const char* font;
    float size;
};

// Maps styles 2 to 8 to a font name and size. Any other number, 1 and negatives included, gives
// Tahoma at 12.
TextStyle textStyle(int32_t style) {
    switch (style) {
    case 2:
        return {"Tahoma Bold", 12.0f};
    case 3:
        return {"Verdana Italic", 11.5f};
    case 4:
        return {"Verdana Bold Italic", 11.5f};
    case 5:
        return {"Tahoma", 10.5f};
    case 6:
        return {"Tahoma Bold", 10.5f};
    case 7:
        return {"Verdana Italic", 9.5f};
    case 8:
        return {"Verdana Bold Italic", 9.5f};
    default:
        return {"Tahoma", 12.0f};
    }
}

// The drawer of the "AI Draw" being handled; null outside one. The dispatcher has acquired the drawer suite then.
HostAnnotatorDrawerHandle currentDrawer() {
    aip::__PluginAccess* plugin = aip::__PluginAccess::instance();
    aip::__EventDispatcher* events = plugin ? plugin->existingEventDispatcher() : nullptr;
    // The suite is tested together with the dispatcher, so a non-null drawer also tells callers
    // that sAIAnnotatorDrawer can be used without another check.
    return events && aip::sAIAnnotatorDrawer ? events->currentDrawer() : nullptr;
}

// View pixels are whole: a coordinate beyond the host's range is clamped to it rather than wrapped.
int32_t pixel(double value) {
    // The rounded value is held in 64 bits and clamped before it is narrowed: 3,000,000,000 comes
    // back as 2,147,483,647.
    const int64_t rounded = math::roundToInt(value);
    return int32_t(
        std::clamp<int64_t>(rounded, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

HostIntPoint hostPoint(const Point& point) {
    return HostIntPoint{pixel(point.x), pixel(point.y)};
}

// Each edge is rounded by itself, so rects that share an edge still share it in pixels. The width
// can change: edges at 0.4 and 1.6 become 0 and 2.
HostIntRect hostRect(const Rect& rect) {
    return HostIntRect{pixel(rect.left()), pixel(rect.top()), pixel(rect.right()), pixel(rect.bottom())};
}

} // namespace

// Marks the whole bounds of each document view for repainting. The results of the two acquisitions
// are not used; the suite pointers are tested afterwards instead.
void invalidateAnnotations() {
    aip::acquireSuite(aip::sAIDocumentView);
    aip::acquireSuite(aip::sAIAnnotator);
    if (!aip::sAIDocumentView || !aip::sAIAnnotator)
        return;
    int32_t count = 0;
    if (aip::sAIDocumentView->countDocumentViews(&count) != kHostNoErr)
        return;
    for (int32_t index = 0; index < count; ++index) {
        HostDocumentViewHandle handle = nullptr;
        // A failed lookup ends the walk, but the views already handled stay invalidated.
        if (aip::sAIDocumentView->getNthDocumentView(index, &handle) != kHostNoErr)
            break;
        const aip::DocumentView view(handle);
        HostIntRect area{};
        // The bounds are in artboard coordinates and are converted by the same view that is
        // invalidated, since each view has its own mapping to view coordinates.
        view.artboardRectToViewRect(view.bounds()).toHostIntRect(area);
        aip::sAIAnnotator->invalAnnotationRect(handle, &area);
    }
}

void setAnnotationColor(const aip::Color& color) {
    HostAnnotatorDrawerHandle drawer = currentDrawer();
    if (!drawer)
        return;
    const HostRGBColor rgb = color.toHostRGB(aip::Color::kDepth16);
    // The drawing calls count their failures, so a drawing that watches knows it is not whole.
    aip::__noteHostFailure(aip::sAIAnnotatorDrawer->setColor(drawer, &rgb));
    // Alpha travels apart from the colour, as the drawer's opacity, so setting a colour also
    // replaces the opacity used before it.
    aip::__noteHostFailure(aip::sAIAnnotatorDrawer->setOpacity(drawer, float(color.a)));
}

void setAnnotationColor(const Color& color) {
    setAnnotationColor(colorImpl(color));
}

// Sets font and size together. Style 3 asks for Verdana Italic at 11.5; if that font is not found,
// Tahoma is used at the same 11.5.
void setAnnotationFont(int32_t style) {
    HostAnnotatorDrawerHandle drawer = currentDrawer();
    if (!drawer)
        return;
    const TextStyle chosen = textStyle(style);
    aip::Illustrator* facade = aip::Illustrator::instance();
    aip::Font* font = facade ? facade->fontByName(chosen.font) : nullptr;
    if (!font && facade)
        font = facade->fontByName("Tahoma");
    if (font)
        aip::__noteHostFailure(aip::sAIAnnotatorDrawer->setFont(drawer, font->key()));
    // The size is sent even when neither font was found; setFont is then skipped and the drawer
    // gets no new font.
    aip::__noteHostFailure(aip::sAIAnnotatorDrawer->setFontSize(drawer, chosen.size));
    // Only a font the lookup gave holds a reference of ours.
    if (font)
        font->release();
}

// The returned pointer is borrowed from the dispatcher data's currentMessage, so use it only while
// that message is current. A current message of another type fails the cast and gives null.
const AnnotatorMessage* currentAnnotationDraw() {
    HostAnnotatorDrawerHandle drawer = currentDrawer();
    __PluginGlobals* globals = __pluginGlobals();
    __IntDispatcherData* data = globals ? globals->dispatcherData : nullptr;
    if (!drawer || !data)
        return nullptr;
    // Only the message of the draw that made this drawer current: a message nested in it has its own.
    const auto* message = dynamic_cast<const AnnotatorMessage*>(data->currentMessage.get());
    return message && message->drawer() == drawer ? message : nullptr;
}

bool setAnnotationLineWidth(double width) {
    HostAnnotatorDrawerHandle drawer = currentDrawer();
    // The drawer test comes first, so the host is never called with a null one. The width is
    // passed as a float and, unlike coordinates, is not rounded to whole pixels.
    return drawer && aip::__noteHostFailure(aip::sAIAnnotatorDrawer->setLineWidth(drawer, float(width))) == kHostNoErr;
}

bool drawAnnotationLine(const Point& from, const Point& to) {
    HostAnnotatorDrawerHandle drawer = currentDrawer();
    if (!drawer)
        return false;
    const HostIntPoint start = hostPoint(from);
    const HostIntPoint end = hostPoint(to);
    return aip::__noteHostFailure(aip::sAIAnnotatorDrawer->drawLine(drawer, &start, &end)) == kHostNoErr;
}

bool drawAnnotationRect(const Rect& rect, bool filled) {
    HostAnnotatorDrawerHandle drawer = currentDrawer();
    if (!drawer)
        return false;
    const HostIntRect area = hostRect(rect);
    return aip::__noteHostFailure(aip::sAIAnnotatorDrawer->drawRect(drawer, &area, filled ? 1 : 0)) == kHostNoErr;
}

bool drawAnnotationEllipse(const Rect& rect, bool filled) {
    HostAnnotatorDrawerHandle drawer = currentDrawer();
    if (!drawer)
        return false;
    const HostIntRect area = hostRect(rect);
    return aip::__noteHostFailure(aip::sAIAnnotatorDrawer->drawEllipse(drawer, &area, filled ? 1 : 0)) == kHostNoErr;
}

bool drawAnnotationPolygon(const std::vector<Point>& corners, bool filled) {
    HostAnnotatorDrawerHandle drawer = currentDrawer();
    // Fewer than three corners answer false without noting a host failure. The upper limit keeps
    // the later cast of the count to int32_t from overflowing.
    if (!drawer || corners.size() < 3 || corners.size() > size_t(std::numeric_limits<int32_t>::max()))
        return false;
    std::vector<HostIntPoint> points;
    points.reserve(corners.size());
    for (const Point& corner : corners)
        points.push_back(hostPoint(corner));
    return aip::__noteHostFailure(aip::sAIAnnotatorDrawer->drawPolygon(drawer, points.data(), int32_t(points.size()),
                                                                       filled ? 1 : 0)) == kHostNoErr;
}

bool drawAnnotationText(const std::string& text, const Point& at) {
    HostAnnotatorDrawerHandle drawer = currentDrawer();
    if (!drawer)
        return false;
    // Declared outside the try block because drawText reads its c_str() after the conversion.
    std::string platform;
    try {
        platform = aip::utf8ToUnicodeString(text).platform();
    } catch (const ai::Error& error) {
        // Text that cannot be converted is noted under the error's own code, so it counts like a
        // failed drawing call. Exceptions of other types pass through to the caller.
        aip::__noteHostFailure(error.code());
        return false;
    }
    const HostIntPoint start = hostPoint(at);
    return aip::__noteHostFailure(aip::sAIAnnotatorDrawer->drawText(drawer, platform.c_str(), &start)) == kHostNoErr;
}

} // namespace vkc::core
