// The window message the pop-up menus post to themselves when a selection is confirmed. Registered once when the
// interface layer starts, before any control exists; its number then stays fixed for the life of the process.
#pragma once

#include "windows.h"

namespace vkc::pui {

// The name the message is registered under.
inline constexpr wchar_t kComboSelEndOKMessageName[] = L"VkcPluginComboSelEndOK";

// Registers the message (again answering the same number) and keeps its number; 0 when registration failed.
UINT __registerComboSelEndOKMessage();
// The kept number; 0 before registration.
UINT __comboSelEndOKMessage();
// Where the number is kept, for message maps, which read it at each dispatch (0 matches no message).
const UINT& __comboSelEndOKMessageNumber();

} // namespace vkc::pui
