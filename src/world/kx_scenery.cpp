// Leaves, trees and ships: the four-cell gate, the leaf fade, the tree's field-state swap and falling
// sparks, the ship's static mesh under its model, and the model's release and rebuild on device reset.
#include "world/kx_scenery.h"

#include <numbers>

#include "core/camera.h"
#include "core/core_rand.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "effects/effect.h"
#include "effects/effect_billboard.h"
#include "models/skinned_model.h"
#include "render/render_device.h"
#include "rules/float_rules.h"
#include "scenes/scene.h"

using namespace plat;

namespace {

// Keeps animated scenery models lit, moving and drawn while their cells are active. Each object
// creates its model in InitObject, gives up the meshes in InvalidateDeviceObjects and builds them
// again in RestoreDeviceObjects. FrameUpdate sets the light and advances the animation, and Draw
// renders only if m_bInView was set, so an update has to come before the first draw. A ship also
// draws the static mesh of its base class before its model.
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// Returns null also when the render device exists without a Direct3D device, so the two setters
// below do nothing in that state.
RenderDevice* Render() {
    return g_pRenderDevice != nullptr && g_pRenderDevice->m_pDevice != nullptr ? g_pRenderDevice : nullptr;
}

void SetState(D3DRENDERSTATETYPE eState, uint32_t uValue) {
    if (RenderDevice* p = Render()) {
        p->SetRenderState(eState, static_cast<int32_t>(uValue));
    }
}

void SetStage0(D3DTEXTURESTAGESTATETYPE eState, uint32_t uValue) {
    if (RenderDevice* p = Render()) {
        p->SetTextureStageState(0, eState, static_cast<int32_t>(uValue));
    }
}

D3DXCOLOR GroundColour(float fX, float fZ) {
    const KXScene* pScene = GetCurrentKXScene();
    // White stands in when there is no scene, which leaves the light mixes below defined.
    return pScene != nullptr ? pScene->GetGroundColor(fX, fZ) : D3DXCOLOR{1.0f, 1.0f, 1.0f, 1.0f};
}

D3DCOLORVALUE LightColour() {
    return g_pRenderDevice != nullptr ? g_pRenderDevice->m_LightColor0 : D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
}

D3DCOLORVALUE AmbientColour() {
    return g_pRenderDevice != nullptr ? g_pRenderDevice->m_SceneAmbient : D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
}

// Terrain tiles 27..30 x 21..24 keep their own leaf light.
bool IsInLeafRegion(float fX, float fZ) {
    // The shift by 7 divides into tiles of 128 units, so the region spans x from 3456 up to 3968
    // and z from 2688 up to 3200, upper ends excluded.
    const int32_t nTileX = TruncToInt(fX) >> 7;
    const int32_t nTileZ = TruncToInt(fZ) >> 7;
    return nTileX >= 27 && nTileX <= 30 && nTileZ >= 21 && nTileZ <= 24;
}

// Leaves are skipped on adapters of kind 0 and in the simple rendering path.
bool LeavesDisabled() {
    const RenderDevice* p = g_pRenderDevice;
    // Without a render device this is false, so leaves are still updated.
    return p != nullptr && (p->m_nGraphicsFamily == 0 || p->m_bSimpleRendering == 1);
}

// The squared ground distance from the camera eye; false without a camera.
bool EyeDistance2(float fX, float fZ, float* pfOut) {
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    if (pCamera == nullptr) {
        return false;
    }
    // Height is ignored. The value stays squared to spare a root, so it may only be compared with
    // the squared leaf limits.
    const float dx = fX - pCamera->m_afEye[0];
    const float dz = fZ - pCamera->m_afEye[2];
    *pfOut = dx * dx + dz * dz;
    return true;
}

} // namespace

// Two neighbouring types share a model: 331 and 332 give 63, 341 and 342 give 68, 351 gives 71 and
// 400 gives 95. Types outside both ranges, 343 to 350 among them, give -1.
int32_t GetTreeModelType(int32_t nType) {
    if (nType >= 331 && nType <= 342) {
        return 63 + (nType - 331) / 2;
    }
    if (nType >= 351 && nType <= 400) {
        return 71 + (nType - 351) / 2;
    }
    return -1;
}

