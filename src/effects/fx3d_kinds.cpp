// The persistent kinds of text-defined effect (aptitude circle, monster effect, look aura), the sprite-sheet
// billboard and the grade effects of monsters.
#include "effects/fx3d_kinds.h"

#include <algorithm>
#include <cmath>

#include "characters/character_values.h"
#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "effects/fx3d_spawn.h"
#include "render/render_device.h"

// Manages effects that live only as long as they are renewed, and builds the layered definition of
// the aptitude circle from a packed value. The persistent nodes test their owner and keep-alive
// time at the start of each FrameUpdate, and their destructors take them out of the global maps.
// AttachAptitudeCircle creates, renews, rebuilds or ends a circle through this map, which is keyed
// by the owner's server id and holds plain pointers. The rest picks effect ids for monster grades
// and steps a billboard through the frames of a texture sheet.
std::map<int32_t, AptitudeCircleEntry> g_mapAptitudeCircles;

namespace {

// Renewal rule of the persistent kinds: stopped when the owner is gone or not renewed for 1500 ms.
void KeepAliveCheck(KXEffectFx3D* pNode, int32_t nRegistryId, uint32_t uKeepAlive) {
    if (pNode->m_bStop) {
        return;
    }
    // The owner is looked up by id each time and not kept as a pointer, so an owner that has been
    // destroyed is never dereferenced. Without an object manager the owner counts as gone.
    if (g_pObjectManager == nullptr || pNode->FindOwnerByValue(nRegistryId) == nullptr) {
        pNode->m_bStop = true;
    } else if (GetGameTimeNow() - uKeepAlive > 1500u) {
        pNode->m_bStop = true;
    }
}

// Returns a static zero position for null, so the constructors can index the result in their
// initialiser lists.
const float* PositionOf(const KXObject* p) {
    static const float s_afZero[3] = {};
    return p != nullptr ? p->m_afPosition : s_afZero;
}

} // namespace

// Each persistent class declares its own m_dwKeepAlive, hence the chain of casts. A null pointer
// or a node of another kind matches none of them and is left alone.
void TouchPersistentFx3D(KXEffectFx3D* pNode) {
    const uint32_t uNow = GetGameTimeNow();
    if (auto* p = dynamic_cast<KXEffectAptCircle*>(pNode)) {
        p->m_dwKeepAlive = uNow;
    } else if (auto* p2 = dynamic_cast<KXEffectMobFx*>(pNode)) {
        p2->m_dwKeepAlive = uNow;
    } else if (auto* p3 = dynamic_cast<KXEffectPersist*>(pNode)) {
        p3->m_dwKeepAlive = uNow;
    }
}

KXEffectAptCircle::KXEffectAptCircle(KXHuman* pOwner, unsigned uValue, uint8_t byDimmed, float fOffsetX, float fOffsetZ)
    : KXEffectFx3D(0, Fx3DServerId(pOwner), PositionOf(pOwner)[0], PositionOf(pOwner)[1], PositionOf(pOwner)[2], 1.0f,
                   0),
      m_nRegistryId(Fx3DServerId(pOwner)), m_dwKeepAlive(GetGameTimeNow()) {
    m_bLoop = true;
    m_bGroundDepthTest = true;
    // Gives the new node its first definition; later changes of value go through the same method.
    Rebuild(uValue, byDimmed, fOffsetX, fOffsetZ);
}

KXEffectAptCircle::~KXEffectAptCircle() {
    auto it = g_mapAptitudeCircles.find(m_nRegistryId);
    // The entry is erased only if it still names this node. AttachAptitudeCircle may already have
    // dropped a finishing circle and stored a new one under the same id, which must survive the
    // old node's destruction.
    if (it != g_mapAptitudeCircles.end() && it->second.pNode == this) {
        g_mapAptitudeCircles.erase(it);
    }
}

void KXEffectAptCircle::Rebuild(unsigned uValue, uint8_t byDimmed, float fOffsetX, float fOffsetZ) {
    // A fresh definition is built each time instead of editing the current one, so a holder of the
    // old shared pointer sees no change.
    auto pDef = std::make_shared<Fx3Def>();
    BuildAptitudeCircleDef(uValue, byDimmed, fOffsetX, fOffsetZ, pDef.get());
    SetDefinition(pDef);
}

int KXEffectAptCircle::FrameUpdate(uint32_t uTime) {
    // Runs before the base update, so a stop decided here is already set when the base class works
    // on this frame.
    KeepAliveCheck(this, m_nRegistryId, m_dwKeepAlive);
    return KXEffectFx3D::FrameUpdate(uTime);
}

