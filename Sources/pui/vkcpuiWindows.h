// Operations over every open window of a kind, as the interface layer's record lists them.
#pragma once

#include <cstdint>
#include <string>

namespace vkc::utils {
class Callback;
}

namespace vkc::pui {

class Window;

// Each panel of the list is asked to hide; a panel may leave the list meanwhile.
void hideBorderlessPanels();
// Hides the visible borderless panel whose window `window` is, stamping its close time as every other way of
// closing it does; false when `window` belongs to no visible borderless panel.
bool closeBorderlessPanelOf(const Window* window);

// Redraw the windows of each kind in the current interface colours.
void refreshControlBars();
void refreshModalDialogs();
void repaintFloatingDialogs();
void refreshPanels();
void repaintBorderlessPanels();

// Key-press callbacks by key code; the table owns them.
void registerKeyCallback(uint32_t key, utils::Callback* callback);
bool hasKeyCallback(uint32_t key);
// Deletes every registered key-press callback and the table.
void clearKeyCallbacks();

// A modal alert with one button; nothing is shown while alerts are off or there is no interface layer.
void messageAlert(const std::string& message);
// A modal alert with two buttons: 1, 2 or 3 for the ways it was closed; 1 when nothing could be shown.
int32_t questionAlert(const std::string& message, const std::string& first, const std::string& second);

} // namespace vkc::pui
