// The public label: a caption or a picture. It can be clicked and double-clicked, dragged as text, take dropped
// text, draw a background and its own text colours, and be linked to one thing a click acts on: a text field or text
// view (the click selects its whole text) or a panel (the click opens the panel's widgets in a pop-up under it).
#pragma once

#include "vkccoreCallback.h"
#include "vkccoreColor.h"
#include "vkccoreImageWithRolloverIDs.h"
#include "vkccoreSVGWithRolloverIDs.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiLabel.h"

#include <cstdint>
#include <string>

namespace vkc::core {

class Panel;
class TextField;
class TextView;

// Labels, text fields and text views share these; the interface layer numbers them 1, 2, 3.
enum TextAlignment : int32_t {
    kNoTextAlignment = 0,
    kLeftTextAlignment = 10,
    kCenterTextAlignment = 20,
    kRightTextAlignment = 30,
};

enum LabelBackground : int32_t {
    kNoLabelBackground = 0,
    kRectLabelBackground = 10,
    // Corners rounded by a quarter of the label's height.
    kRoundedLabelBackground = 20,
    // Corners rounded by half the height: round ends.
    kPillLabelBackground = 30,
};

class Label : public __WidgetHandle<Label, pui::Label> {
public:
    Label() = default;
    Label(const Label& other) = default;
    // A caption `width` wide at `position`.
    Label(const Point& position, const std::string& text, double width);
    // A picture filling `frame` exactly; the rollover background is off.
    Label(const Rect& frame, const ImageWithRolloverIDs& images);
    ~Label() override;

    using __WidgetHandle::operator=;

    // A picture label reads "" and ignores a new text.
    std::string text() const override;
    void setText(const std::string& text) override;

    // 0 for a picture label.
    virtual TextAlignment alignment() const;
    // Any code but 20 and 30 aligns left.
    virtual void setAlignment(TextAlignment alignment);
    virtual bool isBold() const;
    virtual void setBold(bool bold);
    virtual bool isItalic() const;
    virtual void setItalic(bool italic);
    virtual LabelBackground background() const;
    // Any code but 10, 20 and 30 is no background.
    virtual void setBackground(LabelBackground background);
    // Light, then dark; the outputs are untouched for an empty handle.
    virtual void backgroundColors(Color& light, Color& dark) const;
    virtual void setBackgroundColors(const Color& light, const Color& dark);
    // False, the outputs untouched, while the label draws in the interface colours.
    virtual bool textColors(Color& light, Color& dark) const;
    virtual void setTextColors(const Color& light, const Color& dark);

    // Each getter answers a new handle of the linked thing (the caller deletes it), or null. Linking one of a field,
    // a view and a panel drops the others; a field or view has one label, so linking it here unlinks its previous one.
    virtual TextField* textField() const;
    virtual void setTextField(TextField& field);
    virtual void clearTextField();
    virtual TextView* textView() const;
    virtual void setTextView(TextView& view);
    virtual void clearTextView();
    virtual Panel* popupPanel() const;
    virtual void setPopupPanel(Panel& panel);
    virtual void clearPopupPanel();

    // The click callback, then the link's action, as a user click.
    virtual void click();
    virtual Callback* clickCallback() const;
    virtual void setClickCallback(const Callback& callback);
    virtual void doubleClick();
    virtual Callback* doubleClickCallback() const;
    virtual void setDoubleClickCallback(const Callback& callback);
    virtual ImageWithRolloverIDs imageIDs() const;
    // Keeps the current rollover-background flag; a caption label takes no pictures.
    virtual void setImageIDs(const ImageWithRolloverIDs& ids);
    virtual SVGWithRolloverIDs svgIDs() const;
    virtual void setSVGIDs(const SVGWithRolloverIDs& ids);
    virtual bool hasRolloverBackground() const;
    // Into both picture records.
    virtual void setRolloverBackground(bool rollover);
    virtual bool isDraggable() const;
    virtual void setDraggable(bool draggable);
    // The text a drag carries.
    virtual std::string dragData() const;
    virtual void setDragData(const std::string& data);
    virtual bool isDroppable() const;
    virtual void setDroppable(bool droppable);
    virtual Callback* dropCallback() const;
    virtual void setDropCallback(const Callback& callback);
    // While the drop callback runs: the dropped text and where it fell; "" and (0, 0) otherwise.
    virtual std::string droppedText() const;
    virtual Point dropPoint() const;
};

} // namespace vkc::core
