// Doubles for the handle tests: a bare interface-layer widget of a type code the test chooses, a public handle class
// over it built on the shared handle body, and a public window class over a bare interface-layer window.
#pragma once

#include "vkcaipRect.h"
#include "vkccoreWindow.h"
#include "vkccore__IntWindowContainer.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"

#include <functional>
#include <string>

namespace vkctest {

class PlainWidget : public vkc::pui::Widget {
public:
    PlainWidget(int32_t type, const vkc::aip::Rect& frame, const std::string& text) : Widget(type, frame, text) {}
    ~PlainWidget() override {
        if (onDestroy)
            onDestroy();
    }
    Widget* clone() const override {
        // `text` reads the native control when there is one, hence not const.
        return new PlainWidget(type(), frameInWindow(nullptr), const_cast<PlainWidget*>(this)->text());
    }

    // Run by the destructor.
    std::function<void()> onDestroy;
};

class PlainHandle : public vkc::core::__WidgetHandle<PlainHandle, PlainWidget> {
public:
    PlainHandle() = default;
    PlainHandle(int32_t type, const vkc::core::Rect& frame, const std::string& text)
        : __WidgetHandle(vkc::core::__makeWidget, type, vkc::core::rectImpl(frame), text) {}
};

// A second handle class over the same widget kind, for tests of class checks.
class OtherHandle : public vkc::core::__WidgetHandle<OtherHandle, PlainWidget> {
public:
    OtherHandle() = default;
};

class PlainWindow : public vkc::core::Window {
public:
    PlainWindow() = default;
    // A window of the public type code over a bare interface-layer window without a view.
    explicit PlainWindow(int32_t typeCode) : Window(typeCode) {
        if (container_ && container_->data)
            container_->data->setPlatformWindow(new vkc::pui::Window(nullptr));
    }
    // The container made for this handle is nobody's yet: it goes at once and the other's is shared.
    PlainWindow(const PlainWindow& other) : Window() {
        if (!other.container_)
            return;
        delete container_;
        container_ = other.container_;
        ++container_->refCount;
    }
    PlainWindow& operator=(const PlainWindow& other) {
        share(other);
        return *this;
    }

    Window* clone() const override { return new PlainWindow(*this); }
    bool isVisible() const override { return false; }
    void show() override {}
    void update() override {}
};

} // namespace vkctest
