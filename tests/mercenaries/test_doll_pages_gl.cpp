// The classic Dolls page drawn by the GL back end (Mesa, offscreen): the line filter with "All" chosen,
// a page of cards with the doll that is out, and the detail of a tier-2 doll with its pips and evolution
// outline, against the expected picture and hand-computed texels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "sampledata/sample_mercenary_icons.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr uint32_t kX0 = 162;
constexpr uint32_t kY0 = 69;

class DollPageGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        ASSERT_TRUE(sampledata::WriteMercenaryIconFiles(m_folder.Path()));
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 500000;
        m_pSavedManager = g_pObjectManager;
        g_pObjectManager = &m_manager;
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        ResetMercenaryKit();
        g_MercenaryWindowControls.Reset();
        ResetMercenaryStores();
        g_bMercenaryWindowBuilt = false;
        g_pTimerManager = m_pSavedTimer;
        g_pObjectManager = m_pSavedManager;
        FieldGlTest::TearDown();
    }

    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
    ObjectManager* m_pSavedManager = nullptr;
};

TEST_F(DollPageGl, TheDollPageWithFiltersCardsAndTheDetailOfATierTwoDoll) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    KXFieldScene& r = *m_pScene;
    if (r.m_pControlContainer->m_pCursor != nullptr) {
        r.m_pControlContainer->m_pCursor->SetVisible(0);
    }
    r.BuildMercenaryWindow();
    r.OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart | kMercenaryFlagDollPart);
    std::vector<uint8_t> v(kMercenaryUpdate4088Bytes, 0);
    SetMsgU16(v.data(), 0, kMercenaryUpdate4088Bytes);
    SetMsgType(v.data(), MSG_MercenaryUpdate4088);
    SetMsgU32(v.data(), 20, kMercenaryOptionRecycling | kMercenaryOptionDollTalk);
    r.OnReceiveMercenaryUpdate4088(v.data());

    // Dolls of the Wolf and Dragon lines, the Dragon's tier 2 (kind 12) out, Dragon tier 3 only seen, a
    // shiny of the Tree line; the bonus of the doll that is out.
    MercenaryListMessage m{};
    m.m_header.m_wType = MSG_MercenaryList;
    m.m_header.m_wSize = kMercenaryListBytes;
    m.m_nOpenFlag = 1;
    m.m_dwServerSeconds = 100000;
    m.m_anDollBonus[0] = 21;
    m.m_anDollBonus[1] = 9;
    m.m_anDollBonus[2] = 9;
    m.m_block.m_nCoins = 420;
    for (const int32_t n : {0, 10, 2, 12, 45}) {
        m.m_block.m_awDollCounts[n] = uint16_t(n == 12 ? 3 : 1);
    }
    m.m_block.m_awDollCounts[55] = 1;
    m.m_block.m_abySeenBits[22 >> 3] = uint8_t(1 << (22 & 7));
    m.m_block.m_byDollOut = 13;
    r.OnReceiveMercenaryList(reinterpret_cast<const uint8_t*>(&m));
    ASSERT_TRUE(IsMercenaryWindowShown());
    g_MercenaryWindow.m_nPage = 4;
    g_MercenaryWindow.m_bOwnedOnly = true;
    GetMercenaryWindowPanel()->SetPosition(float(kX0), float(kY0));
    RedrawMercenaryWindow();
    ASSERT_EQ(g_MercenaryWindow.m_nChosenDoll, 12) << "the doll that is out is chosen";

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // The chosen "All" box (14, 68, 58 x 42): its border and fill left of the text; the Wolf box beside it
    // in the plain fill.
    EXPECT_TRUE(Near(picture.At(kX0 + 14, kY0 + 88), 0xFFB08A4A, 2)) << std::hex << picture.At(kX0 + 14, kY0 + 88);
    EXPECT_TRUE(Near(picture.At(kX0 + 18, kY0 + 88), 0xFF4A3B24, 2)) << std::hex << picture.At(kX0 + 18, kY0 + 88);
    EXPECT_TRUE(Near(picture.At(kX0 + 78, kY0 + 88), 0xFF25201A, 2)) << std::hex << picture.At(kX0 + 78, kY0 + 88);
    // The detail panel (324, 148, 362 x 374): border at its left edge, fill at its right margin.
    EXPECT_TRUE(Near(picture.At(kX0 + 324, kY0 + 300), 0xFF3A322A, 2)) << std::hex << picture.At(kX0 + 324, kY0 + 300);
    EXPECT_TRUE(Near(picture.At(kX0 + 682, kY0 + 300), 0xFF25201A, 2)) << std::hex << picture.At(kX0 + 682, kY0 + 300);
    // Tier pips at (420 + 12 e, 176), 9 x 7: two in the tier-2 green, then the empty colour.
    EXPECT_TRUE(Near(picture.At(kX0 + 424, kY0 + 179), 0xFF60CD6E, 2)) << std::hex << picture.At(kX0 + 424, kY0 + 179);
    EXPECT_TRUE(Near(picture.At(kX0 + 436, kY0 + 179), 0xFF60CD6E, 2)) << std::hex << picture.At(kX0 + 436, kY0 + 179);
    EXPECT_TRUE(Near(picture.At(kX0 + 448, kY0 + 179), 0xFF2E2822, 2)) << std::hex << picture.At(kX0 + 448, kY0 + 179);
    // The evolution step of tier 2 at x 470: the gold outline from (468, 372) over 34 x 34.
    EXPECT_TRUE(Near(picture.At(kX0 + 468, kY0 + 390), 0xFFF0C878, 2)) << std::hex << picture.At(kX0 + 468, kY0 + 390);
    EXPECT_TRUE(Near(picture.At(kX0 + 501, kY0 + 390), 0xFFF0C878, 2)) << std::hex << picture.At(kX0 + 501, kY0 + 390);
    // Tier 4 of the line is neither owned nor seen: a plain dark panel at (570, 374), 30 high.
    EXPECT_TRUE(Near(picture.At(kX0 + 585, kY0 + 389), 0xFF14110E, 2)) << std::hex << picture.At(kX0 + 585, kY0 + 389);
    EXPECT_TRUE(gltest::MatchesExpected("../mercenaries/doll_page", picture, 24, 200));
}

} // namespace
