// Around annotation drawing: invalidating the annotation area of every view, and what an annotator's callback draws
// with while the host's drawer is current. Outside a draw the drawer functions do nothing and answer false.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vkc::aip {
class Color;
}

namespace vkc::core {

class AnnotatorMessage;
class Color;
class Point;
class Rect;

// Asks the host to redraw the annotations of every view of the current document; host failures end it quietly.
void invalidateAnnotations();
// The drawer's colour and opacity (the colour's alpha); nothing outside a draw.
void setAnnotationColor(const aip::Color& color);
void setAnnotationColor(const Color& color);
// The drawer's font and size by style code (0 is the default style); nothing outside a draw.
void setAnnotationFont(int32_t style);

// The draw under way while an annotator's callback runs: its annotator, view, drawer and the areas to redraw (view
// pixels). Null outside an "AI Draw"; valid until the callback returns.
const AnnotatorMessage* currentAnnotationDraw();

// Drawing with the current drawer, in view pixels (y down; DocumentView::artboardPointToViewPoint converts), with
// the colour, opacity, line width and font as they stand. Coordinates are rounded to whole pixels. Each answers
// false outside a draw or when the host refuses.
bool setAnnotationLineWidth(double width);
bool drawAnnotationLine(const Point& from, const Point& to);
bool drawAnnotationRect(const Rect& rect, bool filled);
// The ellipse inscribed in the rectangle.
bool drawAnnotationEllipse(const Rect& rect, bool filled);
// A closed polygon; fewer than three corners draw nothing.
bool drawAnnotationPolygon(const std::vector<Point>& corners, bool filled);
// UTF-8 text whose baseline starts at `at`.
bool drawAnnotationText(const std::string& text, const Point& at);

} // namespace vkc::core
