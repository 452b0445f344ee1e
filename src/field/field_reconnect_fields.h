// What the reconnect panel reads and writes of the field scene: its CC-macro controls (the CC-mode button,
// the two percentage texts and the three-state option button) and the position-recovery target. The field
// scene holds them as its own references (controls 66818, 66823, 66824, 66821 and its hunt anchor cell);
// this view names them for the panel, which reaches the scene through SceneInterface.
#pragma once
#include <cstdint>

class SceneInterface;
class SButton;
class SText;

struct FieldReconnectFields {
    // Not owned, null while the layout lacks them.
    SButton*& m_pCcModeButton;
    SText*& m_pFirstPercentText;
    SText*& m_pSecondPercentText;
    SButton*& m_pCcOptionButton;
    // Where the position recovery takes the own character (world x, y); set from the saved position.
    int32_t& m_nRecoveryTargetX;
    int32_t& m_nRecoveryTargetY;
};

// The references for a scene that keeps no field members of its own (a test scene standing in for the field).
struct FieldReconnectStorage {
    SButton* m_pModeButton = nullptr;
    SText* m_pFirstText = nullptr;
    SText* m_pSecondText = nullptr;
    SButton* m_pOptionButton = nullptr;
    int32_t m_nTargetX = 0;
    int32_t m_nTargetY = 0;
    FieldReconnectFields m_Fields{m_pModeButton, m_pFirstText, m_pSecondText, m_pOptionButton, m_nTargetX, m_nTargetY};
};

// The scene's fields; null for a null scene or a scene without them.
const FieldReconnectFields* FindFieldReconnectFields(const SceneInterface* pScene);
// The same for writing.
FieldReconnectFields* EditFieldReconnectFields(SceneInterface* pScene);
