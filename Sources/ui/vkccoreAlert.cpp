/*
 * Hands the core's alerts to the interface layer and lets only answers 1 to 3 through from a
 * question, turning the rest into 0.
 */
#include "vkccoreAlert.h"

#include "vkcpuiWindows.h"

namespace vkc::core {

void alert(const std::string& message) {
    pui::messageAlert(message);
}

int32_t question(const std::string& message, const std::string& firstLabel, const std::string& secondLabel) {
    const int32_t answer = pui::questionAlert(message, firstLabel, secondLabel);
    return answer >= 1 && answer <= 3 ? answer : 0;
}

} // namespace vkc::core
