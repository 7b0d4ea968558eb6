/*
 * Maps the public button's calls onto the platform button, which every method fetches anew through
 * __platform() and which may be null. Getters then return a default and setters do nothing. Style
 * codes are translated by a switch in each direction. Picture identifiers and the rollover flag
 * sit together in one PNG and one SVG record, so changing either part means reading the record,
 * editing it and writing the whole back.
 */
#include "vkccoreButton.h"

#include "vkcaipPoint.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

Button::Button(const Point& position, const std::string& title, double width)
    : __WidgetHandle(__makeWidget, pointImpl(position), width, title, nullptr) {}

Button::~Button() = default;

ButtonStyle Button::style() const {
    const pui::Button* button = __platform();
    // An empty handle counts as style code 0, which matches no case, so it reports kNoButtonStyle
    // just as an unknown code does.
    switch (button ? button->style() : 0) {
    case pui::Button::kCancelStyle:
        return kCancelButtonStyle;
    case pui::Button::kDefaultStyle:
        return kDefaultButtonStyle;
    case pui::Button::kPlainStyle:
        return kPlainButtonStyle;
    default:
        return kNoButtonStyle;
    }
}

void Button::setStyle(ButtonStyle style) {
    pui::Button* button = __platform();
    if (!button)
        return;
    switch (style) {
    case kCancelButtonStyle:
        button->setStyle(pui::Button::kCancelStyle);
        break;
    case kDefaultButtonStyle:
        button->setStyle(pui::Button::kDefaultStyle);
        break;
    // kNoButtonStyle lands here too, so a button set to 0 reads back as 30, not 0.
    default:
        button->setStyle(pui::Button::kPlainStyle);
        break;
    }
}

void Button::click() {
    if (pui::Button* button = __platform())
        button->fireClick();
}

Callback* Button::clickCallback() const {
    const pui::Button* button = __platform();
    return button ? button->clickCallback() : nullptr;
}

void Button::setClickCallback(const Callback& callback) {
    if (pui::Button* button = __platform())
        button->setClickCallback(cloneCallback(callback));
}

void Button::doubleClick() {
    if (pui::Button* button = __platform())
        button->fireDoubleClick();
}

Callback* Button::doubleClickCallback() const {
    const pui::Button* button = __platform();
    return button ? button->doubleClickCallback() : nullptr;
}

void Button::setDoubleClickCallback(const Callback& callback) {
    if (pui::Button* button = __platform())
        button->setDoubleClickCallback(cloneCallback(callback));
}

ImageWithRolloverIDs Button::imageIDs() const {
    ImageWithRolloverIDs ids;
    if (const pui::Button* button = __platform()) {
        const pui::ImageIDRecord record = button->imageIDs();
        for (std::size_t i = 0; i < ImageWithRolloverIDs::kCount; ++i)
            ids.setID(i, record.ids[i]);
    }
    return ids;
}

void Button::setImageIDs(const ImageWithRolloverIDs& ids) {
    pui::Button* button = __platform();
    if (!button)
        return;
    // Starts from the button's current record because `ids` carries no rollover flag. A record
    // built from scratch would lose the setting made by setRolloverBackground.
    pui::ImageIDRecord record = button->imageIDs();
    for (std::size_t i = 0; i < ImageWithRolloverIDs::kCount; ++i)
        record.ids[i] = ids.id(i);
    button->setImageIDs(record);
}

SVGWithRolloverIDs Button::svgIDs() const {
    SVGWithRolloverIDs ids;
    if (const pui::Button* button = __platform()) {
        const pui::SVGIDRecord record = button->svgIDs();
        for (std::size_t i = 0; i < SVGWithRolloverIDs::kCount; ++i)
            ids.setID(i, record.ids[i]);
    }
    return ids;
}

void Button::setSVGIDs(const SVGWithRolloverIDs& ids) {
    pui::Button* button = __platform();
    if (!button)
        return;
    // Read back first for the same reason as in setImageIDs: the loop replaces the identifiers
    // only, and the rollover flag must survive.
    pui::SVGIDRecord record = button->svgIDs();
    for (std::size_t i = 0; i < SVGWithRolloverIDs::kCount; ++i)
        record.ids[i] = ids.id(i);
    button->setSVGIDs(record);
}

bool Button::hasRolloverBackground() const {
    const pui::Button* button = __platform();
    return button && (button->imageIDs().rolloverBackground || button->svgIDs().rolloverBackground);
}

void Button::setRolloverBackground(bool rollover) {
    pui::Button* button = __platform();
    if (!button)
        return;
    // Both records have to be written because hasRolloverBackground joins them with "or". Clearing
    // the flag in the PNG record alone would still report true while the SVG record had it set.
    pui::ImageIDRecord png = button->imageIDs();
    png.rolloverBackground = rollover;
    button->setImageIDs(png);
    pui::SVGIDRecord svg = button->svgIDs();
    svg.rolloverBackground = rollover;
    button->setSVGIDs(svg);
}

} // namespace vkc::core
