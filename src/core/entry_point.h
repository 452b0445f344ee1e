// The process entry of the client: WinMain, which picks the mode that runs.
#pragma once

// "-pack" builds the language packs and ends; otherwise the game starts. Returns the exit code.
int WinMain(void* hInstance, void* hPrevInstance, const char* szCmdLine, int nShowCmd);

// main's body: records the command line the way Windows composes it and runs WinMain.
int RunClientProcess(int argc, char** argv);