// ---- shared ----

SkinnedModel* KXSceneryObject::CreateModel() {
    // Reads the part, tint and model type fields, so these must be set before the call. The caller
    // stores the model and has to build it.
    auto* pModel = new SkinnedModel(m_asPart, m_acPartTint, m_nModelType, 0, nullptr, 0, 0, 0);
    pModel->m_pOwnerObject = this;
    return pModel;
}

void KXSceneryObject::InvalidateDeviceObjects() {
    if (m_pModel != nullptr) {
        // Only the meshes go; the model object stays, and RestoreDeviceObjects can build it again
        // with its identity kept.
        m_pModel->ReleaseMeshes();
    }
}

// ---- KXLeaf ----

KXLeaf::KXLeaf(int32_t nType) {
    m_nType = nType;
    m_nModelType = kLeafModelType;
}

// Does nothing on a second call, as the existing model is kept.
int32_t KXLeaf::InitObject() {
    if (m_pModel == nullptr) {
        m_pModel = CreateModel();
        m_pModel->Build();
        m_pModel->m_nFrameTime = kSceneryFrameTime;
    }
    return 1;
}

void KXLeaf::RestoreDeviceObjects() {
    if (m_pModel == nullptr) {
        m_pModel = CreateModel();
    }
    m_pModel->Build();
}

// Falls in a straight line over the squared distance: half of kLeafFadeSpan2 past the opaque limit
// gives 0.5. The result isn't clamped; Draw has already returned for leaves beyond
// kLeafCutDistance2.
float KXLeaf::FadeAlpha(float fDistance2) {
    if (fDistance2 <= kLeafOpaqueDistance2) {
        return 1.0f;
    }
    return 1.0f - (fDistance2 - kLeafOpaqueDistance2) / kLeafFadeSpan2;
}

int KXLeaf::FrameUpdate(uint32_t) {
    if (LeavesDisabled()) {
        return 0;
    }
    // One leaf of its own tile stays updated wherever the camera looks.
    const bool bAlwaysUpdated = m_nType == 312 && TruncToInt(m_fX) == 3632 && TruncToInt(m_fZ) == 3106;
    // The exception holds for updating only; Draw applies the cell test to that leaf as well.
    if (!bAlwaysUpdated && !IsInFirstActiveCells(m_nId)) {
        return 0;
    }
    float fDistance2 = 0.0f;
    // Too far or no camera still returns 1, but skips the height and animation work.
    if (!EyeDistance2(m_fX, m_fZ, &fDistance2) || fDistance2 > kLeafCutDistance2) {
        return 1;
    }
    if (m_pModel == nullptr) {
        return 1;
    }
    // Draw passes the leaf over until this is set.
    m_bInView = 1;
    const KXScene* pScene = GetCurrentKXScene();
    const int32_t nCell = pScene != nullptr ? pScene->GetCellHeight(m_fX, m_fZ) : 0;
    // A cell of 127 leaves the height as it was. Lower cells are tenths of a unit, so 20 puts the
    // leaf at 2.0.
    if (nCell < 127) {
        m_fHeight = float(nCell) * 0.1f;
    }
    m_pModel->UpdateAnimation();
    return 1;
}

