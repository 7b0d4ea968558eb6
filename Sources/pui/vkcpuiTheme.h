// The greys the owner-drawn controls paint in, derived afresh at every paint from the host's interface colour, and
// the rounded-rectangle outline of labels and custom drawing.
#pragma once

#include "gdiplus.h"
#include "vkcaipColor.h"
#include "vkcaipRect.h"

#include <cstdint>

namespace vkc::pui {

struct ThemeColorSet {
    aip::Color background;
    aip::Color border;
    aip::Color highlight;
    aip::Color face;
};

struct SliderColorSet {
    aip::Color first;
    aip::Color second;
    aip::Color third;
    aip::Color fourth;
    aip::Color fifth;
};

// Kinds a painter passes: 1 disabled, 2 normal (0 the same), 3 pointer over it, 4 a selected radio button; the
// slider uses 0 enabled and 1 disabled. The panel flag is 1 on host and borderless panels, 0 in modal dialogs.
// Each answers whether the host's interface is dark; without the host-application facade nothing is written and
// the answer is false.

// The four colours of buttons, radio buttons, steppers and field borders. A kind outside 0 to 4 writes only the
// background.
bool themeColorSet(int32_t panelFlag, int32_t kind, ThemeColorSet& colors);
// The colours of a control under the pointer: those of kind 3, unless the host's light greys clip them to the
// plain kind's (face and highlight both white); the face then goes a third of the way toward the pressed face, so
// that the pointer still shows.
bool hotThemeColorSet(int32_t panelFlag, ThemeColorSet& colors);
// The colours of a control held pressed: kind 4.
bool pressedThemeColorSet(int32_t panelFlag, ThemeColorSet& colors);
// The colours of a titled box: the background, the host's second component as it comes, the frame and the title
// fill. A kind outside 0 to 4 writes only the first two.
bool boxThemeColors(int32_t panelFlag, int32_t kind, ThemeColorSet& colors);
// The five colours of a slider; a kind outside 0 to 4 writes nothing.
bool sliderThemeColors(int32_t panelFlag, int32_t kind, SliderColorSet& colors);
// One grey on a linear ramp: base + (start + (end - start) t) / 255, alpha untouched; returns `out`.
aip::Color& themeGrey(double t, float base, float start, float end, aip::Color& out);
// Appends the outline of a rounded rectangle, left edge open (closing the figure draws it), to `path`. A negative
// width or height is normalised; the radius is held to half the width and half the height.
void addRoundedRect(Gdiplus::GraphicsPath* path, const aip::Rect& rect, double radius);

} // namespace vkc::pui
