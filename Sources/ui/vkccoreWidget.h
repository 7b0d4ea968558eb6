// The public base of every widget handle. A handle owns nothing itself: it shares a counted container whose record
// owns the interface layer's widget. Copies share, `clone` shares into a new heap handle, `duplicate` copies the
// widget into a new handle, the last handle to go deletes the widget. Without the plug-in object and its globals
// every operation does nothing and answers the empty value of its type.
#pragma once

#include "vkccorePoint.h"
#include "vkccoreRect.h"
#include "vkccoreSize.h"

#include <cstdint>
#include <string>

namespace vkc::pui {
class Widget;
}

namespace vkc::core {

class Window;
class __IntWidgetContainer;

// The public widget kinds; the interface layer numbers its kinds differently.
enum WidgetType : int32_t {
    kUnknownWidgetType = 0,
    kBoxWidgetType = 10,
    kButtonWidgetType = 20,
    kCheckboxWidgetType = 30,
    kColumnViewWidgetType = 40,
    kComboBoxWidgetType = 50,
    kColorWellWidgetType = 60,
    kCustomWidgetType = 70,
    kDividerWidgetType = 80,
    kHierarchicalColumnViewWidgetType = 85,
    kHierarchicalViewWidgetType = 90,
    kLabelWidgetType = 100,
    kListViewWidgetType = 110,
    kPopupMenuWidgetType = 120,
    kRadioButtonWidgetType = 130,
    kSliderWidgetType = 140,
    kStepperWidgetType = 150,
    kTextFieldWidgetType = 160,
    kTextViewWidgetType = 170,
    kWebViewWidgetType = 180,
};

// The public kind of an interface-layer kind code; 0 for a code without one (a divider is a box there).
WidgetType __publicWidgetType(int32_t platformType);

class Widget {
public:
    virtual ~Widget();

    // A new heap handle of the same class sharing this one's widget; the caller deletes it.
    virtual Widget* clone() const = 0;
    // A new heap handle over a copy of the widget, with its own control identifier; null when the handle is empty
    // or its widget is not of the handle's class.
    virtual Widget* duplicate() const = 0;
    // The native control, opaque.
    virtual void* platformWidget() const;
    virtual bool isEmpty() const;
    // By control identifier. A widget left without one (all taken) equals only itself.
    virtual bool operator==(const Widget& other) const;
    virtual bool operator!=(const Widget& other) const;
    virtual WidgetType type() const;
    // The window handle the widget was added through, kept by that window; null while in no window.
    virtual Window* window() const;
    virtual Rect frame() const;
    virtual void setFrame(const Rect& frame);
    virtual void offset(double dx, double dy);
    virtual std::string text() const;
    virtual void setText(const std::string& text);
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual bool isVisible() const;
    virtual void setVisible(bool visible);
    virtual void setPosition(const Point& position);
    virtual void setSize(const Size& size);
    virtual void setWidth(double width);
    virtual void setHeight(double height);
    virtual bool hasFocus() const;
    virtual void focus();
    // While this widget has the focus, the focus goes to the host's main window, or to the widget's own dialog or
    // panel frame (no control focused) when the main window cannot take it; otherwise nothing happens.
    virtual void unfocus();
    virtual std::string tooltip() const;
    virtual void setTooltip(const std::string& tooltip);
    virtual void update();
    // Assigning through the base changes nothing: only a handle of the same class may share another's widget.
    virtual Widget& operator=(const Widget& other);

protected:
    // An empty handle: a container of its own, count 1, no widget.
    Widget();
    // Shares the other's container.
    Widget(const Widget& other);

    // True when the plug-in object, its interface globals and its core globals all exist.
    static bool __globalsReady();
    // The new widget becomes this handle's, and its container is registered under the widget's control identifier.
    void __own(pui::Widget* widget);
    // Deletes a widget no handle took. Here, where pui::Widget is only declared, a delete would skip its destructor;
    // this one is compiled where the class is complete.
    static void __discard(pui::Widget* widget);
    // Gives up this handle's share and takes one of the other's container. Nothing for a handle assigned to itself,
    // without the globals, or when either handle has no container.
    void __shareFrom(const Widget& other);
    // `fresh`, a handle just made empty, drops its own container and shares this one's (when this has one).
    void __shareInto(Widget& fresh) const;
    // Gives up this handle's share: the last one unregisters the container and deletes it with the widget, while
    // the entry-ownership flags are lowered so that public entries keep their records. Nothing without the globals.
    void __release();

    __IntWidgetContainer* container_ = nullptr;

    friend pui::Widget* widgetImpl(const Widget& widget);
    friend __IntWidgetContainer*& __containerOf(Widget& widget);
    friend __IntWidgetContainer* __widgetContainer(const Widget& widget);
};

// The interface-layer widget behind a handle; null as soon as a link is missing.
pui::Widget* widgetImpl(const Widget& widget);
// The handle's container slot, for code that hands a container to an empty handle.
__IntWidgetContainer*& __containerOf(Widget& widget);
__IntWidgetContainer* __widgetContainer(const Widget& widget);

} // namespace vkc::core
