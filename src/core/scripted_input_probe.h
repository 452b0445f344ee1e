// The game's answers to the scripted input's waits (platform/input/scripted_input.h): the current scene's
// code, whether a control of the current scene is shown and enabled, and the client log's lines.
#pragma once
#include <cstdint>

class SControlContainer;

// Installs the probe and the log's line feed; the entry point does it before the script starts.
void InstallScriptedInputProbe();
void RemoveScriptedInputProbe();

// The answers themselves, for the probe's tests.
int32_t ScriptedProbeCurrentScene();
// kScriptedControlShown / kScriptedControlEnabled of the best-placed control with the id in the container.
uint32_t ScriptedProbeControlState(SControlContainer* pContainer, int32_t nControlId);
