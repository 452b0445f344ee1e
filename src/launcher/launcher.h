// The launcher window (the part the entry point and the main loop call).
#pragma once

// 1 when the game is to start, 0 when the player closed the launcher. Without a launcher window the
// updater's own window runs instead: 0 when it asks for an exit, else 1.
int RunLauncher();
// Destroys the launcher window and frees its resources (nothing when there is none).
void CloseLauncherWindow();

// Joins the launcher's worker and preload threads when it goes out of scope: the program never ends
// while they still run.
class LauncherThreadsScope {
public:
    LauncherThreadsScope() = default;
    ~LauncherThreadsScope();
    LauncherThreadsScope(const LauncherThreadsScope&) = delete;
    LauncherThreadsScope& operator=(const LauncherThreadsScope&) = delete;
};
