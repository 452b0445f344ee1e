// ItemRollWindow: the item-roll window embedded in the field scene; its per-frame roll countdown joins it
// with the window's own issue.
#pragma once

class ItemRollWindow {
public:
    // Once per frame, last in the field scene's frame.
    void Update();
};
