// The text engine's state (HostTextEngine.h) as the host's state holds it, and the installer of its suites.
#pragma once

#include <cstdint>

#include "Host.h"
#include "HostTextEngine.h"

namespace hostsim {

struct __HostState;

// "AI Text Frame Suite" entries 14 and 15, the text engine's suites, and the art model's hooks into the engine.
void installTextSuites(Host& host);
// A new group of the glyph outlines of the lines the text frame `art` shows, outside the tree (layout: HostText.h).
uint64_t __textOutlines(__HostState& s, uint64_t art);

} // namespace hostsim
