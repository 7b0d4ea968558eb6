/*
 * Passes calls on a public label handle to the platform label behind it, converting points,
 * colours, alignments, callbacks and picture records between the two layers. The accessors ask for
 * the platform label anew on each call and keep no state of their own; without one, setters do
 * nothing and getters answer a neutral value or leave their outputs alone. Links to a field, view
 * or panel go in as platform objects and come back wrapped as public ones. The rollover flag sits
 * in both the PNG and the SVG record, so the picture setters carry it over whenever they replace
 * identifiers.
 */
#include "vkccoreLabel.h"

#include "vkcaipColor.h"
#include "vkcaipPoint.h"
#include "vkcaipRect.h"
#include "vkccorePanel.h"
#include "vkccoreTextField.h"
#include "vkccoreTextView.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__TextHandles.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiTextField.h"
#include "vkcpuiTextView.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

namespace {

// The public identifiers are copied slot by slot, while the flag has to come from the caller: the
// constructor passes false, and setImageIDs passes the flag the label has now.
pui::ImageIDRecord pngRecord(const ImageWithRolloverIDs& ids, bool rollover) {
    pui::ImageIDRecord record;
    for (std::size_t i = 0; i < ImageWithRolloverIDs::kCount; ++i)
        record.ids[i] = ids.id(i);
    record.rolloverBackground = rollover;
    return record;
}

// Filters in both directions: setBackground uses it on what the caller passes, background() on
// what the platform reports. A code such as 15 fits the enum's int32_t but matches no case, so it
// turns into kNoLabelBackground, and callers can switch over the four named values alone.
LabelBackground knownBackground(int32_t background) {
    switch (background) {
    case kRectLabelBackground:
    case kRoundedLabelBackground:
    case kPillLabelBackground:
        return static_cast<LabelBackground>(background);
    default:
        return kNoLabelBackground;
    }
}

} // namespace

Label::Label(const Point& position, const std::string& text, double width)
    : __WidgetHandle(__makeWidget, pointImpl(position), width, text) {}

Label::Label(const Rect& frame, const ImageWithRolloverIDs& images)
    : __WidgetHandle(__makeWidget, rectImpl(frame), pngRecord(images, false)) {}

Label::~Label() = default;

std::string Label::text() const {
    pui::Label* label = __platform();
    return label ? label->text() : std::string();
}

void Label::setText(const std::string& text) {
    if (pui::Label* label = __platform())
        label->setText(text);
}

TextAlignment Label::alignment() const {
    const pui::Label* label = __platform();
    // The empty handle's 0 is kNoTextAlignment. A real label's code has to pass through
    // __publicAlignment, since the platform layer numbers alignments differently; setAlignment
    // makes the opposite conversion.
    return static_cast<TextAlignment>(label ? __publicAlignment(label->alignment()) : 0);
}

void Label::setAlignment(TextAlignment alignment) {
    if (pui::Label* label = __platform())
        label->setAlignment(__platformAlignment(alignment));
}

bool Label::isBold() const {
    const pui::Label* label = __platform();
    return label && label->isBold();
}

void Label::setBold(bool bold) {
    if (pui::Label* label = __platform())
        label->setBold(bold);
}

bool Label::isItalic() const {
    const pui::Label* label = __platform();
    return label && label->isItalic();
}

void Label::setItalic(bool italic) {
    if (pui::Label* label = __platform())
        label->setItalic(italic);
}

LabelBackground Label::background() const {
    const pui::Label* label = __platform();
    return label ? knownBackground(label->background()) : kNoLabelBackground;
}

void Label::setBackground(LabelBackground background) {
    if (pui::Label* label = __platform())
        label->setBackground(knownBackground(background));
}

void Label::backgroundColors(Color& light, Color& dark) const {
    const pui::Label* label = __platform();
    if (!label)
        return;
    // The platform fills its own colour type, so temporaries take the values and wrapColor turns
    // them into public colours. The return above comes before the first write to light or dark.
    aip::Color platformLight;
    aip::Color platformDark;
    label->backgroundColors(platformLight, platformDark);
    light = wrapColor(platformLight);
    dark = wrapColor(platformDark);
}

