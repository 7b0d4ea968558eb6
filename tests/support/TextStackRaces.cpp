// The text stack under the stand-in's drawing is not built with the thread sanitizer, so the sanitizer cannot see
// its locks: Pango starts a thread of its own ("[pango] FcInit") and waits for it with GLib's futex-based mutexes,
// and fontconfig, HarfBuzz and Cairo guard their caches with atomics of their own. What these libraries do to each
// other through that thread reads as races. The sanitizer sees their memory only through the C library calls they
// make, so those calls are ignored (called_from_lib), and a race is passed over only when the access on top of a
// stack is a library's own (race_top). No rule names a frame further down: a race whose two accesses are in our code
// reports even when one of them runs in a callback a library makes (tests/support's thread race check proves it).
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libfontconfig.so\n" // configuration and caches, first filled on Pango's thread
           "race_top:libfontconfig.so\n"
           "called_from_lib:libglib-2.0.so\n" // GMutex and GOnce over futexes, which the sanitizer does not follow
           "race_top:libglib-2.0.so\n"
           "called_from_lib:libgobject-2.0.so\n" // GObject and GIO: types and defaults under GLib's locks
           "race_top:libgobject-2.0.so\n"
           "called_from_lib:libgio-2.0.so\n"
           "race_top:libgio-2.0.so\n"
           "called_from_lib:libpango-1.0.so\n" // the font map waits for its FcInit thread through GLib
           "race_top:libpango-1.0.so\n"
           "called_from_lib:libpangocairo-1.0.so\n" // releases locks GLib took, which the sanitizer did not see
           "race_top:libpangocairo-1.0.so\n"
           "called_from_lib:libpangoft2-1.0.so\n"
           "race_top:libpangoft2-1.0.so\n"
           "called_from_lib:libharfbuzz.so\n" // shaping caches shared through its own atomics
           "race_top:libharfbuzz.so\n"
           "called_from_lib:libcairo.so\n" // font and surface caches under Cairo's own mutexes
           "race_top:libcairo.so\n";
}
