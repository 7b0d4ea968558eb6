// A shared set of widget handles, added to or removed from a window together, moved, measured, enabled, shown and
// updated together. Once its first member is in a window, every member stays in that window.
#pragma once

#include "vkccorePoint.h"

#include <vector>

namespace vkc::core {

class Widget;
class __IntWidgetGroupContainer;

class WidgetGroup {
public:
    // With the globals: an empty group, registered; without them an empty handle on which nothing happens.
    WidgetGroup();
    // Shares the other's group.
    WidgetGroup(const WidgetGroup& other);
    virtual ~WidgetGroup();

    // Gives up this group and shares the other's; nothing without the globals or when either has no container.
    virtual WidgetGroup& operator=(const WidgetGroup& other);
    virtual bool operator==(const WidgetGroup& other) const;
    virtual bool operator!=(const WidgetGroup& other) const;
    // Keeps a clone of a new member. When the first member is in a window, a widget in another window is refused
    // and a widget in none is added to the first member's window.
    virtual void add(const Widget& widget);
    // Lets the member go, taking it out of its window too.
    virtual void remove(const Widget& widget);
    // Every member leaves its window and the group.
    virtual void clear();
    virtual bool contains(const Widget& widget) const;
    // Copies of the member clones (still the group's).
    virtual std::vector<Widget*> widgets() const;
    // The smallest x and y over the members' frames; (0, 0) for no members.
    virtual Point origin() const;
    // Moves every member by the same amount so that `origin` becomes the given point.
    virtual void setOrigin(const Point& origin);
    // The span of the members' frames; 0 for no members.
    virtual double width() const;
    virtual double height() const;
    virtual void setEnabled(bool enabled);
    virtual void setVisible(bool visible);
    virtual void update();

private:
    __IntWidgetGroupContainer* container_ = nullptr;
};

} // namespace vkc::core
