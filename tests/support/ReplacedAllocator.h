// The test program's own operator new and delete, so that a test can count this thread's heap allocations or make
// one of them fail. Include it in exactly one source file of a program. A sanitizer brings its own allocator, which a
// replacement would bypass: there VKC_TEST_REPLACES_ALLOCATOR is 0, nothing is replaced and such tests skip.
// Other source files of the same program define VKC_TEST_ALLOCATOR_COUNTERS_ONLY before including it: they see the
// counters, and the one definition of the replacements stays in the first file.
#pragma once

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VKC_TEST_REPLACES_ALLOCATOR 0
#else
#define VKC_TEST_REPLACES_ALLOCATOR 1
#endif

namespace vkctest {
// While set, every allocation of this thread adds one to tAllocations.
inline thread_local bool tCountAllocations = false;
inline thread_local long tAllocations = 0;
// How many allocations of this thread go through before one throws std::bad_alloc; -1: none fails.
inline thread_local long tAllocationsBeforeFailure = -1;

// The allocations this thread makes while `run` runs.
template <class Run> long allocationsOf(Run&& run) {
    tAllocations = 0;
    tCountAllocations = true;
    run();
    tCountAllocations = false;
    return tAllocations;
}
} // namespace vkctest

#if VKC_TEST_REPLACES_ALLOCATOR && !defined(VKC_TEST_ALLOCATOR_COUNTERS_ONLY)
// The replacements hand malloc's memory to free, which is their match; the compiler cannot see that once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (vkctest::tCountAllocations)
        ++vkctest::tAllocations;
    if (vkctest::tAllocationsBeforeFailure == 0) {
        vkctest::tAllocationsBeforeFailure = -1;
        throw std::bad_alloc();
    }
    if (vkctest::tAllocationsBeforeFailure > 0)
        --vkctest::tAllocationsBeforeFailure;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
#endif
