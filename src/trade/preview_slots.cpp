// The preview slots: the five records, their render targets, the per-frame pass and the panel draws.
#include "trade/preview_slots.h"

#include <algorithm>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/scene_interface.h"
#include "effects/fx3d_spawn.h"
#include "models/skinned_model.h"
#include "packs/settings.h"
#include "render/render_device.h"
#include "render/sprite_drawing.h"
#include "rules/client_log.h"
#include "trade/preview_camera.h"
#include "trade/preview_human.h"

using namespace plat;

PreviewSlot g_aPreviewSlots[kPreviewSlotCount];

namespace {

constexpr int32_t kMaxFitPasses = 30;
constexpr float kMaxWantedSize = 16384.0f;

IDirect3DDevice9* Device() {
    return g_pRenderDevice != nullptr ? g_pRenderDevice->m_pDevice : nullptr;
}

PreviewSlotId SlotAt(int32_t n) {
    return static_cast<PreviewSlotId>(n);
}

} // namespace

bool IsPreviewAllowed() {
    return GetSettings().m_nShopPreview == 0;
}

bool IsFramedPreviewSlot(PreviewSlotId eSlot) {
    return eSlot != PreviewSlotId::ShopSlot;
}

void DrawPreviewSlot(PreviewSlotId eSlot, float fX, float fY, float fWidth, float fHeight) {
    PreviewSlot& rSlot = GetPreviewSlot(eSlot);
    rSlot.m_dwLastDraw = GetGameTimeNow() | 1u;
    rSlot.m_fDrawX = fX;
    rSlot.m_fDrawY = fY;
    rSlot.m_fDrawWidth = fWidth;
    rSlot.m_fDrawHeight = fHeight;
    // The upper bound keeps the float-to-int conversion defined; no device makes a target that large.
    rSlot.m_nWantedWidth = int32_t(std::min(std::max(float(kPreviewMinTargetSize), fWidth), kMaxWantedSize));
    rSlot.m_nWantedHeight = int32_t(std::min(std::max(float(kPreviewMinTargetSize), fHeight), kMaxWantedSize));
    if (rSlot.m_nPicture >= 0) {
        DrawSkillFxPictureCell(eSlot, fX, fY, fWidth, fHeight);
        return;
    }
    if (rSlot.m_pTarget == nullptr || rSlot.m_pModel == nullptr || rSlot.m_bTexturesPending ||
        g_pRenderDevice == nullptr || rSlot.m_nTargetWidth == 0 || rSlot.m_nTargetHeight == 0) {
        return;
    }
    g_pRenderDevice->SetRenderMode(0);
    g_pRenderDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    DrawSprite(*g_pRenderDevice, 0.0f, 0.0f, float(rSlot.m_nTargetWidth), float(rSlot.m_nTargetHeight), fX, fY,
               rSlot.m_pTarget, fWidth / float(rSlot.m_nTargetWidth), fHeight / float(rSlot.m_nTargetHeight));
}

void DrawShopPreview(float fX, float fY, float fWidth, float fHeight) {
    const bool bMercenary = GetPreviewSlot(PreviewSlotId::MercenarySlot).m_pModel != nullptr;
    DrawPreviewSlot(bMercenary ? PreviewSlotId::MercenarySlot : PreviewSlotId::ShopSlot, fX, fY, fWidth, fHeight);
}

void DrawDropListPreview(float fX, float fY, float fWidth, float fHeight) {
    DrawPreviewSlot(PreviewSlotId::DropListSlot, fX, fY, fWidth, fHeight);
}

void DrawInspectPreview(float fX, float fY, float fWidth, float fHeight) {
    DrawPreviewSlot(PreviewSlotId::InspectSlot, fX, fY, fWidth, fHeight);
}

void ReleasePreviewTarget(PreviewSlotId eSlot) {
    PreviewSlot& rSlot = GetPreviewSlot(eSlot);
    SafeRelease(rSlot.m_pReadback);
    SafeRelease(rSlot.m_pDepthSurface);
    SafeRelease(rSlot.m_pTargetSurface);
    SafeRelease(rSlot.m_pTarget);
    rSlot.m_nTargetWidth = 0;
    rSlot.m_nTargetHeight = 0;
}

