// The interface layer's side of one control: it keeps the control's settings (frame, text, enabled and visible
// flags, tooltip) while no native control exists, makes the native control when the widget is placed in a window,
// and replays the kept settings onto it. Each widget kind derives from it and adds its event mix-ins.
#pragma once

#include "vkcaipRect.h"
#include "vkccore__PlatformTypes.h"
#include "vkcutilsList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CButton;
class CWnd;

namespace vkc::pui {

class TabOrder;
class Window;
class __NativeControls;

// The widget kinds' type codes.
enum WidgetType : int32_t {
    kBoxWidget = 10,
    kButtonWidget = 20,
    kCheckboxWidget = 30,
    kColumnViewWidget = 40,
    kComboBoxWidget = 50,
    kColorWellWidget = 60,
    kCustomWidget = 70,
    kHierColumnViewWidget = 75,
    kHierarchicalViewWidget = 80,
    kLabelWidget = 90,
    kListViewWidget = 100,
    kPopupMenuWidget = 110,
    kRadioButtonWidget = 120,
    kSliderWidget = 130,
    kStepperWidget = 140,
    kTextFieldWidget = 150,
    kTextViewWidget = 160,
    kWebViewWidget = 180,
};

class Widget {
public:
    // One queued tooltip display. The widget's list and the scheduled display share each record, so either may go
    // first; a destroyed widget clears the widget pointer of its waiting records.
    struct _TooltipDataWin {
        bool done = false;
        bool cancelled = false;
        aip::Point position;
        Widget* widget = nullptr;
    };

    Widget(int32_t type, const aip::Rect& frame, const std::string& text);
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;
    // Takes the widget off the tooltip window, lets go of its queued tooltips, deletes the native control (which
    // destroys its window) and frees the control identifier.
    virtual ~Widget();

    virtual Widget* clone() const = 0;
    virtual int32_t type() const;
    virtual CWnd* nativeControl() const;
    virtual Window* window() const;
    // The control identifier widened with its sign.
    virtual int32_t id();
    // With a window and a native control: the control's rectangle in its parent's client area over the scale
    // factor, rounded, less the inset; otherwise the kept frame less the inset.
    virtual aip::Rect frame() const;
    // Keeps the frame plus the inset and moves a placed control there.
    virtual void setFrame(const aip::Rect& frame);
    virtual void setOrigin(const aip::Point& origin);
    virtual void offset(double dx, double dy);
    // On the creating thread a placed control's window text, which also becomes the kept text.
    virtual std::string text();
    virtual void setText(const std::string& text);
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual bool isVisible() const;
    virtual void setVisible(bool visible);
    virtual void setPosition(const aip::Point& position);
    virtual void setSize(const aip::Size& size);
    virtual void setWidth(double width);
    virtual void setHeight(double height);
    virtual bool hasFocus() const;
    virtual void focus();
    // Takes the keyboard focus from this widget only: while it (or a window inside it) has the focus, the focus goes
    // to the host's main window, or, when that cannot take it, to the widget's own top-level window with no control
    // focused. Otherwise nothing happens.
    virtual void unfocus();
    virtual void redraw();
    virtual TabOrder* tabOrder() const;
    virtual std::string tooltip() const;
    virtual void setTooltip(const std::string& tooltip);
    // Handed out on first call: the lowest free even number from 2 to 32,764. A widget that finds them all taken
    // keeps 0 for good, so its identity never changes under the handles that hold it.
    virtual uint16_t controlID();
    // The rectangle the native control is made in: its rectangle in the parent's client area over the scale factor
    // when it exists, else the kept rectangle.
    virtual aip::Rect frameInWindow(Window* window = nullptr) const;
    // "Tahoma" at `fontSize` points, sent to the native control.
    virtual void applyFont();
    // Stores the window and makes the native control; null does nothing.
    virtual void attachTo(Window* window);
    // Run when the widget leaves a window, before its control goes: the text a user typed into a text field, text
    // view or combo box is kept, and the tooltip window no longer shows this widget.
    virtual void detach(Window* window);
    virtual void refresh();
    // Points: 10 / 9 in dialogs, 8 / 7 elsewhere, the larger for the large-font languages or the large override.
    virtual int32_t fontSize() const;
    // The common part of making the native control, run by each kind's own `create` once its control exists: the
    // shared tooltip window, the widget property on the control's window, the kept settings replayed.
    virtual void create(Window* window);
    virtual double scaleFactor(Window* window) const;

