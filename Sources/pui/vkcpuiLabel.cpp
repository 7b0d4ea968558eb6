/*
 * Joins a text part, an image part and click handling into one label, where having a picture
 * decides which part is live: the text setters then do nothing, and creation picks the image
 * control. A label also holds at most one link, to a field, a view or a panel, and a click acts on
 * it after the callback has run. Field and view links are kept on both sides, so the linking
 * methods clear the old pair before they store the new one. The pop-up belongs to the label, while
 * the linked panel does not.
 */
#include "vkcpuiLabel.h"

#include "afxwin.h"
#include "vkcaipSuites.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiTextField.h"
#include "vkcpuiTextView.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::pui {

namespace {

// BS_OWNERDRAW makes Windows ask for the painting instead of drawing a button face itself.
constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
const aip::Rect kLabelInset(1, 0, 0, 0);

} // namespace

// The frame starts to the right of `position` by the inset's 1: an x of 10 gives a frame at 11.
Label::Label(const aip::Point& position, double width, const std::string& text)
    : Widget(kLabelWidget, aip::Rect(position.x + kLabelInset.origin.x, position.y, width, kTextHeight), text),
      ImageWidget(this), CustomEventsWidget(kLabelWidget) {
    // The painters read the interface colours through it.
    aip::acquireSuite(aip::sAIUserInterfaceTheme);
    setInset(kLabelInset);
    setText(text);
}

Label::Label(const aip::Rect& frame, const ImageIDRecord& ids)
    : Widget(kLabelWidget, frame, std::string()), ImageWidget(this, ids), CustomEventsWidget(kLabelWidget) {
    setInset(kLabelInset);
}

// The cast is needed because text() is not const; for an image label it yields "".
Label::Label(const Label& other)
    : Widget(other, const_cast<Label&>(other).text()), ImageWidget(this), CustomEventsWidget(kLabelWidget),
      background_(other.background_), lightBackground_(other.lightBackground_), darkBackground_(other.darkBackground_) {
    setImageSize(other.imageSize());
    // The image part's own setters: this label's would only take the rollover flag while it has no picture yet.
    if (other.hasSVGImages())
        ImageWidget::setSVGIDs(other.svgIDs());
    else if (other.hasPNGImages())
        ImageWidget::setImageIDs(other.imageIDs());
    // Stores new colour objects, so the two labels share none.
    if (other.lightText_ && other.darkText_)
        setTextColors(*other.lightText_, *other.darkText_);
    if (const core::Callback* click = other.clickCallback())
        setClickCallback(click->clone());
    if (const core::Callback* doubleClick = other.doubleClickCallback())
        setDoubleClickCallback(doubleClick->clone());
    if (const core::Callback* drop = other.dropCallback())
        setDropCallback(drop->clone());
}

// The pop-up goes with its hold; a pop-up deleted elsewhere meanwhile is left alone.
Label::~Label() {
    // A field or view that outlives the label must not keep pointing to it.
    if (textField_)
        textField_->setLabelLink(nullptr);
    if (textView_)
        textView_->setLabelLink(nullptr);
}

Widget* Label::clone() const {
    return new Label(*this);
}

std::string Label::text() {
    return hasImage() ? std::string() : Widget::text();
}

void Label::setText(const std::string& text) {
    if (!hasImage())
        Widget::setText(text);
}

void Label::setBold(bool bold) {
    if (!hasImage())
        TextWidget::setBold(bold);
}

void Label::setItalic(bool italic) {
    if (!hasImage())
        TextWidget::setItalic(italic);
}

int32_t Label::alignment() const {
    return hasImage() ? 0 : TextWidget::alignment();
}

void Label::setAlignment(int32_t alignment) {
    if (!hasImage())
        TextWidget::setAlignment(alignment);
}

int32_t Label::background() const {
    return background_;
}

void Label::setBackground(int32_t background) {
    background_ = background;
    redraw();
}

void Label::backgroundColors(aip::Color& light, aip::Color& dark) const {
    light = lightBackground_;
    dark = darkBackground_;
}

void Label::setBackgroundColors(const aip::Color& light, const aip::Color& dark) {
    lightBackground_ = light;
    darkBackground_ = dark;
    redraw();
}

bool Label::textColors(aip::Color& light, aip::Color& dark) const {
    if (!lightText_ || !darkText_)
        return false;
    light = *lightText_;
    dark = *darkText_;
    return true;
}

void Label::setTextColors(const aip::Color& light, const aip::Color& dark) {
    // Both colours are set together, so textColors finds either both or neither.
    lightText_ = std::make_unique<aip::Color>(light);
    darkText_ = std::make_unique<aip::Color>(dark);
    redraw();
}