bool CreatePreviewTarget(PreviewSlotId eSlot, uint32_t nWidth, uint32_t nHeight) {
    PreviewSlot& rSlot = GetPreviewSlot(eSlot);
    ReleasePreviewTarget(eSlot);
    IDirect3DDevice9* pDevice = Device();
    HRESULT hr = pDevice != nullptr ? D3D_OK : D3DERR_INVALIDCALL;
    if (SUCCEEDED(hr)) {
        hr = pDevice->CreateTexture(nWidth, nHeight, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT,
                                    &rSlot.m_pTarget, nullptr);
    }
    if (SUCCEEDED(hr)) {
        hr = rSlot.m_pTarget->GetSurfaceLevel(0, &rSlot.m_pTargetSurface);
    }
    if (SUCCEEDED(hr)) {
        D3DFORMAT eDepthFormat = D3DFMT_D24S8;
        IDirect3DSurface9* pCurrentDepth = nullptr;
        if (SUCCEEDED(pDevice->GetDepthStencilSurface(&pCurrentDepth)) && pCurrentDepth != nullptr) {
            D3DSURFACE_DESC desc{};
            if (SUCCEEDED(pCurrentDepth->GetDesc(&desc))) {
                eDepthFormat = desc.Format;
            }
        }
        SafeRelease(pCurrentDepth);
        hr = pDevice->CreateDepthStencilSurface(nWidth, nHeight, eDepthFormat, D3DMULTISAMPLE_NONE, 0, TRUE,
                                                &rSlot.m_pDepthSurface, nullptr);
    }
    if (FAILED(hr)) {
        WriteLogLine("ShopPreview off: render target %ux%u failed %08X\r\n", nWidth, nHeight, unsigned(hr));
        ReleasePreviewTarget(eSlot);
        rSlot.m_bTargetFailed = true;
        return false;
    }
    rSlot.m_nTargetWidth = nWidth;
    rSlot.m_nTargetHeight = nHeight;
    return true;
}

void ReleasePreviewModel(PreviewSlotId eSlot) {
    PreviewSlot& rSlot = GetPreviewSlot(eSlot);
    if (rSlot.m_pModel == nullptr) {
        return;
    }
    if (eSlot == PreviewSlotId::ShopSlot) {
        ClosePreviewFx3D();
    }
    PreviewHuman* pModel = rSlot.m_pModel;
    DetachPreviewEffects(pModel);
    pModel->HideLabels();
    rSlot.m_pModel = nullptr;
    delete pModel;
}

