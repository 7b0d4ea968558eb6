// The text stack under the stand-in's drawing is not built with the thread sanitizer, so the sanitizer cannot see
// its locks: Pango starts a thread of its own ("[pango] FcInit") and waits for it with GLib's futex-based mutexes,
// and fontconfig, HarfBuzz and Cairo guard their caches with atomics of their own. What these libraries do to each
// other through that thread reads as races. Only those libraries are named here; a race in our code still reports
// (tests/support's thread race check proves it).
extern "C" const char* __tsan_default_suppressions() {
    return "race:libfontconfig.so\n" // configuration and caches, first filled on Pango's thread
           "called_from_lib:libfontconfig.so\n"
           "race:libglib-2.0.so\n"  // GMutex and GOnce over futexes, which the sanitizer does not follow
           "race:libpango-1.0.so\n" // the font map waits for its FcInit thread through GLib
           "race:libpangoft2-1.0.so\n"
           "race:libharfbuzz.so\n" // shaping caches shared through its own atomics
           "race:libcairo.so\n";   // font and surface caches under Cairo's own mutexes
}
