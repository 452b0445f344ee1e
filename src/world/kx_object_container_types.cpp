// The type table of the map object list: what each record's type code makes (creatures, scenery, houses,
// billboards, effect meshes, decals, lights, the sea, the beacon) and how it is placed.
#include <cmath>
#include <numbers>

#include "core/core_rand.h"
#include "core/scene_interface.h"
#include "effects/effect_billboard.h"
#include "effects/effect_mesh.h"
#include "effects/effect_refs.h"
#include "effects/effect_small.h"
#include "effects/shade.h"
#include "rules/float_rules.h"
#include "scenes/scene.h"
#include "world/kx_bike.h"
#include "world/kx_creatures.h"
#include "world/kx_dust_source.h"
#include "world/kx_house.h"
#include "world/kx_object.h"
#include "world/kx_object_container.h"
#include "world/kx_scenery.h"

using namespace plat;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int32_t kCreaturesPerRecord = 5;
// Compared for exact equality in AddBeacon. Both values end in .5, which a float holds exactly at
// this size.
constexpr float kBeaconX = 2366.5f;
constexpr float kBeaconZ = 3926.5f;

int32_t SceneId() {
    return g_pCurrentScene != nullptr ? g_pCurrentScene->GetSceneId() : 0;
}

bool InRange(uint32_t t, uint32_t uFirst, uint32_t uLast) {
    return t >= uFirst && t <= uLast;
}

// The gap from 343 to 350 is not trees; HandleRecord gives 343 to the butterflies and 344 to the
// fish.
bool IsTreeType(uint32_t t) {
    return InRange(t, 331, 342) || InRange(t, 351, 378);
}

// A still billboard of the list: lifetime 0, no growth, 80 ms frames, steady alpha, additive.
Tracked<KXEffectBillBoard>* MakeBillboard(int32_t nTexture, int32_t nFrames, float sx, float sy, float sz,
                                          uint32_t dwColor, float fX, float fHeight, float fZ) {
    // Tracked because AddBeacon hands such billboards to the scene's references. The result
    // belongs to no node until the caller adds it.
    auto* p = new Tracked<KXEffectBillBoard>(nTexture, 0, sx, sy, sz, 0.0f, nFrames, 80);
    p->m_nColorMode = 0;
    p->SetColor(dwColor);
    p->m_nBlendMode = 1;
    p->m_vPosition = Vector3{fX, fHeight, fZ};
    return p;
}

// Takes no height: only x and z are given to the decal. The caller must add it to the tree.
KXShade* MakeDecal(int32_t nCells, int32_t nTexture, uint32_t dwColor, float fX, float fZ) {
    auto* p = new KXShade(nCells, nTexture, 1.0f);
    p->SetColor(dwColor);
    p->m_nBlendMode = 1;
    p->SetPosition(fX, fZ);
    return p;
}

} // namespace

TreeNode* KXObjectContainer::MakeEffectMesh(int32_t nMesh, uint32_t dwColor, float fYaw, float fScaleH,
                                            float fScaleV, float fX, float fHeight, float fZ) {
    // The list's yaw is turned back by a quarter turn, so a record yaw of 0 becomes -pi/2. A
    // KXEffectMesh is made in every case, which is what makes the callers' static_cast from
    // TreeNode valid.
    auto* p = new KXEffectMesh(nMesh, dwColor, fYaw - kPi / 2.0f, 0);
    p->m_fScaleX = fScaleH;
    p->m_fScaleY = fScaleV;
    p->m_nBlendMode = 1;
    p->m_vPosition = Vector3{fX, fHeight, fZ};
    return p;
}

