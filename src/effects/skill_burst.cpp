// Cure, heal, haste, heavens dust, holy touch and flash: one-time bursts of billboards, ground quads,
// particles and shades.
#include "effects/skill_burst.h"

#include <new>

#include "core/core_rand.h"
#include "core/reduced_effects.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_particle.h"
#include "effects/shade.h"
#include "render/render_device.h"

// Builds each burst entirely in the constructor of its skill: billboards, rings, particles and a
// shade are created, tuned and handed one by one to the effect group. From then on these pieces
// run on lifetimes of their own, and the skill object is little more than a clock, so many pieces
// outlast it. Some counts shrink with the frame rate through BurstCount. Cure, heal and haste also
// drop their small sparkles when reduced effects are on, but keep their sound and larger pieces.
const uint32_t g_aHasteColors[5] = {0xFFFF0000, 0xFFAA00FF, 0xFF00AA00, 0xFFFFEEFF, 0xFFFFAA00};

// The columns stand for frame rates below 10, 20, 25 and 30, then 30 and above.
const BurstCountRow g_kCureParticles = {{2, 8, 12, 12, 16}};
const BurstCountRow g_kCureSparkles = {{2, 4, 4, 5, 5}};
const BurstCountRow g_kHealParticles = {{2, 5, 8, 8, 12}};
const BurstCountRow g_kHeavensDust = {{2, 5, 8, 8, 10}};

// Picks the column by the device's frame rate, each limit belonging to the faster column: 22
// frames per second gives 12 cure particles, and exactly 25 gives the fourth entry. Without a
// device the full count is used.
int32_t BurstCount(const BurstCountRow& rRow) {
    if (g_pRenderDevice == nullptr) {
        return rRow.anCounts[4];
    }
    const float fRate = g_pRenderDevice->m_fFrameRate;
    if (fRate < 10.0f) {
        return rRow.anCounts[0];
    }
    if (fRate < 20.0f) {
        return rRow.anCounts[1];
    }
    if (fRate < 25.0f) {
        return rRow.anCounts[2];
    }
    if (fRate < 30.0f) {
        return rRow.anCounts[3];
    }
    return rRow.anCounts[4];
}

