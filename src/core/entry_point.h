// The process entry of the client: WinMain, which picks the mode that runs.
#pragma once
#include <cstdint>

// "-pack" builds the language packs and ends; otherwise the start-up sequence of the game. Returns the
// exit code.
int WinMain(void* hInstance, void* hPrevInstance, const char* szCmdLine, int nShowCmd);

// main's body: records the command line the way Windows composes it and runs WinMain.
int RunClientProcess(int argc, char** argv);

// What the command line asks of the start: the arguments (the command line after the program name, whose
// path may hold any text) are searched for "-pack", "-nolauncher" and "-noupdate" anywhere; only an
// argument string of exactly "/w" starts windowed.
struct StartupOptions {
    bool bBuildPacks = false;
    bool bNoLauncher = false;
    // "-noupdate" is on every restart the updater makes: such a start waits for the ending instance.
    bool bNoUpdate = false;
    int32_t nFullscreen = 1;
};
StartupOptions ParseStartupOptions(const char* szArguments);

// The file in the game folder whose lock marks a running client.
constexpr const char* kInstanceLockFile = "qel.lock";
// How long a restarted client waits for the instance that restarted it to end.
constexpr uint32_t kRestartLockWaitMs = 10000;
