// KXHouse: the kinds, the frame update with its bursts and sounds, and the draw of the extra meshes and
// overlays of each kind.
#include "world/kx_house.h"

#include <cmath>

#include "core/camera.h"
#include "core/core_rand.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/reduced_effects.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard.h"
#include "effects/effect_particle.h"
#include "field/field_world_globals.h"
#include "models/mesh_manager.h"
#include "platform/gfx/d3dx9_math.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "scenes/scene.h"
#include "world/kx_ground.h"
#include "world/terrain_zone.h"

using namespace plat;

namespace {

// Animates and draws buildings whose behaviour depends on a kind number derived from the object
// type. FrameUpdate refreshes visibility first, then the spin and the indoor flag, and lets kinds
// 2, 3 and 4 spawn timed bursts into the current scene's effect group. Draw relies on those stored
// results: it renders the base mesh, then the extra meshes of the kind if the house is in view.
// InitObject picks the overlay mesh and SetAngle the wheel offsets, so both must have run before
// the first draw. Render states are shared by everything drawn, which is why the drawing code
// switches them back after special blends.
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr int32_t kSpraySound = 6;
constexpr int32_t kFlameSound = 39;
// Angles of the six sparkle points: -3 pi / 7, 0, pi / 2, pi, 3 pi / 2 and 13 pi / 8.
constexpr float kSparkleAngles[6] = {-1.3463968f, 0.0f, kHalfPi, kPi, 3.0f * kHalfPi, 5.105088f};

// Null when there is no object manager, camera or focus, and also when the focus is not a
// KXObject, since the dynamic_cast then fails. Callers have to test the result.
const KXObject* FocusObject() {
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    return pCamera != nullptr ? dynamic_cast<const KXObject*>(pCamera->GetFocus()) : nullptr;
}

TreeNode* EffectGroup() {
    return g_pCurrentScene != nullptr ? g_pCurrentScene->GetEffectGroup() : nullptr;
}

// Looked up again for each draw instead of being kept in the house. A null result makes Draw
// return 0.
KXMesh* HouseMesh(int32_t nMesh) {
    return GetManagedMesh(nMesh, 0, kObjectMeshKeepMs);
}

// The billboard joins the effect group before it has a position or colour, so callers must finish
// setting it up straight after this call.
KXEffectBillBoard* AddBillboard(int32_t nTexture, int32_t nLife, float sx, float sy, float sz, float fGrowth) {
    auto* pBillboard = new KXEffectBillBoard(nTexture, nLife, sx, sy, sz, fGrowth, 1, 80);
    if (TreeNode* pEffects = EffectGroup()) {
        pEffects->AddChild(pBillboard);
    }
    return pBillboard;
}

} // namespace

// The kind also fixes which meshes must exist, because Draw finds them by adding to the type: 607
// is kind 4 and needs meshes 608 and 609. A type added here needs its neighbours laid out the same
// way. No type gives 10.
int32_t GetHouseKind(int32_t nType) {
    switch (nType) {
    case 251:
    case 252:
    case 253:
    case 254:
    case 1696:
        return 0;
    case 474:
        return 1;
    case 195:
    case 273:
    case 274:
    case 697:
    case 699:
    case 1520:
    case 1535:
    case 1695:
    case 1993:
        return 2;
    case 292:
    case 490:
    case 1526:
    case 1665:
    case 2005:
        return 3;
    case 607:
        return 4;
    case 610:
        return 5;
    case 614:
        return 6;
    case 1750:
        return 7;
    case 1739:
        return 8;
    case 1711:
        return 9;
    case 1855:
        return 11;
    default:
        return -1;
    }
}

// Of the types in kinds 2 and 3, only 273 reaches the default and uses mesh 280. Kinds outside
// those two get a value as well but do not draw it.
int16_t GetHouseOverlayMesh(int32_t nType) {
    switch (nType) {
    case 195:
    case 274:
    case 292:
    case 490:
    case 697:
    case 699:
    case 1520:
    case 1526:
    case 1535:
    case 1665:
    case 1695:
    case 1993:
    case 2005:
        return static_cast<int16_t>(nType + 1);
    default:
        return 280;
    }
}

