// A label: a caption, or a picture when it has image identifiers. Its owner-drawn control may fill a background of
// its own (a rectangle or a rounded shape in a light and a dark colour), draw the caption in custom colours, draw it
// as a link while a panel is linked, and be the source and the target of a text drag.
#pragma once

#include "vkcaipColor.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpuiClickWidget.h"
#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiDraggableWidget.h"
#include "vkcpuiDroppableWidget.h"
#include "vkcpuiImageWidget.h"
#include "vkcpuiTextWidget.h"

#include <memory>

namespace vkc::pui {

class Panel;
class TextField;
class TextView;

class Label : public TextWidget,
              public ClickWidget,
              public DraggableWidget,
              public DroppableWidget,
              public ImageWidget,
              public CustomEventsWidget {
public:
    // Background codes.
    enum : int32_t { kNoBackground = 0, kRectangleBackground = 10, kRoundedBackground = 20, kPillBackground = 30 };
    // The height of a text label's frame.
    static constexpr double kTextHeight = 14.0;

    // A text label at `position`, `width` wide and 14 high.
    Label(const aip::Point& position, double width, const std::string& text);
    // An image label whose control fills `frame` exactly.
    Label(const aip::Rect& frame, const ImageIDRecord& ids);
    ~Label() override;

    // A label with the same frame, text, pictures, background and colours and copies of its click, double-click
    // and drop callbacks; no link, no pop-up, not draggable, not droppable.
    Widget* clone() const override;

    // The click callback; then, when the label is enabled: a linked field or view gets the focus with its whole
    // text selected, or a linked panel's pop-up opens under the label (or closes, when it is open).
    void fireClick() override;
    // A text label ignores new pictures: only the rollover-background flag reaches both of its records.
    void setImageIDs(const ImageIDRecord& ids) override;
    void setSVGIDs(const SVGIDRecord& ids) override;

    // An image label shows no text: it reads "" and ignores a new text; its style setters do nothing and its
    // alignment reads 0.
    std::string text() override;
    void setText(const std::string& text) override;
    void setBold(bool bold) override;
    void setItalic(bool italic) override;
    int32_t alignment() const override;
    void setAlignment(int32_t alignment) override;

    virtual int32_t background() const;
    // Stores the code unchecked and repaints.
    virtual void setBackground(int32_t background);
    virtual void backgroundColors(aip::Color& light, aip::Color& dark) const;
    virtual void setBackgroundColors(const aip::Color& light, const aip::Color& dark);
    // False, the outputs untouched, until text colours are set.
    virtual bool textColors(aip::Color& light, aip::Color& dark) const;
    virtual void setTextColors(const aip::Color& light, const aip::Color& dark);
    // The linked text field or text view (not owned); a label links one of a field, a view and a panel, and a field
    // or view has one label. Linking one unlinks the others and the field's or view's previous label.
    virtual TextField* textField() const;
    virtual void setTextField(TextField* field);
    virtual TextView* textView() const;
    virtual void setTextView(TextView* view);
    // The panel the label is linked to (not owned); null when none.
    virtual Panel* popupPanel() const;
    // Links the panel (null unlinks), dropping a field or view link and a pop-up of another panel, and repaints: a
    // linked label draws as a link.
    virtual void setPopupPanel(Panel* panel);
    // The pop-up showing the linked panel; null until a click opened one, or after it was deleted elsewhere.
    BorderlessPanel* popup() { return popup_.get(); }

    // An image label's control, or a text label's with custom events on so that a press starts tracking; then the
    // font, the common set-up and the created flag.
    void create(Window* window) override;

private:
    Label(const Label& other);
    // Before a field or view is linked: the panel and its pop-up go, or the field's or view's back-link.
    void dropLink();
    // Only the rollover-background flag, into both picture records.
    void copyRolloverFlag(bool rollover);

    int32_t background_ = kNoBackground;
    aip::Color lightBackground_;
    aip::Color darkBackground_;
    std::unique_ptr<aip::Color> lightText_;
    std::unique_ptr<aip::Color> darkText_;
    TextField* textField_ = nullptr;
    TextView* textView_ = nullptr;
    Panel* popupPanel_ = nullptr;
    __PopupHold popup_;
};

} // namespace vkc::pui