namespace {

constexpr int32_t kSparkleTexture = 56;
constexpr int32_t kShadeTexture = 7;

// Four cells of 2 units make a decal 8 units across. If the allocation fails the burst simply goes
// without its shade.
void AddShade(float fX, float fZ, uint32_t dwColor) {
    auto* pShade = new (std::nothrow) KXShade(4, kShadeTexture, 1.0f);
    if (pShade == nullptr) {
        return;
    }
    pShade->SetColor(dwColor);
    pShade->m_nBlendMode = 1;
    pShade->SetPosition(fX, fZ);
    pShade->m_nLifeTime = 3000;
    AddToEffectGroup(pShade);
}

// The random colour flag is passed beside the colour; cure sets it and passes 0, while the other
// callers give a fixed colour and leave it off.
void AddParticles(const Vector3& v, int32_t nCount, float fStep, uint32_t dwColor, int32_t bRandomColor) {
    ParticleBurstDesc d;
    d.x = v.x;
    d.height = v.y;
    d.z = v.z;
    d.kind = 0;
    d.count = nCount;
    d.sizeStep = fStep;
    d.colour = dwColor;
    d.randomColour = bRandomColor;
    d.texture = kSparkleTexture;
    d.spread = 1.0f;
    d.additive = 1;
    d.lifetime = 1000;
    AddToEffectGroup(new (std::nothrow) KXEffectParticle(d));
}

// Returns null when the allocation fails, so callers must check. The billboard has no position yet
// and is in no group; the caller sets it up and then adds it.
KXEffectBillBoard* NewBillBoard(int32_t nTexture, int32_t nLife, float fX, float fY, float fZ, float fGrowth,
                                int32_t nFrames) {
    auto* p = new (std::nothrow) KXEffectBillBoard(nTexture, nLife, fX, fY, fZ, fGrowth, nFrames, 80);
    if (p != nullptr) {
        p->m_nBlendMode = 1;
    }
    return p;
}

// Like NewBillBoard it may return null and leaves adding to the caller, but the ring already has
// its position.
KXEffectBillBoard2* NewRing(int32_t nTexture, float fSize, const Vector3& v) {
    auto* p = new (std::nothrow) KXEffectBillBoard2(nTexture, 2000, fSize, fSize, fSize, 0.002f, 0);
    if (p != nullptr) {
        p->m_nBlendMode = 1;
        p->m_vPosition = v;
    }
    return p;
}

// The four pillars of holy touch and flash, each growing upward faster than the one before.
void AddPillars(int32_t nTexture, float fSizeXZ, float fSizeY, const Vector3& v, float fDrop, bool bColor) {
    // Offsets are halved when applied, so the first pillar stands 1.0 to the side in x and the
    // last 0.5 in both x and z.
    static const float kOffsets[4][2] = {{-2.0f, 0.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}, {-1.0f, -1.0f}};
    for (int i = 0; i < 4; ++i) {
        // Lifetimes run 1500, 1900, 2300 and 2700 ms, so the pillars go out one after another. A
        // failed allocation loses only that pillar.
        KXEffectBillBoard* p = NewBillBoard(nTexture, 1500 + 400 * i, fSizeXZ, fSizeY, fSizeXZ, 0.0f, 1);
        if (p == nullptr) {
            continue;
        }
        p->m_vPosition = Vector3{v.x + 0.5f * kOffsets[i][0], v.y - fDrop, v.z + 0.5f * kOffsets[i][1]};
        // Growth runs from 0.002 for the first pillar to 0.005 for the fourth.
        p->m_vGrowth.y = 0.002f + 0.001f * float(i);
        p->m_bLiftHalfHeight = 1;
        if (bColor) {
            p->SetColor(0xFFFFFF9C);
        }
        AddToEffectGroup(p);
    }
}

// The standard update without emission, going on whether the effect is visible or not.
int UpdateRegardlessOfView(KXSkillEffect* pSkill) {
    // The result is dropped on purpose: stopping on it would keep a burst outside the view from
    // reaching its end.
    pSkill->UpdateVisibility();
    pSkill->m_fProgress = SkillProgress(EffectNow(), pSkill->m_dwStartTime, pSkill->m_dwDuration);
    if (pSkill->m_fProgress > 1.0f) {
        MarkEffectDead(pSkill);
    }
    return 1;
}

} // namespace

KXSkillCure::KXSkillCure(Vector3 vPosition, int32_t nKind) {
    m_vPosition = vPosition;
    m_nKind = nKind;
    m_dwDuration = 3000;
    const Vector3& v = vPosition;
    if (g_bReducedEffects == 0) {
        AddParticles(v, BurstCount(g_kCureParticles), 0.1f, 0, 1);
        const int32_t nSparkles = BurstCount(g_kCureSparkles);
        for (int32_t i = 0; i < nSparkles; ++i) {
            // Small and large sparkles alternate, and each lives 300 ms longer than the one
            // before; with five of them the last goes on for 3200 ms, past the skill's own 3000.
            const float s = i % 2 == 0 ? 0.3f : 0.6f;
            KXEffectBillBoard* p = NewBillBoard(kSparkleTexture, 2000 + 300 * i, s, s, s, 0.0f, 1);
            if (p == nullptr) {
                continue;
            }
            p->m_nBlendMode = 1;
            p->m_fMoveX = 0.69f;
            p->m_nMotion = 3;
            // Separate statements fix the order of the draws: the first goes to z, the second to
            // y, the third to x. Reordering them changes the pattern a given random sequence
            // produces.
            const int32_t r1 = CoreRand();
            const int32_t r2 = CoreRand();
            const int32_t r3 = CoreRand();
            p->m_vPosition =
                Vector3{v.x + float(r3 % 5 - 3) * 0.3f, v.y + float(r2 % 5 - 3) * 0.1f, v.z + float(r1 % 5 - 3) * 0.3f};
            // Copied after the position is set; taken earlier, the base would not match the place
            // just chosen.
            p->m_vBase = p->m_vPosition;
            p->SetColor(0xFFFFFFFF);
            AddToEffectGroup(p);
        }
    }
    // Outside the reduced effects test, so the shade and the sound mark the cure in either mode.
    AddShade(v.x, v.z, 0x55555555);
    PlaySkillSound(4);
}

