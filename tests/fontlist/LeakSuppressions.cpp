// fontconfig loses a few bytes while parsing its configuration files on the first use (the block is unreachable
// from inside fontconfig, so nothing the caller does frees it); the leak checker is told to ignore that library.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
