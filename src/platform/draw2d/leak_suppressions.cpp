// What the leak checker of sanitizer builds passes over (the hook is unused in other builds): caches of
// libraries under the platform layer that live to the end of the process.
// - Pango matches fonts on worker threads of its own and keeps the fontconfig patterns they make; a
//   program that ends while such a match is under way leaves its patterns unreachable. fontconfig's
//   frames carry no frame pointers, so its allocations are named by the library itself.
// - SDL's D-Bus connection (X11 video) keeps a small allocation to the end of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
