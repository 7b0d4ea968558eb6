// The focus order of a window, shared by its handles: clones of the widget handles in order, kept in step with the
// interface layer's order through which the Tab key moves the focus.
#pragma once

#include <list>

namespace vkc::core {

class Widget;
class __IntTabOrderContainer;

class TabOrder {
public:
    // With the globals: an empty order, registered; without them an empty handle on which nothing happens.
    TabOrder();
    // Shares the other's order.
    TabOrder(const TabOrder& other);

    virtual bool operator==(const TabOrder& other) const;
    virtual bool operator!=(const TabOrder& other) const;
    virtual bool contains(const Widget& widget) const;
    // Copies of the member clones (still the order's).
    virtual std::list<Widget*> widgets() const;
    // The first member clone, still the order's; null for none.
    virtual Widget* first() const;
    // A clone goes in front whether or not the widget is listed; the interface-layer order lists a widget once.
    virtual void prepend(const Widget& widget);
    // Only when the interface-layer order's first widget is the first member's: `out` (deleted first) gets a new
    // clone of that member and both orders lose it. Otherwise false and both orders stay as they are.
    virtual bool takeFirst(Widget*& out);
    virtual Widget* last() const;
    virtual void append(const Widget& widget);
    virtual bool takeLast(Widget*& out);
    // Focuses the next (previous) enabled and visible widget after (before) the given one, wrapping around.
    virtual void focusNext(const Widget& widget);
    virtual void focusPrevious(const Widget& widget);
    virtual ~TabOrder();
    // Gives up this order and shares the other's; nothing without the globals or when either has no container.
    virtual TabOrder& operator=(const TabOrder& other);

private:
    bool take(bool front, Widget*& out);

    __IntTabOrderContainer* container_ = nullptr;
};

} // namespace vkc::core
