/*
 * Adds one reference and returns the same pointer, so calls can be chained.
 */
#include "vkcaip__Shared.h"

namespace vkc::aip {

__Shared* retainShared(__Shared* shared) {
    if (shared)
        ++shared->refCount;
    return shared;
}

} // namespace vkc::aip