void Label::setBackgroundColors(const Color& light, const Color& dark) {
    if (pui::Label* label = __platform())
        label->setBackgroundColors(colorImpl(light), colorImpl(dark));
}

bool Label::textColors(Color& light, Color& dark) const {
    const pui::Label* label = __platform();
    aip::Color platformLight;
    aip::Color platformDark;
    // The order of the two tests matters: the platform label is asked for its colours only once it
    // is known to exist. Both outputs are written after the test, so a false result cannot leave
    // one of them changed and the other not.
    if (!label || !label->textColors(platformLight, platformDark))
        return false;
    light = wrapColor(platformLight);
    dark = wrapColor(platformDark);
    return true;
}

void Label::setTextColors(const Color& light, const Color& dark) {
    if (pui::Label* label = __platform())
        label->setTextColors(colorImpl(light), colorImpl(dark));
}

TextField* Label::textField() const {
    const pui::Label* label = __platform();
    // A missing link reaches __wrapAs as a null pointer, without a test here; popupPanel() makes
    // that test itself before it calls wrapPanel.
    return label ? __wrapAs<TextField>(label->textField()) : nullptr;
}

void Label::setTextField(TextField& field) {
    pui::Label* label = __platform();
    // The field's platform object is looked up only when this label has one too. If either handle
    // is empty, the present link stays as it is: passing an empty field does not unlink, which is
    // what clearTextField() does by handing over null.
    if (pui::TextField* platform = label ? TextField::__platformOf(field) : nullptr)
        label->setTextField(platform);
}

void Label::clearTextField() {
    if (pui::Label* label = __platform())
        label->setTextField(nullptr);
}

TextView* Label::textView() const {
    const pui::Label* label = __platform();
    return label ? __wrapAs<TextView>(label->textView()) : nullptr;
}

void Label::setTextView(TextView& view) {
    pui::Label* label = __platform();
    // As with a text field, an empty view handle leaves the present link in place; only a real
    // platform view is passed on.
    if (pui::TextView* platform = label ? TextView::__platformOf(view) : nullptr)
        label->setTextView(platform);
}

void Label::clearTextView() {
    if (pui::Label* label = __platform())
        label->setTextView(nullptr);
}

Panel* Label::popupPanel() const {
    const pui::Label* label = __platform();
    pui::Panel* panel = label ? label->popupPanel() : nullptr;
    // Only a linked panel is wrapped, so no public handle is made for a label without one.
    return panel ? wrapPanel(panel) : nullptr;
}

void Label::setPopupPanel(Panel& panel) {
    pui::Label* label = __platform();
    // An empty panel handle gives a null platform pointer and changes nothing, so removing a
    // pop-up has to go through clearPopupPanel().
    if (pui::Panel* platform = label ? panelImpl(panel) : nullptr)
        label->setPopupPanel(platform);
}

void Label::clearPopupPanel() {
    if (pui::Label* label = __platform())
        label->setPopupPanel(nullptr);
}

void Label::click() {
    if (pui::Label* label = __platform())
        label->fireClick();
}

Callback* Label::clickCallback() const {
    const pui::Label* label = __platform();
    // Returned just as the platform label gives it; no clone is made here, unlike in the setter.
    return label ? label->clickCallback() : nullptr;
}

void Label::setClickCallback(const Callback& callback) {
    // The label is given the clone rather than the address of the caller's object, so the callback
    // passed in need not outlive this call. The double-click and drop setters work the same way.
    if (pui::Label* label = __platform())
        label->setClickCallback(cloneCallback(callback));
}

void Label::doubleClick() {
    if (pui::Label* label = __platform())
        label->fireDoubleClick();
}

Callback* Label::doubleClickCallback() const {
    const pui::Label* label = __platform();
    return label ? label->doubleClickCallback() : nullptr;
}

void Label::setDoubleClickCallback(const Callback& callback) {
    if (pui::Label* label = __platform())
        label->setDoubleClickCallback(cloneCallback(callback));
}