// The first matching test wins, so the order matters: a code that GetHouseKind accepts never
// reaches a branch below the house test. A branch makes nodes and attaches them but leaves
// m_nObjectCount alone, since LoadObjectRecords raises it once a record.
void KXObjectContainer::HandleRecord(const Placement& rPlace) {
    const ObjectListRecord& r = *rPlace.pRecord;
    const uint32_t t = r.dwType;
    const float fYaw = r.fYaw;
    if (t == 2) {
        AddSea(rPlace);
    } else if (t == 343 || t == 4 || t == 6 || t == 7) {
        AddButterflies(rPlace);
    } else if (t == 344 || t == 12) {
        AddFish(rPlace);
    } else if (InRange(t, 311, 322)) {
        AddLeaf(rPlace);
    } else if (IsTreeType(t)) {
        AddListObject(new KXTree(int32_t(t)), rPlace);
    } else if (InRange(t, 487, 489)) {
        AddListObject(new KXShip(int32_t(t)), rPlace);
    } else if (t == 3 || t == 5) {
        AddListObject(new KXFloat(int32_t(t)), rPlace);
    } else if (GetHouseKind(int32_t(t)) >= 0) {
        AddListObject(new KXHouse(GetHouseKind(int32_t(t))), rPlace);
    } else if (t == 121) {
        // skipped, but counted
    } else if (InRange(t, 501, 505)) {
        // AddBillboards indexes a five-entry table by t - 501, so this range must not grow without
        // the table.
        AddBillboards(rPlace);
    } else if (t == 506) {
        AddGlowingPatch(rPlace);
    } else if (t == 2035) {
        AddBeacon(rPlace);
    } else if (InRange(t, 511, 518)) {
        AddLight(rPlace);
    } else if (InRange(t, 520, 530)) {
        AddEffect(MakeEffectMesh(int32_t(t), 0x00223333, fYaw, r.fSize1, r.fSize2, rPlace.fX, r.fHeight, rPlace.fZ),
                  rPlace.nKey);
    } else if (t == 1528 || InRange(t, 1540, 1543) || t == 1597) {
        // 1528 takes mesh 1555, 1540 to 1543 take 1556 to 1559, and 1597 keeps 1598.
        int32_t nMesh = 1598;
        if (t == 1528) {
            nMesh = 1555;
        } else if (t != 1597) {
            nMesh = int32_t(1556 + (t - 1540));
        }
        AddEffect(MakeEffectMesh(nMesh, 0x00223333, fYaw, 1.0f, 1.0f, rPlace.fX, r.fHeight, rPlace.fZ), rPlace.nKey);
        // These types make two nodes from one record: the additive mesh above and an ordinary
        // object that draws its own type's mesh and stamps the footprint.
        AddListObject(new KXObject(), rPlace);
    } else if (InRange(t, 533, 599)) {
        // The records of this range are long, but their two sizes are not used here.
        AddListObject(new KXObject(), rPlace);
    } else if (t == 531) {
        AddListObject(new KXDust(r.fSize2, 0), rPlace);
    } else if (t == 532) {
        // The same mesh number as the type, but with pulse and scroll switched on, which the types
        // 520 to 530 do not get.
        TreeNode* p = MakeEffectMesh(532, 0xAAAAAAAA, fYaw, r.fSize1, r.fSize2, rPlace.fX, r.fHeight, rPlace.fZ);
        auto* pMesh = static_cast<KXEffectMesh*>(p);
        pMesh->m_bPulse = 1;
        pMesh->m_nScrollMode = 1;
        pMesh->m_nPeriod = 5000;
        AddEffect(p, rPlace.nKey);
    } else if (t == 8 || t == 9 || t == 13) {
        // Short records carry no sizes, so the first argument is fixed at 1. Types 8, 9 and 13
        // pass 0, 2 and 1.
        AddListObject(new KXDust(1.0f, t == 8 ? 0 : (t == 9 ? 2 : 1)), rPlace);
    } else if (t == 10) {
        auto* pDrop = new KXDrop(rPlace.fX, rPlace.fZ);
        AddEffect(pDrop, rPlace.nKey);
    } else if (InRange(t, 1549, 1551)) {
        AddListObject(new KXBike(), rPlace);
    } else if (t == 1980) {
        AddWaterWheel(rPlace);
    } else if (t == 1846) {
        AddLampRing(rPlace);
    } else {
        // Every code not matched above ends here, an unknown one included, and becomes a plain
        // object of that type.
        AddListObject(new KXObject(), rPlace);
    }
}

