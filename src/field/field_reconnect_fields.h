// What the reconnect panel reads and writes of the field scene: its CC-macro controls (the CC-mode button,
// the two percentage texts and the three-state option button) and the position-recovery target. Kept
// beside the scene (keyed by it, dropped with it) until the field scene holds them.
#pragma once
#include <cstdint>

class SceneInterface;
class SButton;
class SText;

struct FieldReconnectFields {
    // Built by the field scene's HUD; not owned, null while absent.
    SButton* m_pCcModeButton = nullptr;
    SText* m_pFirstPercentText = nullptr;
    SText* m_pSecondPercentText = nullptr;
    SButton* m_pCcOptionButton = nullptr;
    // Where the position recovery takes the own character (world x, y); set from the saved position.
    int32_t m_nRecoveryTargetX = 0;
    int32_t m_nRecoveryTargetY = 0;
};

// The scene's fields, null when none were set.
const FieldReconnectFields* FindFieldReconnectFields(const SceneInterface* pScene);
// The scene's fields for writing, made with the start values on first use; they go with the scene.
// Null for a null scene.
FieldReconnectFields* EditFieldReconnectFields(SceneInterface* pScene);