// The constructor does not enter the node in g_mapMonsterFx; the code that creates it must do so,
// while the destructor takes it out.
KXEffectMobFx::KXEffectMobFx(KXObject* pObject, Fx3DefPtr pDef, int nKey, float fScale)
    : KXEffectFx3D(0, Fx3DServerId(pObject), PositionOf(pObject)[0], PositionOf(pObject)[1], PositionOf(pObject)[2],
                   fScale, 0),
      m_nFxKey(nKey), m_nRegistryId(Fx3DServerId(pObject)), m_dwKeepAlive(GetGameTimeNow()) {
    SetDefinition(std::move(pDef));
    m_bLoop = true;
    m_bLoopParticles = true;
    m_bGroundDepthTest = true;
}

KXEffectMobFx::~KXEffectMobFx() {
    auto it = g_mapMonsterFx.find(m_nRegistryId);
    // Compares the pointer as well as the id, so an old node cannot remove the entry of its
    // successor.
    if (it != g_mapMonsterFx.end() && it->second == this) {
        g_mapMonsterFx.erase(it);
    }
}

int KXEffectMobFx::FrameUpdate(uint32_t uTime) {
    KeepAliveCheck(this, m_nRegistryId, m_dwKeepAlive);
    return KXEffectFx3D::FrameUpdate(uTime);
}

KXEffectPersist::KXEffectPersist(KXObject* pObject, int nLookIndex, Fx3DefPtr pDef)
    : KXEffectFx3D(0, Fx3DServerId(pObject), PositionOf(pObject)[0], PositionOf(pObject)[1], PositionOf(pObject)[2],
                   1.0f, 0),
      m_nRegistryId(Fx3DServerId(pObject)), m_nLookIndex(nLookIndex), m_dwKeepAlive(GetGameTimeNow()) {
    SetDefinition(std::move(pDef));
    m_bLoop = true;
    m_bLoopParticles = true;
    m_bGroundDepthTest = true;
}

KXEffectPersist::~KXEffectPersist() {
    // The key packs the owner id above eight bits of look index: id 5 with look 2 gives 1282.
    // Entries must be stored under the same formula, and a look index above 255 would run into the
    // id bits.
    auto it = g_mapPersistFx.find(int64_t(m_nRegistryId) << 8 | int64_t(m_nLookIndex));
    if (it != g_mapPersistFx.end() && it->second == this) {
        g_mapPersistFx.erase(it);
    }
}

int KXEffectPersist::FrameUpdate(uint32_t uTime) {
    KeepAliveCheck(this, m_nRegistryId, m_dwKeepAlive);
    return KXEffectFx3D::FrameUpdate(uTime);
}

// Meant to be called repeatedly: each call with bShow set also renews the circle, which stops
// after more than 1500 ms without one.
void AttachAptitudeCircle(KXHuman* pOwner, unsigned uValue, bool bShow, uint8_t byDimmed, float fOffsetX,
                          float fOffsetZ) {
    TreeNode* pGroup = CurrentEffectGroup();
    if (pOwner == nullptr || pGroup == nullptr) {
        return;
    }
    // Owners of class 2 take the hiding path below, so a circle they already have is ended too.
    if (ClassifyFx3DOwner(pOwner) == 2) {
        bShow = false;
    }
    const int32_t nId = Fx3DServerId(pOwner);
    auto it = g_mapAptitudeCircles.find(nId);
    if (!bShow || uValue == 0) {
        if (it != g_mapAptitudeCircles.end()) {
            if (it->second.pNode != nullptr) {
                // The node is told to finish and its entry goes at once, so a later call that
                // shows the circle starts a new node.
                it->second.pNode->Finish();
            }
            g_mapAptitudeCircles.erase(it);
        }
        return;
    }
    if (it == g_mapAptitudeCircles.end()) {
        auto* pNode = new KXEffectAptCircle(pOwner, uValue, byDimmed, fOffsetX, fOffsetZ);
        // The node joins the scene group; the map entry is only a reference, cleared by the node's
        // destructor.
        pGroup->AddChild(pNode);
        g_mapAptitudeCircles[nId] = AptitudeCircleEntry{pNode, uValue, byDimmed};
        return;
    }
    // Renewed before the comparison, so a call with an unchanged value keeps the circle alive
    // without rebuilding its layers.
    it->second.pNode->m_dwKeepAlive = GetGameTimeNow();
    if (it->second.uValue == uValue && it->second.byDimmed == byDimmed) {
        return;
    }
    it->second.pNode->Rebuild(uValue, byDimmed, fOffsetX, fOffsetZ);
    it->second.uValue = uValue;
    it->second.byDimmed = byDimmed;
}

