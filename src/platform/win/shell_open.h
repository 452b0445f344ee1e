// ShellExecute "open": a web page, a folder or a document opened with the desktop's own program
// (xdg-open, started with an argument vector; no shell ever reads the target).
#pragma once

namespace plat {

// Starts the opener for the target (a URL or a native path) and does not wait for it. Returns the
// opener's process id, or -1 when nothing could be started or the target is empty or starts with '-'.
int ShellOpen(const char* szTarget);
// The program that opens targets ("xdg-open" on the search path by default; tests set their own).
void SetShellOpenProgram(const char* szProgram);

} // namespace plat
