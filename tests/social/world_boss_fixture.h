// A field scene with the world boss window built, the game clock held in g_nGameTime, a fake text measurer
// (7 pixels a byte at any height, plus the measurer's 18), a recording effect spawner, and builders of the
// server's 4009, 4083 and 4008 by offset.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "packs/settings.h"
#include "render/ui_font.h"
#include "rules/item_defs.h"
#include "scenes/scenes_test_support.h"
#include "social/world_boss.h"
#include "social_windows_fixture.h"
#include "ui/s_button.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace bosstest {

using socialtest::Message;

// Builds the server's three boss messages from plain structs and plays them into a field scene. A
// test fills a Status, a list of Entry or an Event, and the matching builder writes it into a
// Message at fixed byte offsets. The fixture's Receive methods hand that to the scene's handlers.
// Later moves the game clock and Frame runs the window's update at that time. SetUp replaces
// shared globals and TearDown puts them back, so a test should change them only between the two.
struct Row {
    const char* szName;
    int32_t nDamage = 0;
    int32_t nShare = 0;
    const char* szReward = "";
};

struct Status {
    int32_t nFlags = 0;
    int32_t nState = 1;
    const char* szName = "Dragon";
    int32_t nHp = 500;
    int32_t nSecondsLeft = 600;
    int32_t nPlayers = 12;
    std::vector<Row> vRows = {};
    // Zero or more goes out unchanged, so a message can announce more or fewer rows than it
    // carries.
    int32_t nRowCount = -1; // -1: the rows' count
    int32_t nOwnRank = 0;
    int32_t nOwnDamage = 0;
    int32_t nOwnShare = 0;
    const char* szOwnReward = "";
    int32_t nKey = 7;
    int32_t nX = 300;
    int32_t nY = 400;
};

inline Message Ranking(const Status& s) {
    Message m(MSG_WorldBossRanking, kWorldBossRankingSize);
    m.I32(12, s.nFlags).I32(16, s.nState).Text(20, s.szName).I32(36, s.nHp).I32(40, s.nSecondsLeft);
    m.I32(44, s.nPlayers).I32(48, s.nRowCount >= 0 ? s.nRowCount : int32_t(s.vRows.size()));
    // The limit protects the fields behind the table: 52 + 56 * 20 = 1172, just where the own rank
    // is written. With 21 rows the count still says 21, but only 20 are written.
    for (size_t i = 0; i < s.vRows.size() && i < 20; ++i) {
        // Row 1 starts at 108, so its damage lies at 124 and its reward text at 132, with 32 bytes
        // before row 2 at 164.
        const size_t u = 52 + 56 * i;
        m.Text(u, s.vRows[i].szName).I32(u + 16, s.vRows[i].nDamage).I32(u + 20, s.vRows[i].nShare);
        m.Text(u + 24, s.vRows[i].szReward);
    }
    m.I32(1172, s.nOwnRank).I32(1176, s.nOwnDamage).I32(1180, s.nOwnShare).Text(1184, s.szOwnReward);
    m.I32(1216, s.nKey).I32(1220, s.nX).I32(1224, s.nY);
    return m;
}

// The first three fields have no default and come first, so {1, 3, 2} sets them and leaves a
// chance of 1000 and an empty description.
struct Entry {
    int32_t nFirst;
    int32_t nLast;
    int32_t nKind;
    int32_t nItem = 0;
    int32_t nAmount = 0;
    int32_t nChance = 1000;
    const char* szDescription = "";
};