// Expects the top byte of uRgb to be zero, because the alpha is merged in with OR: 0xFFF4D0 with
// 176 gives 0xB0FFF4D0.
unsigned MakeFx3DColor(unsigned uRgb, int nAlpha) {
    return uRgb | unsigned(std::clamp(nAlpha, 0, 255)) << 24;
}

void AddFx3DLayer(Fx3Def* pDef, int nKind, const char* szCell, unsigned uArgb,
                  std::initializer_list<std::pair<int, float>> params) {
    Fx3Layer layer;
    layer.m_nKind = nKind;
    layer.m_nCell = FindFx3DCell(szCell);
    layer.m_dwColor = uArgb;
    // Defaults come first so that the caller's pairs can override them. The life of 4000000 ms
    // outlasts the 3600000 ms of the aptitude circle, and zero fade lengths keep the layer at full
    // strength. Growth is a share of this life, which makes it far too slow to see, so the
    // circle's layers use equal start and end sizes.
    layer.SetParam(kFxT, 0.0f);
    layer.SetParam(kFxD, 4000000.0f);
    layer.SetParam(kFxFi, 0.0f);
    layer.SetParam(kFxFo, 0.0f);
    for (const auto& [nIndex, fValue] : params) {
        layer.SetParam(nIndex, fValue);
    }
    pDef->m_vLayers.push_back(layer);
}

