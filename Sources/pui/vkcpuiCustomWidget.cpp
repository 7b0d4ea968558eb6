/*
 * Runs client callbacks for the mouse and for painting, and gives the draw callback a set of GDI
 * and GDI+ drawing calls. A paint enters through paintWith, which stores the device context and
 * fires the callback; the callback then calls the draw methods, and each of these asks drawTarget
 * for that context and does nothing without one. Mouse events arrive through the hooks of the
 * custom-events base and pass through fireHook, which records the widget in the plug-in's globals
 * first. A callback may destroy the widget, so code that follows a firing has to allow for that.
 */
#include "vkcpuiCustomWidget.h"

#include "HostFontSuite.h"
#include "afxwin.h"
#include "vkcaipFont.h"
#include "vkcaipIllustrator.h"
#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcmath.h"
#include "vkcpuiCGdiPlusBitmapResource.h"
#include "vkcpuiLoadPNGImage.h"
#include "vkcpuiPanel.h"
#include "vkcpuiTheme.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__NativeWindow.h"
#include "vkcpui__PluginGlobals.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vkc::pui {

namespace {

constexpr DWORD kCustomWidgetStyle = WS_CHILD | WS_VISIBLE;
// The face name the host may write, in UTF-16 units, and the room left for its terminator.
constexpr int32_t kFaceBufferLength = 4096;
constexpr int32_t kFaceNameRoom = 4095;
// Without DT_NOPREFIX an "&" in the text would vanish and underline the character after it.
constexpr UINT kSingleLineNoPrefix = DT_SINGLELINE | DT_NOPREFIX;
// The pop-up opens this much below the point asked for.
constexpr double kPopupDrop = 8.0;

// Maps 0.0 to 1.0 onto 0 to 255: 0.5 gives 127.5 and so 128, while 1.2 gives 306 and is held at
// 255 instead of wrapping in the cast.
BYTE channel(double value) {
    return static_cast<BYTE>(std::clamp(__roundInt(value * 255.0), 0, 255));
}

// The face the host names for `font`; empty when it names none or there is no font to ask about.
std::wstring faceNameOf(const aip::Font* font) {
    const HostAIFontSuite* suite = font ? aip::acquireSuite(aip::sAIFont) : nullptr;
    if (!suite || !suite->getFamilyName)
        return std::wstring();
    // The buffer starts zeroed and the host is told of one unit less than it holds, so the search
    // below finds a terminator even after a name of 4095 units.
    std::vector<char16_t> buffer(kFaceBufferLength, u'\0');
    if (suite->getFamilyName(aip::heldHandle(font), buffer.data(), kFaceNameRoom) != kHostNoErr)
        return std::wstring();
    return std::wstring(buffer.begin(), std::find(buffer.begin(), buffer.end(), u'\0'));
}

// A solid 1-pixel pen and, on request, a solid brush of one colour, selected into a device context for the
// lifetime of the object and deselected and deleted after it.
class PenAndBrush {
public:
    PenAndBrush(HDC dc, COLORREF colour, bool filled) : dc_(dc) {
        pen_ = CreatePen(PS_SOLID, 1, colour);
        oldPen_ = SelectObject(dc_, pen_);
        if (filled) {
            brush_ = CreateSolidBrush(colour);
            oldBrush_ = SelectObject(dc_, brush_);
        } else {
            // Ellipse and Polygon fill with whatever brush is selected, so an outline needs the
            // stock null brush to leave the inside untouched.
            oldBrush_ = SelectObject(dc_, GetStockObject(NULL_BRUSH));
        }
    }
    PenAndBrush(const PenAndBrush&) = delete;
    PenAndBrush& operator=(const PenAndBrush&) = delete;
    ~PenAndBrush() {
        // The earlier objects go back first, because GDI does not properly delete a pen or brush
        // that is still selected into a device context.
        SelectObject(dc_, oldBrush_);
        SelectObject(dc_, oldPen_);
        if (brush_)
            DeleteObject(brush_);
        DeleteObject(pen_);
    }

private:
    HDC dc_;
    HPEN pen_ = nullptr;
    // Stays null for an outline, which tells the destructor that there is no brush of its own to
    // delete.
    HBRUSH brush_ = nullptr;
    HGDIOBJ oldPen_ = nullptr;
    HGDIOBJ oldBrush_ = nullptr;
};

} // namespace