void KXObjectContainer::AddButterflies(const Placement& rPlace) {
    const ObjectListRecord& r = *rPlace.pRecord;
    const auto nType = int32_t(r.dwType);
    // Maps 343 to 0, 4 to 1, 6 to 3 and 7 to 2; the last case relies on HandleRecord sending no
    // other type.
    const int32_t nKind = nType == 343 ? 0 : (nType == 4 ? 1 : (nType == 6 ? 3 : 2));
    for (int32_t i = 0; i < kCreaturesPerRecord; ++i) {
        auto* p = new KXButterFly(nType, nKind, nullptr);
        p->InitObject();
        // A non-negative draw gives 0, 15, 30 or 45 degrees. Type 7 uses a fixed -90 degrees and
        // takes no draw, so it uses three random numbers a creature instead of four.
        const float fAngle = nType == 7 ? -kPi / 2.0f : float(CoreRand() % 4) * kPi / 12.0f;
        p->SetAngle(0.0f, fAngle, 0.0f);
        // The draws are stored first because C++ does not fix the order in which function
        // arguments are evaluated; this keeps the same sequence giving the same places. The last
        // draw goes to x, the first to z.
        const int32_t r1 = CoreRand();
        const int32_t r2 = CoreRand();
        const int32_t r3 = CoreRand();
        p->SetPosition(rPlace.fX + 0.1f * float(r3 % 5), r.fHeight + 0.2f * float(r2 % 10),
                       rPlace.fZ + 0.1f * float(r1 % 5));
        if (nType == 6) {
            // Scales the radius the creature already has, so it must follow construction and
            // InitObject. Speeds run from 8 to 12 over the five creatures.
            p->m_fOrbitRadius *= 0.5f;
            p->m_fSpeed = float(8 + i);
        } else if (nType == 7) {
            // Staggers the five by 200, from 0 to 800, so that they do not share one anchor time.
            p->m_dwAnchorTime = uint32_t(200 * i);
            p->m_fOrbitRadius = 5.0f;
            p->m_fSpeed = float(8 + i);
        }
        // Creatures join the cell group directly and are not entered in m_apObjects; they stamp no
        // footprint either.
        AddChildToGroup(p, rPlace.nKey);
    }
}

void KXObjectContainer::AddFish(const Placement& rPlace) {
    const ObjectListRecord& r = *rPlace.pRecord;
    const auto nType = int32_t(r.dwType);
    for (int32_t i = 0; i < kCreaturesPerRecord; ++i) {
        // Type 344 passes 0 and type 12 passes 3.
        auto* p = new KXFish(nType, nType == 344 ? 0 : 3);
        p->InitObject();
        const int32_t r1 = CoreRand();
        const int32_t r2 = CoreRand();
        const int32_t r3 = CoreRand();
        // A tighter spread than the butterflies: up to 0.2 in x and z and 0.18 in height. No angle
        // is set.
        p->SetPosition(rPlace.fX + 0.05f * float(r3 % 5), r.fHeight + 0.02f * float(r2 % 10),
                       rPlace.fZ + 0.05f * float(r1 % 5));
        AddChildToGroup(p, rPlace.nKey);
    }
}

void KXObjectContainer::AddBillboards(const Placement& rPlace) {
    const ObjectListRecord& r = *rPlace.pRecord;
    const uint32_t t = r.dwType;
    const float s1 = r.fSize1;
    const float s2 = r.fSize2;
    const float x = rPlace.fX;
    const float z = rPlace.fZ;
    const float h = r.fHeight;
    if (t == 501 || t == 502) {
        // The types differ in how much they stack: 501 and 502 get this wide billboard under the
        // main one, 503 gets two extra ones, 504 and 505 only the main one.
        AddEffect(MakeBillboard(2, 1, 2.8f * s1, 2.8f * s2, 2.8f * s1, 0x55553300, x, h, z), rPlace.nKey);
    } else if (t == 503) {
        // Lowered by a fifth of the vertical size, so the offset follows the record's scale.
        AddEffect(MakeBillboard(101, 8, 0.5f * s1, 0.5f * s2, 0.5f * s1, 0xFFFFFFFF, x, h - 0.2f * s2, z),
                  rPlace.nKey);
        AddEffect(MakeBillboard(2, 1, 2.8f * s1, 2.8f * s2, 2.8f * s1, 0xFF330055, x, h, z), rPlace.nKey);
    }
    static constexpr struct {
        int32_t nTexture;
        int32_t nFrames;
        uint32_t dwColor;
    } kMain[5] = {{11, 8, 0xEEEECC00}, {61, 6, 0xFFFFFFFF}, {101, 8, 0xFF5500FF}, {56, 1, 0xFFFF0000},
                  {79, 1, 0x33330000}};
    // Valid only for 501 to 505; 503, for example, reads entry 2 with texture 101 and 8 frames.
    const auto& m = kMain[t - 501];
    auto* p = MakeBillboard(m.nTexture, m.nFrames, s1, s2, s1, m.dwColor, x, h, z);
    if (t == 504) {
        p->m_nColorMode = 2;
    } else if (t == 505) {
        // This type stands still instead of turning to the camera, so it is the one that needs the
        // record's yaw.
        p->m_bFaceCamera = 0;
        p->m_fAngle = r.fYaw;
    }
    AddEffect(p, rPlace.nKey);
    // The tint tables hold three entries, so types above 503 must not get there.
    if (t <= 503) {
        AddGroundTint(rPlace);
    }
}

