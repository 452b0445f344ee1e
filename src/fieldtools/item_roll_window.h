// ItemRollWindow: the item-roll window embedded in the field scene; its per-frame roll countdown joins it
// with the window's own issue.
#pragma once

class SControlContainer;

class ItemRollWindow {
public:
    // The field start's hook: the item-roll window in the controls.
    void Build(SControlContainer* pControls);
    // Once per frame, last in the field scene's frame.
    void Update();
};
