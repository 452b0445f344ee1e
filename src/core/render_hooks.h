// What the object manager needs of the renderer: drawing and emptying the interface's render lists, the
// preview model and the statistics switch. The render device installs them when it is made and empties them
// when it goes (InstallRenderDeviceHooks); without a device the render lists are only reset.
#pragma once

struct SpriteDesc;
class TreeNode;

struct SceneRenderHooks {
    // Overlay camera, textures of stages 0..2 unbound, depth test off.
    void (*pfnBeginOverlay)() = nullptr;
    // Fog off, then the record.
    void (*pfnDrawSpriteDesc)(SpriteDesc* pSprite) = nullptr;
    // Depth test back on.
    void (*pfnEndOverlay)() = nullptr;
    // The record's next link, which it clears.
    SpriteDesc* (*pfnTakeNextLink)(SpriteDesc* pSprite) = nullptr;
    bool (*pfnIsStatisticsOn)() = nullptr;
    // Clears target and depth, draws the model from its own look-at camera (ComputePreviewView) and puts the
    // stored view matrix back; nothing after a failed clear.
    void (*pfnDrawPreviewModel)(TreeNode* pModel, float fDistance) = nullptr;
};

extern SceneRenderHooks g_SceneRenderHooks;
