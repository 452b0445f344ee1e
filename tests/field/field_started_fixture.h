// The field's real start on the sample data: FieldRoadTest has the clock, the own record and the start's
// globals ready and starts the scene when the test asks; StartedFieldTest starts it before every test,
// with the own character it placed; other characters join its object group beside the own one. Nothing
// here fills a hook.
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
#include "field/field_auto_reconnect.h"
#include "field/field_scene.h"
#include "field/field_start.h"
#include "render/render_device.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_map.h"
#include "scenes/login_state.h"
#include "scenes/scenes_test_support.h"
#include "social/quick_menu.h"
#include "ui/s_control_container.h"
#include "ui/s_reconnect_panel.h"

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

// Everything the field start reads, set as a fresh login leaves it; the scene is made by EnterField (its
// constructor only) or StartField (constructor and start).
class FieldRoadTest : public scenetest::SceneTest {
protected:
    explicit FieldRoadTest(uint32_t uStartTime = 5000) : m_uStartTime(uStartTime) {}
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(sampledata::WriteSampleData("."));
        g_uTicks = m_uStartTime;
        m_pTimer = std::make_unique<TimerManager>(Ticks, WallClock);
        m_pTimer->SetServerTime(m_uStartTime);
        std::copy(std::begin(g_aSkillDefs), std::end(g_aSkillDefs), m_aSavedSkills);
        m_vSavedAttributes.assign(g_aAttributeMap, g_aAttributeMap + kAttributeMapSide * kAttributeMapSide);
        ResetStartGlobals();
        g_nLastSendTime = 0;
        m_pManager->m_nOwnClientId = kOwnId;
        std::memset(&m_pManager->m_OwnCharacter, 0, sizeof(CharacterRecord));
        std::memset(m_pManager->m_abySkillBar, kEmptySkillBarSlot, sizeof(m_pManager->m_abySkillBar));
        std::memset(m_pManager->m_abyFieldSceneBlock, 0, sizeof(m_pManager->m_abyFieldSceneBlock));
        CharacterRecord& r = Record();
        std::snprintf(r.m_szName, sizeof(r.m_szName), "%s", "Hero");
        r.m_nPositionX = kStartX;
        r.m_nPositionY = kStartY;
        r.m_nLevel = 10;
        r.m_nMaxHp = r.m_nHp = 100;
        r.m_nMaxMp = r.m_nMp = 50;
    }
    void TearDown() override {
        LeaveScene();
        // The quick menu keeps the started scene's controls in a global that the scene's end leaves set.
        ResetQuickMenu();
        m_pTimer.reset();
        std::copy(std::begin(m_aSavedSkills), std::end(m_aSavedSkills), g_aSkillDefs);
        std::copy(m_vSavedAttributes.begin(), m_vSavedAttributes.end(), g_aAttributeMap);
        ResetStartGlobals();
        SceneTest::TearDown();
    }
    // The auto-reconnect and hunting values that outlive a scene, as at the first login.
    static void ResetStartGlobals() {
        g_MacroCc = MacroCcSettings{};
        g_bAutoReconnect = 0;
        g_bAutoReconnectWanted = 0;
        g_bAutoReconnectDisallowed = 0;
        g_bReconnecting = 0;
        g_nReconnectGraceEnd = 0;
        g_nReconnectOutcome = 0;
        std::memset(g_szTabOwnerName, 0, sizeof(g_szTabOwnerName));
        std::memset(g_szTabText, 0, sizeof(g_szTabText));
    }
    CharacterRecord& Record() { return m_pManager->m_OwnCharacter; }
    // A new field scene, made current; its start is the test's to run.
    KXFieldScene& EnterField() {
        m_pScene = &Enter(std::make_unique<KXFieldScene>());
        return *m_pScene;
    }
    // A new field scene through its whole start, with what the start sent dropped.
    KXFieldScene& StartField() {
        EnterField();
        EXPECT_EQ(m_pScene->InitializeScene(), 1) << "the start never fails";
        Sent();
        m_pOwn = m_pScene->m_pMyHuman;
        return *m_pScene;
    }
    // The clock at uNow for both the tick source and the server time.
    void SetClock(uint32_t uNow) {
        g_uTicks = uNow;
        m_pTimer->SetServerTime(uNow);
    }
    SControl* Find(int32_t nId) { return m_pScene->m_pControlContainer->FindControl(nId); }
    static std::vector<std::vector<uint8_t>> OfType(const std::vector<std::vector<uint8_t>>& v, uint16_t wType) {
        std::vector<std::vector<uint8_t>> vOut;
        for (const std::vector<uint8_t>& m : v) {
            if (GetMsgU16(m.data(), 4) == wType) {
                vOut.push_back(m);
            }
        }
        return vOut;
    }
    // The messages of one type sent since the last call (the others are dropped).
    std::vector<std::vector<uint8_t>> SentOfType(uint16_t wType) { return OfType(Sent(), wType); }

    std::unique_ptr<TimerManager> m_pTimer;
    KXFieldScene* m_pScene = nullptr;
    KXHuman* m_pOwn = nullptr;

private:
    uint32_t m_uStartTime;
    SkillDef m_aSavedSkills[kSkillDefCount] = {};
    std::vector<uint8_t> m_vSavedAttributes;
};

// The field started before each test, with the render device up first as at the game's start.
class StartedFieldTest : public FieldRoadTest {
protected:
    void SetUp() override {
        FieldRoadTest::SetUp();
        // The render device comes up before any scene, as at the game's start, with its texture tables.
        ASSERT_EQ(m_pDevice->Init(nullptr), 1) << Log();
        StartField();
        ASSERT_NE(m_pOwn, nullptr);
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
};

} // namespace fieldroad