void BuildAptitudeCircleDef(unsigned uValue, uint8_t byDimmed, float ox, float oz, Fx3Def* pDef) {
    // Maps a three-bit field to a level from 0 to 4: 0 and 1 give 0, 2 gives 1, and 5 to 7 give 4.
    auto Level = [](unsigned u) { return std::max(0, std::min(4, int(u & 7u) - 1)); };
    // Bits 0 to 14 hold the five satellite fields, bits 15 to 17 the main level and bits 18 to 19
    // the ring count N.
    const int L = Level(uValue >> 15);
    const int N = int((uValue >> 18) & 3u);
    const int T = GetAptitudeType(uValue);
    ResetFx3Def(pDef);
    pDef->m_bUsable = true;
    pDef->m_nDuration = 3600000;
    pDef->m_fScale = T == 2 ? 0.38f : 0.55f;
    const bool bVivid = byDimmed == 0;
    static const unsigned kGrade[5] = {0x55D26A, 0x4A9BEA, 0xF29A2E, 0xE24B4A, 0xF5C84A};
    const unsigned Cm = bVivid ? kGrade[L] : 0x9A9A9A;
    const int p = bVivid ? 100 : 55;
    // Integer percentage applied to alpha values: when dimmed, 112 becomes 61.
    auto pct = [&](int x) { return x * p / 100; };
    auto C = [](unsigned rgb, int a) { return MakeFx3DColor(rgb, a); };
    AddFx3DLayer(pDef, kFx3DDisc, "a_pent", C(Cm, pct(24 * L + 112)),
                 {{kFxR0, 2.3f}, {kFxR1, 2.3f}, {kFxOx, ox}, {kFxOz, oz}});
    // The top level swaps the tick ring for a gear and a star; a dimmed circle keeps the ticks,
    // without spin.
    if (bVivid && L == 4) {
        AddFx3DLayer(pDef, kFx3DDisc, "a_gear", C(Cm, 176),
                     {{kFxR0, 2.62f}, {kFxR1, 2.62f}, {kFxSpin, -30.0f}, {kFxOx, ox}, {kFxOz, oz}});
        AddFx3DLayer(pDef, kFx3DSprite, "star_09", C(0xFFF4D0, 176),
                     {{kFxR0, 0.8f}, {kFxR1, 0.8f}, {kFxX, ox}, {kFxZ, oz}, {kFxY, 0.5f}, {kFxSpin, 40.0f}});
    } else {
        AddFx3DLayer(pDef, kFx3DDisc, "a_ticks", C(Cm, pct(16 * L + 64)),
                     {{kFxR0, 2.55f}, {kFxR1, 2.55f}, {kFxSpin, bVivid ? -40.0f : 0.0f}, {kFxOx, ox}, {kFxOz, oz}});
    }
    if (bVivid && L > 2) {
        AddFx3DLayer(pDef, kFx3DDisc, "magic_04", C(Cm, 80),
                     {{kFxR0, 1.7f}, {kFxR1, 1.7f}, {kFxSpin, 50.0f}, {kFxOx, ox}, {kFxOz, oz}});
        AddFx3DLayer(pDef, kFx3DDisc, "a_halo", C(Cm, 64),
                     {{kFxR0, 2.7f}, {kFxR1, 2.7f}, {kFxY, 0.02f}, {kFxOx, ox}, {kFxOz, oz}});
    }
    // The heights passed in stay well below 0.3, so BuildLayer treats these rings as ground quads,
    // and small differences between them keep overlapping rings from sharing a plane.
    auto Ring = [&](const char* szCell, unsigned rgb, int a, float r, float spin, float y) {
        AddFx3DLayer(pDef, kFx3DDisc, szCell, C(rgb, a),
                     {{kFxR0, r}, {kFxR1, r}, {kFxSpin, spin}, {kFxOx, ox}, {kFxOz, oz}, {kFxY, y}});
    };
    // The ring tests add up: N = 2 draws this pair and the next, N = 3 draws both and the
    // ornaments. Each pair turns in opposite directions.
    if (bVivid && N >= 1) {
        Ring("a_cloud", 0xA56BFF, 224, 3.41f, 6.0f, 0.02f);
        Ring("a_cloud", 0xA56BFF, 112, 3.41f, -6.0f, 0.025f);
    }
    if (bVivid && N >= 2) {
        Ring("a_cloud", 0xFF2E2E, 240, 5.23f, -5.0f, 0.025f);
        Ring("a_cloud", 0xFF2E2E, 112, 5.23f, 7.0f, 0.03f);
    }
    if (bVivid && N == 3) {
        Ring("a_orn", 0xFFC23A, 255, 8.1f, 4.0f, 0.035f);
        Ring("a_orn", 0xFF4A2A, 176, 8.1f, 4.0f, 0.04f);
        // Four copies of the ornament, each a little larger and fainter than the last, form a glow
        // that fades outwards. They share the spin of 4 degrees per second with the main ornament
        // and so stay aligned with it.
        static const float kR[4] = {8.16f, 8.32f, 8.52f, 8.7f};
        static const int kA[4] = {120, 88, 60, 30};
        for (int i = 0; i < 4; ++i) {
            Ring("a_orn", 0xFFCC4C, kA[i], kR[i], 4.0f, 0.036f + 0.001f * float(i));
        }
        AddFx3DLayer(pDef, kFx3DDisc, "a_orn", C(0xFFEBA8, 196),
                     {{kFxR0, 8.1f},
                      {kFxR1, 8.1f},
                      {kFxSpin, 4.0f},
                      {kFxOx, ox},
                      {kFxOz, oz},
                      {kFxY, 0.055f},
                      {kFxPulse, 1.0f}});
        Ring("a_rays", 0xFFC23A, 144, 5.0f, -8.0f, 0.03f);
        AddFx3DLayer(pDef, kFx3DCyl, "@wall", C(0xFFC23A, 96),
                     {{kFxR0, 0.7f},
                      {kFxR1, 0.7f},
                      {kFxH0, 5.5f},
                      {kFxH1, 5.5f},
                      {kFxTop, 1.0f},
                      {kFxRep, 3.0f},
                      {kFxSpin, 20.0f},
                      {kFxY, 0.0f},
                      {kFxX, ox},
                      {kFxZ, oz}});
        AddFx3DLayer(pDef, kFx3DCyl, "@wall", C(0xFFF0B0, 64),
                     {{kFxR0, 0.45f},
                      {kFxR1, 0.45f},
                      {kFxH0, 6.0f},
                      {kFxH1, 6.0f},
                      {kFxTop, 1.0f},
                      {kFxRep, 2.0f},
                      {kFxSpin, -30.0f},
                      {kFxY, 0.0f},
                      {kFxX, ox},
                      {kFxZ, oz}});
    }
    static const unsigned kSatellite[5] = {0xE24B4A, 0x4A9BEA, 0x5CC46A, 0xEFC24A, 0xB07CE8};
    static const float kContrast[5] = {0.2f, 0.45f, 0.7f, 1.0f, 1.0f};
    static const int kAlpha[5] = {72, 112, 160, 208, 255};
    for (int j = 0; j < 5; ++j) {
        const int s = Level(uValue >> (3 * j));
        // Five satellites stand 72 degrees apart on a circle of radius 2.14, the first at -90
        // degrees, which is straight along negative z from the centre.
        const float theta = (72.0f * float(j) - 90.0f) * 0.017453292f;
        const float px = ox + 2.14f * std::cos(theta);
        const float pz = oz + 2.14f * std::sin(theta);
        const float v = 0.12f * float(s) + 0.22f;
        const float delta = (j % 2 == 1) ? 1.0f : -1.0f;
        // Spin grows with the level from 20 to 240 degrees per second, and neighbours with odd and
        // even j turn opposite ways. Dimmed satellites stand still.
        const float sigma = bVivid ? (55.0f * float(s) + 20.0f) * delta : 0.0f;
        unsigned Cj = 0x9A9A9A;
        if (bVivid) {
            Cj = 0;
            for (int nShift : {16, 8, 0}) {
                const int c = int(kSatellite[j] >> nShift & 0xFFu);
                // Pulls each channel towards the grey value 154 at low levels: 226 at level 0
                // becomes 72 * 0.2 + 154 = 168. The contrast never exceeds 1, so the result stays
                // between the channel and 154 and fits its byte.
                Cj |= unsigned(int(float(c - 154) * kContrast[s] + 154.0f)) << nShift;
            }
        }
        const int as = kAlpha[s];
        const bool bPulse = bVivid && s > 2;
        auto Disc = [&](const char* szCell, int a, float r, float spin, float y, bool bSpin) {
            Fx3Def& rDef = *pDef;
            AddFx3DLayer(&rDef, kFx3DDisc, szCell, C(Cj, a), {{kFxR0, r}, {kFxR1, r}, {kFxOx, px}, {kFxOz, pz}});
            // Refers to the layer just added and is valid only until the next one is appended,
            // since the vector may then move its storage.
            Fx3Layer& rLayer = rDef.m_vLayers.back();
            if (bSpin) {
                rLayer.SetParam(kFxSpin, spin);
            }
            rLayer.SetParam(kFxY, y);
            // The parameter is set only when pulsing is wanted, because BuildLayer reacts to its
            // presence.
            if (bPulse) {
                rLayer.SetParam(kFxPulse, 1.0f);
            }
        };
        Disc("a_halo", pct(as * 8 / 10), 1.4f * v, 0.0f, 0.02f, false);
        // Levels build on each other: level 1 adds a spinning disc, level 2 ticks turning the
        // other way at 0.6 of the speed, and level 3 a further disc at 1.4.
        if (s >= 1) {
            Disc("magic_03", pct(as), v, sigma, 0.04f, true);
        }
        if (s >= 2) {
            Disc("a_ticks", pct(as * 8 / 10), 1.75f * v, -0.6f * sigma, 0.03f, true);
        }
        if (s >= 3) {
            Disc("magic_04", pct(as * 7 / 10), 1.3f * v, -1.4f * sigma, 0.05f, true);
        }
        if (s == 4 && bVivid) {
            AddFx3DLayer(
                pDef, kFx3DSprite, "star_09", C(0xFFF4D0, 208),
                {{kFxR0, 0.9f * v}, {kFxR1, 0.9f * v}, {kFxX, px}, {kFxZ, pz}, {kFxY, 0.5f}, {kFxSpin, 70.0f}});
            // Two orbs face each other across the satellite, 180 degrees apart, and take 2.25
            // seconds for a turn. The extra 36 degrees per satellite keep the pairs from moving in
            // step.
            for (int k = 0; k < 2; ++k) {
                AddFx3DLayer(pDef, kFx3DSprite, "a_orb", C(Cj, 224),
                             {{kFxR0, 0.16f},
                              {kFxR1, 0.16f},
                              {kFxOx, px},
                              {kFxOz, pz},
                              {kFxOrb, 1.25f * v},
                              {kFxOrbSpd, 160.0f * delta},
                              {kFxOrbPh, 180.0f * float(k) + 36.0f * float(j)},
                              {kFxY, 0.5f}});
            }
        }
    }
}