CustomWidget::CustomWidget(const aip::Rect& frame)
    : Widget(kCustomWidget, frame, ""), CustomEventsWidget(kCustomWidget) {
    // Without this a press would not start tracking, and the drag hook would never run.
    setCustomEventsEnabled(true);
}

CustomWidget::CustomWidget(const CustomWidget& other)
    : Widget(other, const_cast<CustomWidget&>(other).text()), CustomEventsWidget(kCustomWidget) {
    setCustomEventsEnabled(true);
    // Pairs each slot of the source with the same slot here. A new callback slot has to be added
    // to this table, or clones will silently lack its callback.
    const std::pair<const __CallbackSlot*, __CallbackSlot*> slots[] = {{&other.mouseEnter_, &mouseEnter_},
                                                                       {&other.mouseMove_, &mouseMove_},
                                                                       {&other.mouseLeave_, &mouseLeave_},
                                                                       {&other.mouseDown_, &mouseDown_},
                                                                       {&other.mouseDrag_, &mouseDrag_},
                                                                       {&other.mouseUp_, &mouseUp_},
                                                                       {&other.draw_, &draw_}};
    for (const auto& [from, to] : slots)
        if (const core::Callback* callback = from->get())
            to->set(callback->clone());
    if (const core::Callback* drop = other.dropCallback())
        setDropCallback(drop->clone());
}

CustomWidget::~CustomWidget() {
    // A pop-up the plug-in's pre-shutdown deleted already is only forgotten.
    if (popupPanel_ && __uiGlobals()) {
        if (BorderlessPanel* popup = popup_.get()) {
            popup->hide();
            // Hiding a modal pop-up ends its loop, which may run messages that delete it.
            discardPopup();
        }
    }
    popup_.forget();
    popupPanel_ = nullptr;
}

// The hold is emptied before the pop-up is disposed of, so a call that comes back here meanwhile
// finds nothing and cannot dispose of it twice.
void CustomWidget::discardPopup() {
    BorderlessPanel* popup = popup_.get();
    if (!popup)
        return;
    popup_.forget();
    // Deferred while one of the pop-up's twins is still forwarding to its source.
    popup->dispose();
}

Widget* CustomWidget::clone() const {
    return new CustomWidget(*this);
}

void CustomWidget::redraw() {
    invalidate();
}

void CustomWidget::refresh() {
    invalidate();
}

// The steps build on each other: the native control must exist before the font and the common
// set-up are applied, and the widget is marked as created last. If no control was made, it stays
// unmarked.
void CustomWidget::create(Window* window) {
    const auto make = [this, window](__NativeControls& controls, CWnd& view) {
        return controls.createCustomWidget(this, kCustomWidgetStyle, creationRect(window), &view, controlID());
    };
    if (!placeNativeControl<CWnd>(window, make))
        return;
    applyFont();
    Widget::create(window);
    setCreated(true);
}

// The null region covers the whole client area, and FALSE leaves the old picture standing until
// the paint replaces it, which avoids a flicker.
void CustomWidget::invalidate() {
    if (const HWND control = __liveWindow(nativeControl()))
        InvalidateRgn(control, nullptr, FALSE);
}

core::Callback* CustomWidget::mouseEnterCallback() const {
    return mouseEnter_.get();
}

void CustomWidget::setMouseEnterCallback(core::Callback* callback) {
    mouseEnter_.set(callback);
}

core::Callback* CustomWidget::mouseMoveCallback() const {
    return mouseMove_.get();
}

void CustomWidget::setMouseMoveCallback(core::Callback* callback) {
    mouseMove_.set(callback);
}

