// What the leak checker is told to ignore in programs that list the platform's fonts or draw text with Pango.
//
// fontconfig refers to a pattern's element array (and a character set's leaves) by an offset from the object, not by
// a pointer, so the checker counts those blocks as lost while the object that holds them is alive, and the values
// they hold as lost with them. The objects that live to the end are the libraries' own: the configuration fontconfig
// builds on first use (FcInitLoadConfigAndFonts, which FcInit reaches), the fonts our start-up adds to it
// (FcConfigAppFontAddFile), the patterns Pango's fontconfig layer (libpangoft2) matches and keeps in its font maps,
// on its own threads or under our Pango calls, and the pattern of the face Cairo keeps for a family it is asked to
// select (cairo_select_font_face). The rules name those frames and no other. No frame of ours runs under them (no
// library is given a callback of ours there), and none of them makes an object it hands to our code: FcInit keeps the
// configuration it builds as fontconfig's current one, FcConfigAppFontAddFile answers a yes or no, Cairo keeps the
// face in its own cache and in the context, and what Pango's layer hands out comes from libpango or GLib above it. So a
// fontconfig object our code makes and loses (a pattern, a match, a font list, an object set) is still reported, its
// maker and our frame on the stack: the LeakSanitizer.* tests (FontconfigLeakCheck.cpp) hold that, and that the
// stand-in's font work reports nothing. The rules need allocation stacks that reach those frames (LeakStacks.cpp).
//
// The C library loses the list of folders it builds from LOCPATH when it loads a locale with that variable set (the
// locale tests set it to reach the locales they make).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:FcInitLoadConfigAndFonts\n"
           "leak:FcConfigAppFontAddFile\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:cairo_select_font_face\n"
           "leak:__argz_add_sep\n";
}
