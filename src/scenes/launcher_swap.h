// SwapLauncherFiles: puts a downloaded copy of the companion launcher in place once the launcher no
// longer runs (from the server-select scene).
#pragma once

// File names, relative to the current folder.
inline constexpr const char* kLauncherFile = "QELLauncher.exe";
inline constexpr const char* kLauncherTempFile = "TMPQELLauncher.exe";
inline constexpr const char* kLauncherSecondFile = "TQELLauncher.exe";
inline constexpr const char* kLauncherSecondTempFile = "TMPTQELLauncher.exe";

// With "QELLauncher.exe" present the copy waiting is "TMPTQELLauncher.exe" for "TQELLauncher.exe",
// otherwise "TMPQELLauncher.exe" for "QELLauncher.exe". The waiting copy replaces the target (a read-only
// target too) and is deleted only when the copy succeeded; a failed copy leaves both files for the next
// call. Nothing is reported.
void SwapLauncherFiles();