int KXSkillCure::FrameUpdate(uint32_t) {
    return UpdateRegardlessOfView(this);
}

// The owner is only linked here; the particles and the shade are placed by vPosition and are not
// tied to the owner.
KXSkillHeal::KXSkillHeal(Vector3 vPosition, int32_t nKind, TreeNode* pOwner) {
    m_vPosition = vPosition;
    m_nKind = nKind;
    m_pLink = pOwner;
    m_dwDuration = 2000;
    if (g_bReducedEffects == 0) {
        AddParticles(vPosition, BurstCount(g_kHealParticles), 0.1f, 0xFF77AAFF, 0);
    }
    AddShade(vPosition.x, vPosition.z, 0x00115588);
    PlaySkillSound(158);
}

KXSkillHaste::KXSkillHaste(Vector3 vPosition, int32_t nKind) {
    m_vPosition = vPosition;
    m_nKind = nKind;
    m_dwDuration = 3000;
    // An unknown kind falls back to the first colour, but m_nKind and the tests below still use
    // the number as given. Kind 7 therefore gets colour 0 with texture 122.
    const uint32_t dwColor = g_aHasteColors[nKind >= 0 && nKind < 5 ? nKind : 0];
    const Vector3& v = vPosition;
    if (g_bReducedEffects == 0) {
        // A fixed fifteen, not thinned by frame rate as in cure.
        for (int32_t i = 0; i < 15; ++i) {
            const float s = i % 2 == 0 ? 0.1f : 0.2f;
            KXEffectBillBoard* p = NewBillBoard(kSparkleTexture, 2000 + 300 * i, s, s, s, 0.0f, 1);
            if (p == nullptr) {
                continue;
            }
            const int32_t r = CoreRand();
            p->m_fMoveX = float(i % 3) * 0.05f + 0.1f;
            p->m_fMoveY = -7.0f;
            p->m_nMotion = 3;
            // One random value serves all three axes, so the sparkles start along a short
            // diagonal, 5 units up, instead of filling a box.
            const float f = float(r % 5 - 3) * 0.1f;
            p->m_vPosition = Vector3{v.x + f, v.y + f + 5.0f, v.z + f};
            p->m_vBase = p->m_vPosition;
            p->SetColor(dwColor);
            AddToEffectGroup(p);
        }
    }
    // Kinds 0 and 1 have column textures of their own and are not tinted; the rest share 122 and
    // are told apart by the colour set below.
    const int32_t nTexture = nKind == 0 ? 52 : nKind == 1 ? 51 : 122;
    // The column is made even with reduced effects on, and its 4000 ms outlast the skill by a
    // second.
    KXEffectBillBoard* pColumn = NewBillBoard(nTexture, 4000, 1.5f, 10.0f, 1.5f, 0.0f, 1);
    if (pColumn != nullptr) {
        pColumn->m_fAngle = 2.792527f;
        pColumn->m_vPosition = Vector3{v.x, v.y + 2.0f, v.z};
        pColumn->m_vBase = pColumn->m_vPosition;
        if (nKind >= 2) {
            pColumn->SetColor(dwColor);
        }
        AddToEffectGroup(pColumn);
    }
    PlaySkillSound(159);
}

