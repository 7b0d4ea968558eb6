/*
 * Wraps platform radio buttons in shared handles and ties them into groups. A `RadioGroup` holds
 * its platform group by shared pointer; `add` gives the same pointer to a new object in the
 * `extra` field of the button's record, where `group` finds it and the last button handle deletes
 * it. States are narrowed to the three known values on the way in and out. PNG and SVG pictures
 * travel in separate records, each with its own rollover-background flag.
 */
#include "vkccoreRadioButton.h"

#include "vkcaipPoint.h"
#include "vkcaipRect.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

namespace {

// Mixed and on pass through unchanged; every other number, off included, becomes off, so an
// unknown value is never handed on.
int32_t knownState(int32_t state) {
    return state == pui::RadioButton::kMixed || state == pui::RadioButton::kOn ? state : pui::RadioButton::kOff;
}

pui::ImageIDRecord pngRecord(const ImageWithRolloverIDs& ids, bool rolloverBackground) {
    pui::ImageIDRecord record;
    for (std::size_t i = 0; i < ImageWithRolloverIDs::kCount; ++i)
        record.ids[i] = ids.id(i);
    record.rolloverBackground = rolloverBackground;
    return record;
}

} // namespace

__IntRadioGroupContainer::~__IntRadioGroupContainer() = default;

RadioGroup::RadioGroup() : group_(std::make_shared<pui::RadioButtonGroup>()) {}

bool RadioGroup::add(RadioButton& button) {
    pui::RadioButton* radio = button.__platform();
    // A button that already has a group is refused, whether that is this group or another one; so
    // is an empty handle.
    if (!radio || !button.container_->data || radio->group())
        return false;
    group_->add(radio);
    // Whatever the field still holds is freed before it is overwritten; deleting null does
    // nothing.
    delete static_cast<__IntRadioGroupContainer*>(button.container_->data->extra);
    button.container_->data->extra = new __IntRadioGroupContainer(group_);
    // A button that was on before joining had its state set without this group, so it is set once
    // more now that the group knows the button.
    if (radio->state() == pui::RadioButton::kOn)
        radio->setState(pui::RadioButton::kOn);
    return true;
}

bool RadioGroup::contains(const RadioButton& button) const {
    return group_->contains(button.__platform());
}

RadioButton::RadioButton(const Point& position, const std::string& text, double width, int32_t state, bool flag)
    : __WidgetHandle(__makeWidget, pointImpl(position), width, text, knownState(state), flag) {}

RadioButton::RadioButton(const Rect& frame, const ImageWithRolloverIDs& ids, int32_t state, bool flag)
    : __WidgetHandle(__makeWidget, rectImpl(frame), pngRecord(ids, false), knownState(state), flag) {}

RadioButton::~RadioButton() {
    // While other handles remain, the group object stays for them. The last handle deletes it
    // here, before the base class lets the container go.
    if (!__globalsReady() || !container_ || !container_->data || container_->refCount > 1)
        return;
    delete static_cast<__IntRadioGroupContainer*>(container_->data->extra);
    container_->data->extra = nullptr;
}

int32_t RadioButton::state() const {
    const pui::RadioButton* radio = __platform();
    // An empty handle reads as off, the same answer as for a button that is off.
    return radio ? knownState(radio->state()) : pui::RadioButton::kOff;
}

void RadioButton::setState(int32_t state) {
    if (pui::RadioButton* radio = __platform())
        radio->setState(knownState(state));
}

void RadioButton::setChecked(bool checked) {
    if (pui::RadioButton* radio = __platform())
        radio->setChecked(checked);
}

bool RadioButton::flag() const {
    const pui::RadioButton* radio = __platform();
    return radio && radio->flag();
}

__IntRadioGroupContainer* RadioButton::group() const {
    // The container is used without a test of its own, which relies on `__platform` giving null
    // when there is none. The object returned still belongs to the record, so the caller must not
    // delete it.
    if (!__platform() || !container_->data)
        return nullptr;
    return static_cast<__IntRadioGroupContainer*>(container_->data->extra);
}

void RadioButton::click() {
    if (pui::RadioButton* radio = __platform())
        radio->fireClick();
}

Callback* RadioButton::clickCallback() const {
    const pui::RadioButton* radio = __platform();
    // This is the button's own callback, not a clone, so it remains the button's to free.
    return radio ? radio->clickCallback() : nullptr;
}

void RadioButton::setClickCallback(const Callback& callback) {
    if (pui::RadioButton* radio = __platform())
        radio->setClickCallback(cloneCallback(callback));
}

ImageWithRolloverIDs RadioButton::imageIDs() const {
    ImageWithRolloverIDs ids;
    if (const pui::RadioButton* radio = __platform()) {
        const pui::ImageIDRecord record = radio->imageIDs();
        for (std::size_t i = 0; i < ImageWithRolloverIDs::kCount; ++i)
            ids.setID(i, record.ids[i]);
    }
    return ids;
}

void RadioButton::setImageIDs(const ImageWithRolloverIDs& ids) {
    // `pngRecord` builds a whole new record, so the present flag is read and passed along;
    // otherwise changing the pictures would also reset the rollover background.
    if (pui::RadioButton* radio = __platform())
        radio->setImageIDs(pngRecord(ids, radio->imageIDs().rolloverBackground));
}

SVGWithRolloverIDs RadioButton::svgIDs() const {
    SVGWithRolloverIDs ids;
    if (const pui::RadioButton* radio = __platform()) {
        const pui::SVGIDRecord record = radio->svgIDs();
        for (std::size_t i = 0; i < SVGWithRolloverIDs::kCount; ++i)
            ids.setID(i, record.ids[i]);
    }
    return ids;
}

void RadioButton::setSVGIDs(const SVGWithRolloverIDs& ids) {
    pui::RadioButton* radio = __platform();
    if (!radio)
        return;
    // Starting from the present record keeps its rollover flag, as only the identifiers are
    // overwritten.
    pui::SVGIDRecord record = radio->svgIDs();
    for (std::size_t i = 0; i < SVGWithRolloverIDs::kCount; ++i)
        record.ids[i] = ids.id(i);
    radio->setSVGIDs(record);
}

bool RadioButton::hasRolloverBackground() const {
    const pui::RadioButton* radio = __platform();
    return radio && (radio->imageIDs().rolloverBackground || radio->svgIDs().rolloverBackground);
}

void RadioButton::setRolloverBackground(bool rollover) {
    pui::RadioButton* radio = __platform();
    if (!radio)
        return;
    // Both records are changed because `hasRolloverBackground` is true if either flag is. With
    // both set, clearing only the PNG one would leave false || true, and the button would still
    // report a rollover background.
    pui::ImageIDRecord png = radio->imageIDs();
    png.rolloverBackground = rollover;
    radio->setImageIDs(png);
    pui::SVGIDRecord svg = radio->svgIDs();
    svg.rolloverBackground = rollover;
    radio->setSVGIDs(svg);
}

} // namespace vkc::core