KXHouse::KXHouse(int32_t nKind) : m_cKind(static_cast<int8_t>(nKind)) {
    m_bCellCulled = 0;
}

KXHouse::~KXHouse() = default;

int32_t KXHouse::InitObject() {
    // Depends on m_nType, so the type has to be set before this runs; until then the overlay mesh
    // is 0.
    m_sOverlayMesh = GetHouseOverlayMesh(m_nType);
    return KXObject::InitObject();
}

void KXHouse::SetAngle(float fPitch, float fYaw, float fRoll) {
    KXObject::SetAngle(fPitch, fYaw, fRoll);
    if (m_cKind == 5) {
        // The two wheel centres lie 1.8 from the house's origin; y of each vector is a world z
        // offset. At yaw 0 they are about (1.12, 1.41) and (-1.12, 1.41). They are worked out only
        // here, so changing m_fYaw directly would leave the wheels behind.
        constexpr float a = 0.8975979f; // 2 pi / 7
        m_vWheelOffset1 = Vector2{std::cos(a - fYaw) * 1.8f, std::sin(a - fYaw) * 1.8f};
        m_vWheelOffset2 = Vector2{-std::cos(-fYaw - a) * 1.8f, -std::sin(-fYaw - a) * 1.8f};
    }
}

int32_t KXHouse::UpdateVisibility() {
    m_bInView = 0;
    const KXMesh* pMesh = GetTypeMesh();
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    if (pMesh == nullptr || pCamera == nullptr) {
        return 0;
    }
    const float dx = m_fX - pCamera->m_afEye[0];
    const float dy = m_fHeight - pCamera->m_afEye[1];
    const float dz = m_fZ - pCamera->m_afEye[2];
    // The distance test comes before the direction test so that a large house around the camera
    // stays visible. With radius 10 and the eye 8 units past the origin, the origin is behind the
    // camera, yet the house counts as in view.
    if (pMesh->m_fRadius >= std::sqrt(dx * dx + dy * dy + dz * dz)) {
        m_bInView = 1;
    } else if (dx * pCamera->m_afDirection[0] + dy * pCamera->m_afDirection[1] + dz * pCamera->m_afDirection[2] <=
               0.0f) {
        m_bInView = 0;
    } else {
        m_bInView = IsOnScreen();
    }
    return m_bInView;
}

int KXHouse::FrameUpdate(uint32_t) {
    const uint32_t uNow = GetGameTimeNow();
    UpdateVisibility();
    // One full turn takes 20 seconds: a clock of 25000 leaves 5000, which is half of pi. Taking
    // the remainder before the conversion to float keeps the angle smooth at large clock values.
    m_fSpin = float(uNow % 20000) / 10000.0f * kPi;
    const KXObject* pFocus = FocusObject();
    // Without a focus object the indoor flag keeps its last value and no effects are spawned,
    // though visibility and spin are already up to date.
    if (pFocus == nullptr) {
        return 1;
    }
    // The test asks the player's own object (its own override, and its own fault report when off the grid).
    m_bPlayerIndoors = const_cast<KXObject*>(pFocus)->IsIndoors() == 1 ? 1 : 0;
    // Unsigned subtraction keeps the elapsed time right when the clock wraps past zero. Kind 3 has
    // no interval here because SpawnSpray chooses it by type, and kind 4 does not ask for
    // visibility, so flames keep rising off screen.
    if (m_cKind == 2 && m_bInView == 1 && uNow - m_dwLastEffectTime > 200) {
        SpawnSparkles(uNow);
    } else if (m_cKind == 3 && m_bInView == 1) {
        SpawnSpray(uNow);
    } else if (m_cKind == 4 && uNow - m_dwLastEffectTime > 200) {
        SpawnFlames(uNow);
    }
    return 1;
}

