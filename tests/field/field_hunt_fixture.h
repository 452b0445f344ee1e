// The hunting tests' fixture: a field scene that records what it is handed (the local copies of the
// attacks), made current with an own character inside the scene's height grid, the game clock on a fake
// tick source, monsters added to the object group, test skills in the skill table, the chat list as the
// system list, and every program-wide value the hunting touches put back after each test.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "field/field_auto_hunt.h"
#include "field/field_scene.h"
#include "field/field_skill_cast.h"
#include "field/field_zones.h"
#include "fieldinput/field_hunt_services.h"
#include "models/skeleton_defs.h"
#include "models/skinned_model.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"
#include "scenes/scenes_test_support.h"
#include "ui/s_list_box.h"

namespace fieldtest {

// The attack motion of HuntTest::PlayAttackMotion lasts (12 - 2) x 4 x 30 ms.
constexpr uint32_t kAttackMotionMs = 1200;

inline uint32_t g_uHuntTicks = 0;
inline uint32_t HuntTicks() {
    return g_uHuntTicks;
}
inline int64_t HuntWallClock() {
    return int64_t(g_uHuntTicks / 1000);
}

// A field scene that keeps every message handed to its own handler.
class HuntFieldScene : public KXFieldScene {
public:
    int OnPacketEvent(int32_t nType, const uint8_t* pMessage) override {
        m_vHandedTypes.push_back(nType);
        m_vHanded.emplace_back(pMessage, pMessage + kAttackMultiBytes);
        return 1;
    }
    std::vector<int32_t> m_vHandedTypes;
    std::vector<std::vector<uint8_t>> m_vHanded;
};

// The own cell: inside the scene's height grid (origin 2048, 2048), far from the no-hunt square, in the
// last column and row of its 4-unit attribute cell so the neighbours beyond it have cells of their own.
constexpr int32_t kOwnX = 2103;
constexpr int32_t kOwnY = 2103;
constexpr int32_t kOwnId = 7;

class HuntTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        g_uHuntTicks = 0;
        m_pTimer = std::make_unique<TimerManager>(HuntTicks, HuntWallClock);
        m_pTimer->SetServerTime(0);
        m_uSavedLastSend = g_nLastSendTime;
        m_nSavedLastType = g_nLastSentType;
        g_nLastSendTime = 0;
        g_nLastSentType = 0;
        std::copy(std::begin(g_aSkillDefs), std::end(g_aSkillDefs), m_aSavedSkills);
        // A field start earlier in the same program moves the height grid to its own tile.
        m_nSavedGridOriginX = g_nCellGridOriginX;
        m_nSavedGridOriginY = g_nCellGridOriginY;
        g_nCellGridOriginX = 2048;
        g_nCellGridOriginY = 2048;
        m_pScene = &Enter(std::make_unique<HuntFieldScene>());
        m_pOwn = std::make_unique<KXHuman>();
        m_pOwn->m_nValue = kOwnId;
        m_pOwn->m_fX = kOwnX + 0.5f;
        m_pOwn->m_fZ = kOwnY + 0.5f;
        m_pOwn->m_nMotion = 0;
        m_pScene->m_pMyHuman = m_pOwn.get();
        m_pChat = std::make_unique<SListBox>(-1, 100, 3, 10, 150, 300, 48, 0x00000000, 4, 1, 0, 0);
        m_pScene->m_pChatList = m_pChat.get();
        m_pScene->m_nLastItemUseTime = 0;
        CharacterRecord& r = m_pManager->m_OwnCharacter;
        r.m_nClass = 0;
        r.m_dwLearnedMask = 0x00ffffffu;
        r.m_nMp = 1000;
        r.m_nMaxMp = 1000;
        r.m_nHp = 1000;
        r.m_nMaxHp = 1000;
        m_pManager->m_nOwnClientId = 0x55;
        std::fill(std::begin(m_pManager->m_abySkillBar), std::end(m_pManager->m_abySkillBar), kEmptySkillBarSlot);
        ResetAutoHuntGlobals();
        g_bAttackAllMode = 0;
        g_bInArenaTiles = 0;
        g_nCastWhileActingSwitch = 1;
        g_nAttackCounter = 0;
        SetNow(100000);
        Sent();
    }
    void TearDown() override {
        for (auto it = m_vSavedAttributes.rbegin(); it != m_vSavedAttributes.rend(); ++it) {
            g_aAttributeMap[it->first] = it->second;
        }
        m_pScene->m_pMyHuman = nullptr;
        m_pScene->m_pChatList = nullptr;
        m_pScene->m_nLastItemUseTime = 0;
        LeaveScene();
        m_pOwn.reset();
        m_pChat.reset();
        m_pTimer.reset();
        ResetAutoHuntGlobals();
        g_bAttackAllMode = 0;
        g_bInArenaTiles = 0;
        g_nCastWhileActingSwitch = 1;
        g_nLastSendTime = m_uSavedLastSend;
        g_nLastSentType = m_nSavedLastType;
        std::copy(std::begin(m_aSavedSkills), std::end(m_aSavedSkills), g_aSkillDefs);
        if (m_bAttackFramesSaved) {
            g_aSkeletonDefs[kAttackModelType].m_aFrameCounts[kAttackBodyMotion] = m_uSavedAttackFrames;
        }
        g_nCellGridOriginX = m_nSavedGridOriginX;
        g_nCellGridOriginY = m_nSavedGridOriginY;
        SceneTest::TearDown();
    }

    static void SetNow(uint32_t uNow) { g_uHuntTicks = uNow; }
    static uint32_t Now() { return g_uHuntTicks; }

    // The own character in attack motion 5 from uStart, its body playing a motion of 12 frames of 30 ms,
    // kAttackMotionMs long.
    void PlayAttackMotion(uint32_t uStart) {
        if (m_pOwn->m_pModel == nullptr) {
            m_pOwn->m_pModel = new SkinnedModel(nullptr, nullptr, kAttackModelType, 0, nullptr, 0, 0, 0);
        }
        if (!m_bAttackFramesSaved) {
            m_uSavedAttackFrames = g_aSkeletonDefs[kAttackModelType].m_aFrameCounts[kAttackBodyMotion];
            m_bAttackFramesSaved = true;
        }
        g_aSkeletonDefs[kAttackModelType].m_aFrameCounts[kAttackBodyMotion] = 12;
        m_pOwn->m_pModel->m_nMotion = kAttackBodyMotion;
        m_pOwn->m_pModel->m_nFrameTime = 30;
        m_pOwn->m_nMotion = 5;
        m_pOwn->m_dwMotionStart = uStart;
    }

    // A skill of the table: targeting kind, range, cooldown (s), mana base, hostile flag, target count.
    static SkillDef& DefineSkill(int32_t s, int32_t nKind, int32_t nRange, int32_t nCooldown, int32_t nMana,
                                 int32_t nHostile, int32_t nTargets) {
        SkillDef& d = g_aSkillDefs[s];
        d = SkillDef{};
        d.m_nTargetKind = nKind;
        d.m_nLinkedIndex = nRange;
        d.m_nCooldown = nCooldown;
        d.m_nManaCostBase = nMana;
        d.m_nSpecialFlag = nHostile;
        d.m_nUseCount = nTargets;
        return d;
    }
    // The selected skill-bar slot holds the skill.
    void SelectSkill(int32_t s, int nSlot = 0) {
        m_pManager->m_abySkillBar[nSlot] = static_cast<uint8_t>(s);
        m_pManager->m_bySkillBarSlot = static_cast<uint8_t>(nSlot);
    }
    // A monster (or any character) of the object group at a cell.
    KXHuman* AddCharacter(int32_t nId, int32_t nX, int32_t nY) {
        auto* p = new KXHuman();
        p->m_nValue = nId;
        p->m_fX = nX + 0.5f;
        p->m_fZ = nY + 0.5f;
        m_pScene->m_pObjectGroup->AddChild(p);
        return p;
    }
    // The map attribute bits of the 4-unit cell holding a world cell (put back after the test).
    void SetAttribute(int32_t nX, int32_t nY, uint8_t byBits) {
        const int nIndex = (nY / kAttributeCellUnits) * kAttributeMapSide + nX / kAttributeCellUnits;
        m_vSavedAttributes.emplace_back(nIndex, g_aAttributeMap[nIndex]);
        g_aAttributeMap[nIndex] = byBits;
    }
    // A cell of the scene's height grid raised far above its neighbours.
    void RaiseCell(int32_t nX, int32_t nY) {
        m_pScene->m_aCellHeights[nY - g_nCellGridOriginY][nX - g_nCellGridOriginX] = 100;
    }
    int32_t Cast(KXHuman* pTarget, float fX = 0.0f, float fZ = 0.0f) {
        return m_pScene->CastSkillOnTarget(0, 0, Vector3{fX, 0.0f, fZ}, 0, 0, pTarget);
    }
    // The attack messages sent since the last call.
    std::vector<std::vector<uint8_t>> SentOfType(uint16_t wType) {
        std::vector<std::vector<uint8_t>> v;
        for (std::vector<uint8_t>& m : Sent()) {
            if (GetMsgType(m.data()) == wType) {
                v.push_back(std::move(m));
            }
        }
        return v;
    }
    // The object ids of a message's entries up to the first empty one.
    static std::vector<uint16_t> EntryIds(const std::vector<uint8_t>& m) {
        std::vector<uint16_t> v;
        for (size_t o = kAttackEntries; o + sizeof(SkillTargetEntry) <= m.size(); o += sizeof(SkillTargetEntry)) {
            const uint16_t w = GetMsgU16(m.data(), o);
            if (w == 0) {
                break;
            }
            v.push_back(w);
        }
        return v;
    }

    std::unique_ptr<TimerManager> m_pTimer;
    HuntFieldScene* m_pScene = nullptr;
    std::unique_ptr<KXHuman> m_pOwn;
    std::unique_ptr<SListBox> m_pChat;

private:
    static constexpr int32_t kAttackModelType = 0;
    static constexpr int32_t kAttackBodyMotion = 7;
    bool m_bAttackFramesSaved = false;
    uint32_t m_uSavedAttackFrames = 0;
    uint32_t m_uSavedLastSend = 0;
    uint16_t m_nSavedLastType = 0;
    SkillDef m_aSavedSkills[kSkillDefCount] = {};
    std::vector<std::pair<int, uint8_t>> m_vSavedAttributes;
    int m_nSavedGridOriginX = 2048;
    int m_nSavedGridOriginY = 2048;
};

} // namespace fieldtest
