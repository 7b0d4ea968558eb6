// The public colour well: a swatch of an art colour. The user picks another colour in the host's picker, which
// runs the value-changed callback, or drops a colour text on it, which runs nothing. Setting a colour runs nothing.
#pragma once

#include "vkccoreArtColor.h"
#include "vkccoreCallback.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiColorWell.h"

namespace vkc::core {

class ColorWell : public __WidgetHandle<ColorWell, pui::ColorWell> {
public:
    ColorWell() = default;
    ColorWell(const ColorWell& other) = default;
    ColorWell(const Rect& frame, const ArtColor& color);
    ~ColorWell() override;

    using __WidgetHandle::operator=;

    // A copy of the well's colour; gray level 1 for an empty handle.
    virtual ArtColor color() const;
    // A gradient gives its colour at its start; none and patterns leave the well's colour as it is.
    virtual void setColor(const ArtColor& color);
    // Runs the value-changed callback as a pick would.
    virtual void valueChanged();
    // Held by the widget.
    virtual Callback* valueChangedCallback() const;
    virtual void setValueChangedCallback(const Callback& callback);
};

} // namespace vkc::core
