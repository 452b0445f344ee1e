// What the window procedure shows of the input method in a scene: the ten candidate texts, the two
// composition texts, the language label and the input-method name label. Kept beside the scene (keyed
// by it, dropped with it) until the scene base holds them.
#pragma once

class KXScene;
class SText;

constexpr int kImeCandidateTexts = 10;
constexpr int kImeCompositionTexts = 2;

struct SceneImeFields {
    SText* m_apCandidateTexts[kImeCandidateTexts] = {}; // not owned (controls of the scene)
    SText* m_apCompositionTexts[kImeCompositionTexts] = {};
    SText* m_pLanguageLabel = nullptr;
    SText* m_pImeNameLabel = nullptr;
};

// The scene's fields, null when none were set (a scene without them shows no input-method texts).
const SceneImeFields* FindSceneImeFields(const KXScene* pScene);
// The scene's fields for writing, made empty on first use; they go with the scene. Null for a null scene.
SceneImeFields* EditSceneImeFields(KXScene* pScene);
