// The base of the host layer's shared wrappers (fonts, text-engine objects): one reference count, first, that
// every function handing a wrapper out raises for the receiver.
#pragma once

#include <cstdint>
#include <type_traits>

namespace vkc::aip {

struct __Shared {
    int32_t refCount = 0;
};

// One more reference on the wrapper; null passes through.
__Shared* retainShared(__Shared* shared);

template <class T> T* retainShared(T* shared) {
    static_assert(std::is_base_of_v<__Shared, T>, "only shared wrappers carry a count");
    retainShared(static_cast<__Shared*>(shared));
    return shared;
}

} // namespace vkc::aip
