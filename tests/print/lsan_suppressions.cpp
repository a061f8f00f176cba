// The font configuration library keeps a cache for the life of the process; LeakSanitizer is told
// so, and every other leak still fails the test program.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