void KXObjectContainer::AddGroundTint(const Placement& rPlace) {
    static constexpr uint32_t kTint[3] = {0x00FFAA00, 0x00FFAA00, 0x00AA00FF};
    static constexpr uint32_t kDecal[3] = {0x33331100, 0x33331100, 0x00011033};
    // Index 0 to 2 into both tables.
    const uint32_t n = rPlace.pRecord->dwType - 501;
    if (KXScene* pScene = GetCurrentKXScene()) {
        const D3DXCOLOR c = pScene->GetGroundColor(rPlace.fX, rPlace.fZ);
        // Channels as bytes: the low 8 bits of trunc(channel x 256).
        const uint32_t a = uint32_t(TruncToInt(c.a * 256.0f)) & 0xFF;
        const uint32_t red = uint32_t(TruncToInt(c.r * 256.0f)) & 0xFF;
        const uint32_t g = uint32_t(TruncToInt(c.g * 256.0f)) & 0xFF;
        const uint32_t b = uint32_t(TruncToInt(c.b * 256.0f)) & 0xFF;
        const uint32_t dwTint = kTint[n];
        // Each channel becomes the mean of tint and ground, rounded down. Ground red 0.5 gives
        // 128, and with tint red 255 the result is (255 + 128) >> 1 = 191.
        const uint32_t dwNew = ((((dwTint >> 24) & 0xFF) + a) >> 1) << 24 | ((((dwTint >> 16) & 0xFF) + red) >> 1) << 16 |
                               ((((dwTint >> 8) & 0xFF) + g) >> 1) << 8 | (((dwTint & 0xFF) + b) >> 1);
        pScene->SetGroundVertexColor(rPlace.fX, rPlace.fZ, dwNew);
    }
    // The decal is added even when there is no scene to tint; it covers more cells in the
    // character selection scene.
    const int32_t nCells = SceneId() == kSceneKindSelectChar ? 9 : 5;
    AddEffect(MakeDecal(nCells, 7, kDecal[n], rPlace.fX, rPlace.fZ), rPlace.nKey);
}

void KXObjectContainer::AddGlowingPatch(const Placement& rPlace) {
    const ObjectListRecord& r = *rPlace.pRecord;
    const bool bSelect = SceneId() == kSceneKindSelectChar;
    const int32_t nTileX = TruncToInt(rPlace.fX) >> 7;
    const int32_t nTileZ = TruncToInt(rPlace.fZ) >> 7;
    // World x from 2176 to just under 2560 and z from 3840 up, in the field scene only. It changes
    // both the mesh colour and the decal colour.
    const bool bBlueField = SceneId() == kSceneKindField && nTileX >= 17 && nTileX <= 19 && nTileZ >= 30;
    uint32_t dwColor = 0x44554444;
    if (bSelect) {
        dwColor = 0xFF887777;
    } else if (bBlueField) {
        dwColor = 0xFF222288;
    }
    auto* pMesh = static_cast<KXEffectMesh*>(
        MakeEffectMesh(506, dwColor, r.fYaw, r.fSize1, r.fSize2, rPlace.fX, r.fHeight, rPlace.fZ));
    pMesh->m_bPulse = 1;
    pMesh->m_nPeriod = bSelect ? 10000 : 5000;
    if (bSelect) {
        // In the character selection scene the mesh hangs directly on the effect group, not in a
        // cell group; the decal below is still grouped by cell.
        m_pEffectGroup->AddChild(pMesh);
    } else {
        AddEffect(pMesh, rPlace.nKey);
    }
    if (KXScene* pScene = GetCurrentKXScene()) {
        // Replaces the ground colour at this point outright, where AddGroundTint averages with it.
        pScene->SetGroundVertexColor(rPlace.fX, rPlace.fZ, 0xFFFFDDDD);
    }
    AddEffect(MakeDecal(bSelect ? 5 : 3, 118, bBlueField ? 0xFF222288 : 0x88998888, rPlace.fX, rPlace.fZ),
              rPlace.nKey);
}

