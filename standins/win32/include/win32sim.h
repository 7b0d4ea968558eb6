// Controls of the Windows stand-in for tests and the simulated host. Framework code never includes this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win32sim {

// Debugger output: one entry per OutputDebugStringA/W call, in call order, empty calls included; an entry ends at
// the first zero byte of its text. Wide text is stored as UTF-8.
std::vector<std::string> debugOutput();
void clearDebugOutput();

// The process-wide main-loop clock, in sixtieths of a second (ticks). It starts at 0 and moves only when told to.
uint64_t clockTicks();

// Manual mode: moves the clock forward by `ticks`, then runs every timer that became due on the way: each due timer
// posts one WM_TIMER to its window's thread (a timer already having one pending posts no second one). Finally pumps
// the calling thread's queue until empty (PeekMessage/Dispatch), so timers of windows owned by the calling thread
// run before this returns. Timers of windows owned by other threads run when those threads pump.
void advanceClock(uint64_t ticks);

} // namespace win32sim
