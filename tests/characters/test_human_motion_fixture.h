// The headless fixture of the character motion and placement tests: the effect fixture (null back end,
// fake clock, scripted rand, a field scene) with animation tables written by the test, every model type
// able to take the motions asked of it, and the tables and the attribute map restored afterwards.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "characters/kx_human.h"
#include "core/object_manager.h"
#include "effects/effect_fixture.h"
#include "models/skeleton_defs.h"
#include "models/skinned_model.h"
#include "rules/map_attribute.h"

namespace qeltest {

// Values the tables below give, so that an expected motion number or frame time can be read off a case:
// a creature row r starts motion 100 + r with frame time 20 + r and sound 200 + r; a player row r names
// slot r (frame time 50 + r, sound 300 + r); variant v of row r names slot (r + 10 v) % 56 with frame
// time 60 + r + v; stance s of a player body turns slot n into motion number 3 n + s.
constexpr int32_t CreatureMotion(int nRow) {
    return 100 + nRow;
}
constexpr int32_t CreatureFrame(int nRow) {
    return 20 + nRow;
}
constexpr int32_t PlayerFrame(int nRow) {
    return 50 + nRow;
}
constexpr int32_t VariantSlot(int nRow, int nVariant) {
    return (nRow + 10 * nVariant) % 56;
}
constexpr int32_t VariantFrame(int nRow, int nVariant) {
    return 60 + nRow + nVariant;
}
constexpr int32_t StanceMotion(int nSlot, int nStance) {
    return 3 * nSlot + nStance;
}

class HumanMotionTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        m_vSavedMotions.assign(&g_aMotionTable[0][0], &g_aMotionTable[0][0] + kModelKinds * kMotionRows);
        std::memcpy(m_aSavedVariants, g_aPlayerMotionVariants, sizeof(m_aSavedVariants));
        std::memcpy(m_aSavedSlots, g_aMotionSlots, sizeof(m_aSavedSlots));
        std::memcpy(m_aSavedSizes, ModelSizeTable, sizeof(m_aSavedSizes));
        for (int i = 0; i < kSkeletonDefCount; ++i) {
            m_anSavedMotionCounts[i] = g_aSkeletonDefs[i].m_nMotionCount;
            g_aSkeletonDefs[i].m_nMotionCount = kMaxMotionsPerType;
        }
        m_vSavedAttributes.assign(g_aAttributeMap, g_aAttributeMap + kAttributeMapSide * kAttributeMapSide);
        std::fill(g_aAttributeMap, g_aAttributeMap + kAttributeMapSide * kAttributeMapSide, uint8_t{0});
        for (int k = 0; k < kModelKinds; ++k) {
            for (int r = 0; r < kMotionRows; ++r) {
                g_aMotionTable[k][r] = k <= 5 ? MotionEntry{r, PlayerFrame(r), 300 + r}
                                              : MotionEntry{CreatureMotion(r), CreatureFrame(r), 200 + r};
            }
        }
        for (int k = 0; k < 2; ++k) {
            for (int r = 0; r < kMotionRows; ++r) {
                for (int v = 0; v < kPlayerMotionVariants; ++v) {
                    g_aPlayerMotionVariants[k][r][v] = MotionVariant{VariantSlot(r, v), VariantFrame(r, v)};
                }
            }
        }
        for (int t = 0; t < kMotionSlotTypes; ++t) {
            for (int s = 0; s < kMotionSlotGroups; ++s) {
                for (int n = 0; n < kMotionSlotVariants; ++n) {
                    g_aMotionSlots[t][s][n] = int16_t(s < 3 ? StanceMotion(n, s) : 0);
                }
            }
        }
        SetClock(1000);
    }
    void TearDown() override {
        m_vHumans.clear();
        DropScene();
        std::copy(m_vSavedMotions.begin(), m_vSavedMotions.end(), &g_aMotionTable[0][0]);
        std::memcpy(g_aPlayerMotionVariants, m_aSavedVariants, sizeof(m_aSavedVariants));
        std::memcpy(g_aMotionSlots, m_aSavedSlots, sizeof(m_aSavedSlots));
        std::memcpy(ModelSizeTable, m_aSavedSizes, sizeof(m_aSavedSizes));
        for (int i = 0; i < kSkeletonDefCount; ++i) {
            g_aSkeletonDefs[i].m_nMotionCount = m_anSavedMotionCounts[i];
        }
        std::copy(m_vSavedAttributes.begin(), m_vSavedAttributes.end(), g_aAttributeMap);
        EffectTest::TearDown();
    }

    // A character of the model type and class with a bare body model (no files), owned by the test.
    KXHuman* MakeHuman(int32_t nModelType, int32_t nModelClass) {
        auto p = std::make_unique<KXHuman>(nullptr);
        p->m_nModelType = nModelType;
        p->m_nModelClass = nModelClass;
        p->m_pModel = new SkinnedModel(nullptr, nullptr, nModelType, 0, nullptr, 0, 0, 0);
        p->m_pModel->m_nMotion = -1;
        KXHuman* pHuman = p.get();
        m_vHumans.push_back(std::move(p));
        return pHuman;
    }
    // A mount model of the type for a riding character.
    static void Mount(KXHuman* pHuman, int32_t nMountType, float fMountScale) {
        pHuman->m_bMounted = 1;
        pHuman->m_nMountModelType = nMountType;
        pHuman->m_fMountScale = fMountScale;
        pHuman->m_pMountModel = new SkinnedModel(nullptr, nullptr, nMountType, 0, nullptr, 0, 0, 0);
        pHuman->m_pMountModel->m_nMotion = -1;
    }

    std::vector<std::unique_ptr<KXHuman>> m_vHumans;

private:
    std::vector<MotionEntry> m_vSavedMotions;
    MotionVariant m_aSavedVariants[2][kMotionRows][kPlayerMotionVariants];
    int16_t m_aSavedSlots[kMotionSlotTypes][kMotionSlotGroups][kMotionSlotVariants];
    float m_aSavedSizes[kModelKinds][2];
    uint32_t m_anSavedMotionCounts[kSkeletonDefCount] = {};
    std::vector<uint8_t> m_vSavedAttributes;
};

} // namespace qeltest
