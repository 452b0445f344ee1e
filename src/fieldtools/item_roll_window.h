// ItemRollWindow: the premium box window embedded in the field scene: opening a box (3845), the roll
// request, the roll result (3846), the eight-second reel and the close.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/node_ref.h"
#include "fieldtools/item_roll_state.h"

class SControlContainer;

class ItemRollWindow : public ItemRollRecord {
public:
    // The field start's hook: the item-roll window in the controls.
    void Build(SControlContainer* pControls);
    // Once per frame, last in the field scene's frame.
    void Update();
    // Whether the window is shown: the field's Escape closes it through its close button first.
    bool IsOpen();
    // 3845 (the box is ready) and 3846 (the roll result): false when the slot byte at +14 is out of range.
    bool OnReceiveItemRoll3845(const uint8_t* pMessage);
    bool OnReceiveItemRoll3846(const uint8_t* pMessage);
    // The window takes no keys: the character-key chain goes on past it.
    bool OnKey(int32_t nChar, int32_t nEvent);
    // 82448 closes, 82447 asks for a roll: true for these two (offered by the HUD lock's control hook).
    bool OnControl(int32_t nControlId, int32_t nValue);

    bool HasKey(int32_t nKeyTier, int32_t nBoxTier);
    int32_t GetPrizeIcon(int32_t nIndex) const;
    int32_t GetPrizeGradeFrame(int32_t nIcon) const;
    void ShowLuckGauge(int32_t nValue);
    void StepReel(float t);
    void RequestRoll();
    void Close();
    // The message handlers over a buffer of uSize bytes: false when ignored (short ones are logged).
    bool Receive3845(const uint8_t* pMessage, size_t uSize);
    bool Receive3846(const uint8_t* pMessage, size_t uSize);
    // The frame step at the given timeGetTime.
    void Update(uint32_t dwNow);

    NodeRef<ItemRollAnchor> m_Anchor;

private:
    // Forgets the controls once their scene's controls are gone.
    void CheckControls();
};
