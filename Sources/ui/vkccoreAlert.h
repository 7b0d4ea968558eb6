// The core's alerts: a message with one button and a question with two, shown by the interface layer.
#pragma once

#include <cstdint>
#include <string>

namespace vkc::core {

// Returns when the alert is closed; nothing is shown while alerts are off or there is no interface layer.
void alert(const std::string& message);
// 3 for the first button (or Enter), 2 for the second (or Escape, or the close box), 1 when it ended otherwise or
// nothing could be shown; 0 for any answer the interface layer should not give.
int32_t question(const std::string& message, const std::string& firstLabel, const std::string& secondLabel);

} // namespace vkc::core
