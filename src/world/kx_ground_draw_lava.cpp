// The lava cells' ambient effects: rising glowing bubbles, and now and then floating embers with a fire.
#include "core/core_rand.h"
#include "core/reduced_effects.h"
#include "effects/effect_billboard.h"
#include "effects/skill_effect.h"
#include "effects/skill_fire.h"
#include "world/kx_ground.h"

// Draw calls this for lava cells. One random roll decides both effects: a bubble appears for 2
// values in 200 and the embers for 1 in 100, so r = 200 allows both, 201 only a bubble and 100
// only embers. The column and row are checked first because they index the vertex grid.
void KXGround::SpawnLavaEffects(int32_t nColumn, int32_t nRow) {
    if (g_bReducedEffects != 0 || nColumn < 0 || nColumn >= kTerrainVertsPerSide || nRow < 0 ||
        nRow >= kTerrainVertsPerSide) {
        return;
    }
    const int32_t r = CoreRand();
    const Vector3 P{m_fOriginX + 2.0f * float(nColumn) + 0.5f, float(Vertex(nColumn, nRow).m_cHeight) * 0.1f + 1.5f,
                    m_fOriginZ + 2.0f * float(nRow) + 0.5f};
    if (r % 200 < 2) {
        // One factor from 0 to 9 sizes the whole bubble, from 0.02 in each dimension up to 1.73 by
        // 5.42 by 1.73.
        const float k = float(CoreRand() % 10);
        auto* pBubble =
            new KXEffectBillBoard(0, 1000, 0.02f + 0.19f * k, 0.02f + 0.6f * k, 0.02f + 0.19f * k, 0.0001f, 1, 80);
        const float fX = P.x + float(CoreRand() % 10 - 5) * 0.02f;
        const float fZ = P.z + float(CoreRand() % 10 - 5) * 0.02f;
        pBubble->m_vPosition = Vector3{fX, P.y, fZ};
        pBubble->m_vBase = pBubble->m_vPosition;
        pBubble->m_nBlendMode = 1;
        pBubble->m_bLiftHalfHeight = 0;
        pBubble->m_nMotion = 1;
        pBubble->m_fMoveY = 0.7f;
        pBubble->SetColor(0xFFFFAA00);
        AddToEffectGroup(pBubble);
    }
    // Embers need over 2000 ms since the time Draw last stored, and only even columns in every
    // third row qualify, which is one cell in six.
    if (m_nNow - m_nLastLavaEffect > 2000u && nColumn % 2 == 0 && nRow % 3 == 0 && r % 100 < 1) {
        const int32_t k = CoreRand() % 7;
        const Vector3 vEmber{P.x, P.y + 1.5f + 0.2f * float(k), P.z};
        static const int32_t kTextures[2] = {56, 60};
        static const float kSizes[2] = {0.2f, 0.07f};
        static const uint32_t kColors[2] = {0xFFFFAA00, 0xFFFFFF00};
        // Both billboards share position and motion values and differ in texture, size and colour,
        // so they are set up to move as a pair.
        for (int n = 0; n < 2; ++n) {
            auto* pEmber = new KXEffectBillBoard(kTextures[n], 20000, kSizes[n], kSizes[n], kSizes[n], 0.0f, 1, 80);
            pEmber->m_vPosition = vEmber;
            pEmber->m_vBase = vEmber;
            pEmber->m_fMoveFreq = 1.5f + 0.1f * float(k);
            pEmber->m_fMoveX = 3.0f + 0.3f * float(k);
            pEmber->m_fMoveY = 0.2f + 0.05f * float(k);
            pEmber->m_nMotion = 6 + k % 3;
            pEmber->m_nBlendMode = 1;
            pEmber->SetColor(kColors[n]);
            AddToEffectGroup(pEmber);
        }
        // Three of the seven values of k add a fire, placed at P rather than at the higher ember
        // point.
        if (k < 3) {
            AddToEffectGroup(new KXSkillFire(P, 1, nullptr, 0xFFFFFFFF, 0x22331100));
        }
    }
}