void KXHouse::SpawnSparkles(uint32_t uNow) {
    // s and e bound the run of kSparkleAngles to use, e excluded. The defaults serve type 273 with
    // points 1 to 5. A negative R, as for 697, puts the point on the opposite side, and an empty
    // run, as for 1520, spawns nothing.
    int32_t s = 1, e = 6;
    float R = 1.8f, o = 0.0f;
    switch (m_nType) {
    case 274:
        s = 0, e = 1, R = 1.0f;
        break;
    case 195:
        s = 0, e = 4, R = 0.8f;
        break;
    case 697:
        s = 0, e = 1, R = -1.0f;
        break;
    case 699:
        s = 0, e = 4, R = 1.0f;
        break;
    case 1520:
    case 1535:
    case 1695:
        s = 0, e = 0;
        break;
    case 1993:
        s = 0, e = 4, R = 1.5f, o = kPi / 4.0f;
        break;
    default:
        break;
    }
    if (g_bReducedEffects == 0) {
        for (int32_t i = s; i < e; ++i) {
            // The same r sets size and shift, so larger sparkles are also moved further: r = 4
            // gives 0.5 by 0.72 and a shift of 0.2 towards lower x and z.
            const float r = float(CoreRand() % 5);
            KXEffectBillBoard* p =
                AddBillboard(151, 1500, 0.1f * r + 0.1f, 0.15f * r + 0.12f, 0.1f * r + 0.1f, 0.0005f);
            // Angles turn with the house. For type 274 at yaw 0, point 0 lies about 0.22 towards
            // lower x and 0.97 towards lower z, before the random shift.
            const float fAngle = m_fYaw + o + kSparkleAngles[i];
            p->m_vPosition = Vector3{m_fX - std::cos(fAngle) * R - 0.05f * r, m_fHeight + 0.3f,
                                     m_fZ + std::sin(fAngle) * R - 0.05f * r};
            p->m_nBlendMode = 0;
            p->m_bLiftHalfHeight = 1;
            p->SetColor(0xffffffffu);
        }
    }
    // Stored even when nothing was spawned, so the 200 ms wait applies to those cases too.
    m_dwLastEffectTime = uNow;
}

void KXHouse::SpawnSpray(uint32_t uNow) {
    // Type 1665 belongs to kind 3 for its overlay alone: it has neither spray nor sound.
    if (m_nType == 1665) {
        return;
    }
    const bool bWide = m_nType == 1526 || m_nType == 2005;
    if (uNow - m_dwLastEffectTime < (bWide ? 300u : 100u)) {
        return;
    }
    const float r = float(CoreRand() % 5);
    float fStep = 0.1f, R = 3.2f, b = 0.4f, h = 0.0f, v = -1.9f;
    int32_t c = 2;
    if (bWide) {
        // Type 2005 starts from the wide values and replaces only R and h. Despite its place among
        // lengths, h is an angle factor: it is multiplied by 0.3 below, so 1.0 turns the spray by
        // 0.3 radians and 6.4 by 1.92.
        R = 4.0f, c = 4, b = 0.8f, fStep = 0.2f, h = 1.0f;
        if (m_nType == 2005) {
            R = 2.5f, h = 6.4f;
        }
    }
    const KXScene* pScene = GetCurrentKXScene();
    if (pScene != nullptr && pScene->m_pCurrentGround != nullptr && pScene->m_pCurrentGround->m_nTileX == 9 &&
        pScene->m_pCurrentGround->m_nTileY == 28) {
        // v is used only for type 1526, whose billboards sit 1.9 below the house's height except
        // on this tile. Other types use a fixed 0.3 above it.
        v = 0.0f;
    }
    // Same angle as billboard 0 below, so the sound's range is measured from where the spray
    // begins, not from the middle of the house.
    const float fSoundAngle = 0.3f * h + m_fYaw + kHalfPi;
    const float px = m_fX - std::cos(fSoundAngle) * R;
    const float pz = m_fZ + std::sin(fSoundAngle) * R;
    if (const KXObject* pFocus = FocusObject()) {
        const float dx = pFocus->m_fX - px;
        const float dz = pFocus->m_fZ - pz;
        if (std::sqrt(dx * dx + dz * dz) < 7.0f) {
            // Refreshed by each burst within range, even while the sound is already playing. This
            // block stands outside the reduced effects test, so the spray is heard with its
            // billboards turned off.
            g_dwHouseSoundTime = uNow;
            CSound* pSound = g_pSoundManager != nullptr ? g_pSoundManager->GetSound(kSpraySound) : nullptr;
            if (pSound != nullptr && !pSound->IsPlaying()) {
                pSound->Play(0, 1, 0, -1, 0);
            }
        }
    }
    if (g_bReducedEffects == 0) {
        for (int32_t j = 0; j < c; ++j) {
            // All billboards of a burst share one r and grow along the row: with r = 2 the wide
            // types get sizes 1.1, 1.4, 1.7 and 2.0, the others 0.7 and 1.0.
            const float s = 0.15f * r + b + 0.3f * float(j);
            KXEffectBillBoard* p = AddBillboard(151, 1500, s, s, s, 0.0005f);
            const float fAngle = 0.3f * h + m_fYaw - float(j) * fStep + kHalfPi;
            if (m_nType == 1526) {
                p->m_vPosition = Vector3{m_fX - std::cos(fAngle) * R - 0.15f * r, m_fHeight + v,
                                         m_fZ + std::sin(fAngle) * R - 0.15f * r};
            } else {
                p->m_vPosition = Vector3{m_fX - std::cos(fAngle) * R - 0.05f * r, m_fHeight + 0.3f,
                                         m_fZ + std::sin(fAngle) * R - 0.05f * r};
            }
            p->m_nBlendMode = 0;
            p->m_nColorMode = 3;
            p->m_bLiftHalfHeight = 1;
            p->SetColor(0xffffffffu);
        }
    }
    m_dwLastEffectTime = uNow;
}

