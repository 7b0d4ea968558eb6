// The public base of window handles: a pointer to a shared, counted container whose record owns the interface-layer
// window, one clone of every widget added (so a widget lives at least as long as its window) and the window's tab
// order. Without the plug-in object and its globals a handle is empty and every operation does nothing.
#pragma once

#include "vkccoreWidget.h"

#include <cstdint>
#include <vector>

namespace vkc::pui {
class Panel;
}

namespace vkc::core {

class TabOrder;
class WidgetGroup;
class __IntWindowContainer;

// The public window kinds.
enum WindowType : int32_t {
    kUnknownWindowType = 0,
    kControlBarWindowType = 10,
    kModalDialogWindowType = 20,
    kPanelWindowType = 30,
    kFloatingDialogWindowType = 40,
};

class Window {
public:
    Window(const Window&) = delete;
    // Gives up this handle's share. A subclass's destructor must do nothing for a handle without a container: the
    // window's record keeps one such handle of the subclass for its widgets.
    virtual ~Window();

    // A new heap handle of the same class sharing this one's window; the caller deletes it.
    virtual Window* clone() const = 0;
    // True when there is no record or no interface-layer window.
    virtual bool isEmpty() const;
    virtual WindowType type() const;
    // Equal when neither has a container, when both have containers without records, or when both have records in
    // the same container.
    virtual bool operator==(const Window& other) const;
    virtual bool operator!=(const Window& other) const;
    virtual bool isVisible() const = 0;
    virtual void show() = 0;
    // Copies of the window's widget clones (still the window's).
    virtual std::vector<Widget*> widgets() const;
    // Keeps a clone of the widget and names this window as its window; false for an empty widget or one already
    // in a window (this one or another). The window classes then place the widget on their interface-layer window.
    virtual bool addWidget(const Widget& widget);
    // Lets the widget's clone go; false when the widget is not here or empty.
    virtual bool removeWidget(const Widget& widget);
    // Each of the group's widgets in order through `addWidget`; stops with false at the first that fails, leaving
    // those before it added.
    virtual bool addWidgets(const WidgetGroup& group);
    virtual bool removeWidgets(const WidgetGroup& group);
    virtual TabOrder* tabOrder() const;
    virtual void update() = 0;
    virtual double scaleFactor() const;
    // Assigning through the base changes nothing: only a handle of the same class may share another's window.
    virtual Window& operator=(const Window& other);

protected:
    // An empty handle with a container of its own.
    Window();
    // With the globals: a record of the kind for the public code (10 control bar, 20 modal dialog, 30 panel,
    // 40 floating dialog; another code gives kind 0) with a new tab order, registered. The subclass then gives it
    // its interface-layer window.
    explicit Window(int32_t typeCode);
    // Gives up this handle's share and takes one of the other's container; nothing without the core globals or
    // when either handle has no container.
    void share(const Window& other);
    // For a copy constructor: this handle's container, new and listed nowhere, gives way to the other's, counted up.
    void adopt(const Window& other);
    // Gives up this handle's share, as the destructor does: the last one unregisters the container, deletes the
    // tab order, then the container with the widget clones and the interface-layer window.
    void release();
    // The record's own handle of this class, made on first need; null without a record.
    Window* holderHandle();

    __IntWindowContainer* container_ = nullptr;

    friend pui::Panel* panelImpl(const Window& window);
    friend __IntWindowContainer* __windowContainer(const Window& window);
    friend void __dropWindowHolder(Window*& holder);
};

// The interface-layer panel of a panel handle; null for other kinds or when a link is missing.
pui::Panel* panelImpl(const Window& window);
__IntWindowContainer* __windowContainer(const Window& window);
// Deletes a record's own handle without touching the container it shares uncounted.
void __dropWindowHolder(Window*& holder);

} // namespace vkc::core
