// Helpers shared by the reconnect panel's files: the field scene's CC controls and the scene notices.
#pragma once
#include <cstdint>

class SceneInterface;

// The CC-mode button's picture and hover text by the current mode, percentages below 1 back to 30 and the
// three controls showing g_MacroCc (field scene only).
void ShowMacroCcControls(SceneInterface* pScene);
// After a restoration: the kept option on the three-state button and the saved position as the recovery
// target, when the field scene has its CC controls.
void ApplyKeptMacroToField(SceneInterface* pScene);
// A notice on the scene's message panel for the time given, shown with its sound.
void ShowReconnectNotice(SceneInterface* pScene, const char* szText, uint32_t dwDurationMs);
