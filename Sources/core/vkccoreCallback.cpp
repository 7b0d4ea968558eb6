/*
 * Copies a handler through its virtual clone(), so the concrete class decides the copy's type.
 */
#include "vkccoreCallback.h"

namespace vkc::core {

Callback::~Callback() = default;

Callback* cloneCallback(const Callback& callback) {
    return callback.clone();
}

} // namespace vkc::core
