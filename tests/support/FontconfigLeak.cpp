// Programs that build the platform font list or draw text with Pango: fontconfig loses a few bytes while parsing
// its configuration files on first use (unreachable from inside fontconfig, so nothing the caller does frees it); the
// leak checker ignores that library.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