Panel* Label::popupPanel() const {
    return popupPanel_;
}

TextField* Label::textField() const {
    return textField_;
}

// Moves the field here from any label that had it. If A holds the field and B asks for it, A's
// call with null clears A's side, then B drops its own link and stores the field, which now points
// back to B. The null call skips the first block, so the recursion ends after one step. Null also
// drops a linked view or panel.
void Label::setTextField(TextField* field) {
    if (field) {
        if (Label* previous = field->label())
            previous->setTextField(nullptr);
        field->setLabelLink(nullptr);
    }
    dropLink();
    textField_ = field;
    if (field)
        field->setLabelLink(this);
}

TextView* Label::textView() const {
    return textView_;
}

void Label::setTextView(TextView* view) {
    if (view) {
        if (Label* previous = view->label())
            previous->setTextView(nullptr);
        view->setLabelLink(nullptr);
    }
    // Has to run before the new view is stored, because it empties both pointers.
    dropLink();
    textView_ = view;
    if (view)
        view->setLabelLink(this);
}

void Label::dropLink() {
    if (popupPanel_) {
        // Cleared before the redraw, so the label is no longer painted as a link.
        popupPanel_ = nullptr;
        popup_.reset();
        redraw();
    }
    if (textField_)
        textField_->setLabelLink(nullptr);
    if (textView_)
        textView_->setLabelLink(nullptr);
    textField_ = nullptr;
    textView_ = nullptr;
}

void Label::setPopupPanel(Panel* panel) {
    if (textField_)
        textField_->setLabelLink(nullptr);
    if (textView_)
        textView_->setLabelLink(nullptr);
    textField_ = nullptr;
    textView_ = nullptr;
    // Linking the same panel again keeps its pop-up, which is why dropLink is not used here: it
    // would discard the pop-up in any case.
    if (panel != popupPanel_)
        popup_.reset();
    popupPanel_ = panel;
    redraw();
}

// The kind of picture is fixed by what the label already has: an SVG label given PNG identifiers
// takes only the flag. Once a record without identifiers has replaced the PNG one, later calls
// carry only the flag too.
void Label::setImageIDs(const ImageIDRecord& ids) {
    if (hasPNGImages()) {
        ImageWidget::setImageIDs(ids);
        return;
    }
    copyRolloverFlag(ids.rolloverBackground);
}

void Label::setSVGIDs(const SVGIDRecord& ids) {
    if (hasSVGImages()) {
        ImageWidget::setSVGIDs(ids);
        return;
    }
    copyRolloverFlag(ids.rolloverBackground);
}

// Reads each record, changes the flag and writes it back whole, so the identifiers survive. The
// calls name ImageWidget on purpose: on a label without pictures, its own setters would come
// straight back here without end.
void Label::copyRolloverFlag(bool rollover) {
    ImageIDRecord png = imageIDs();
    png.rolloverBackground = rollover;
    ImageWidget::setImageIDs(png);
    SVGIDRecord svg = svgIDs();
    svg.rolloverBackground = rollover;
    ImageWidget::setSVGIDs(svg);
}

void Label::fireClick() {
    // The click callback may delete the label; then its link has nothing left to act on.
    const auto life = clickLife();
    ClickWidget::fireClick();
    // The life record is tested first, since isEnabled would already touch a label the callback
    // may have deleted.
    if (!life->alive || !isEnabled() || !__uiGlobals())
        return;
    if (textField_) {
        textField_->setSelection(0, static_cast<int32_t>(textField_->text().size()));
        return;
    }
    if (textView_) {
        textView_->setSelection(0, static_cast<int32_t>(textView_->text().size()));
        return;
    }
    if (!popupPanel_)
        return;
    // Under the label, half its height below its bottom edge.
    const double drop = 1.5 * frame().size.height;
    // With a label 14 high and its screen top at 100, the drop is 21 and the pop-up's point lies
    // at y 121.
    const auto below = [drop](const RECT& screen) { return aip::Point(screen.left, screen.top + drop); };
    openBorderlessPopup(popup_, popupPanel_, *this, below, true);
}

void Label::create(Window* window) {
    // Read once, so the control's kind and its set-up agree.
    const bool image = hasImage();
    // A text label tracks presses, so that a move with the button held can start its drag.
    if (window && !image)
        setCustomEventsEnabled(true);
    const auto make = [this, image](__NativeControls& controls) {
        return image ? controls.newImageLabel(this) : controls.newTextLabel(this);
    };
    // The created flag is set here only when the control could be placed.
    if (placeButtonControl(window, make, image, kLabelStyle))
        setCreated(true);
}

} // namespace vkc::pui
