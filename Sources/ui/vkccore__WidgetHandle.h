// The body every widget handle class shares: its empty form, its form that makes a new interface-layer widget,
// copying, `clone`, `duplicate`, same-class assignment and the lookup of its widget (`__platform`). A class X derives
// from __WidgetHandle<X, pui::X> and adds only its constructors with arguments (passing them on after `__makeWidget`)
// and its own operations:
//
//     class Button : public __WidgetHandle<Button, pui::Button> {
//     public:
//         Button() = default;
//         explicit Button(const std::string& text) : __WidgetHandle(__makeWidget, text) {}
//     };
#pragma once

#include "vkccoreWidget.h"
#include "vkccore__IntWidgetContainer.h"

#include <utility>

namespace vkc::core {

struct __MakeWidget {};
inline constexpr __MakeWidget __makeWidget{};

template <class X, class P> class __WidgetHandle : public Widget {
public:
    // The handle's interface-layer widget of class P; null, so that nothing happens, without the globals, for an
    // empty handle or for one holding another class.
    static P* __platformOf(const Widget& handle) {
        return __globalsReady() ? dynamic_cast<P*>(widgetImpl(handle)) : nullptr;
    }

    Widget* clone() const override {
        X* copy = new X();
        __shareInto(*copy);
        return copy;
    }

    Widget* duplicate() const override {
        P* source = __platform();
        if (!source)
            return nullptr;
        // The widget's own copy: a new control identifier, no native control, no window.
        pui::Widget* copied = source->clone();
        auto* typed = dynamic_cast<P*>(copied);
        if (!typed) {
            __discard(copied);
            return nullptr;
        }
        X* handle = new X();
        handle->__own(typed);
        return handle;
    }

    // Gives up this handle's widget and shares the other's.
    virtual X& operator=(const X& other) {
        __shareFrom(other);
        return static_cast<X&>(*this);
    }

protected:
    P* __platform() const { return __platformOf(*this); }

    __WidgetHandle() = default;
    __WidgetHandle(const __WidgetHandle& other) = default;
    // A new interface-layer widget made from the arguments; the handle stays empty without the globals.
    template <class... Args> explicit __WidgetHandle(__MakeWidget, Args&&... args) {
        if (__globalsReady())
            __own(new P(std::forward<Args>(args)...));
    }

    // What X's own copy assignment runs.
    __WidgetHandle& operator=(const __WidgetHandle& other) {
        __shareFrom(other);
        return *this;
    }
};

} // namespace vkc::core