inline Message Rewards(const std::vector<Entry>& v, const char* szLastHit = "",
                       int32_t nCount = socialtest::kCountOfEntries) {
    Message m(MSG_WorldBossRewards, kWorldBossRewardsSize);
    // The marker kCountOfEntries stands for the vector's size; another value is sent as it is,
    // even if it disagrees with the entries written.
    m.I32(12, nCount == socialtest::kCountOfEntries ? int32_t(v.size()) : nCount).Text(16, szLastHit);
    for (size_t i = 0; i < v.size() && i < 48; ++i) {
        // Six 4-byte words fill the first 24 of an entry's 48 bytes, and the description has the
        // other 24. Entry 1 starts at 80, its text at 104.
        const size_t u = 32 + 48 * i;
        m.I32(u, v[i].nFirst).I32(u + 4, v[i].nLast).I32(u + 8, v[i].nKind).I32(u + 12, v[i].nItem);
        m.I32(u + 16, v[i].nAmount).I32(u + 20, v[i].nChance).Text(u + 24, v[i].szDescription);
    }
    return m;
}

struct Event {
    int32_t nKind;
    int32_t a = 0, b = 0, c = 0, nTime = 0, nEffect = 0;
    uint32_t dwColour = 0;
    const char* szText = "";
};

inline Message BossEvent(const Event& e) {
    Message m(MSG_WorldBossEvent, kWorldBossEventSize);
    m.I32(12, e.nKind).I32(16, e.a).I32(20, e.b).I32(24, e.c).I32(28, e.nTime).I32(32, e.nEffect);
    // The cast only changes the type for I32; the colour's four bytes stay the same.
    m.I32(36, int32_t(e.dwColour)).Text(40, e.szText);
    return m;
}

struct Spawn {
    int nCode;
    float x, z, fScale;
    uint32_t uLifetime;
};
// Shared by the whole test program, because RecordSpawn has no object to write to; SetUp empties
// it for each test.
inline std::vector<Spawn> g_vSpawns;
inline void RecordSpawn(int nCode, float x, float z, float fScale, uint32_t uLifetime) {
    g_vSpawns.push_back(Spawn{nCode, x, z, fScale, uLifetime});
}

// 7 pixels a byte plus 18, the same at every height.
inline float FlatMeasure(const char* sz, int32_t, int32_t) {
    // "abc" measures 7 * 3 + 18 = 39 and an empty text 18, so expected widths can be worked out by
    // hand.
    return 7.0f * float(std::strlen(sz)) + 18.0f;
}

class WorldBossTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        // The base goes first because the next lines already use m_pManager.
        SceneTest::SetUp();
        m_pManager->m_nOwnClientId = socialtest::kOwnId;
        std::strcpy(m_pManager->m_OwnCharacter.m_szName, "Me");
        m_uSavedTime = g_nGameTime;
        m_pSavedTimer = g_pTimerManager;
        m_nSavedFont = g_nUIFontHeight;
        m_savedSettings[0] = GetSettings().m_nWorldBossBanner;
        m_savedSettings[1] = GetSettings().m_nWorldBossMusic;
        g_pTimerManager = nullptr;
        // A fixed start makes expected times plain sums: after Later(500), Frame passes 100500.
        g_nGameTime = 100000;
        g_nUIFontHeight = 12;
        m_pOldMeasure = SetWorldBossMeasurer(&FlatMeasure);
        m_pOldSpawn = g_pfnWorldBossSpawn;
        g_pfnWorldBossSpawn = &RecordSpawn;
        g_vSpawns.clear();
        ResetWorldBossEvents();
        // The scene is handed over to Enter; m_pField only borrows it and must not be used once
        // TearDown has left the scene.
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        m_pField->BuildWorldBossWindow();
        // Drops what entering and building sent, so that a test's first look finds only its own
        // messages.
        Sent();
    }
    void TearDown() override {
        // Leaving comes before the globals are restored, so whatever the scene does on its way out
        // still meets the test's clock, measurer and spawner.
        LeaveScene();
        g_WorldBossWindowState = WorldBossWindowState{};
        g_WorldBossStatus = WorldBossStatus{};
        g_WorldBossRewardList.received = false;
        g_WorldBossRewardList.groups.clear();
        ResetWorldBossEvents();
        SetWorldBossMeasurer(m_pOldMeasure);
        g_pfnWorldBossSpawn = m_pOldSpawn;
        GetSettings().m_nWorldBossBanner = m_savedSettings[0];
        GetSettings().m_nWorldBossMusic = m_savedSettings[1];
        g_nUIFontHeight = m_nSavedFont;
        g_pTimerManager = m_pSavedTimer;
        g_nGameTime = m_uSavedTime;
        SceneTest::TearDown();
    }
    WorldBossWindowState& St() { return g_WorldBossWindowState; }
    // The handler must answer 1; a different result fails the test but lets it run on.
    void Receive(const Message& m) { EXPECT_EQ(m_pField->OnReceiveWorldBossRanking(m.Data()), 1); }
    void ReceiveRewards(const Message& m) { EXPECT_EQ(m_pField->OnReceiveWorldBossRewards(m.Data()), 1); }
    void ReceiveEvent(const Message& m) { EXPECT_EQ(m_pField->OnReceiveWorldBossStatus(m.Data()), 1); }
    void Later(uint32_t uMs) { g_nGameTime += uMs; }
    void Frame() { m_pField->UpdateWorldBossWindow(g_nGameTime); }
    void OpenWindow() {
        m_pField->OnWorldBossControl(62601);
        // Takes away what opening the window sent, so Requests afterwards reports later requests
        // only.
        Sent();
    }
    // The detail flags of the 4009 requests sent since the last look.
    std::vector<uint32_t> Requests() {
        std::vector<uint32_t> v;
        // Sent hands over messages of every type, and those that are not 4009 are dropped here. A
        // test that needs them must call Sent itself first.
        for (const std::vector<uint8_t>& m : Sent()) {
            if (GetMsgType(m.data()) == MSG_WorldBossRanking) {
                EXPECT_EQ(m.size(), kWorldBossRequestSize);
                EXPECT_EQ(GetMsgU16(m.data(), 6), socialtest::kOwnId);
                v.push_back(GetMsgU32(m.data(), 12));
            }
        }
        return v;
    }
    // A character in the scene's object group with the value word (owned by the scene).
    KXHuman* AddCharacter(int32_t nValue, float fX, float fZ) {
        auto* p = new KXHuman();
        p->m_nValue = nValue;
        p->m_fX = fX;
        p->m_fZ = fZ;
        m_pField->GetObjectGroup()->AddChild(p);
        return p;
    }
    static bool Visible(const SControl* p) { return p != nullptr && p->IsVisible() != 0; }
    static std::string TextOf(SText* p) { return p != nullptr ? std::string(p->GetText()) : "<none>"; }
    static uint32_t ColourOf(SText* p) { return p != nullptr ? p->m_aLabels[0].m_dwTextColor : 0; }
    // The shown reward labels' texts in order.
    std::vector<std::string> Labels() {
        std::vector<std::string> v;
        // Hidden labels leave no gap, so an index in the result need not be the label's index.
        for (int32_t i = 0; i < St().labelCount; ++i) {
            if (Visible(St().labels[i])) {
                v.push_back(TextOf(St().labels[i]));
            }
        }
        return v;
    }
    void NameItem(int32_t nCode, const char* szName) {
        // Writes into the shared item table; the name and its ending zero must fit m_szName.
        std::strcpy(GetItemDef(nCode).m_szName, szName);
        m_vNamed.push_back(nCode);
    }

    KXFieldScene* m_pField = nullptr;
    std::vector<int32_t> m_vNamed;

private:
    uint32_t m_uSavedTime = 0;
    TimerManager* m_pSavedTimer = nullptr;
    int m_nSavedFont = 0;
    int m_savedSettings[2] = {};
    WorldBossMeasureFn m_pOldMeasure = nullptr;
    WorldBossSpawnFn m_pOldSpawn = nullptr;

protected:
    ~WorldBossTest() override {
        // Names are blanked, not restored, so an item that had a name before NameItem ends up
        // without one.
        for (int32_t n : m_vNamed) {
            GetItemDef(n).m_szName[0] = '\0';
        }
    }
};

} // namespace bosstest