void KXHouse::SpawnFlames(uint32_t uNow) {
    int32_t nTexture = 0;
    int32_t nBlend = 1;
    uint32_t dwColour = 0xff00aaffu;
    // Zone 2 swaps texture, blend mode and colour together; the particle bursts below look the
    // same in every zone.
    if (g_nTerrainZone == 2) {
        nTexture = 151;
        nBlend = 0;
        dwColour = 0xffffffffu;
    }
    if (g_bReducedEffects == 0) {
        for (int k = 0; k < 5; ++k) {
            // r can be negative, so flames scatter to both sides of the centre. It also staggers
            // their end: r = -5 lives 1000 ms and r = 4 lives 1900 ms.
            const int32_t r = CoreRand() % 10 - 5;
            const float fr = float(r);
            KXEffectBillBoard* p =
                AddBillboard(nTexture, 1500 + 100 * r, 0.1f * fr + 0.3f, 0.6f * fr + 1.5f, 0.1f * fr + 0.3f, 0.0001f);
            const Vector3 v{m_fX + 0.05f * fr, m_fHeight + 1.0f, m_fZ + 0.05f * fr};
            p->m_vPosition = v;
            p->m_vBase = v;
            p->m_bLiftHalfHeight = 0;
            p->m_nMotion = 1;
            p->m_fMoveY = 1.5f;
            p->m_nBlendMode = nBlend;
            p->SetColor(dwColour);

            ParticleBurstDesc desc;
            desc.x = m_fX;
            desc.height = m_fHeight + 1.0f;
            desc.z = m_fZ;
            desc.kind = 0;
            desc.count = 3;
            desc.sizeStep = 0.05f;
            desc.colour = 0xff005588u;
            desc.randomColour = 0;
            desc.texture = 56;
            desc.spread = 1.0f;
            desc.additive = 1;
            desc.lifetime = 1000;
            // One burst of count 3 accompanies each of the five billboards. With no effect group
            // nothing else would hold the burst, so it is deleted here.
            auto* pBurst = new KXEffectParticle(desc);
            if (TreeNode* pEffects = EffectGroup()) {
                pEffects->AddChild(pBurst);
            } else {
                delete pBurst;
            }
        }
        KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
        if (pCamera != nullptr) {
            // m_afFocusPoint holds ground coordinates, so its index 1 is compared with z. Unlike
            // the spray's, this sound is silent under reduced effects.
            const float dx = pCamera->m_afFocusPoint[0] - m_fX;
            const float dz = pCamera->m_afFocusPoint[1] - m_fZ;
            if (std::sqrt(dx * dx + dz * dz) < 3.0f) {
                PlaySoundIfIdle(kFlameSound, 0, 0);
            }
        }
    }
    m_dwLastEffectTime = uNow;
}