core::Callback* CustomWidget::mouseLeaveCallback() const {
    return mouseLeave_.get();
}

void CustomWidget::setMouseLeaveCallback(core::Callback* callback) {
    mouseLeave_.set(callback);
}

core::Callback* CustomWidget::mouseDownCallback() const {
    return mouseDown_.get();
}

void CustomWidget::setMouseDownCallback(core::Callback* callback) {
    mouseDown_.set(callback);
}

core::Callback* CustomWidget::mouseDragCallback() const {
    return mouseDrag_.get();
}

void CustomWidget::setMouseDragCallback(core::Callback* callback) {
    mouseDrag_.set(callback);
}

core::Callback* CustomWidget::mouseUpCallback() const {
    return mouseUp_.get();
}

void CustomWidget::setMouseUpCallback(core::Callback* callback) {
    mouseUp_.set(callback);
}

// The stored pointer counts only while the draw callback is firing, so a caller at any other time
// gets null.
CDC* CustomWidget::drawingContext() const {
    return isPainting() ? drawingContext_ : nullptr;
}

core::Callback* CustomWidget::drawCallback() const {
    return draw_.get();
}

void CustomWidget::setDrawCallback(core::Callback* callback) {
    draw_.set(callback);
}

// The one gate for the drawing methods. A result that is not null also promises a usable HDC and a
// window, which is why callers pass window() to scaleFactor without a test of their own.
CDC* CustomWidget::drawTarget() const {
    CDC* dc = drawingContext();
    if (!dc || !dc->GetSafeHdc() || !__liveWindow(nativeControl()) || !window())
        return nullptr;
    return dc;
}

void CustomWidget::drawLine(const aip::Point& from, const aip::Point& to) {
    CDC* dc = drawTarget();
    if (!dc)
        return;
    const double scale = scaleFactor(window());
    const HDC hdc = dc->GetSafeHdc();
    const COLORREF colour = color_.toCOLORREF();
    const PenAndBrush tools(hdc, colour, false);
    // Points are scaled before they are rounded. At scale 1.5 a line from (0, 0) to (10, 0) ends
    // at pixel 15: LineTo paints 0 to 14 and SetPixel adds 15.
    const int toX = __roundInt(to.x * scale);
    const int toY = __roundInt(to.y * scale);
    MoveToEx(hdc, __roundInt(from.x * scale), __roundInt(from.y * scale), nullptr);
    LineTo(hdc, toX, toY);
    // A line stops short of its end point.
    SetPixel(hdc, toX, toY, colour);
}

namespace {

// Rounds the edges, not the size, so rectangles that touch in logical units also touch in pixels.
// At scale 1.5, x 1 with width 1 covers 2 to 3 and its neighbour at x 2 covers 3 to 5: no gap and
// no overlap, though the widths differ.
RECT pixelRect(const aip::Rect& rect, double scale) {
    const double left = rect.origin.x * scale;
    const double top = rect.origin.y * scale;
    return RECT{__roundInt(left), __roundInt(top), __roundInt(left + rect.size.width * scale),
                __roundInt(top + rect.size.height * scale)};
}

} // namespace

void CustomWidget::drawRect(const aip::Rect& rect, bool filled) {
    CDC* dc = drawTarget();
    if (!dc)
        return;
    const RECT pixels = pixelRect(rect, scaleFactor(window()));
    const HDC hdc = dc->GetSafeHdc();
    const HBRUSH brush = CreateSolidBrush(color_.toCOLORREF());
    if (filled)
        FillRect(hdc, &pixels, brush);
    else
        FrameRect(hdc, &pixels, brush);
    DeleteObject(brush);
}

