// What the leak checker is told to ignore in programs that list the platform's fonts or draw text with Pango.
//
// fontconfig refers to a pattern's element array (and a character set's leaves) by an offset from the object, not by
// a pointer, so the checker counts those blocks as lost while the object that holds them is alive; the values they
// hold follow as indirect leaks. The objects that live to the end are the library's own: the configuration fontconfig
// builds on first use (FcInitLoadConfigAndFonts, reached from FcInit), the fonts our start-up adds to it
// (FcConfigAppFontAddFile), and the patterns Pango's fontconfig layer (libpangoft2) matches and keeps in its font
// maps, on its own threads or under our Pango calls. The rules name exactly those frames. None of them runs a frame of
// ours under it: no callback of ours is given to fontconfig or to Pango's fontconfig layer, and our code never calls
// either for an object of its own through them (FcInit hands the configuration it builds to fontconfig as the
// current one). So a fontconfig object our code makes and loses - a pattern, a match, a font list, an object set -
// is still reported, with its creator and our frame on the stack; the fontconfig_leak_check program holds that.
//
// The rules need stacks that reach those frames: the libraries have no frame pointers, and the default (fast)
// unwinding stops inside them, so allocation stacks are taken the slow way, from the unwind tables. It costs the
// address-sanitizer run of a program that allocates much about twice its CPU time; fast_unwind_on_malloc=1 in
// ASAN_OPTIONS takes it back for a run that draws no text.
//
// The C library loses the list of folders it builds from LOCPATH when it loads a locale with that variable set (the
// locale tests set it to reach the locales they make).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:FcInitLoadConfigAndFonts\n"
           "leak:FcConfigAppFontAddFile\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:__argz_add_sep\n";
}

extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
