// The Challenge page with the in-room window over it, drawn by the GL back end (Mesa, offscreen): level and
// mercenary cards, attempts, rules and the running status under a room in its second wave with the boss at
// 40 % and two mercenary rows, against the expected picture and hand-computed texels.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "mercenaries/mercenary_challenge.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "sampledata/sample_grids.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// The companion window on whole pixels, right and low so that the room window at its own (196, 150), which
// lies beneath it, shows its left part and its top.
constexpr uint32_t kX0 = 324;
constexpr uint32_t kY0 = 198;
constexpr uint32_t kRoomX = 196;
constexpr uint32_t kRoomY = 150;

class ChallengeGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        ASSERT_TRUE(sampledata::WriteGridFiles(m_folder.Path()));
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 500000;
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        ResetMercenaryKit();
        g_MercenaryWindowControls.Reset();
        ResetMercenaryStores();
        ResetMercenaryChallenge();
        g_bMercenaryWindowBuilt = false;
        g_pTimerManager = m_pSavedTimer;
        FieldGlTest::TearDown();
    }

    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
};

MSG_MercenaryUpdate4090Record Update(int32_t nKind, int32_t nLevel) {
    MSG_MercenaryUpdate4090Record r{};
    SetMsgU16(r.m_abyHeader, 0, kMercenaryUpdate4090Bytes);
    SetMsgU16(r.m_abyHeader, 2, MSG_MercenaryUpdate4090);
    r.m_nSubCode = 1;
    r.m_nKind = nKind;
    r.m_nLevel = nLevel;
    return r;
}

TEST_F(ChallengeGl, TheChallengePageWithTheRoomWindowInItsSecondWave) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    KXFieldScene& r = *m_pScene;
    if (r.m_pControlContainer->m_pCursor != nullptr) {
        r.m_pControlContainer->m_pCursor->SetVisible(0);
    }
    r.BuildMercenaryWindow();
    r.OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart);
    std::vector<uint8_t> vSettings(kMercenaryUpdate4088Bytes, 0);
    SetMsgU16(vSettings.data(), 0, kMercenaryUpdate4088Bytes);
    SetMsgType(vSettings.data(), MSG_MercenaryUpdate4088);
    SetMsgU32(vSettings.data(), 20, kMercenaryOptionChallenge);
    SetMsgU32(vSettings.data(), 88, 15);
    SetMsgU32(vSettings.data(), 92, 20);
    SetMsgU32(vSettings.data(), 96, 30);
    SetMsgU32(vSettings.data(), 100, 3);
    SetMsgU32(vSettings.data(), 104, 1);
    SetMsgU32(vSettings.data(), 128, 1500);
    SetMsgU32(vSettings.data(), 136, 50);
    r.OnReceiveMercenaryUpdate4088(vSettings.data());

    // Ironwall rented at level 10 and out at 80 %, Galewind bought out at level 20 and fallen for 75 s.
    MercenaryListMessage m{};
    m.m_header.m_wType = MSG_MercenaryList;
    m.m_header.m_wSize = kMercenaryListBytes;
    m.m_nOpenFlag = 1;
    m.m_dwServerSeconds = 100000;
    m.m_aOutSlots[0] = MercenaryOutSlot{1, 0, 80, {}};
    m.m_block.m_nCoins = 18;
    m.m_block.m_aEntries[0] = MercenaryEntry{1, 0, 10, {}, 0, 0, 0};
    m.m_block.m_aEntries[1] = MercenaryEntry{2, 0, 20, {}, 0, 0, 100075};
    r.OnReceiveMercenaryList(reinterpret_cast<const uint8_t*>(&m));
    GetMercenaryWindowPanel()->SetPosition(float(kX0), float(kY0));
    r.OnMercenaryControl(GetMercenaryTabControlId(7));
    for (int32_t nLevel = 0; nLevel < 3; ++nLevel) {
        MSG_MercenaryUpdate4090Record info = Update(kChallengeKindLevelInfo, nLevel);
        info.m_nWaves = 3 + nLevel;
        info.m_nMonsters = 8 + 4 * nLevel;
        info.m_nSecondsLeft = 300 + 150 * nLevel;
        r.OnReceiveMercenaryUpdate4090(reinterpret_cast<const uint8_t*>(&info));
    }
    MSG_MercenaryUpdate4090Record wave = Update(kChallengeKindWave, 1);
    wave.m_nWave = 2;
    wave.m_nWaves = 4;
    wave.m_nKilled = 9;
    wave.m_nMonsters = 12;
    wave.m_nSecondsLeft = 420;
    wave.m_nMercenaryBits = 0x03;
    wave.m_nBossHealth = 40;
    r.OnReceiveMercenaryUpdate4090(reinterpret_cast<const uint8_t*>(&wave));
    r.UpdateMercenaryWindow(g_nGameTime);
    ASSERT_TRUE(IsInChallenge());
    ASSERT_EQ(r.m_pControlContainer->FindControl(kChallengeRoomWindowId)->IsVisible(), 1);

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // Level card 1 is chosen (fill 0xFF4A3B24), card 2 is not (0xFF25201A): below their texts.
    EXPECT_TRUE(Near(picture.At(kX0 + 436, kY0 + 168), 0xFF4A3B24, 2)) << std::hex << picture.At(kX0 + 436, kY0 + 168);
    EXPECT_TRUE(Near(picture.At(kX0 + 658, kY0 + 168), 0xFF25201A, 2)) << std::hex << picture.At(kX0 + 658, kY0 + 168);
    // The chosen mercenary's mark: 9 x 9 at (14 + 92, 212).
    EXPECT_TRUE(Near(picture.At(kX0 + 110, kY0 + 216), 0xFFD8AA55, 2)) << std::hex << picture.At(kX0 + 110, kY0 + 216);
    // The boss bar at (70, 66), 154 x 40 / 100 = 61.6 filled: its fill left of the companion window.
    EXPECT_TRUE(Near(picture.At(kRoomX + 100, kRoomY + 68), 0xFFE0802A, 2))
        << std::hex << picture.At(kRoomX + 100, kRoomY + 68);
    // Ironwall's row bar at (100, 84) is 80 % filled; Galewind is not out: its bar shows the background only.
    EXPECT_TRUE(Near(picture.At(kRoomX + 110, kRoomY + 86), 0xFFC0463C, 2))
        << std::hex << picture.At(kRoomX + 110, kRoomY + 86);
    EXPECT_TRUE(Near(picture.At(kRoomX + 105, kRoomY + 100), 0xFF2E2822, 2))
        << std::hex << picture.At(kRoomX + 105, kRoomY + 100);
    // Where the companion window lies over the room window: its own fill.
    EXPECT_TRUE(Near(picture.At(kX0 + 50, kY0 + 500), 0xFF1E1A16, 2)) << std::hex << picture.At(kX0 + 50, kY0 + 500);
    // The title "Challenge: Advanced" at (8, 6) has texels.
    EXPECT_GT(CountBright(picture, kRoomX + 8, kRoomY + 6, kRoomX + 160, kRoomY + 22, 100), 10);
    EXPECT_TRUE(gltest::MatchesExpected("../mercenaries/mercenary_challenge_room", picture, 24, 200));
}

} // namespace