void CustomWidget::drawRoundedRect(const aip::Rect& rect, double radius, bool filled) {
    CDC* dc = drawTarget();
    if (!dc)
        return;
    const double scale = scaleFactor(window());
    // The limit is applied in logical units, before scaling. A 40 by 10 rectangle with radius 8
    // keeps 8 against the width, drops to 5 against the height, and is drawn with 7.5 at scale
    // 1.5.
    radius = std::min(radius, rect.size.width / 2.0);
    radius = std::min(radius, rect.size.height / 2.0);
    const aip::Rect scaled(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale,
                           rect.size.height * scale);
    Gdiplus::GraphicsPath path(Gdiplus::FillModeWinding);
    addRoundedRect(&path, scaled, radius * scale);
    path.CloseFigure();
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const Gdiplus::Color colour(255, channel(color_.r), channel(color_.g), channel(color_.b));
    if (filled) {
        Gdiplus::SolidBrush brush(colour);
        graphics.FillPath(&brush, &path);
    }
    // The outline is drawn for a filled shape too, so both forms reach equally far out.
    Gdiplus::Pen pen(colour, 1.0f);
    graphics.DrawPath(&pen, &path);
}

void CustomWidget::drawEllipse(const aip::Rect& rect, bool filled) {
    CDC* dc = drawTarget();
    if (!dc)
        return;
    const RECT pixels = pixelRect(rect, scaleFactor(window()));
    const HDC hdc = dc->GetSafeHdc();
    const PenAndBrush tools(hdc, color_.toCOLORREF(), filled);
    Ellipse(hdc, pixels.left, pixels.top, pixels.right, pixels.bottom);
}

void CustomWidget::drawPolygon(const aip::Point* points, uint32_t count, bool filled) {
    if (count == 0 || !points)
        return;
    // An outline goes through drawLine, which checks the drawing target for each segment. Four
    // points give three segments, and a single point draws nothing.
    if (!filled) {
        for (uint32_t i = 1; i < count; ++i)
            drawLine(points[i - 1], points[i]);
        return;
    }
    CDC* dc = drawTarget();
    if (!dc)
        return;
    const double scale = scaleFactor(window());
    std::vector<POINT> pixels(count);
    for (uint32_t i = 0; i < count; ++i)
        pixels[i] = POINT{__roundInt(points[i].x * scale), __roundInt(points[i].y * scale)};
    const HDC hdc = dc->GetSafeHdc();
    const PenAndBrush tools(hdc, color_.toCOLORREF(), true);
    // Polygon joins the last point to the first by itself, so the filled form is closed although
    // the outline is left open.
    Polygon(hdc, pixels.data(), static_cast<int>(count));
}

void CustomWidget::drawImage(const aip::Point& at, uint16_t id, double) {
    CDC* dc = drawTarget();
    if (!dc || id == 0)
        return;
    CGdiPlusBitmapResource image;
    if (!loadPNGImage(id, &image) || !image.m_pBitmap)
        return;
    const double scale = scaleFactor(window());
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    // Only the position is scaled. The size is passed in pixels because GDI+ would otherwise
    // stretch the picture by the ratio of its own resolution to that of the device.
    graphics.DrawImage(image.m_pBitmap, __roundInt(at.x * scale), __roundInt(at.y * scale),
                       static_cast<INT>(image.m_pBitmap->GetWidth()), static_cast<INT>(image.m_pBitmap->GetHeight()));
}

void CustomWidget::drawText(const aip::Point& at, const std::string& text, const aip::Font* font, double size) {
    CDC* dc = drawTarget();
    if (!dc || text.empty())
        return;
    const std::wstring face = faceNameOf(font);
    // The size loses its fraction and is turned from points into pixels at 96 per inch: 12.9
    // becomes 12 and then 16. The minus sign asks for a character height rather than a cell
    // height.
    const HFONT hfont = CreateFontW(-MulDiv(static_cast<int>(std::trunc(size)), 96, 72), 0, 0, 0, FW_NORMAL, FALSE,
                                    FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, face.c_str());
    const double scale = scaleFactor(window());
    const aip::Rect frame = frameInWindow(window());
    // Left and top are the starting point, but right and bottom are the widget's own size, so the
    // text is clipped at the widget's edges.
    RECT bounds{__roundInt(at.x * scale), __roundInt(at.y * scale), __roundInt(frame.size.width * scale),
                __roundInt(frame.size.height * scale)};
    const HDC hdc = dc->GetSafeHdc();
    const HGDIOBJ oldFont = SelectObject(hdc, hfont);
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(hdc, color_.toCOLORREF());
    std::wstring wide = aip::utf8ToWide(text);
    DrawTextExW(hdc, wide.data(), -1, &bounds, kSingleLineNoPrefix, nullptr);
    // The context belongs to the caller, so its colour, mode and font are put back. The font must
    // be deselected before it is deleted.
    SetTextColor(hdc, oldColour);
    SetBkMode(hdc, oldMode);
    SelectObject(hdc, oldFont);
    DeleteObject(hfont);
}

