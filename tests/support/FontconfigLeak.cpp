// Programs that build the platform font list or draw text with Pango: fontconfig loses a few bytes while parsing
// its configuration files on first use (unreachable from inside fontconfig, so nothing the caller does frees it); the
// leak checker ignores that library. The C library likewise loses the list of folders it builds from LOCPATH when it
// loads a locale with that variable set (the locale tests set it to reach the locales they make).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:__argz_add_sep\n";
}