int KXLeaf::Draw() {
    if (LeavesDisabled() || !IsInFirstActiveCells(m_nId)) {
        return 0;
    }
    float fDistance2 = 0.0f;
    if (!EyeDistance2(m_fX, m_fZ, &fDistance2) || fDistance2 > kLeafCutDistance2) {
        return 1;
    }
    if (m_pModel == nullptr || m_bInView != 1) {
        return 1;
    }
    const float fAlpha = FadeAlpha(fDistance2);
    const bool bFading = fDistance2 > kLeafOpaqueDistance2;
    // The material's alpha reaches the blend only if stage 0 multiplies it with the texture's
    // alpha; near leaves need no such change.
    if (bFading) {
        SetStage0(D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        SetStage0(D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        SetStage0(D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    }
    D3DMATERIAL9 mat = m_pModel->m_Material;
    // Diffuse has no colour and serves only to carry the fade. The leaf's light comes through the
    // emissive colour set below.
    mat.Diffuse = {0.0f, 0.0f, 0.0f, fAlpha};
    mat.Specular = {1.0f, 1.0f, 1.0f, mat.Specular.a};
    const D3DCOLORVALUE L = LightColour();
    // Inside the region ground and light count half each: ground 0.4 and light 1.0 give 0.7.
    // Outside, the ground is ignored and the same light gives 0.8.
    if (IsInLeafRegion(m_fX, m_fZ)) {
        const D3DXCOLOR g = GroundColour(m_fX, m_fZ);
        mat.Emissive = {g.r * 0.5f + L.r * 0.5f, g.g * 0.5f + L.g * 0.5f, g.b * 0.5f + L.b * 0.5f, mat.Emissive.a};
    } else {
        mat.Emissive = {L.r * 0.8f, L.g * 0.8f, L.b * 0.8f, mat.Emissive.a};
    }
    m_pModel->SetMaterial(mat);
    // With the alpha test off, faint texels are blended, not cut. Depth writes are off too, so the
    // see-through parts don't hide what is drawn after them.
    SetState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    SetState(D3DRS_ALPHATESTENABLE, FALSE);
    SetState(D3DRS_ZWRITEENABLE, FALSE);
    SetState(D3DRS_ALPHABLENDENABLE, TRUE);
    SetState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    SetState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    m_pModel->Render(0.0f, 1.0f, 0.0f);
    // The alpha test and depth writes come back for the next object. Blending stays enabled, as it
    // does after KXShip::Draw.
    SetState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    SetState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    SetState(D3DRS_ALPHATESTENABLE, TRUE);
    SetState(D3DRS_ZWRITEENABLE, TRUE);
    if (bFading) {
        SetStage0(D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        SetStage0(D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        SetStage0(D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    }
    return 1;
}

// ---- KXTree ----

KXTree::KXTree(int32_t nType) {
    SetTreeType(nType);
}

// The model pointer is only cleared, not freed, so a caller whose tree already has a model must
// delete it first, as Draw does. The new model appears with the next InitObject.
void KXTree::SetTreeType(int32_t nType) {
    m_nType = nType;
    m_pModel = nullptr;
    m_dwLastSparkTime = 0;
    const int32_t nModelType = GetTreeModelType(nType);
    // A type without a tree model keeps the model type set before.
    if (nModelType >= 0) {
        m_nModelType = nModelType;
    }
    // Cleared before the choices below, so parts of the former type don't carry over.
    std::fill(std::begin(m_asPart), std::end(m_asPart), int16_t(0));
    std::fill(std::begin(m_acPartTint), std::end(m_acPartTint), uint8_t(0));
    if (nType == 342 || nType == 362) {
        m_asPart[0] = 1;
    }
    // This tells apart types that share a model: 377 and 378 both map to 84, but only 377 sets
    // part 1.
    if (nType == 354 || nType == 361 || nType == 373 || nType == 375 || nType == 377) {
        m_asPart[1] = 1;
    }
}

// Code 7 gives 378, code 8 gives 377, and any other code falls back to 354.
int32_t KXTree::FieldStateTreeType(int8_t cFieldStateCode) {
    if (cFieldStateCode == 7) {
        return 378;
    }
    return cFieldStateCode == 8 ? 377 : 354;
}

int32_t KXTree::InitObject() {
    if (m_pModel == nullptr) {
        m_pModel = CreateModel();
        m_pModel->m_nFrameTime = kSceneryFrameTime;
        m_pModel->Build();
    }
    return 1;
}

// An existing model is kept and only built again; a new one is made if the tree has none.
void KXTree::RestoreDeviceObjects() {
    if (m_pModel == nullptr) {
        m_pModel = CreateModel();
        m_pModel->m_nFrameTime = kSceneryFrameTime;
    }
    m_pModel->Build();
}

void KXTree::SetPosition(float fX, float fHeight, float fZ) {
    KXObject::SetPosition(fX, fHeight, fZ);
    if (KXScene* pScene = GetCurrentKXScene()) {
        // Sets the ground vertex beside the tree to colour 0: a tree at (100, 200) writes at (102,
        // 198).
        pScene->SetGroundVertexColor(fX + 2.0f, fZ - 2.0f, 0);
    }
}

void KXTree::SetMotion(int32_t nMotion) {
    // Without a model the request is dropped, not kept for later.
    if (m_pModel != nullptr) {
        m_pModel->SetMotion(nMotion);
    }
}

// Expects a type from 363 to 367, which FrameUpdate has checked; other types could index past the
// tables.
void KXTree::SpawnSpark(uint32_t uNow) {
    static constexpr float kHeights[3] = {1.6f, 1.4f, 1.4f};
    static constexpr uint32_t kColours[3] = {0x00008822, 0x00884400, 0x00770000};
    // Types 363 and 364 give 0, 365 and 366 give 1, and 367 gives 2.
    const int32_t k = (m_nType - 363) / 2;
    TreeNode* pGroup = CurrentEffectGroup();
    // Leaves before anything is allocated and before the time is stored, so the next update may
    // try again.
    if (pGroup == nullptr) {
        return;
    }
    auto* p = new KXEffectBillBoard(0, 1500, 0.01f, 0.1f, 0.01f, 0.001f, 1, 80);
    // For a non-negative random value this gives -5 to 4, a shift of -0.25 to 0.20 units once
    // multiplied by 0.05.
    const int32_t r1 = CoreRand() % 10 - 5;
    const int32_t r2 = CoreRand() % 10 - 5;
    p->m_vPosition = Vector3{m_fX + float(r2) * 0.05f, m_fHeight + kHeights[k], m_fZ + float(r1) * 0.05f};
    p->m_vBase = p->m_vPosition;
    p->m_nBlendMode = 1;
    p->m_nMotion = 1;
    p->m_fMoveY = 2.0f;
    p->SetColor(kColours[k]);
    pGroup->AddChild(p);
    m_dwLastSparkTime = uNow;
}

int KXTree::FrameUpdate(uint32_t) {
    if (!IsInFirstActiveCells(m_nId)) {
        return 0;
    }
    const uint32_t uNow = GetGameTimeNow();
    // UpdateVisibility also stores m_bInView, which Draw reads, so a tree out of view is neither
    // animated here nor rendered there.
    if (m_pModel == nullptr || UpdateVisibility() == 0) {
        return 1;
    }
    const D3DCOLORVALUE L = LightColour();
    const D3DCOLORVALUE A = AmbientColour();
    D3DXCOLOR c = GroundColour(m_fX, m_fZ);
    // Ground 0.5 and light 1.0 give 0.8 here. With an ambient of 0.5 the emissive value becomes
    // 0.2 + 0.32 = 0.52.
    c.r = c.r * 0.4f + L.r * 0.6f;
    c.g = c.g * 0.4f + L.g * 0.6f;
    c.b = c.b * 0.4f + L.b * 0.6f;
    D3DMATERIAL9 mat = m_pModel->m_Material;
    mat.Ambient = {0.0f, 0.0f, 0.0f, mat.Ambient.a};
    mat.Diffuse = {c.r, c.g, c.b, c.a};
    mat.Specular = {1.0f, 1.0f, 1.0f, mat.Specular.a};
    mat.Emissive = {A.r * 0.4f + c.r * 0.4f, A.g * 0.4f + c.g * 0.4f, A.b * 0.4f + c.b * 0.4f, mat.Emissive.a};
    m_pModel->SetMaterial(mat);
    m_pModel->UpdateAnimation();
    // Read after UpdateAnimation, so the spark window is tested against the current key frame.
    const int32_t nKey = m_pModel->m_nKeyFrame;
    // The unsigned difference stays right when the clock wraps: from 0xFFFFFF00 to 0x00000100 is
    // 512 ms.
    if (m_nType >= 363 && m_nType <= 367 && nKey >= 7 && nKey <= 11 &&
        uNow - m_dwLastSparkTime > kTreeSparkIntervalMs) {
        SpawnSpark(uNow);
    }
    return 1;
}

int KXTree::Draw() {
    if (!IsInFirstActiveCells(m_nId)) {
        return 0;
    }
    if (m_pModel == nullptr || m_bInView == 0) {
        return 1;
    }
    const RenderDevice* pRender = g_pRenderDevice;
    SetState(D3DRS_ALPHAREF, pRender != nullptr && pRender->m_uColorDepth == 32 ? 170u : 255u);
    SetStage0(D3DTSS_COLOROP, D3DTOP_MODULATE);
    const KXScene* pScene = GetCurrentKXScene();
    // Only these three types follow the field state, and only in the field scene; other trees keep
    // their type.
    if (pScene != nullptr && pScene->m_nSceneId == kSceneKindField && (m_nType == 354 || m_nType == 377 || m_nType == 378)) {
        const int32_t nWanted = FieldStateTreeType(pScene->m_cFieldStateCode);
        if (nWanted != m_nType) {
            // The order matters: SetTreeType would lose the old pointer, and InitObject needs both
            // a null pointer and the new type's parts. For code 8 a tree of type 354 becomes 377.
            // Angle and position are then set again for the new model.
            delete m_pModel;
            m_pModel = nullptr;
            SetTreeType(nWanted);
            InitObject();
            SetAngle(0.0f, m_fYaw, 0.0f);
            SetPosition(m_fX, m_fHeight, m_fZ);
        }
    }
    if (m_pModel != nullptr) {
        m_pModel->Render(0.0f, 1.0f, 0.0f);
    }
    return 1;
}

// ---- KXShip ----

KXShip::KXShip(int32_t nType) {
    m_nType = nType;
    m_nModelType = kShipModelType;
    // Types count from 487: 487 uses part 0 and 489 uses part 2.
    m_asPart[0] = int16_t(nType - 487);
}

int32_t KXShip::InitObject() {
    if (m_pModel == nullptr) {
        m_pModel = CreateModel();
        m_pModel->Build();
    }
    return 1;
}

// Covers both cases after a device reset: a kept model is built again, a missing one is created
// first.
void KXShip::RestoreDeviceObjects() {
    if (m_pModel == nullptr) {
        m_pModel = CreateModel();
    }
    m_pModel->Build();
}

// The static mesh is drawn with m_fYaw itself, while the model is turned a further quarter circle.
// Pitch and roll reach the model alone and aren't stored here.
void KXShip::SetAngle(float fPitch, float fYaw, float fRoll) {
    m_fYaw = fYaw;
    if (m_pModel != nullptr) {
        m_pModel->SetAngles(fPitch, fYaw + kHalfPi, fRoll);
    }
}

int KXShip::FrameUpdate(uint32_t) {
    if (!IsInFirstActiveCells(m_nId)) {
        return 0;
    }
    // Out of view the ship's model is neither lit nor animated, yet the call still returns 1.
    if (m_pModel != nullptr && UpdateVisibility() == 1) {
        D3DMATERIAL9 mat{};
        mat.Emissive = {0.3f, 0.3f, 0.3f, 0.0f};
        mat.Diffuse = {0.7f, 0.7f, 0.7f, 0.0f};
        mat.Specular = mat.Diffuse;
        mat.Power = 0.0f;
        m_pModel->SetMaterial(mat);
        m_pModel->UpdateAnimation();
    }
    return 1;
}

int KXShip::Draw() {
    if (!IsInFirstActiveCells(m_nId)) {
        return 0;
    }
    // Draws the static mesh and, for a ship that isn't hidden, runs UpdateVisibility again, so the
    // check of m_bInView below uses the camera as it is now.
    KXObject::Draw();
    if (m_pModel != nullptr && m_bInView == 1) {
        // The model is drawn opaque, and blending is switched on again for whatever is drawn next.
        SetState(D3DRS_ALPHABLENDENABLE, FALSE);
        m_pModel->Render(0.0f, 1.0f, 0.0f);
        SetState(D3DRS_ALPHABLENDENABLE, TRUE);
    }
    return 1;
}