Panel* CustomWidget::popupPanel() const {
    return popupPanel_;
}

void CustomWidget::setPopupPanel(Panel* panel) {
    // The open pop-up shows the old panel's widgets, so it has to go before the new panel is
    // stored; giving the same panel again keeps it.
    if (panel != popupPanel_)
        discardPopup();
    popupPanel_ = panel;
}

void CustomWidget::showPopup(const aip::Point& at) {
    if (!__liveWindow(nativeControl()))
        return;
    // For a control at (100, 200) on the screen, a point of (5, 20) opens the pop-up at (105,
    // 228).
    const auto position = [at](const RECT& screen) {
        return aip::Point(screen.left + at.x, screen.top + at.y + kPopupDrop);
    };
    openBorderlessPopup(popup_, popupPanel_, *this, position, true);
}

// A slot that is already firing is refused, so a callback that causes its own event again does not
// recurse. The accessor returns a reference to the global pointer, which is set before the firing
// so that the callback can find its widget. No member is touched after the firing, as the callback
// may have deleted this object; true therefore says only that a callback was run.
bool CustomWidget::fireHook(__CallbackSlot& slot, Widget*& (__PluginGlobals::*record)()) {
    if (slot.isFiring() || !slot.get())
        return false;
    if (__PluginGlobals* globals = __uiGlobals())
        (globals->*record)() = this;
    slot.fire();
    return true;
}

bool CustomWidget::fireMouseEnter() {
    return fireHook(mouseEnter_, &__PluginGlobals::mouseEnterWidget);
}

bool CustomWidget::fireMouseLeave() {
    return fireHook(mouseLeave_, &__PluginGlobals::mouseLeaveWidget);
}

bool CustomWidget::onMouseDown() {
    return fireHook(mouseDown_, &__PluginGlobals::mouseDownWidget);
}

bool CustomWidget::onMouseUp() {
    return fireHook(mouseUp_, &__PluginGlobals::mouseUpWidget);
}

bool CustomWidget::onMouseMove() {
    return fireHook(mouseMove_, &__PluginGlobals::mouseMoveWidget);
}

bool CustomWidget::onMouseDrag() {
    return fireHook(mouseDrag_, &__PluginGlobals::mouseDragWidget);
}

// Leaves drawingContext_ as it is, which is null outside a paint, so drawing calls made by the
// callback find no target.
bool CustomWidget::onDraw() {
    if (draw_.isFiring() || !draw_.get())
        return false;
    color_ = aip::Color::black();
    if (__PluginGlobals* globals = __uiGlobals())
        globals->drawingWidget() = this;
    draw_.fire();
    return true;
}

bool CustomWidget::paintWith(CDC* dc) {
    __PluginGlobals* globals = __uiGlobals();
    // True means that the widget still exists, not that something was drawn, so having nothing to
    // run also counts as true.
    if (!globals || draw_.isFiring() || !draw_.get())
        return true;
    // The colour is reset on each paint, so one set during the last paint does not carry over.
    color_ = aip::Color::black();
    globals->drawingWidget() = this;
    drawingContext_ = dc;
    // On false the object is gone, and even clearing drawingContext_ would write to freed memory.
    if (!draw_.fire())
        return false;
    drawingContext_ = nullptr;
    return true;
}

} // namespace vkc::pui