KXSkillHeavensDust::KXSkillHeavensDust(Vector3 vPosition, int32_t nKind) {
    m_vPosition = vPosition;
    m_nKind = nKind;
    m_dwDuration = 1000;
    const int32_t nCount = BurstCount(g_kHeavensDust);
    for (int32_t i = 0; i < nCount; ++i) {
        // Sizes go from 0.8 to 2.8 in steps of 0.5.
        const int32_t r = CoreRand() % 5;
        const float s = 0.5f * float(r) + 0.8f;
        // Staggered lifetimes thin the dust out gradually: with ten pieces the last lives 5100 ms,
        // long after the skill's 1000 ms are over.
        KXEffectBillBoard* p = NewBillBoard(0, 1500 + 400 * i, s, s, s, 0.001f, 1);
        if (p == nullptr) {
            continue;
        }
        // Scatters each piece from 1.0 below to 0.8 above the centre, in steps of 0.2, on x and z
        // separately.
        const float fX = vPosition.x + float(CoreRand() % 10 - 5) * 0.2f;
        const float fZ = vPosition.z + float(CoreRand() % 10 - 5) * 0.2f;
        p->m_vPosition = Vector3{fX, vPosition.y, fZ};
        p->m_bLiftHalfHeight = 1;
        p->SetColor(0xFFAAEEFF);
        AddToEffectGroup(p);
    }
    PlaySkillSound(153);
}

int KXSkillHeavensDust::FrameUpdate(uint32_t) {
    return UpdateRegardlessOfView(this);
}

KXSkillHolyTouch::KXSkillHolyTouch(Vector3 vPosition, int32_t nType) {
    m_vPosition = vPosition;
    m_nKind = nType;
    const Vector3& v = vPosition;
    // Only type 0 gets pillars, sunk by 1.0, and the spark that grows from almost nothing.
    if (nType == 0) {
        AddPillars(54, 0.8f, 0.8f, v, 1.0f, false);
        KXEffectBillBoard* pSpark = NewBillBoard(55, 2000, 0.01f, 0.01f, 0.01f, 0.003f, 0);
        if (pSpark != nullptr) {
            pSpark->m_vPosition = Vector3{v.x, v.y + 0.1f, v.z};
            AddToEffectGroup(pSpark);
        }
    }
    struct TypeLook {
        uint32_t dwRing, dwShade;
        int32_t nSound;
    };
    static const TypeLook kLooks[3] = {
        {0xFFAAAAAA, 0x55555555, 159}, {0xFFAA77FF, 0x55553388, 158}, {0xFFAA0000, 0x55883333, 159}};
    // Types outside the table borrow the ring, shade and sound of type 0, but not its pillars or
    // particles, because those tests use the type itself.
    const TypeLook& rLook = kLooks[nType >= 0 && nType < 3 ? nType : 0];
    if (KXEffectBillBoard2* pRing = NewRing(2, 2.0f, Vector3{v.x, v.y + 0.3f, v.z})) {
        pRing->SetColor(rLook.dwRing);
        AddToEffectGroup(pRing);
    }
    AddShade(v.x, v.z, rLook.dwShade);
    PlaySkillSound(rLook.nSound);
    if (nType == 0 || nType == 2) {
        AddParticles(v, 10, 0.05f, 0xFFFFFFFF, 0);
    }
    m_dwDuration = 1000;
}

KXSkillFlash::KXSkillFlash(Vector3 vPosition, int32_t nKind) {
    m_vPosition = vPosition;
    m_nKind = nKind;
    const Vector3& v = vPosition;
    // Unlike holy touch, these pillars start at the given height and are tinted.
    AddPillars(58, 0.6f, 0.8f, v, 0.0f, true);
    // Starts at a size of 0.009 and grows at the same rate as the wide ring below, so it opens
    // from a point inside it.
    if (KXEffectBillBoard2* pSmall = NewRing(93, 0.009f, Vector3{v.x, v.y + 0.1f, v.z})) {
        AddToEffectGroup(pSmall);
    }
    if (KXEffectBillBoard2* pRing = NewRing(2, 2.0f, Vector3{v.x, v.y + 0.3f, v.z})) {
        pRing->SetColor(0xFFAAAAAA);
        AddToEffectGroup(pRing);
    }
    AddShade(v.x, v.z, 0x55555555);
    // Covers only the skill's own clock; the rings last 2000 ms and the slowest pillar 2700.
    m_dwDuration = 1000;
    PlaySkillSound(159);
}
