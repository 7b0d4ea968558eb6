/*
 * Gives the abstract callback base its one out-of-line destructor definition.
 */
#include "vkcutilsCallback.h"

namespace vkc::utils {

Callback::~Callback() = default;

} // namespace vkc::utils
