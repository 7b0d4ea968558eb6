/*
 * Gives the virtual destructor its one out-of-line definition.
 */
#include "vkcaipNotifyData.h"

namespace vkc::aip {

NotifyData::~NotifyData() = default;

} // namespace vkc::aip