ImageWithRolloverIDs Label::imageIDs() const {
    ImageWithRolloverIDs ids;
    if (const pui::Label* label = __platform()) {
        // The record is fetched once and then read slot by slot. Its rollover flag has no place in
        // the returned identifiers; hasRolloverBackground() reports it. An empty handle answers
        // default-constructed identifiers.
        const pui::ImageIDRecord record = label->imageIDs();
        for (std::size_t i = 0; i < ImageWithRolloverIDs::kCount; ++i)
            ids.setID(i, record.ids[i]);
    }
    return ids;
}

void Label::setImageIDs(const ImageWithRolloverIDs& ids) {
    // The record is replaced as a whole, flag included, so the current flag is read first and put
    // into the new one. With the rollover background on, new identifiers alone therefore leave it
    // on.
    if (pui::Label* label = __platform())
        label->setImageIDs(pngRecord(ids, label->imageIDs().rolloverBackground));
}

SVGWithRolloverIDs Label::svgIDs() const {
    SVGWithRolloverIDs ids;
    if (const pui::Label* label = __platform()) {
        const pui::SVGIDRecord record = label->svgIDs();
        for (std::size_t i = 0; i < SVGWithRolloverIDs::kCount; ++i)
            ids.setID(i, record.ids[i]);
    }
    return ids;
}

void Label::setSVGIDs(const SVGWithRolloverIDs& ids) {
    pui::Label* label = __platform();
    if (!label)
        return;
    // Starting from the label's current record keeps its rollover flag; only the identifier slots
    // are overwritten below.
    pui::SVGIDRecord record = label->svgIDs();
    for (std::size_t i = 0; i < SVGWithRolloverIDs::kCount; ++i)
        record.ids[i] = ids.id(i);
    label->setSVGIDs(record);
}

bool Label::hasRolloverBackground() const {
    const pui::Label* label = __platform();
    // A flag in either record counts. With PNG false and SVG true the answer is true, which is why
    // setRolloverBackground() has to write both.
    return label && (label->imageIDs().rolloverBackground || label->svgIDs().rolloverBackground);
}

void Label::setRolloverBackground(bool rollover) {
    pui::Label* label = __platform();
    if (!label)
        return;
    // Each record is read, changed in its flag alone and written back, so the picture identifiers
    // survive. Clearing the flag in just one record could leave hasRolloverBackground() answering
    // true.
    pui::ImageIDRecord png = label->imageIDs();
    png.rolloverBackground = rollover;
    label->setImageIDs(png);
    pui::SVGIDRecord svg = label->svgIDs();
    svg.rolloverBackground = rollover;
    label->setSVGIDs(svg);
}

bool Label::isDraggable() const {
    const pui::Label* label = __platform();
    return label && label->isDraggable();
}

void Label::setDraggable(bool draggable) {
    if (pui::Label* label = __platform())
        label->setDraggable(draggable);
}

std::string Label::dragData() const {
    const pui::Label* label = __platform();
    return label ? label->dragData() : std::string();
}

void Label::setDragData(const std::string& data) {
    if (pui::Label* label = __platform())
        label->setDragData(data);
}

bool Label::isDroppable() const {
    const pui::Label* label = __platform();
    return label && label->isDroppable();
}

void Label::setDroppable(bool droppable) {
    if (pui::Label* label = __platform())
        label->setDroppable(droppable);
}

Callback* Label::dropCallback() const {
    const pui::Label* label = __platform();
    return label ? label->dropCallback() : nullptr;
}

void Label::setDropCallback(const Callback& callback) {
    if (pui::Label* label = __platform())
        label->setDropCallback(cloneCallback(callback));
}

std::string Label::droppedText() const {
    const pui::Label* label = __platform();
    return label ? label->droppedText() : std::string();
}

Point Label::dropPoint() const {
    const pui::Label* label = __platform();
    // Without a platform label the answer is the origin, which is also a valid point, so the
    // result alone does not tell whether a drop is under way.
    return label ? wrapPoint(label->dropPoint()) : Point(0, 0);
}

} // namespace vkc::core
