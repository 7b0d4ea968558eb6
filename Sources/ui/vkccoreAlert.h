// The core's alerts: a message with one button and a question with two, shown by the interface layer.
#pragma once

#include <cstdint>
#include <string>

namespace vkc::core {

// Returns when the alert is closed; nothing is shown while alerts are off or there is no interface layer.
void alert(const std::string& message);
// 1 for the first button, 2 for the second, 3 when closed otherwise; 1 when nothing could be shown, 0 for any answer
// the interface layer should not give.
int32_t question(const std::string& message, const std::string& firstLabel, const std::string& secondLabel);

} // namespace vkc::core
