// The background of an unselected row of the list and tree widgets. The widgets give it to their controls as the
// list background, and the controls paint plain rows in it, so both ask this one rule.
#pragma once

#include "vkcaipColor.h"

namespace vkc::pui {

class Widget;

// White in a light interface; in a dark one the grey derived from the host's window colour (the dialog element in
// modal and floating dialogs, the panel element elsewhere and without an owner or window). White without the host
// facade.
aip::Color __plainRowColor(const Widget* owner);

} // namespace vkc::pui
