// The framework's own stored call of a member function: the core template over the internal handler family.
#pragma once

#include "vkccore__Callback.h"
#include "vkcutilsCallback.h"

namespace vkc::utils {

template <class T> using __Callback = core::__Callback<T, Callback>;

} // namespace vkc::utils
