// What the reconnect panel reads and writes of a scene besides its kind and message panel: the last
// auto-reconnect action time and, in the character-select scene, the slot characters and the three list
// controls hidden when a character is entered. Kept beside the scene (keyed by it, dropped with it) until
// the scene base holds them.
#pragma once
#include <cstdint>

class KXScene;
class SControl;
class TreeNode;

constexpr int kSelectSceneSlots = 4;
constexpr int kSelectSceneEntryControls = 3;

struct SceneReconnectFields {
    // Game-clock ms of the last reconnect-panel action or restoration step.
    uint32_t m_dwLastAutoReconnectTime = 0;
    // Character select: the character shown in each slot (null when none); not owned.
    TreeNode* m_apSlotCharacters[kSelectSceneSlots] = {};
    // Character select: the list controls hidden when the panel enters a character; not owned.
    SControl* m_apEntryControls[kSelectSceneEntryControls] = {};
};

// The scene's fields, null when none were set.
const SceneReconnectFields* FindSceneReconnectFields(const KXScene* pScene);
// The scene's fields for writing, made with the start values on first use; they go with the scene.
// Null for a null scene.
SceneReconnectFields* EditSceneReconnectFields(KXScene* pScene);