    // The tab order that lists the widget sets and clears this.
    void __setTabOrder(TabOrder* order) { tabOrder_ = order; }
    // Window removal: the native window is gone, the parent forgotten.
    void __clearWindow() { window_ = nullptr; }
    // Whether the kind's `create` finished.
    bool isCreated() const { return created_; }

protected:
    // The kinds' `create`: deletes a native control left from an earlier placement, so only one ever exists.
    void discardNativeControl();
    // The destructors of kinds whose control reports to their event parts: the control goes first, while those
    // parts live, and the focus it loses on the way commits no value (the widget is going, and so may its handle).
    void discardNativeControlQuietly();
    // Takes over `control`, whose window the caller has just created (or failed to).
    void adoptNativeControl(CWnd* control);
    // Lets go of the native control without destroying its window or deleting it: for a control whose object
    // belongs to its window.
    void forgetNativeControl() { nativeControl_ = nullptr; }
    void setCreated(bool created) { created_ = created; }
    // The base of a copy: the source's kind, its control's rectangle as the kept frame (so the copy stands where and
    // as large as the source stands now, whichever constructor made it) and its inset, with `text`; no control, no
    // window.
    Widget(const Widget& source, const std::string& text);
    void setInset(const aip::Rect& inset) { inset_ = inset; }
    const aip::Rect& inset() const { return inset_; }
    // The live window of the native control; null without one.
    HWND nativeWindow() const;
    // `frameInWindow` rounded to a Windows rectangle.
    RECT creationRect(Window* window) const;
    // `applyFont` with a face and an italic flag: the text widgets choose bold by the face's name.
    void applyFontFace(const wchar_t* face, bool italic);
    // The kinds shown by an owner-drawn button control: makes the control with `make` and creates its window in
    // `window`'s view (a caption only when it shows no picture), then the font for a caption and the common set-up.
    // False, with no control kept, when there is no view, no makers, no control or no window.
    bool placeButtonControl(Window* window, const std::function<CButton*(__NativeControls&)>& make, bool picture,
                            std::uint32_t style);
    // The first steps of every kind's `create`: drops an earlier control, then makes one with `make` from the makers
    // table and `window`'s view and takes it over. `create`, when given, makes the control's window in the view; a
    // maker that makes the window itself goes without. The control, or null with none kept when there is no window,
    // view, makers or control, or its window fails.
    template <class Control>
    Control* placeNativeControl(Window* window, const std::function<Control*(__NativeControls&, CWnd&)>& make,
                                const std::function<bool(Control&, CWnd&)>& create = {}) {
        const auto made = [&make](__NativeControls& controls, CWnd& view) -> CWnd* { return make(controls, view); };
        std::function<bool(CWnd&, CWnd&)> creating;
        if (create)
            creating = [&create](CWnd& control, CWnd& view) { return create(static_cast<Control&>(control), view); };
        return static_cast<Control*>(placeControl(window, made, creating));
    }

private:
    CWnd* placeControl(Window* window, const std::function<CWnd*(__NativeControls&, CWnd&)>& make,
                       const std::function<bool(CWnd&, CWnd&)>& create);

    friend void tooltipOnMouseMove(Widget* widget);
    friend void tooltipOnMouseLeave(Widget* widget);
    // Drops finished records and marks the waiting ones cancelled.
    void cancelTooltips();

    CWnd* nativeControl_ = nullptr;
    uint16_t controlID_ = 0;
    bool noControlID_ = false;
    int32_t type_ = 0;
    Window* window_ = nullptr;
    aip::Rect frame_;
    std::string text_;
    bool enabled_ = true;
    bool visible_ = true;
    std::string tooltip_;
    aip::Rect inset_;
    TabOrder* tabOrder_ = nullptr;
    bool created_ = false;
    // The thread's platform identifier (a DWORD).
    std::uint32_t creatingThread_ = 0;
    HFONT font_ = nullptr;
    std::unique_ptr<utils::List<std::shared_ptr<_TooltipDataWin>>> tooltips_;
};

// Whether the font override is on; its large-font flag goes to `large`. False, `large` untouched, without the
// plug-in or the interface globals.
bool uiFontSizeOverride(bool& large);
// Whether interface text takes its larger size: the override's large flag when one is set, else the host's
// large-font interface languages.
bool __largeInterfaceText();
// The points of interface text in a window of `windowType` (a widget's `fontSize` there): 9 in dialogs, 7
// elsewhere, one more for the large interface text.
int32_t __interfaceFontSize(int32_t windowType);
// The host's main window from its context suite; null when it gives none.
HWND __hostMainWindow();
// The object's window while it exists; null for no object, no window or a destroyed one.
HWND __liveWindow(CWnd* wnd);
// Whether the control itself is enabled, whatever its window is: a dialog disabled under an alert leaves its
// controls as they were, and they are drawn so.
bool __enabledItself(HWND control);

} // namespace vkc::pui