int KXHouse::Draw() {
    RenderDevice* pRender = g_pRenderDevice;
    if (pRender == nullptr || pRender->m_pDevice == nullptr) {
        return 1;
    }
    pRender->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    const KXObject* pFocus = FocusObject();
    // A square test, not a circle: 5.9 away on both axes still counts as near. Without a focus the
    // house is not near.
    const bool bNear =
        pFocus != nullptr && std::fabs(pFocus->m_fX - m_fX) < 6.0f && std::fabs(pFocus->m_fZ - m_fZ) < 6.0f;
    // Kind 11 renders its own mesh instead of calling the base Draw, because blending has to be on
    // during that call when the player is near. The view test further down covers only the extra
    // meshes.
    if (m_cKind == 11) {
        if (pFocus == nullptr) {
            return 1;
        }
        if (bNear) {
            pRender->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        }
        KXMesh* pMesh = GetTypeMesh();
        if (pMesh == nullptr) {
            return 0;
        }
        pMesh->RenderAt(m_fX, m_fHeight, m_fZ, m_fYaw, 0.0f, 0.0f, 0, 0);
        if (bNear) {
            pRender->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        }
    } else {
        KXObject::Draw();
    }
    if (m_bInView == 1) {
        switch (m_cKind) {
        case 0: {
            if (pFocus == nullptr) {
                return 1;
            }
            // The roof is left out while the player is indoors. Its near blend changes the
            // destination factor, which is put back right after the render so later draws do not
            // inherit it.
            if (m_bPlayerIndoors == 0) {
                if (bNear) {
                    pRender->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
                    pRender->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_DESTCOLOR);
                }
                KXMesh* pRoof = HouseMesh(m_nType + 1);
                if (pRoof == nullptr) {
                    return 0;
                }
                pRoof->RenderAt(m_fX, m_fHeight, m_fZ, m_fYaw, 0.0f, 0.0f, 0, 0);
                if (bNear) {
                    pRender->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
                }
            }
            break;
        }
        case 1: {
            KXMesh* pSails = HouseMesh(m_nType + 1);
            if (pSails == nullptr) {
                return 0;
            }
            pSails->RenderAt(m_fX, m_fHeight + 5.22f, m_fZ, m_fYaw - kHalfPi, m_fSpin, kHalfPi, 0, 0);
            break;
        }
        case 2:
        case 3:
            if (DrawOverlay() == 0) {
                return 0;
            }
            break;
        case 4: {
            KXMesh* pRing = HouseMesh(m_nType + 1);
            KXMesh* pCore = HouseMesh(m_nType + 2);
            if (pRing == nullptr || pCore == nullptr) {
                return 0;
            }
            // One ring mesh is drawn at two heights, turning against the core between them.
            pRing->RenderAt(m_fX, m_fHeight + 0.45f, m_fZ, -m_fSpin, 0.0f, 0.0f, 0, 0);
            pRing->RenderAt(m_fX, m_fHeight + 2.7f, m_fZ, -m_fSpin, 0.0f, 0.0f, 0, 0);
            pCore->RenderAt(m_fX, m_fHeight + 2.0f, m_fZ, m_fSpin, 0.0f, 0.0f, 0, 0);
            break;
        }
        case 5: {
            KXMesh* pWheel = HouseMesh(m_nType + 1);
            KXMesh* pBody = HouseMesh(m_nType + 2);
            if (pWheel == nullptr || pBody == nullptr) {
                return 0;
            }
            // The wheels share a mesh and turn in opposite directions through the sign of m_fSpin.
            pWheel->RenderAt(m_fX + m_vWheelOffset1.x, m_fHeight + 1.2f, m_fZ + m_vWheelOffset1.y, m_fYaw - kHalfPi,
                             m_fSpin, kHalfPi, 0, 0);
            pWheel->RenderAt(m_fX + m_vWheelOffset2.x, m_fHeight + 1.2f, m_fZ + m_vWheelOffset2.y, m_fYaw - kHalfPi,
                             -m_fSpin, kHalfPi, 0, 0);
            pBody->RenderAt(m_fX, m_fHeight, m_fZ, m_fYaw, 0.0f, 0.0f, 0, 0);
            break;
        }
        case 6:
        case 7:
        case 8:
        case 9: {
            // Both arrays are indexed by kind - 6, so they must keep the order of the cases. Kind
            // 7, type 1750, takes offset 20 and mode 101 and draws mesh 1770.
            static constexpr int32_t kMeshOffsets[4] = {1, 20, 32, 61};
            static constexpr int32_t kModes[4] = {6, 101, 100, 6};
            KXMesh* pMesh = HouseMesh(m_nType + kMeshOffsets[m_cKind - 6]);
            if (pMesh == nullptr) {
                return 0;
            }
            pMesh->RenderAt(m_fX, m_fHeight, m_fZ, m_fYaw, 0.0f, 0.0f, kModes[m_cKind - 6], 0);
            break;
        }
        default:
            break;
        }
    }
    pRender->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    return 1;
}

