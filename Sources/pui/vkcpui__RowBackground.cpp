/*
 * Chooses the colour behind plain list and tree rows from the host's theme and the type of the
 * window the owner sits in.
 */
#include "vkcpui__RowBackground.h"

#include "vkcaipIllustrator.h"
#include "vkcpuiTheme.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"

namespace vkc::pui {

namespace {

constexpr int32_t kDialogElement = 20;
constexpr int32_t kPanelElement = 10;
constexpr int32_t kBackgroundVariant = 10;

// The dark-interface grey ramp: the window's background red channel e maps to e + (128 + (71 - 128) t) / 255.
constexpr double kRampOrigin = 0.2;
constexpr double kRampStep = 32.0 / 255.0;
constexpr float kRampStart = 128.0f;
constexpr float kRampEnd = 71.0f;

} // namespace

aip::Color __plainRowColor(const Widget* owner) {
    aip::Color colour(1.0, 1.0, 1.0, 1.0);
    const aip::Illustrator* app = aip::Illustrator::instance();
    if (!app || !app->isDarkTheme())
        return colour;
    const Window* window = owner ? owner->window() : nullptr;
    // Without an owner or window the type is 0, which falls to the panel element.
    const int32_t type = window ? window->type() : 0;
    const int32_t element = (type == 2 || type == 4) ? kDialogElement : kPanelElement;
    const double e = app->themeColor(element, kBackgroundVariant).r;
    return themeGrey((e - kRampOrigin) / kRampStep, static_cast<float>(e), kRampStart, kRampEnd, colour);
}

} // namespace vkc::pui
