// The text style of a control that shows text: bold, italic and alignment (1 left, 2 centre, 3 right). Bold is a
// face of its own ("Tahoma Bold"), not a weight.
#pragma once

#include "vkcpuiWidget.h"

#include <cstdint>

namespace vkc::pui {

class TextWidget : public virtual Widget {
public:
    TextWidget();
    ~TextWidget() override;

    virtual bool isBold() const;
    // Stores the flag, applies the font and repaints the native control.
    virtual void setBold(bool bold);
    virtual bool isItalic() const;
    virtual void setItalic(bool italic);
    virtual int32_t alignment() const;
    // Stores the value. A text field or text view that has its control makes it anew, since the edit control
    // takes its alignment only when it is created; then the control repaints.
    virtual void setAlignment(int32_t alignment);

    // "Tahoma" or "Tahoma Bold", italic by the flag, at `fontSize` points.
    void applyFont() override;

private:
    void repaint();

    bool bold_ = false;
    bool italic_ = false;
    int32_t alignment_ = 1;
};

} // namespace vkc::pui
