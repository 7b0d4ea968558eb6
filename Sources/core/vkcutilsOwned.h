// Owning results: an operation that hands out a new handle or object gives it as a std::unique_ptr, null for none.
#pragma once

#include <memory>

namespace vkc::utils {

// Deletes what an owning result holds, through its virtual destructor, and leaves it null; nothing when it is null.
template <class T> void deleteOwned(std::unique_ptr<T>& owned) {
    owned.reset();
}

} // namespace vkc::utils