// Draw has already checked the render device and its m_pDevice, which are used here without a
// test. Any new caller must do the same.
int KXHouse::DrawOverlay() {
    RenderDevice* pRender = g_pRenderDevice;
    pRender->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    D3DMATERIAL9 material{};
    material.Diffuse = {0.5f, 0.5f, 0.5f, 0.5f};
    material.Ambient = {0.5f, 0.5f, 0.5f, 0.0f};
    material.Specular = {0.5f, 0.5f, 0.5f, 0.0f};
    pRender->m_pDevice->SetMaterial(&material);
    KXMesh* pOverlay = HouseMesh(m_sOverlayMesh);
    if (pOverlay == nullptr) {
        return 0;
    }
    TextureManager* pTextures = g_pTextureManager;
    if (g_nTerrainZone == 1 || g_nTerrainZone == 2 || g_nTerrainZone == 5) {
        pRender->SetRenderState(D3DRS_LIGHTING, 1);
        pRender->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        pRender->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        pRender->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
        pRender->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
        pRender->SetRenderState(D3DRS_ZWRITEENABLE, 0);
        pRender->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        pRender->SetTexture(1, pTextures != nullptr ? pTextures->GetModelTexture(9, 10000) : nullptr);
        // The count guards the write to entry 0. The index is set before each render because the
        // mesh comes from the mesh manager, not from this house, and the other branch writes a
        // different value to the same entry.
        if (pOverlay->m_dwAttributeCount > 0) {
            pOverlay->m_aTextureIndex[0] = m_cKind == 3 ? 1 : 8;
        }
        pOverlay->RenderAt(m_fX, m_fHeight, m_fZ, m_fYaw, 0.0f, 0.0f, 7, 0);
    } else {
        // Zones 0, 3 and 4 multiply in a second texture. MODULATE2X doubles the product, so a
        // texel of 0.5 leaves the colour unchanged and brighter ones lift it.
        pRender->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR);
        pRender->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_DESTALPHA);
        pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
        pRender->SetRenderState(D3DRS_LIGHTING, 1);
        pRender->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        pRender->SetTexture(1, pTextures != nullptr ? pTextures->GetModelTexture(2, 10000) : nullptr);
        if (pOverlay->m_dwAttributeCount > 0) {
            pOverlay->m_aTextureIndex[0] = 2;
        }
        pOverlay->RenderAt(m_fX, m_fHeight, m_fZ, m_fYaw, 0.0f, 0.0f, 4, 0);
    }
    // Direct3D states last until changed, so culling, blend factors and texture stages are set
    // again here; otherwise the next object would be drawn with culling off and the overlay's
    // blend.
    pRender->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    pRender->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    pRender->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    pRender->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    pRender->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    return 1;
}
