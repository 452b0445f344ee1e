// The five model preview slots: each holds one preview character, renders it into a render target of its
// own every frame while its panel is drawn, and the panel copies that image into its rectangle.
#pragma once
#include <cstdint>

#include "platform/gfx/d3d9.h"

class PreviewHuman;

enum class PreviewSlotId : int32_t {
    ShopSlot = 0,
    DropListSlot = 1,
    MercenarySlot = 2,
    InspectSlot = 3,
    DropListNextSlot = 4,
};
constexpr int32_t kPreviewSlotCount = 5;

// A slot renders only while its last draw is at most this old (game-clock milliseconds).
constexpr uint32_t kPreviewIdleMs = 500;
// The smallest render target a slot asks for, in pixels each way.
constexpr int32_t kPreviewMinTargetSize = 16;
// Background of every preview image (ARGB); the framing tells the figure from it by the low 24 bits.
constexpr uint32_t kPreviewClearColor = 0xFF2E2820u;

// One slot; times are game-clock milliseconds.
struct PreviewSlot {
    PreviewHuman* m_pModel = nullptr; // owned; deleted by ReleasePreviewModel
    int32_t m_nItem = 0;
    int32_t m_nLook = -1;
    int32_t m_nPicture = -1;
    uint32_t m_nPictureDuration = 0;
    uint32_t m_dwPictureStart = 0;
    int32_t m_nYawStep = 0;
    uint32_t m_dwLastDraw = 0; // always odd once drawn, 0 = never drawn
    plat::IDirect3DTexture9* m_pTarget = nullptr;
    plat::IDirect3DSurface9* m_pTargetSurface = nullptr;
    plat::IDirect3DSurface9* m_pDepthSurface = nullptr;
    uint32_t m_nTargetWidth = 0;
    uint32_t m_nTargetHeight = 0;
    int32_t m_nWantedWidth = 0;
    int32_t m_nWantedHeight = 0;
    bool m_bTargetFailed = false;
    int32_t m_nFailedItem = 0;
    float m_fBoundsMinY = 0.0f;
    float m_fBoundsMaxY = 0.0f;
    float m_fBoundsRadius = 0.0f;
    bool m_bBoundsValid = false;
    float m_fZoom = 1.0f;
    float m_fLookOffsetY = 0.0f;
    int32_t m_nFitPasses = 0;
    int32_t m_nFitFrames = 0;
    bool m_bFitGrowOnly = false;
    plat::IDirect3DSurface9* m_pReadback = nullptr;
    int32_t m_nZoomStep = 0;
    float m_fDrawX = 0.0f;
    float m_fDrawY = 0.0f;
    float m_fDrawWidth = 0.0f;
    float m_fDrawHeight = 0.0f;
    bool m_bTexturesPending = false;
    int32_t m_nPreloadIndex = 0;
    uint32_t m_dwSwapWaitStart = 0;
};

// Indexed by PreviewSlotId; static for the whole run.
extern PreviewSlot g_aPreviewSlots[kPreviewSlotCount];

inline PreviewSlot& GetPreviewSlot(PreviewSlotId eSlot) {
    return g_aPreviewSlots[static_cast<int32_t>(eSlot)];
}

// Called from outside the preview code.
// Once per frame after post-processing and before the interface: renders slots 0..4 in order.
void RenderPreviewTargets();
// The panel pictures -31100, -31101 and -31102 (screen pixels); the shop panel shows the mercenary slot
// while it holds a model.
void DrawShopPreview(float fX, float fY, float fWidth, float fHeight);
void DrawDropListPreview(float fX, float fY, float fWidth, float fHeight);
void DrawInspectPreview(float fX, float fY, float fWidth, float fHeight);
// Before the device is reset: every slot loses its target and model, and the windows' model keys go.
void ReleasePreviewTargets();
// When the field scene is destroyed.
void DestroyPreviews();
// "ShopPreview" is not 0.
bool IsPreviewAllowed();

// Used inside the preview code.
void DrawPreviewSlot(PreviewSlotId eSlot, float fX, float fY, float fWidth, float fHeight);
void RenderPreviewSlot(PreviewSlotId eSlot);
bool CreatePreviewTarget(PreviewSlotId eSlot, uint32_t nWidth, uint32_t nHeight);
void ReleasePreviewTarget(PreviewSlotId eSlot);
// Deletes the slot's character (ends the look effect first for the shop slot).
void ReleasePreviewModel(PreviewSlotId eSlot);
// Slots 1..4 frame their model automatically; the shop slot uses a fixed camera.
bool IsFramedPreviewSlot(PreviewSlotId eSlot);

// Built by the preview characters, try-on, skill-effect, drop-list and inspection code, called from here.
// Loads part of the slot's model textures; true when all are loaded.
bool PreloadPreviewTextures(PreviewSlotId eSlot);
// Removes the per-frame effects of a preview character before it is deleted.
void DetachPreviewEffects(PreviewHuman* pHuman);
// The current cell of the slot's skill-effect picture (m_nPicture >= 0) into the rectangle.
void DrawSkillFxPictureCell(PreviewSlotId eSlot, float fX, float fY, float fWidth, float fHeight);
// The look-effect step of the shop slot's pass: centre (cx, cz), anchor height, base 0 or -2.4.
void RunPreviewLookStep(PreviewSlotId eSlot, float fCenterX, float fHeight, float fCenterZ, float fBase);
void ResetShopPreviewSlots();
void ReleaseDropListPreview();
// Releases the inspection slot's model and clears the inspected record.
void ResetInspectionPreview();
// The drop list's model keys (64 bytes each, all zero = no key).
constexpr int32_t kModelKeySize = 64;
extern uint8_t g_aShownModelKey[kModelKeySize];
extern uint8_t g_aPendingModelKey[kModelKeySize];
extern uint8_t g_aFailedModelKey[kModelKeySize];
