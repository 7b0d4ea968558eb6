// The slow allocation stacks the leak checker's rules for the text stack need (FontconfigLeak.cpp). The libraries
// keep no frame pointers, and the default (fast) unwinding stops inside them, so allocation stacks are taken from the
// unwind tables instead: an address-sanitizer run of a program that allocates much takes from a third more to three
// times the CPU. Linked into the programs that may draw text; a test area that never does leaves it out (FAST_STACKS
// of vkc_test_area), and fast_unwind_on_malloc=1 in ASAN_OPTIONS takes it back for one run.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
