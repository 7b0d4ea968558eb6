#include "win32sim.h"

#include <atomic>

namespace {
std::atomic<uint64_t> ticks{0};
}

namespace win32sim {

uint64_t clockTicks()
{
    return ticks.load();
}

void advanceClock(uint64_t n)
{
    ticks.fetch_add(n);
}

} // namespace win32sim