void RenderPreviewSlot(PreviewSlotId eSlot) {
    PreviewSlot& rSlot = GetPreviewSlot(eSlot);
    const uint32_t dwNow = GetGameTimeNow();
    if (rSlot.m_pModel == nullptr || rSlot.m_bTargetFailed || rSlot.m_nWantedWidth == 0 ||
        PreviewDrawAge(rSlot, dwNow) > kPreviewIdleMs) {
        return;
    }
    IDirect3DDevice9* pDevice = Device();
    PreviewHuman& rHuman = *rSlot.m_pModel;
    if (pDevice == nullptr || rHuman.m_pModel == nullptr) {
        return;
    }
    if (rSlot.m_nTargetWidth != uint32_t(rSlot.m_nWantedWidth) ||
        rSlot.m_nTargetHeight != uint32_t(rSlot.m_nWantedHeight)) {
        if (!CreatePreviewTarget(eSlot, uint32_t(rSlot.m_nWantedWidth), uint32_t(rSlot.m_nWantedHeight))) {
            return;
        }
    }
    if (rSlot.m_bTexturesPending) {
        if (!PreloadPreviewTextures(eSlot)) {
            return;
        }
        rSlot.m_bTexturesPending = false;
    }

    D3DVIEWPORT9 savedViewport{};
    pDevice->GetViewport(&savedViewport);
    IDirect3DSurface9* pSavedTarget = nullptr;
    if (FAILED(pDevice->GetRenderTarget(0, &pSavedTarget)) || pSavedTarget == nullptr) {
        return;
    }
    IDirect3DSurface9* pSavedDepth = nullptr;
    if (FAILED(pDevice->GetDepthStencilSurface(&pSavedDepth))) {
        pSavedDepth = nullptr;
    }
    const D3DXMATRIX matSavedView = g_pRenderDevice->m_matView;
    const D3DXMATRIX matSavedProjection = g_pRenderDevice->m_matProjection;

    pDevice->SetRenderTarget(0, rSlot.m_pTargetSurface);
    pDevice->SetDepthStencilSurface(rSlot.m_pDepthSurface);
    const D3DVIEWPORT9 viewport{0, 0, rSlot.m_nTargetWidth, rSlot.m_nTargetHeight, 0.0f, 1.0f};
    pDevice->SetViewport(&viewport);
    pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kPreviewClearColor, 1.0f, 0);
    g_pRenderDevice->SetRenderMode(1);
    g_pRenderDevice->SetRenderState(D3DRS_FOGENABLE, 0);
    g_pRenderDevice->SetRenderState(D3DRS_ZENABLE, 1);

    KXHuman* pAnchor = GetCurrentOwnCharacter();
    if (pAnchor == nullptr) {
        pAnchor = &rHuman;
    }
    const float fAnchorX = pAnchor->m_fX;
    const float fAnchorZ = pAnchor->m_fZ;
    const float fAnchorHeight = pAnchor->m_fHeight;
    rHuman.ApplyAngle(0.0f, 0.0f, 0.0f);
    rHuman.ApplyPosition(fAnchorX, fAnchorHeight, fAnchorZ);

    SkinnedModel* pCentre = rHuman.m_pModel;
    if (rHuman.m_bMounted != 0 && rHuman.m_pMountModel != nullptr) {
        rHuman.m_pMountModel->UpdateAnimation();
        pCentre = rHuman.m_pMountModel;
    }
    rHuman.m_pModel->UpdateAnimation();
    if (rHuman.m_pCompanionModel != nullptr && rHuman.m_bHasCompanion != 0) {
        rHuman.m_pCompanionModel->UpdateAnimation();
    }
    if (rHuman.m_pWingModel != nullptr) {
        // "WingMotion" set to 0 keeps the wing on its current motion.
        if (GetSettings().m_nWingMotion == 0) {
            rHuman.UpdateWingMotion();
        }
        rHuman.m_pWingModel->UpdateAnimation();
    }

    const PreviewCameraSetup camera = SetUpPreviewCamera(eSlot, rHuman, pCentre, fAnchorX, fAnchorHeight, fAnchorZ);
    rHuman.Draw();
    const bool bFramed = IsFramedPreviewSlot(eSlot);
    const float fCentreX = pCentre->m_vPosition.x;
    const float fCentreZ = pCentre->m_vPosition.z;
    if (bFramed) {
        MeasurePreviewBounds(eSlot, rHuman.m_pModel->m_pRoot, fCentreX, fAnchorHeight, fCentreZ, 0);
        if (pCentre == rHuman.m_pMountModel) {
            MeasurePreviewBounds(eSlot, rHuman.m_pMountModel->m_pRoot, fCentreX, fAnchorHeight, fCentreZ, 0);
        }
    }
    if (rSlot.m_nLook >= 0) {
        RunPreviewLookStep(eSlot, fCentreX, fAnchorHeight, fCentreZ, camera.fBase);
    }
    rHuman.HideLabels();

    ApplyPreviewTransforms(matSavedView, matSavedProjection);
    pDevice->SetRenderTarget(0, pSavedTarget);
    pDevice->SetDepthStencilSurface(pSavedDepth);
    pDevice->SetViewport(&savedViewport);
    SafeRelease(pSavedTarget);
    SafeRelease(pSavedDepth);
    g_pRenderDevice->SetRenderMode(1);

    if (bFramed && rSlot.m_bBoundsValid && rSlot.m_nZoomStep == 0 && rSlot.m_nFitPasses < kMaxFitPasses) {
        ++rSlot.m_nFitFrames;
        if (rSlot.m_nFitFrames % 2 == 0) {
            ++rSlot.m_nFitPasses;
            FitPreviewToImage(eSlot, camera.fDistance);
        }
    }
}

void RenderPreviewTargets() {
    for (int32_t n = 0; n < kPreviewSlotCount; ++n) {
        RenderPreviewSlot(SlotAt(n));
    }
}

void ReleasePreviewTargets() {
    for (int32_t n = 0; n < kPreviewSlotCount; ++n) {
        ReleasePreviewTarget(SlotAt(n));
        ReleasePreviewModel(SlotAt(n));
        g_aPreviewSlots[n].m_nItem = 0;
    }
    std::fill(std::begin(g_aShownModelKey), std::end(g_aShownModelKey), uint8_t(0));
    std::fill(std::begin(g_aPendingModelKey), std::end(g_aPendingModelKey), uint8_t(0));
    std::fill(std::begin(g_aFailedModelKey), std::end(g_aFailedModelKey), uint8_t(0));
    // Its model is gone already; this clears the inspected record.
    ResetInspectionPreview();
}

void DestroyPreviews() {
    ResetShopPreviewSlots();
    ReleaseDropListPreview();
    ResetInspectionPreview();
    for (int32_t n = 0; n < kPreviewSlotCount; ++n) {
        ReleasePreviewTarget(SlotAt(n));
    }
}
