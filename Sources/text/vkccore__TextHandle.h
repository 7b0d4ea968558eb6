// What every public text handle is: a small polymorphic object sharing one wrapper with every other handle of the same
// host object, doing nothing as a null handle. A kind derives from __TextHandle<Kind, Wrapper, Value>; its own
// virtual operations follow the six common ones declared here. The members are defined in vkccore__TextHandleImpl.h
// and instantiated once per kind in the kind's source, so a public header needs only declarations of the wrapper and
// value classes.
#pragma once

#include "vkcaip__Shared.h"

namespace vkc::core {

template <class Kind, class Wrapper, class Value> class __TextHandle {
public:
    using WrapperType = Wrapper;

    virtual ~__TextHandle();
    // Shares the other handle's wrapper; nothing when the other is this handle. The kind's implicit copy assignment
    // overrides this and runs the protected one below.
    virtual Kind& operator=(const Kind& other);
    // The same wrapper; two null handles are equal. Both sides are taken as this class: with the other side taken as
    // the kind, C++20 finds a == b and its reverse b == a equally good and calls the comparison ambiguous.
    virtual bool operator==(const __TextHandle& other) const;
    virtual bool operator!=(const __TextHandle& other) const;
    // A new copy of the wrapper's value object (one more host reference), owned by the caller; null for a null handle.
    virtual Value* ateObject() const;
    virtual bool isNull() const;

    // Internal: the wrapper held, or null.
    Wrapper* wrapper() const { return wrapper_; }

protected:
    __TextHandle() = default;
    // Shares impl: the registry finds it through its host reference and counts this handle's reference.
    explicit __TextHandle(const Wrapper& impl);
    __TextHandle(const __TextHandle& other);
    __TextHandle& operator=(const __TextHandle& other);

private:
    void assign(const __TextHandle& other);
    void drop();

    Wrapper* wrapper_ = nullptr;
};

// The wrapper a handle shares, without a reference added; null for a null handle.
template <class Kind, class Wrapper, class Value>
Wrapper* directImpl(const __TextHandle<Kind, Wrapper, Value>& handle) {
    return handle.wrapper();
}

} // namespace vkc::core
