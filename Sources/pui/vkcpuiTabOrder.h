// The order in which the Tab key moves the keyboard focus through widgets: a list of widgets (not owned) that the
// text controls walk forwards on Tab and backwards on Shift+Tab.
#pragma once

#include "vkcutilsList.h"

#include <memory>

namespace vkc::pui {

class Widget;

class TabOrder {
public:
    TabOrder();
    TabOrder(const TabOrder&) = delete;
    TabOrder& operator=(const TabOrder&) = delete;
    // The listed widgets forget this order.
    virtual ~TabOrder();

    // False for null.
    bool contains(Widget* widget) const;
    // Null or already listed does nothing. A widget another order lists leaves that one first: a widget belongs
    // to one order at a time.
    void append(Widget* widget);
    void prepend(Widget* widget);
    // Unlists the first (last) widget and returns it, its order forgotten; null when the list is empty.
    Widget* takeFirst();
    Widget* takeLast();
    // Focuses the first enabled and visible widget after (before) `widget`, wrapping around to the start (end),
    // which may be `widget` itself. A widget not listed starts the walk at the start (end). A text field gets its
    // whole text selected.
    void focusNext(Widget* widget);
    void focusPrevious(Widget* widget);

    // The widgets in focus order; a destroyed widget takes itself out.
    utils::List<Widget*>* widgets() const { return widgets_.get(); }

private:
    void list(Widget* widget, bool atFront);

    std::unique_ptr<utils::List<Widget*>> widgets_;
};

} // namespace vkc::pui