// Returns false and leaves the outputs untouched when the value is not a doll item. Stages 1 and 2
// succeed with id 0, size 100 and hue 0, so callers must test the id as well.
bool GetGradeFx3D(int nGradeValue, int* pnId, int* pnSizePercent, int* pnHue) {
    struct Row {
        int nFirst, nSecond, nSize, nHue;
    };
    static const Row kRows[10] = {{306, 307, 83, 20},  {308, 309, 71, -90}, {310, 311, 71, 30},   {312, 313, 71, -105},
                                  {314, 315, 82, 264}, {316, 317, 70, 240}, {318, 319, 80, -140}, {320, 321, 68, 185},
                                  {322, 323, 70, 67},  {324, 325, 94, 224}};
    int nIndex = 0;
    bool bSecond = false;
    if (!DollItemIndex(nGradeValue, &nIndex, &bSecond)) {
        return false;
    }
    // The index holds the row in its last digit and the stage above it: 23 selects row 3 and stage
    // 3, giving id 312 at 71 percent. A second-kind item is stage 5 whatever its index.
    const Row& r = kRows[nIndex % 10];
    const int nStage = bSecond ? 5 : nIndex / 10 + 1;
    *pnId = 0;
    *pnSizePercent = 100;
    *pnHue = 0;
    if (nStage == 3) {
        *pnId = r.nFirst;
        *pnSizePercent = r.nSize;
    } else if (nStage == 4) {
        *pnId = r.nFirst;
    } else if (nStage == 5) {
        *pnId = r.nSecond;
        *pnHue = bSecond ? r.nHue : 0;
    }
    return true;
}

