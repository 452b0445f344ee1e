// KXSelectCharScene: the character-select scene, scene code 5 (the part the scene switch and the reconnect
// panel need: its id, the slot characters and the list controls hidden when one is entered).
#pragma once
#include "scenes/scene.h"

class KXSelectCharScene : public KXScene {
public:
    KXSelectCharScene();
    ~KXSelectCharScene() override;

    int OnControlEvent(int32_t nControlId, int32_t nValue) override;
    TreeNode* GetSlotCharacter(int32_t nSlot) const override;
    SControl* GetSlotEntryControl(int32_t nIndex) const override;

    // The character shown in each slot (null when none) and the three list controls; not owned.
    TreeNode* m_apSlotCharacters[kSelectSceneSlots] = {};
    SControl* m_apEntryControls[kSelectSceneEntryControls] = {};

    // --- scene data, life cycle, messages, creation view, slot characters, camera (w5-35b) ---

    // --- second password and automatic re-entry (w5-35c) ---
    // New random digit order, new button captions, empty input.
    void ShuffleKeypad();
    // Appends the digit of button nButton (0..9) unless six are typed.
    void OnKeypadDigit(int32_t nButton);
    // The digit shown on each button, the digits typed so far, the first entry of a new password
    // and the old password sent with a change request until the server accepts it; each wiped after use.
    uint8_t m_abyKeypadDigits[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    char m_szKeypadInput[10] = {};
    char m_szFirstNewPassword[10] = {};
    char m_szPendingPassword[10] = {};
    uint32_t m_uPasswordSendTime = 0;
    // The scene's handlers offer these first; 1 when the second password took the event.
    int OnPasswordControl(int32_t nControlId, int32_t nValue);
    int OnPasswordMouse(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY);
    int OnPasswordPacket(int32_t nType, const uint8_t* pMessage);
    // Each frame: the automatic re-entry after a lost connection.
    void RunAutomaticReentry(uint32_t uNow);
};
