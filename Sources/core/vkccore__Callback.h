// A stored call of one argument-less member function on one object. The target is shared, never owned. One template
// serves both handler families: Base is the public core::Callback or the framework's own utils::Callback.
#pragma once

#include "vkccoreCallback.h"

namespace vkc::core {

template <class T, class Base = Callback> class __Callback : public Base {
public:
    using Method = void (T::*)();

    __Callback(T* target, Method method) : target_(target), method_(method) {}
    // The alternate is only consulted when the primary method is empty.
    __Callback(T* target, Method method, Method alternate) : target_(target), method_(method), alternate_(alternate) {}

    void execute() override {
        if (!target_)
            return;
        if (method_)
            (target_->*method_)();
        else if (alternate_)
            (target_->*alternate_)();
    }
    Base* clone() const override { return new __Callback(*this); }

    T* target() const { return target_; }
    Method method() const { return method_; }
    Method alternateMethod() const { return alternate_; }

    friend bool operator==(const __Callback& a, const __Callback& b) {
        return a.target_ == b.target_ && a.method_ == b.method_ && a.alternate_ == b.alternate_;
    }

private:
    T* target_ = nullptr;
    Method method_ = nullptr;
    Method alternate_ = nullptr;
};

} // namespace vkc::core
