// One count on a shared wrapper, as the public handles hold it: a copy holds one more on the same wrapper, and the
// count goes back when the holder dies or holds another. Two holders are equal when they hold the same wrapper, or
// both none.
//
// W derives from __Shared and has `release()`, giving one count back. W may stay incomplete where the holder is
// only declared; the members that count need it complete, so a handle defines its special members where W is known.
#pragma once

#include "vkcaip__Shared.h"

#include <utility>

namespace vkc::aip {

template <class W> class __SharedRef {
public:
    __SharedRef() = default;
    // Takes over the count the caller holds on `counted`.
    explicit __SharedRef(W* counted) : wrapper_(counted) {}
    __SharedRef(const __SharedRef& other) : wrapper_(retainShared(other.wrapper_)) {}
    // The other's count is taken before this one's goes back, so self-assignment keeps the wrapper alive.
    __SharedRef& operator=(const __SharedRef& other) {
        W* held = retainShared(other.wrapper_);
        W* old = std::exchange(wrapper_, held);
        if (old)
            old->release();
        return *this;
    }
    ~__SharedRef() {
        if (wrapper_)
            wrapper_->release();
    }

    W* get() const { return wrapper_; }
    W* operator->() const { return wrapper_; }
    explicit operator bool() const { return wrapper_ != nullptr; }
    bool operator==(const __SharedRef& other) const { return wrapper_ == other.wrapper_; }

private:
    W* wrapper_ = nullptr;
};

} // namespace vkc::aip
