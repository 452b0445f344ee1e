// Pango matches fonts on worker threads of its own and keeps the fontconfig patterns they make for the
// whole process; a program that ends while such a match is under way leaves its patterns unreachable.
// Those are Pango's and fontconfig's caches, not leaks of ours, and fontconfig's frames carry no frame
// pointers, so the leak checker of sanitizer builds is told to pass over fontconfig allocations (the hook
// is unused in other builds).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
