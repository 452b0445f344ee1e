// ItemRollWindow: the item-roll window embedded in the field scene; its per-frame roll countdown joins it
// with the window's own issue.
#pragma once
#include <cstdint>

class SControlContainer;

class ItemRollWindow {
public:
    // The field start's hook: the item-roll window in the controls.
    void Build(SControlContainer* pControls);
    // Once per frame, last in the field scene's frame.
    void Update();
    // Whether the window is shown: the field's Escape closes it through its close button first.
    bool IsOpen() const;
    // 3845 (the box is ready) and 3846 (the roll result): false when the slot byte at +14 is out of range.
    bool OnReceiveItemRoll3845(const uint8_t* pMessage);
    bool OnReceiveItemRoll3846(const uint8_t* pMessage);
    // The window takes no keys: the character-key chain goes on past it.
    bool OnKey(int32_t nChar, int32_t nEvent);
};
