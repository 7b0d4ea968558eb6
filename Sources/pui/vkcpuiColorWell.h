// A swatch of an art colour. A click opens the host's colour picker, and a chosen colour replaces the well's and
// reports a value change; the well can be dragged as text and take dropped text.
#pragma once

#include "vkcaipArtColor.h"
#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiDraggableWidget.h"
#include "vkcpuiDroppableWidget.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiWidget.h"

#include <optional>
#include <string>

namespace vkc::pui {

class ColorWell : public Widget,
                  public DraggableWidget,
                  public DroppableWidget,
                  public ValueChangedWidget,
                  public CustomEventsWidget {
public:
    ColorWell(const aip::Rect& frame, const aip::ArtColor& color);
    ~ColorWell() override;

    // The same frame, inset and colour, with copies of the value-changed and drop callbacks.
    Widget* clone() const override;
    // Switches the custom mouse events on and makes the owner-drawn control; no font, no caption.
    void create(Window* window) override;

    virtual aip::ArtColor color() const;
    // Stores the colour and repaints the control; fires nothing.
    virtual void setColor(const aip::ArtColor& color);
    // Runs the host's colour picker on the well's colour. A cancel changes nothing and fires nothing; a choice
    // becomes the well's colour in its process model (near greys as grey) and fires value changed. Nothing
    // without the plug-in's interface layer or the host's picker.
    virtual void pickColor();
    // Dropped text that reads as a colour becomes the well's colour, as `setColor` would; nothing for other text,
    // on a disabled well, or while a drop runs. Neither the drop nor the value-changed callback runs.
    void fireDrop(const std::string& text, const aip::Point& point) override;

private:
    aip::ArtColor color_;
};

// The colour a text names in the forms a well is dragged as: "RGB(r,g,b)" in 0..255, "Lab(L,a+128,b+128)",
// "HSB(h°,s%,b%)" with the hue in degrees, "Gray(g%)", "CMYK(c%,m%,y%,k%)", or "None" (any text starting so).
// Numbers are unsigned decimal digit runs of at most nine digits, an empty run being 0; values are not clamped;
// anything after the closing parenthesis is ignored. Nothing when the text does not match its form.
std::optional<aip::ArtColor> colorFromDropText(const std::string& text);

// The colour a chosen host record stands for in a well: greys that the picker reports as RGB, CMYK or Lab become
// grey, spot colours the process colour of their model. Any other kind (pattern, gradient, none) gives `kept`.
aip::ArtColor __pickedWellColor(const aip::ArtColor& picked, const aip::ArtColor& kept);

} // namespace vkc::pui
