// An attack message on a field started by its real start, with the sample "Effect\phys_fx.txt": every
// struck target shows the physical hit look with the file's stack alpha, swing and delays, and the
// attacker's wing schedules its spark burst.
#include <gtest/gtest.h>

#include <vector>

#include "core/core_messages.h"
#include "packs/settings.h"
#include "core/msg_header.h"
#include "effects/fx3d_def.h"
#include "effects/fx3d_node.h"
#include "effects/fx3d_tables.h"
#include "field_started_fixture.h"
#include "fieldinput/field_attack.h"
#include "models/skinned_model.h"

namespace {

constexpr uint16_t kAttacker = 5;
// Slash look 1 (bits 6-7) and element look 1 (bits 8-10) of another player's attack.
constexpr uint16_t kSlashAndElement = (1u << 6) | (1u << 8);

struct Struck {
    uint16_t wId;
    int32_t nResult;
};

std::vector<uint8_t> AttackMessage(uint8_t byMotion, const std::vector<Struck>& vTargets) {
    std::vector<uint8_t> v = scenetest::MakeMessage(MSG_AttackMulti, 0, 168);
    SetMsgU16(v.data(), attackmsg::kEffectWord, kSlashAndElement);
    SetMsgU16(v.data(), attackmsg::kAttackerId, kAttacker);
    v[attackmsg::kMotion] = byMotion;
    SetMsgU16(v.data(), attackmsg::kSkill, uint16_t(-1));
    for (size_t k = 0; k < vTargets.size(); ++k) {
        SetMsgU16(v.data(), attackmsg::kTargets + 8 * k, vTargets[k].wId);
        SetMsgU32(v.data(), attackmsg::kTargets + 8 * k + 4, uint32_t(vTargets[k].nResult));
    }
    return v;
}

class FieldAttackRoad : public fieldroad::StartedFieldTest {
protected:
    void SetUp() override {
        StartedFieldTest::SetUp();
        // The settings show other players' effects (otherwise a stranger's blows show none).
        GetSettings().m_nOtherFx = 1;
        // The effect definitions as the start read them, with the device's texture tables up.
        ASSERT_TRUE(g_aFx3Defs[256].m_bUsable) << "the sample's first physical hit look";
        m_pAttacker = AddOther(kAttacker, -2.0f);
        m_pFirst = AddOther(2001, 2.0f);
        m_pSecond = AddOther(2002, 3.0f);
        m_pMissed = AddOther(2003, 4.0f);
    }
    void Deliver(uint8_t byMotion) {
        const std::vector<uint8_t> v = AttackMessage(byMotion, {{2001, 30}, {2002, 12}, {2003, 0}});
        m_pManager->DispatchPacket(MSG_AttackMulti, v.data());
    }
    // The physical hit looks standing in the field's effect group, by the target that owns them.
    std::vector<KXEffectFx3D*> HitLooksOf(const KXHuman* pTarget) const {
        std::vector<KXEffectFx3D*> v;
        for (TreeNode* p = m_pScene->m_pEffectGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            auto* pFx = dynamic_cast<KXEffectFx3D*>(p);
            if (pFx != nullptr && pFx->m_nDefId >= 256 && pFx->m_nOwnerId == pTarget->m_nValue) {
                v.push_back(pFx);
            }
        }
        return v;
    }

    KXHuman* m_pAttacker = nullptr;
    KXHuman* m_pFirst = nullptr;
    KXHuman* m_pSecond = nullptr;
    KXHuman* m_pMissed = nullptr;
};

TEST_F(FieldAttackRoad, EveryStruckTargetShowsTheHitLookWithTheFilesSettings) {
    const uint32_t uNow = GetGameTimeNow();
    Deliver(0);
    for (const KXHuman* pTarget : {m_pFirst, m_pSecond}) {
        const std::vector<KXEffectFx3D*> v = HitLooksOf(pTarget);
        ASSERT_EQ(v.size(), 2u) << "the slash and the element of target " << pTarget->m_nValue;
        for (const KXEffectFx3D* p : v) {
            EXPECT_FLOAT_EQ(p->m_fAlphaScale, 0.8f) << "STACK: both looks at once";
            EXPECT_FLOAT_EQ(p->m_fSwingAngle, 90.0f) << "SWING of motion 0";
            EXPECT_EQ(p->m_dwShowTime, uNow + 250u) << "DELAY";
        }
    }
    EXPECT_TRUE(HitLooksOf(m_pMissed).empty()) << "a record without damage shows no blow";
}

TEST_F(FieldAttackRoad, ABowAttackTakesTheRangedSlashAndTheBowDelay) {
    m_pAttacker->m_nRightWeaponClass = 101;
    const uint32_t uNow = GetGameTimeNow();
    Deliver(7);
    const std::vector<KXEffectFx3D*> v = HitLooksOf(m_pFirst);
    ASSERT_EQ(v.size(), 2u);
    bool bRangedSlash = false;
    for (const KXEffectFx3D* p : v) {
        EXPECT_EQ(p->m_dwShowTime, uNow + 300u) << "DELAY_BOW";
        EXPECT_FLOAT_EQ(p->m_fSwingAngle, 160.0f) << "the default SWING for a motion without its own";
        bRangedSlash = bRangedSlash || p->m_nDefId == 256 + 2;
    }
    EXPECT_TRUE(bRangedSlash) << "SLASH 1's ranged id";
}

TEST_F(FieldAttackRoad, AtMostPfxMaxHitLooksLiveAtOnce) {
    if (!g_bFx3DLoaded) {
        LoadFx3DDefinitions();
    }
    if (!g_bPhysFxLoaded) {
        LoadPhysFx();
    }
    g_nPhysFxLimit = 3;
    Deliver(0);
    EXPECT_EQ(HitLooksOf(m_pFirst).size() + HitLooksOf(m_pSecond).size(), 3u);
    LoadPhysFx();
    EXPECT_EQ(g_nPhysFxLimit, 16) << "the file's PFX_MAX";
}

TEST_F(FieldAttackRoad, TheAttackersWingSchedulesItsSparkBurstForADamagingHit) {
    m_pAttacker->m_pWingModel =
        new SkinnedModel(m_pAttacker->m_asPart, m_pAttacker->m_acPartGlow, 100, 0, nullptr, 1, 0, 1);
    const uint32_t uNow = GetGameTimeNow();
    Deliver(0);
    EXPECT_EQ(m_pAttacker->m_dwWingBurstTime, uNow);
    EXPECT_EQ(m_pAttacker->m_dwWingBurstDue, uNow + 220u);
    // A blow without damage schedules nothing.
    m_pAttacker->m_dwWingBurstTime = 0;
    m_pAttacker->m_dwWingBurstDue = 0;
    m_pTimer->SetServerTime(uNow + 1000);
    const std::vector<uint8_t> v = AttackMessage(0, {{2003, 0}});
    m_pManager->DispatchPacket(MSG_AttackMulti, v.data());
    EXPECT_EQ(m_pAttacker->m_dwWingBurstDue, 0u);
}

} // namespace

