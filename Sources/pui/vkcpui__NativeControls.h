// The makers of the Windows controls, as the widget layer sees them. The controls sit above this layer, so a widget
// never names a control class: it asks this table for a new control object with itself as owner, then creates the
// window through the control's MFC base class. The controls layer installs its table at the interface layer's
// start-up and removes it at shutdown; without a table no control can be made and creation fails cleanly.
#pragma once

#include "windows.h"

class CButton;
class CDialog;
class CWnd;

namespace vkc::pui {

class BorderlessPanel;
class Button;
class Checkbox;
class ComboBox;
class CustomWidget;
class Label;
class ModalDialog;
class PopupMenu;
class RadioButton;
class TextField;
class TextView;
class Widget;
class Window;

class __NativeControls {
public:
    virtual ~__NativeControls();

    // A new, not yet created button control owned by `owner`; the caller creates its window (CButton::Create)
    // and deletes the object. Null when none can be made.
    virtual CButton* newTextButton(Button* owner) = 0;
    virtual CButton* newImageButton(Button* owner) = 0;

    // The other owner-drawn button controls, made the same way. These and the makers below answer null here: a
    // table that does not make a kind leaves its widgets without a control.
    virtual CButton* newTextLabel(Label* owner);
    virtual CButton* newImageLabel(Label* owner);
    virtual CButton* newCheckbox(Checkbox* owner);
    virtual CButton* newTextRadioButton(RadioButton* owner);
    virtual CButton* newImageRadioButton(RadioButton* owner);

    // The edit and combo-box controls are created through their own classes' creation, which this layer cannot
    // name (the text field's also attaches its drop target, the combo box's wraps its edit field). Each maker makes
    // the object for `owner` and creates its window with the style, the rectangle in `parent`'s client area,
    // `parent` and the control identifier. The caller takes the object and deletes it; null when none can be made
    // or the window could not be created (the maker has then deleted the object).
    virtual CWnd* createTextField(TextField* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual CWnd* createTextView(TextView* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual CWnd* createPopupMenu(PopupMenu* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual CWnd* createComboBox(ComboBox* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // A new, not yet created view: the child window carrying a Window's widgets. The caller creates its window
    // (CWnd::CreateEx) and hands it its Window; it does not delete the object (the view goes with its window).
    virtual CWnd* newView() = 0;
    virtual void setViewWindow(CWnd* view, Window* window) = 0;

    // A new, not yet created native dialog of `owner`, made from dialog template 20 with `parent` as its owner
    // window; the caller creates its window (CDialog::Create) and deletes the object.
    virtual CDialog* newModalDialog(ModalDialog* owner, CWnd* parent) = 0;
    // The same for a borderless panel's pop-up window; null here.
    virtual CDialog* newBorderlessPanel(BorderlessPanel* owner, CWnd* parent);
    // The custom widget's window, made and created as the text field's is (its creation attaches a drop target);
    // null here.
    virtual CWnd* createCustomWidget(CustomWidget* owner, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The one tooltip window of the plug-in. `sharedTooltip` is null until `makeSharedTooltip` made it; the maker
    // returns the new, not yet created object (template 20, `parent`), which this table keeps and deletes at
    // shutdown. The widget is the one whose tooltip the window paints (not owned; null: none).
    virtual CDialog* sharedTooltip() = 0;
    virtual CDialog* makeSharedTooltip(CWnd* parent) = 0;
    virtual void setTooltipWidget(Widget* widget) = 0;
    virtual Widget* tooltipWidget() = 0;
};

// The installed table; null when none is installed (then no control can be made).
__NativeControls* __nativeControls();
// Installs `controls` (not owned; null removes the table).
void __setNativeControls(__NativeControls* controls);

} // namespace vkc::pui
