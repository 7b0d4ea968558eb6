// Small queries of the running system: the process's main thread, the modifier keys held, the Windows version.
#pragma once

#include <cstdint>

namespace vkc::plat {

// The thread of this process created first. False when the threads cannot be listed or none can be queried.
bool mainThreadId(uint32_t* threadId);

// The modifier keys as every layer names them, from the tool messages to the widgets' mouse events.
enum ModifierKey : uint32_t {
    kModifierShift = 1,
    kModifierAlt = 2,
    kModifierControl = 4,
    // Not reported on this platform.
    kModifierCommand = 8,
};

// The keys held down now, as ModifierKey flags; a key pressed and released again does not count.
uint32_t modifierKeys();

// Compares major, then minor, then service pack, as Windows does.
bool osVersionAtLeast(uint32_t major, uint32_t minor, uint16_t servicePackMajor);

// major * 10000 + minor * 100 + service pack of the newest known system the running one satisfies; 50100 when it
// satisfies none of them.
int32_t osVersionCode();

} // namespace vkc::plat
