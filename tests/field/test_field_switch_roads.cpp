// Switches and kept values on a field started by its real start, each from its writer to what the frame
// does with it: the auto-hunt switch (on from the start, flipped by its key) decides the automatic attack
// and its approach walk; a jump onto the
// arena tiles lets the teams refuse the attack; the fixed field objects' step clears its first-pass flag;
// the currency message keeps the prize value; the beacon glow an object list places is the one the
// guardian's death lights.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/msg_header.h"
#include "effects/effect_billboard.h"
#include "effects/effect_refs.h"
#include "field/field_request_state.h"
#include "field/field_timers.h"
#include "field/field_zones.h"
#include "field_started_fixture.h"
#include "rules/map_attribute.h"
#include "rules/string_table.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_map.h"
#include "sampledata/sample_world_list.h"
#include "world/kx_ground.h"

namespace {

using fieldroad::kOwnId;
using fieldroad::kStartX;
using fieldroad::kStartY;

constexpr uint16_t kMoveType = 876;
constexpr uint16_t kCurrencyType = 8498;
constexpr uint16_t kMonsterId = 2001;
constexpr uint32_t kReadyTime = 7000;

class FieldSwitchRoads : public fieldroad::StartedFieldTest {
protected:
    void SetUp() override {
        StartedFieldTest::SetUp();
        // Reach 1 (the range bonus of bit 29), so a monster on the next cell is within reach.
        Record().m_dwLearnedMask = 1u << 29;
        // Past the first 6000 ms of game time, which the input lock swallows.
        SetClock(kReadyTime);
    }
    void TearDown() override {
        // The zone step's flags outlive the scene; the next test starts outside the arena.
        g_bInArenaTiles = 0;
        g_bEventFieldMode = 0;
        g_nPrizeValue = 0;
        StartedFieldTest::TearDown();
    }
    // The key as the window procedure hands it to the scene graph's character walk.
    void PressKey(char c) { m_pManager->DispatchChar(c, 0); }
    void Frame(uint32_t uNow) {
        SetClock(uNow);
        m_pScene->FrameUpdate(0);
    }
    // The first frame: it rebuilds the own character's model (its team with it) from the record.
    void Ready() { Frame(kReadyTime); }
    // The own character's jump (move kind 1) to a cell, through the scene graph's dispatch.
    void Jump(uint16_t wX, uint16_t wY) {
        std::vector<uint8_t> v = scenetest::MakeMessage(kMoveType, kOwnId, 52);
        SetMsgU16(v.data(), 12, uint16_t(kStartX));
        SetMsgU16(v.data(), 14, uint16_t(kStartY));
        SetMsgU32(v.data(), 16, 1);
        SetMsgU32(v.data(), 20, 5);
        SetMsgU16(v.data(), 48, wX);
        SetMsgU16(v.data(), 50, wY);
        m_pManager->DispatchPacket(kMoveType, v.data());
    }
    // Plain ground (no safe-zone bit) under a cell.
    static void PlainGround(int32_t nX, int32_t nY) {
        g_aAttributeMap[(nY / 4) % kAttributeMapSide * kAttributeMapSide + (nX / 4) % kAttributeMapSide] = 0;
    }
    // A monster nDx cells east of the own character, on plain ground like the own cell.
    KXHuman* MonsterBeside(int32_t nDx, uint16_t wId = kMonsterId) {
        const int32_t nX = int32_t(m_pOwn->m_fX);
        const int32_t nY = int32_t(m_pOwn->m_fZ);
        PlainGround(nX, nY);
        PlainGround(nX + nDx, nY);
        auto* p = new KXHuman(m_pScene);
        p->m_nValue = wId;
        p->m_Score.m_nMaxHp = p->m_Score.m_nHp = 10;
        p->InitObject();
        p->SetPosition(float(nX + nDx) + 0.5f, 0.0f, float(nY) + 0.5f);
        m_pScene->m_pObjectGroup->AddChild(p);
        return p;
    }
    // The attack requests (925 and 926) sent since the last call.
    std::vector<std::vector<uint8_t>> Attacks() {
        std::vector<std::vector<uint8_t>> v;
        for (std::vector<uint8_t>& m : Sent()) {
            const uint16_t wType = GetMsgU16(m.data(), 4);
            if (wType == 925 || wType == 926) {
                v.push_back(m);
            }
        }
        return v;
    }
    // Writes a map tile of our own (flat terrain and the given object list) into the game folder.
    static void WriteTile(int nTileX, int nTileY, const std::vector<sampledata::SampleObjectRecord>& vObjects) {
        char szName[32];
        std::snprintf(szName, sizeof(szName), "Env\\Field%02d%02d.trn", nTileX, nTileY);
        ASSERT_TRUE(sampledata::WriteFileBytes(sampledata::GameFilePath(".", szName),
                                               sampledata::BuildSampleMapTerrain(nTileX, nTileY)));
        std::snprintf(szName, sizeof(szName), "Env\\Field%02d%02d.dat", nTileX, nTileY);
        ASSERT_TRUE(sampledata::WriteFileBytes(sampledata::GameFilePath(".", szName),
                                               sampledata::BuildObjectListFile(vObjects)));
    }
};

// --- the auto-hunt key and the automatic attack ---

struct AutoKeyCase {
    const char* szName;
    int nPresses;
    bool bAttacks;
};

class AutoAttackKey : public FieldSwitchRoads, public testing::WithParamInterface<AutoKeyCase> {};

TEST_P(AutoAttackKey, TheYKeyDecidesWhetherTheFrameKeepsAttackingTheTarget) {
    const AutoKeyCase& c = GetParam();
    Ready();
    KXHuman* pMonster = MonsterBeside(1);
    for (int i = 0; i < c.nPresses; ++i) {
        PressKey('y');
    }
    // The start switches it on once; the key flips it.
    EXPECT_EQ(m_pScene->m_bAutoHunt, (c.nPresses + 1) % 2) << "the HUD's auto-hunt switch";
    // The target a click would have kept (the click's own rules are not this test's).
    m_pScene->m_pAttackTarget.Set(pMonster);
    Sent();
    Frame(8000);
    const std::vector<std::vector<uint8_t>> v = Attacks();
    ASSERT_EQ(v.size(), c.bAttacks ? 1u : 0u);
    if (c.bAttacks) {
        EXPECT_EQ(GetMsgU16(v[0].data(), 60), kMonsterId) << "the kept target is attacked";
        EXPECT_EQ(m_pScene->m_nLastAutoAttackTime, 8000u);
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, AutoAttackKey,
                         testing::Values(AutoKeyCase{"AsTheStartLeftIt", 0, true}, AutoKeyCase{"Once", 1, false},
                                         AutoKeyCase{"Twice", 2, true}),
                         [](const auto& i) { return std::string(i.param.szName); });

TEST_F(FieldSwitchRoads, WithTheSwitchOnAnOutOfReachTargetMakesTheOwnCharacterWalkNextToIt) {
    Ready();
    const FieldCell own{int32_t(m_pOwn->m_fX), int32_t(m_pOwn->m_fZ)};
    m_pScene->m_pAttackTarget.Set(MonsterBeside(4));
    Sent();
    Frame(8000);
    EXPECT_TRUE(Attacks().empty()) << "out of reach";
    EXPECT_EQ(m_pScene->m_MoveTargetCell, (FieldCell{own.m_nX + 3, own.m_nZ})) << "the cell next to the target";
    // Switched off, a target further east makes the frame neither attack nor walk.
    PressKey('y');
    m_pScene->m_pAttackTarget.Set(MonsterBeside(6, kMonsterId + 1));
    Frame(9000);
    EXPECT_TRUE(Attacks().empty());
    EXPECT_EQ(m_pScene->m_MoveTargetCell, (FieldCell{own.m_nX + 3, own.m_nZ}));
}

TEST_F(FieldSwitchRoads, TheAutomaticAttackPacesOnUnsignedClockDifferencesAcrossTheWrap) {
    Ready();
    m_pScene->m_pAttackTarget.Set(MonsterBeside(1));
    const uint32_t uLate = 0xFFFFFFFFu - 1000u + 1u; // 2^32 - 1000
    Sent();
    Frame(uLate);
    ASSERT_EQ(Attacks().size(), 1u);
    EXPECT_EQ(m_pScene->m_nLastAutoAttackTime, uLate);
    // 1100 ms later the clock has wrapped past 0: still one pacing step on, so the next attack goes out.
    Frame(uLate + 1100u);
    EXPECT_EQ(m_pScene->m_nLastAutoAttackTime, uLate + 1100u);
    EXPECT_EQ(Attacks().size(), 1u);
}

// --- the arena tiles a jump leads to ---

struct ArenaCase {
    const char* szName;
    int nTileY;
    uint8_t byOwnTeam;
    uint8_t byTargetTeam;
    bool bAttacks;
};

class ArenaTeams : public FieldSwitchRoads, public testing::WithParamInterface<ArenaCase> {};

TEST_P(ArenaTeams, OnTheArenaTilesTheSameTeamIsNotAttacked) {
    const ArenaCase& c = GetParam();
    WriteTile(8, c.nTileY, {});
    const uint16_t wX = 8 * 128 + 40;
    const uint16_t wY = uint16_t(c.nTileY * 128 + 40);
    PlainGround(wX, wY);
    Jump(wX, wY);
    ASSERT_NE(m_pScene->m_pCurrentGround, nullptr);
    ASSERT_EQ(m_pScene->m_pCurrentGround->m_nTileY, c.nTileY) << "the jump loads the tile under the character";
    Ready();
    KXHuman* pMonster = MonsterBeside(1);
    m_pOwn->m_cTeam = c.byOwnTeam;
    pMonster->m_cTeam = c.byTargetTeam;
    m_pScene->m_pAttackTarget.Set(pMonster);
    Sent();
    Frame(8000);
    EXPECT_EQ(g_bInArenaTiles, c.nTileY == 15 ? 1 : 0) << "the zone step's flag";
    EXPECT_EQ(Attacks().size(), c.bAttacks ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Tiles, ArenaTeams,
                         testing::Values(ArenaCase{"ArenaSameTeam", 15, 1, 1, false},
                                         ArenaCase{"ArenaOtherTeam", 15, 1, 2, true},
                                         ArenaCase{"OutsideSameTeam", 14, 1, 1, true}),
                         [](const auto& i) { return std::string(i.param.szName); });

// --- the fixed field objects' first pass ---

TEST_F(FieldSwitchRoads, OnlyTheFirstPassOverTheFieldObjectsHasTheFirstPassFlag) {
    EXPECT_EQ(m_pScene->m_bFirstFramePending, 1) << "the start leaves it for the first frame";
    Frame(kReadyTime);
    EXPECT_EQ(m_pScene->m_bFirstFramePending, 0);
    Frame(kReadyTime + 1000);
    EXPECT_EQ(m_pScene->m_bFirstFramePending, 0) << "it never comes back";
}

// --- the prize value of the currency message ---

TEST_F(FieldSwitchRoads, TheCurrencyMessageKeepsThePrizeValueAnyWhereInItsType) {
    // Our own prize text with a third conversion, so the kept value shows.
    const std::string strSaved = GetStringById(1941, "");
    SetStringTableEntry(1941, "Premio %02d : %02d (%d)");
    for (const int32_t nValue : {INT_MIN, -1, 0, 4321, INT_MAX}) {
        std::vector<uint8_t> v = scenetest::MakeMessage(kCurrencyType, kOwnId, 52);
        SetMsgU32(v.data(), 28, 900);
        SetMsgU32(v.data(), 44, uint32_t(nValue));
        SetMsgU32(v.data(), 48, 7);
        m_pManager->DispatchPacket(kCurrencyType, v.data());
        EXPECT_EQ(g_nPrizeValue, nValue);
        char szText[128] = {};
        FormatPrizeCountdown(szText, sizeof(szText), 3, 4, g_nPrizeValue);
        EXPECT_EQ(std::string(szText), "Premio 03 : 04 (" + std::to_string(nValue) + ")");
    }
    SetStringTableEntry(1941, strSaved.c_str());
}

// --- the beacon glow and the guardian's death ---

TEST_F(FieldSwitchRoads, TheGuardiansDeathLightsTheBeaconGlowTheObjectListPlaced) {
    // World (2366.5, 3926.5) lies in tile (18, 30) at (62.5, 86.5).
    sampledata::SampleObjectRecord beacon;
    beacon.dwType = 2035;
    beacon.fX = 62.5f;
    beacon.fZ = 86.5f;
    beacon.fHeight = 1.0f;
    WriteTile(18, 30, {beacon});
    Jump(18 * 128 + 40, 30 * 128 + 40);
    ASSERT_TRUE(m_pScene->m_pBeaconBillboardA) << "the tile's object list placed the beacon";
    KXEffectBillBoard* pGlow = m_pScene->m_pBeaconBillboardA.Get();
    EXPECT_EQ(pGlow->m_nPulse, 1);
    // The guardian (model kind 56 with part 0 mesh 0) dies (its death road is the characters' own).
    auto* pGuardian = new KXHuman(m_pScene);
    pGuardian->m_nValue = 3001;
    pGuardian->InitObject();
    pGuardian->m_nModelClass = 56;
    pGuardian->m_asPart[0] = 0;
    pGuardian->SetPosition(2370.5f, 0.0f, 3930.5f);
    m_pScene->m_pObjectGroup->AddChild(pGuardian);
    ASSERT_TRUE(pGuardian->IsGiantBody());
    pGuardian->Die();
    EXPECT_EQ(pGlow->m_nPulse, 2) << "one strong pulse";
    EXPECT_EQ(m_pScene->m_bGuardianShowRunning, 1);
}

} // namespace
