/*
 * Collects the names of features the host did not make and reports them in `finish`, by exception
 * for required ones and by alert for optional ones.
 */
#include "vkccoreStartupFeatures.h"

#include "vkccoreAlert.h"

#include <stdexcept>
#include <utility>

namespace vkc::core {

namespace {

// Joins the names from index `from` on: for A, B, C it gives "A, B and C" from 0 and "B and C"
// from 1.
std::string listed(const std::vector<std::string>& features, size_t from) {
    std::string text;
    for (size_t i = from; i < features.size(); ++i)
        text += (i == from ? "" : i + 1 == features.size() ? " and " : ", ") + features[i];
    return text;
}

} // namespace

StartupFeatures::StartupFeatures(std::string plugin) : plugin_(std::move(plugin)) {}

bool StartupFeatures::required(const std::string& feature, bool made) {
    if (!made)
        required_.push_back(feature);
    return made;
}

bool StartupFeatures::optional(const std::string& feature, bool made) {
    if (!made)
        optional_.push_back(feature);
    return made;
}

// Required features come first, so a throw leaves the optional ones untold. `required_` is not
// cleared, so a later call throws again.
void StartupFeatures::finish() {
    if (!required_.empty())
        throw std::runtime_error(plugin_ + " could not add " + listed(required_, 0) + "; it cannot start without " +
                                 (required_.size() == 1 ? "it." : "them."));
    if (told_ == optional_.size())
        return;
    const bool one = optional_.size() - told_ == 1;
    const std::string text =
        plugin_ + " could not add " + listed(optional_, told_) + "; it goes on without " + (one ? "it." : "them.");
    // Moved on before the alert, so a call made while it shows finds nothing new.
    told_ = optional_.size();
    alert(text);
}

} // namespace vkc::core
