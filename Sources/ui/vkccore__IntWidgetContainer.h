// The shared body behind every public widget handle: a counted container holding the record that owns the
// interface layer's widget. While a handle exists the container is listed in the core globals record's widget
// registry under the widget's control identifier.
#pragma once

#include <cstdint>

namespace vkc::pui {
class Widget;
}

namespace vkc::core {

class Window;

class __IntWidgetData {
public:
    // Takes the widget over.
    explicit __IntWidgetData(pui::Widget* widget);
    // A record for a widget someone else owns (a lookup that found no registered handle): never deletes it.
    __IntWidgetData(pui::Widget* widget, bool ownsWidget);
    __IntWidgetData(const __IntWidgetData&) = delete;
    __IntWidgetData& operator=(const __IntWidgetData&) = delete;
    // Deletes the widget when it owns it; the holder is forgotten.
    virtual ~__IntWidgetData();

    bool ownsWidget = true;
    pui::Widget* widget = nullptr;
    // The window handle the widget was added through; kept by that window's record, not owned here.
    Window* holder = nullptr;
    // A class's companion record; its class deletes it, never this record.
    void* extra = nullptr;
};

class __IntWidgetContainer {
public:
    __IntWidgetContainer() = default;
    explicit __IntWidgetContainer(int32_t count) : refCount(count) {}
    __IntWidgetContainer(const __IntWidgetContainer&) = delete;
    __IntWidgetContainer& operator=(const __IntWidgetContainer&) = delete;
    virtual ~__IntWidgetContainer();

    int32_t refCount = 1;
    __IntWidgetData* data = nullptr; // owned
};

// Gives up one handle's share of a widget container: the last one takes it out of the widget registry (where it is
// listed under its widget's control identifier), runs `beforeDelete` on it when given and deletes it with its widget.
// Without the plug-in object and both globals records only a container without a widget goes.
void __releaseWidgetShare(__IntWidgetContainer*& container, void (*beforeDelete)(__IntWidgetContainer&) = nullptr);

} // namespace vkc::core
