/*
 * Connects the public colour well to the platform swatch, converting between the public colour
 * type and the host's. A colour being set first goes through shownColor, which reduces it to
 * something a flat swatch can show or yields nothing, in which case the well is not touched.
 * Reading wraps the well's present colour, so a gradient that was set comes back as its start
 * colour.
 */
#include "vkccoreColorWell.h"

#include "vkcaipArtColor.h"
#include "vkcaipGradient.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpui__PluginGlobals.h"

#include <optional>

namespace vkc::core {

namespace {

// What a well can show for a colour: itself, a gradient's colour at its start, nothing for none and patterns.
std::optional<aip::ArtColor> shownColor(const aip::ArtColor& color) {
    switch (color.colorType()) {
    case aip::ArtColor::TypeNone:
    case aip::ArtColor::TypePattern:
        return std::nullopt;
    case aip::ArtColor::TypeGradient: {
        const aip::ArtColor::GradientStyle style = color.gradientStyle();
        aip::ArtColor start;
        // A gradient style may come without a gradient, and the lookup at offset 0.0 may fail.
        // Both count as nothing to show, so `start` is never returned unfilled.
        if (!style.gradient || !style.gradient->colorAt(0.0, start))
            return std::nullopt;
        return start;
    }
    default:
        return color;
    }
}

} // namespace

ColorWell::ColorWell(const Rect& frame, const ArtColor& color)
    : __WidgetHandle(__makeWidget, rectImpl(frame), *directImpl(color)) {}

ColorWell::~ColorWell() = default;

ArtColor ColorWell::color() const {
    const pui::ColorWell* well = __platform();
    return well ? wrapArtColor(well->color()) : ArtColor(1.0);
}

void ColorWell::setColor(const ArtColor& color) {
    pui::ColorWell* well = __platform();
    if (!well)
        return;
    const ArtColor copy(color);
    if (const std::optional<aip::ArtColor> shown = shownColor(*directImpl(copy)))
        well->setColor(*shown);
}

void ColorWell::valueChanged() {
    if (pui::ColorWell* well = __platform())
        well->fireValueChanged();
}

Callback* ColorWell::valueChangedCallback() const {
    const pui::ColorWell* well = __platform();
    return well ? well->valueChangedCallback() : nullptr;
}

void ColorWell::setValueChangedCallback(const Callback& callback) {
    if (pui::ColorWell* well = __platform())
        well->setValueChangedCallback(cloneCallback(callback));
}

} // namespace vkc::core
