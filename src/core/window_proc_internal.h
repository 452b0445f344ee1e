// Inside the window procedure: the current scene, its focused edit box, and the scene texts the
// input-method messages show and hide.
#pragma once

class KXScene;
class SEditableText;

// The object manager's current scene, null when there is none.
KXScene* CurrentAppScene();
// The scene's focused control when it is an edit box, else null.
SEditableText* FocusedEditBox(KXScene* pScene);
// Hides each of the current scene's ten candidate texts that exists.
void HideImeCandidateList();
void HideCompositionTexts(KXScene* pScene);
