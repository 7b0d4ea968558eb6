// The members of the public text handle, for the one source per kind that instantiates them, and the two shapes in
// which text operations hand their results to the caller.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"
#include "vkccore__TextHandle.h"
#include "vkcutilsVector.h"

#include <vector>

namespace vkc::core {

template <class Kind, class Wrapper, class Value> __TextHandle<Kind, Wrapper, Value>::~__TextHandle() {
    drop();
}

template <class Kind, class Wrapper, class Value>
Kind& __TextHandle<Kind, Wrapper, Value>::operator=(const Kind& other) {
    assign(other);
    return static_cast<Kind&>(*this);
}

template <class Kind, class Wrapper, class Value>
bool __TextHandle<Kind, Wrapper, Value>::operator==(const __TextHandle& other) const {
    return wrapper_ == other.wrapper_;
}

template <class Kind, class Wrapper, class Value>
bool __TextHandle<Kind, Wrapper, Value>::operator!=(const __TextHandle& other) const {
    return !(*this == other);
}

template <class Kind, class Wrapper, class Value> Value* __TextHandle<Kind, Wrapper, Value>::ateObject() const {
    return wrapper_ ? new Value(wrapper_->ateObject()) : nullptr;
}

template <class Kind, class Wrapper, class Value> bool __TextHandle<Kind, Wrapper, Value>::isNull() const {
    return wrapper_ == nullptr;
}

template <class Kind, class Wrapper, class Value>
__TextHandle<Kind, Wrapper, Value>::__TextHandle(const Wrapper& impl) {
    // The temporary's count comes and goes.
    Value held = impl.ateObject();
    auto* ref = vkc::aip::heldHandle(&held);
    wrapper_ = Wrapper::getOrCreate(&ref);
}

template <class Kind, class Wrapper, class Value>
__TextHandle<Kind, Wrapper, Value>::__TextHandle(const __TextHandle& other)
    : wrapper_(vkc::aip::retainShared(other.wrapper_)) {}

template <class Kind, class Wrapper, class Value>
__TextHandle<Kind, Wrapper, Value>& __TextHandle<Kind, Wrapper, Value>::operator=(const __TextHandle& other) {
    assign(other);
    return *this;
}

template <class Kind, class Wrapper, class Value>
void __TextHandle<Kind, Wrapper, Value>::assign(const __TextHandle& other) {
    if (this == &other)
        return;
    drop();
    wrapper_ = vkc::aip::retainShared(other.wrapper_);
}

template <class Kind, class Wrapper, class Value> void __TextHandle<Kind, Wrapper, Value>::drop() {
    if (wrapper_)
        wrapper_->release();
    wrapper_ = nullptr;
}

// Releases the one wrapper reference it holds when it goes, also while an exception passes.
template <class Wrapper> class __HeldWrapper {
public:
    explicit __HeldWrapper(Wrapper* wrapper) : wrapper_(wrapper) {}
    __HeldWrapper(const __HeldWrapper&) = delete;
    __HeldWrapper& operator=(const __HeldWrapper&) = delete;
    ~__HeldWrapper() {
        if (wrapper_)
            wrapper_->release();
    }
    Wrapper* get() const { return wrapper_; }

private:
    Wrapper* wrapper_;
};

// One object as a result: a new handle made with the kind's wrap function from the wrapper the call handed over,
// whose reference is then released; null for none.
template <class Handle, class Wrapper, class Wrap> Handle* __newTextHandle(Wrapper* taken, Wrap wrap) {
    __HeldWrapper<Wrapper> held(taken);
    return taken ? new Handle(wrap(*taken)) : nullptr;
}

// Several objects as a result: new handles in the list's order, null elements skipped; the list and what it still
// holds go also when a handle cannot be made.
template <class Handle, class Wrapper, class Wrap>
std::vector<Handle*> __newTextHandles(utils::Vector<Wrapper*>* list, Wrap wrap) {
    vkc::aip::__HeldTextList<Wrapper> held(list);
    std::vector<Handle*> handles;
    if (!list)
        return handles;
    try {
        for (Wrapper*& element : *list) {
            if (!element)
                continue;
            handles.push_back(nullptr);
            handles.back() = new Handle(wrap(*element));
            element->release();
            element = nullptr;
        }
    } catch (...) {
        for (Handle* handle : handles)
            delete handle;
        throw;
    }
    return handles;
}

} // namespace vkc::core
