// The poison cloud, the speed burst and the thunderbolt: pieces made at construction, removed after the
// duration by the standard update.
#include "effects/skill_timed.h"

#include "core/core_rand.h"
#include "core/reduced_effects.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/shade.h"

// Builds three skill effects completely in their constructors: each creates its billboards and
// shades, hands them to the effect group and keeps only its kind, position and duration. The
// pieces carry their own life times, so they run without further calls from the skill that made
// them. The thunderbolt also adds a poison cloud as a separate effect, coloured from the same row
// of this table as its bolts and shade. Reduced effects drop the bubbles but leave sounds, bolts,
// glow, ring and shades in place.
const uint32_t g_aThunderBoltColors[3][3] = {
    {0xFF77AAAA, 0xFF7777AA, 0xFF7777FF},
    {0xFFFFAA00, 0xFFFFAA00, 0xFFFFAA00},
    {0xFF00FF77, 0xFF00FFAA, 0xFF00FFAA},
};

namespace {

constexpr int32_t kBubbleTexture = 0;
constexpr int32_t kGlowTexture = 8;
constexpr int32_t kRingTexture = 33;
constexpr int32_t kShadeTexture = 7;
constexpr int32_t kBoltTexture = 45;

// The caller gives no height, since the shade is placed by x and z alone. Its life time is its own
// and may differ from that of the skill.
void AddTintedShade(float fX, float fZ, uint32_t dwColor, uint32_t uLifeTime) {
    auto* pShade = new KXShade(4, kShadeTexture, 1.0f);
    pShade->SetColor(dwColor);
    pShade->m_nBlendMode = 1;
    pShade->SetPosition(fX, fZ);
    pShade->m_nLifeTime = uLifeTime;
    AddToEffectGroup(pShade);
}

} // namespace

KXSkillPoison::KXSkillPoison(float fX, float fY, float fZ, uint32_t dwColor, int32_t nCount, int32_t bPlaySound,
                             int32_t) {
    m_vPosition = Vector3{fX, fY, fZ};
    m_dwDuration = 3000;
    if (g_bReducedEffects == 0) {
        for (int32_t i = 0; i < nCount; ++i) {
            // For a non-negative draw r is 0 to 4, so sizes run from 0.2 to 0.6; a draw of 13
            // gives r = 3 and size 0.5.
            const int32_t r = CoreRand() % 5;
            const float fSize = 0.2f + 0.1f * float(r);
            auto* pBubble = new KXEffectBillBoard(kBubbleTexture, 1500 + 400 * i, fSize, fSize, fSize, 0.001f, 1, 80);
            // z before x: the order the random numbers are drawn in.
            const float fBubbleZ = fZ + float(CoreRand() % 10 - 5) * 0.1f;
            // The offset is -0.5 to 0.4 in steps of 0.1 for a non-negative draw: 7 gives 2 * 0.1 =
            // 0.2.
            const float fBubbleX = fX + float(CoreRand() % 10 - 5) * 0.1f;
            pBubble->m_vPosition = Vector3{fBubbleX, fY, fBubbleZ};
            pBubble->m_nBlendMode = 1;
            pBubble->m_bLiftHalfHeight = 1;
            pBubble->SetColor(dwColor);
            AddToEffectGroup(pBubble);
        }
    }
    if (bPlaySound != 0) {
        PlaySkillSound(156);
    }
}

KXSkillSpeedUp::KXSkillSpeedUp(float fX, float fY, float fZ, int32_t nKind) {
    m_nKind = nKind;
    m_vPosition = Vector3{fX, fY, fZ};
    m_dwDuration = 1000;
    const float k = float(nKind);

    // The small constant keeps the size above zero for kind 0: 0.01 there, 1.51 for kind 1.
    const float fGlow = 1.5f * k + 0.01f;
    auto* pGlow = new KXEffectBillBoard2(kGlowTexture, 1000, fGlow, fGlow, fGlow, 0.003f, 0);
    pGlow->m_nBlendMode = 1;
    pGlow->m_vPosition = Vector3{fX, fY - 0.6f, fZ};
    AddToEffectGroup(pGlow);

    // Kind 0 gives a ring of 1.5, kind 1 one of 3.0.
    const float fRing = 1.5f * k + 1.5f;
    auto* pRing = new KXEffectBillBoard(kRingTexture, 1000, fRing, fRing, fRing, 0.0f, 9, 111);
    pRing->m_nBlendMode = 1;
    pRing->m_nColorMode = 0;
    pRing->m_vPosition = Vector3{fX, fY - 0.5f, fZ};
    AddToEffectGroup(pRing);

    // The shade is given 1500 ms, 500 more than the effect itself.
    AddTintedShade(fX, fZ, 0x70704000, 1500);
    PlaySkillSound(nKind == 0 ? 166 : 154);
}

KXSkillThunderBolt::KXSkillThunderBolt(float fX, float fY, float fZ, int32_t nKind) {
    m_nKind = nKind;
    m_vPosition = Vector3{fX, fY, fZ};
    m_dwDuration = 2000;
    // Only the table index is limited; without this a kind such as 5 would read past the table.
    const int32_t k = nKind >= 0 && nKind < 3 ? nKind : 0;
    const uint32_t* pColors = g_aThunderBoltColors[k];

    static const float kDepths[2] = {1.55f, 0.55f};
    KXEffectBillBoard* apBolts[2] = {};
    for (int n = 0; n < 2; ++n) {
        auto* pBolt = new KXEffectBillBoard(kBoltTexture, int32_t(m_dwDuration), 0.55f, 10.0f, kDepths[n], 0.0f, 6, 80);
        pBolt->m_vPosition = Vector3{fX, fY - 1.0f, fZ};
        pBolt->m_nColorMode = 0;
        pBolt->m_bLiftHalfHeight = 1;
        pBolt->m_nBlendMode = 1;
        pBolt->SetColor(pColors[n]);
        apBolts[n] = pBolt;
    }
    // Both bolts are complete before either joins the group, and they join in index order.
    for (KXEffectBillBoard* pBolt : apBolts) {
        AddToEffectGroup(pBolt);
    }
    // Ten bubbles in the first bolt's colour; the cloud plays its own sound besides the one below.
    AddToEffectGroup(new KXSkillPoison(fX, fY, fZ, pColors[0], 10, 1, 0));
    AddTintedShade(fX, fZ, pColors[2], m_dwDuration);
    PlaySkillSound(152);
}