KXEffectSprite::KXEffectSprite(int nTexture, int nLifeTime, float fSize, int nFrames, int nColumns)
    : KXEffectBillBoard(nTexture, nLifeTime, fSize, fSize, fSize, 0.0f, 1, 0) {
    // At least one frame and one column, because FrameUpdate divides by the columns and uses the
    // frame count minus one as an upper bound.
    m_nSheetFrames = nFrames > 0 ? nFrames : 1;
    m_nSheetColumns = nColumns > 0 ? nColumns : 1;
    m_fLift = 0.0f;
    m_nColorMode = 0;
    m_nBlendMode = 1;
}

int KXEffectSprite::FrameUpdate(uint32_t uTime) {
    const uint32_t uNow = GetGameTimeNow();
    // Outside the lifetime the base class alone handles the call, and no member is touched after
    // it returns. The first comparison keeps the unsigned subtraction from wrapping when the clock
    // is behind the start.
    if (m_nStartTime != 0 && (uNow < m_nStartTime || uNow - m_nStartTime >= uint32_t(m_nLifeTime))) {
        return KXEffectBillBoard::FrameUpdate(uTime);
    }
    const int nAnswer = KXEffectBillBoard::FrameUpdate(uTime);
    if (m_bInView == 1) {
        // With 16 frames, progress 0.5 shows frame 8; progress 1 would give 16 and is held at 15.
        const int f = std::clamp(int(float(m_nSheetFrames) * m_fProgress), 0, m_nSheetFrames - 1);
        const float c = 1.0f / float(m_nSheetColumns);
        // Cells are 1 / columns in both directions, so frame 6 of a sheet with 4 columns starts at
        // 0.5, 0.25. The inset of 1/2048 on each side keeps filtering inside the cell.
        const float fLeft = float(f % m_nSheetColumns) * c + 1.0f / 2048.0f;
        const float fTop = float(f / m_nSheetColumns) * c + 1.0f / 2048.0f;
        const float fRight = fLeft + c - 1.0f / 1024.0f;
        const float fBottom = fTop + c - 1.0f / 1024.0f;
        const float aUV[4][2] = {{fLeft, fBottom}, {fRight, fBottom}, {fRight, fTop}, {fLeft, fTop}};
        for (int k = 0; k < 4; ++k) {
            m_aVertices[k].m_fU = aUV[k][0];
            m_aVertices[k].m_fV = aUV[k][1];
        }
        if (m_fLift != 0.0f) {
            // _42 is the vertical translation of the Direct3D world matrix, so the lift moves the
            // finished billboard straight up.
            m_matWorld._42 += m_fLift;
        }
    }
    return nAnswer;
}

int KXEffectSprite::Draw() {
    if (g_pRenderDevice != nullptr) {
        // With depth testing off, the sprite is drawn over geometry in front of it. Afterwards the
        // state is set to 1, not to its earlier value, so a caller that had it off must switch it
        // off again.
        g_pRenderDevice->SetRenderState(plat::D3DRS_ZENABLE, 0);
    }
    const int nAnswer = KXEffectBillBoard::Draw();
    if (g_pRenderDevice != nullptr) {
        g_pRenderDevice->SetRenderState(plat::D3DRS_ZENABLE, 1);
    }
    return nAnswer;
}
