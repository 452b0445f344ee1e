// The fixture of the attack message tests: the entering-view fixture (field scene, own character, fake
// socket, recorded effects) with a projection that maps world x to screen x + 512 and height y to 384 - 1.5 y,
// an interface scale of 1, test skills in the skill table, and builders of attack messages.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_lookup.h"
#include "characters/kx_human_status_msgs.h"
#include "field_entering_fixture.h"
#include "fieldinput/field_attack.h"
#include "fieldinput/field_dispatch_pending.h"
#include "render/render_device.h"
#include "rules/skill_rules.h"
#include "world/kx_font3.h"

namespace attacktest {

using enteringtest::kOwnClientId;
using enteringtest::kOwnId;
using Bytes = std::vector<uint8_t>;

// Test skills: an area skill, a heal, a skill without hit reaction.
constexpr int16_t kAreaSkill = 10;
constexpr int16_t kHealSkill = 20;
constexpr int16_t kNoReactionSkill = 30;
constexpr int16_t kPlainAttack = -1;

// One target record of a message.
struct Record {
    uint16_t wId = 0;
    int32_t nResult = 0;
};

// What an attack message says; Build writes it at its offsets.
struct AttackSpec {
    uint16_t wType = MSG_AttackSingle;
    size_t uSize = 72;
    uint16_t wAttacker = 0;
    int16_t sSkill = kPlainAttack;
    uint8_t byMotion = 4;
    uint8_t byEcho = 0;
    uint8_t byFlags = 0;
    uint16_t wEffectWord = 0;
    uint16_t wPointX = 100;
    uint16_t wPointZ = 100;
    int32_t nCp = 0;
    int32_t nMana16 = 0;
    int64_t nExperience = 0;
    int32_t nAttackerMana = 0;
    std::vector<Record> vRecords = {};
    bool bBonus = false;
    int32_t nBonus = 0; // written at 72 when bBonus
};

inline Bytes Build(const AttackSpec& s) {
    Bytes v = enteringtest::Message(s.wType, s.uSize, 0);
    v.resize(std::max<size_t>(v.size(), kAttackCopySize), 0);
    using enteringtest::Put;
    Put(v, attackmsg::kCp, s.nCp);
    Put(v, attackmsg::kMana, s.nMana16);
    Put(v, attackmsg::kExperience, s.nExperience);
    Put(v, attackmsg::kEffectWord, s.wEffectWord);
    Put(v, attackmsg::kPointX, s.wPointX);
    Put(v, attackmsg::kPointZ, s.wPointZ);
    Put(v, attackmsg::kAttackerId, s.wAttacker);
    v[attackmsg::kMotion] = s.byMotion;
    v[attackmsg::kEcho] = s.byEcho;
    v[attackmsg::kFlags] = s.byFlags;
    Put(v, attackmsg::kAttackerMana, s.nAttackerMana);
    Put(v, attackmsg::kSkill, s.sSkill);
    for (size_t k = 0; k < s.vRecords.size() && k < 13; ++k) {
        Put(v, attackmsg::kTargets + 8 * k, s.vRecords[k].wId);
        Put(v, attackmsg::kTargets + 8 * k + 4, s.vRecords[k].nResult);
    }
    if (s.bBonus) {
        Put(v, attackmsg::kBonus, s.nBonus);
    }
    return v;
}

class AttackTest : public enteringtest::EnteringTest {
protected:
    void SetUp() override {
        EnteringTest::SetUp();
        std::memcpy(m_aSavedSkills, g_aSkillDefs, sizeof(m_aSavedSkills));
        // Every other skill targets one character and heals nobody.
        std::memset(g_aSkillDefs, 0, sizeof(m_aSavedSkills));
        g_aSkillDefs[kAreaSkill].m_nTargetKind = 3;
        g_aSkillDefs[kHealSkill].m_nKind = 6;
        g_aSkillDefs[kNoReactionSkill].m_nKind = 8;
        m_fSavedScaleY = g_fUIScaleY;
        g_fUIScaleY = 1.0f;
        m_nSavedTracked = g_HumanStatusLinks.m_nOwnTrackedMp;
        // x/512 and y/256 at depth 0.5: screen x = x + 512, screen y = 384 - 1.5 y (truncated) on 1024 x 768.
        plat::D3DXMatrixIdentity(&m_pDevice->m_matView);
        m_pDevice->m_matProjection = plat::D3DXMATRIX();
        m_pDevice->m_matProjection._11 = 1.0f / 512.0f;
        m_pDevice->m_matProjection._22 = 1.0f / 256.0f;
        m_pDevice->m_matProjection._43 = 0.5f;
        m_pDevice->m_matProjection._44 = 1.0f;
        Place(*m_pOwn, 100.0f, 100.0f);
        m_pOwn->m_Score.m_nHp = 500;
        m_pOwn->m_Score.m_nMaxHp = 1000;
        m_pOwn->m_Score.m_nMp = 200;
        m_pOwn->m_Score.m_nMaxMp = 400;
        m_pOwn->m_nModelClass = 1;
    }
    void TearDown() override {
        std::memcpy(g_aSkillDefs, m_aSavedSkills, sizeof(m_aSavedSkills));
        g_fUIScaleY = m_fSavedScaleY;
        g_HumanStatusLinks.m_nOwnTrackedMp = m_nSavedTracked;
        EnteringTest::TearDown();
    }

    static void Place(KXHuman& h, float x, float z, float fHeight = 0.0f) {
        h.m_fX = x;
        h.m_fZ = z;
        h.m_fHeight = fHeight;
    }
    // A character in the object group: players below 1000, monsters from 1000 on.
    KXHuman* Add(int32_t nId, float x, float z, int32_t nHp = 800, int32_t nMaxHp = 1000) {
        auto* p = new KXHuman(m_pField);
        p->m_nValue = nId;
        p->m_nModelClass = 1;
        Place(*p, x, z);
        p->m_Score.m_nHp = nHp;
        p->m_Score.m_nMaxHp = nMaxHp;
        m_pField->m_pObjectGroup->AddChild(p);
        return p;
    }
    // The floating numbers made so far, in order.
    // The numbers in the order they were made (a group keeps its newest child first).
    std::vector<KXFont3*> Numbers() const {
        std::vector<KXFont3*> v;
        for (TreeNode* p = m_pField->m_pTextGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if (auto* pFont = dynamic_cast<KXFont3*>(p)) {
                v.insert(v.begin(), pFont);
            }
        }
        return v;
    }
    std::vector<std::string> NumberTexts() const {
        std::vector<std::string> v;
        for (KXFont3* p : Numbers()) {
            v.emplace_back(p->m_Label.GetText());
        }
        return v;
    }
    int32_t Handle(const Bytes& v) { return HandleAttackMessage(*m_pField, v.data()); }

    SkillDef m_aSavedSkills[kSkillDefCount];
    float m_fSavedScaleY = 1.0f;
    int32_t m_nSavedTracked = 0;
};

} // namespace attacktest
