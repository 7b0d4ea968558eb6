#include "vkcpuiPanel.h"

namespace vkc::pui {

Panel::Panel() = default;

Panel::~Panel() = default;

} // namespace vkc::pui
