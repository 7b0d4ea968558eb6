// The randomized undo tests' seeds: a number from the environment (VKC_UNDO_SEED, VKC_UNDO_SEQUENCES) replays a
// failure or runs longer; anything else there is the test's own default.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace undotest {

inline uint64_t fromEnvironment(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    return end && *end == '\0' ? uint64_t(value) : fallback;
}

} // namespace undotest
