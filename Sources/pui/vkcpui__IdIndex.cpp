/*
 * Keeps one process-wide atomic tally of the identifier look-ups reported to it.
 */
#include "vkcpui__IdIndex.h"

#include <atomic>

namespace vkc::pui {

namespace {

std::atomic<uint64_t> lookups{0};

} // namespace

uint64_t __idLookups() {
    return lookups.load();
}

void __countIdLookups(uint64_t count) {
    lookups += count;
}

} // namespace vkc::pui
