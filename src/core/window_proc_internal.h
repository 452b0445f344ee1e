// Inside the window procedure: the current scene, its focused edit box, and the scene texts the
// input-method messages show and hide.
#pragma once
#include <cstdint>

class SceneInterface;
class SEditableText;

// The object manager's current scene, null when there is none.
SceneInterface* CurrentAppScene();
// The field's leave message with the own character's id, its log line, and the time it was asked
// (g_nLeaveRequestTime).
void SendLeaveGameRequest(SceneInterface* pScene, uint32_t uNow);
// The scene's focused control when it is an edit box, else null.
SEditableText* FocusedEditBox(SceneInterface* pScene);
// Hides each of the current scene's ten candidate texts that exists.
void HideImeCandidateList();
void HideCompositionTexts(SceneInterface* pScene);
