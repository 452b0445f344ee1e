// A field scene started by its real start on the sample data, with the own character it placed; other
// characters join its object group beside the own one. Nothing here fills a hook.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "render/render_device.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_map.h"
#include "scenes/scenes_test_support.h"

namespace fieldroad {

constexpr int32_t kOwnId = 77;
constexpr int32_t kStartX = sampledata::kSampleStartCellX;
constexpr int32_t kStartY = sampledata::kSampleStartCellY;

inline uint32_t g_uTicks = 0;
inline uint32_t Ticks() {
    return g_uTicks;
}
inline int64_t WallClock() {
    return 0;
}

class StartedFieldTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(sampledata::WriteSampleData("."));
        g_uTicks = 5000;
        m_pTimer = std::make_unique<TimerManager>(Ticks, WallClock);
        m_pTimer->SetServerTime(5000);
        std::copy(std::begin(g_aSkillDefs), std::end(g_aSkillDefs), m_aSavedSkills);
        m_vSavedAttributes.assign(g_aAttributeMap, g_aAttributeMap + kAttributeMapSide * kAttributeMapSide);
        g_nLastSendTime = 0;
        m_pManager->m_nOwnClientId = kOwnId;
        std::memset(&m_pManager->m_OwnCharacter, 0, sizeof(CharacterRecord));
        std::memset(m_pManager->m_abySkillBar, kEmptySkillBarSlot, sizeof(m_pManager->m_abySkillBar));
        std::memset(m_pManager->m_abyFieldSceneBlock, 0, sizeof(m_pManager->m_abyFieldSceneBlock));
        CharacterRecord& r = m_pManager->m_OwnCharacter;
        std::snprintf(r.m_szName, sizeof(r.m_szName), "%s", "Hero");
        r.m_nPositionX = kStartX;
        r.m_nPositionY = kStartY;
        r.m_nLevel = 10;
        r.m_nMaxHp = r.m_nHp = 100;
        r.m_nMaxMp = r.m_nMp = 50;
        // The render device comes up before any scene, as at the game's start, with its texture tables.
        ASSERT_EQ(m_pDevice->Init(nullptr), 1) << Log();
        m_pScene = &Enter(std::make_unique<KXFieldScene>());
        ASSERT_EQ(m_pScene->InitializeScene(), 1);
        Sent();
        m_pOwn = m_pScene->m_pMyHuman;
        ASSERT_NE(m_pOwn, nullptr);
    }
    void TearDown() override {
        LeaveScene();
        m_pTimer.reset();
        std::copy(std::begin(m_aSavedSkills), std::end(m_aSavedSkills), g_aSkillDefs);
        std::copy(m_vSavedAttributes.begin(), m_vSavedAttributes.end(), g_aAttributeMap);
        SceneTest::TearDown();
    }
    // Another character standing nDx cells east of the start cell.
    KXHuman* AddOther(uint16_t wId, float fDx = 2.0f) {
        auto* p = new KXHuman(m_pScene);
        p->m_nValue = wId;
        p->m_Score.m_nMaxHp = p->m_Score.m_nHp = 10;
        p->InitObject();
        p->SetPosition(float(kStartX) + 0.5f + fDx, 0.0f, float(kStartY) + 0.5f);
        m_pScene->m_pObjectGroup->AddChild(p);
        return p;
    }

    std::unique_ptr<TimerManager> m_pTimer;
    KXFieldScene* m_pScene = nullptr;
    KXHuman* m_pOwn = nullptr;

private:
    SkillDef m_aSavedSkills[kSkillDefCount] = {};
    std::vector<uint8_t> m_vSavedAttributes;
};

} // namespace fieldroad