void KXObjectContainer::AddBeacon(const Placement& rPlace) {
    const ObjectListRecord& r = *rPlace.pRecord;
    auto* pA = MakeBillboard(423, 1, 1.7f, 3.6f, 1.7f, 0xFFFFFFFF, rPlace.fX, r.fHeight + 3.57f, rPlace.fZ);
    pA->m_nPulse = 1;
    AddEffect(pA, rPlace.nKey);
    auto* pB = MakeBillboard(424, 1, 1.0f, 1.0f, 1.0f, 0xFFFFFFFF, rPlace.fX, r.fHeight + 0.5f, rPlace.fZ);
    pB->m_nPulse = 1;
    AddEffect(pB, rPlace.nKey);
    auto* pObject = new Tracked<KXObject>();
    KXScene* pScene = GetCurrentKXScene();
    // Exact comparison picks out one placement. With 128-unit tiles, a record at 62.5, 86.5 in
    // tile 18, 30 gives 2304 + 62.5 = 2366.5 and 3840 + 86.5 = 3926.5. Other records of this type
    // look the same but are not handed to the scene.
    const bool bBeacon = pScene != nullptr && rPlace.fX == kBeaconX && rPlace.fZ == kBeaconZ;
    if (bBeacon) {
        pScene->m_pBeaconBillboardA.Set(pA);
        pScene->m_pBeaconBillboardB.Set(pB);
    }
    AddListObject(pObject, rPlace);
    if (bBeacon) {
        // pScene needs no new null check, because bBeacon is true only with a scene.
        pScene->m_pBeaconObject.Set(pObject);
    }
}

void KXObjectContainer::AddWaterWheel(const Placement& rPlace) {
    // Without a scene the record makes nothing, yet it still counts in the list.
    if (g_pCurrentScene == nullptr) {
        return;
    }
    const ObjectListRecord& r = *rPlace.pRecord;
    const float x = rPlace.fX;
    const float z = rPlace.fZ;
    AddEffect(MakeEffectMesh(1980, 0xAAAAAAAA, r.fYaw, 1.0f, 1.0f, x, r.fHeight, z), rPlace.nKey);
    // The flow sits at a fixed height of 0.3 and is stretched by the record's height instead: 0
    // gives a vertical scale of 0.72, 15.4 gives 1.72. The offset in x and z is not turned by the
    // yaw, so it fits only the orientation it was measured for.
    auto* pFlow = static_cast<KXEffectMesh*>(MakeEffectMesh(1979, 0xAAAAAAAA, r.fYaw, 0.98f,
                                                            r.fHeight / 15.4f + 0.72f, x + 4.58f, 0.3f, z + 4.5f));
    pFlow->m_bPulse = 1;
    pFlow->m_nScrollMode = 1;
    pFlow->m_nPeriod = 5000;
    AddEffect(pFlow, rPlace.nKey);
    AddEffect(MakeEffectMesh(1981, 0x88888888, r.fYaw, 1.0f, 1.0f, x + 4.58f, 0.3f, z + 4.5f), rPlace.nKey);
}

void KXObjectContainer::AddLampRing(const Placement& rPlace) {
    const ObjectListRecord& r = *rPlace.pRecord;
    const float x = rPlace.fX;
    const float z = rPlace.fZ;
    const float h = r.fHeight;
    TreeNode* pMesh = MakeEffectMesh(1846, 0xFFFFFFFF, r.fYaw, 1.0f, 1.0f, x, h, z);
    // Overrides the blend mode 1 that MakeEffectMesh has just set.
    static_cast<KXEffectMesh*>(pMesh)->m_nBlendMode = 3;
    AddEffect(pMesh, rPlace.nKey);
    for (int32_t i = 0; i < 12; ++i) {
        // Twelve points 30 degrees apart on a circle of radius 3 whose centre is shifted by 0.5 in
        // x: i = 0 lands at x + 3.5, z and i = 3 at x + 0.5, z + 3. Each gets two billboards at
        // the same point.
        const float a = 2.0f * kPi * float(i) / 12.0f;
        const float px = x + 0.5f + 3.0f * std::cos(a);
        const float pz = z + 3.0f * std::sin(a);
        // All lamps use the record's cell key, so the whole ring stays in one group even where it
        // crosses a cell border.
        AddEffect(MakeBillboard(2, 1, 2.8f, 2.8f, 2.8f, 0x55553300, px, h + 2.9f, pz), rPlace.nKey);
        AddEffect(MakeBillboard(11, 8, 1.0f, 1.0f, 1.0f, 0xEEEECC00, px, h + 2.9f, pz), rPlace.nKey);
    }
    for (int32_t i = 0; i < 8; ++i) {
        // The upper ring has eight points 45 degrees apart on a radius of 2.25 around the same
        // shifted centre, with one billboard each. With the mesh and the 24 below, the record
        // makes 33 effects.
        const float a = 2.0f * kPi * float(i) / 8.0f;
        AddEffect(MakeBillboard(2, 1, 2.8f, 2.8f, 2.8f, 0x55553300, x + 0.5f + 2.25f * std::cos(a), h + 4.65f,
                                z + 2.25f * std::sin(a)),
                  rPlace.nKey);
    }
}
