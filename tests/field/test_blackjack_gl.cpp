// The blackjack table mid-round on the GL back end (Mesa, offscreen): the sample card pictures loaded
// from the game folder, the player's soft 17 (ace of spades, six of hearts) and the dealer's nine of
// hearts with a face-down card, all revealed, and one frame drawn.
#include <cstring>
#include <memory>

#include "casino/blackjack_messages.h"
#include "casino/casino_pictures.h"
#include "casino/extra_picture_load.h"
#include "field/field_scene.h"
#include "field_gl_support.h"
#include "sampledata/sample_blackjack.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

using fieldtest::FieldGlTest;

constexpr int kWidth = 600;
constexpr int kHeight = 480;

class BlackjackGl : public FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedScene = g_pCurrentScene;
    }
    void TearDown() override {
        m_pScene.reset();
        g_pCurrentScene = m_pSavedScene;
        // The pictures belong to this test's device.
        for (int i = 0; i < kExtraPictureCount; ++i) {
            SetExtraPicture(i, nullptr, 0, 0);
        }
        FieldGlTest::TearDown();
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    SceneInterface* m_pSavedScene = nullptr;
};

TEST_F(BlackjackGl, SoftSeventeenAgainstANine) {
    ASSERT_TRUE(sampledata::WriteBlackjackFiles(m_folder.Path()));
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    m_pScene->BuildBlackjackWindow();
    SControl* pRoot = m_pScene->m_pBlackjackWindow;
    ASSERT_NE(pRoot, nullptr);

    MsgBlackjackState t{};
    t.m_header.m_wSize = sizeof(t);
    t.m_header.m_wType = MSG_BlackjackState;
    t.m_adwCurrencyOpen[0] = t.m_adwCurrencyOpen[2] = 1;
    t.m_anMinBet[0] = 100;
    t.m_anMaxBet[0] = 50000;
    t.m_nBlackjackPay = 220;
    t.m_dwDealerHitsSoft17 = 1;
    t.m_nReturnRate = 975;
    m_pScene->m_Blackjack.m_nBet = 2000;
    m_pScene->OnReceiveBlackjackOpen(reinterpret_cast<const uint8_t*>(&t));

    MsgBlackjackResult h{};
    h.m_header.m_wSize = sizeof(h);
    h.m_header.m_wType = MSG_BlackjackResult;
    h.m_nHandState = 1;
    h.m_nStake = 2000;
    h.m_nPlayerCardCount = 2;
    h.m_anPlayerCards[0] = 0;
    h.m_anPlayerCards[1] = 18;
    h.m_nDealerCardCount = 2;
    h.m_anDealerCards[0] = 21;
    h.m_anDealerCards[1] = -1;
    h.m_nPlayerTotal = 17;
    h.m_dwPlayerSoft = 1;
    h.m_dwDoubleAllowed = 1;
    h.m_nAutoStandSeconds = 15;
    m_pScene->OnReceiveBlackjackResult(reinterpret_cast<const uint8_t*>(&h));
    const uint32_t uStart = m_pScene->m_Blackjack.m_uNextRevealAt;
    for (uint32_t i = 0; i <= 4; ++i) {
        m_pScene->UpdateBlackjackWindow(uStart + 300 * i);
    }
    KXFieldScene::BlackjackWindowState& s = m_pScene->m_Blackjack;
    ASSERT_EQ(s.m_nPlayerCardsShown, 2);
    ASSERT_EQ(s.m_nDealerCardsShown, 2);
    EXPECT_STREQ(s.m_pPlayerLine->GetText(), "You  7/17");
    EXPECT_STREQ(s.m_pDealerLine->GetText(), "Dealer  9");
    EXPECT_EQ(s.m_apPlayerCardPanels[0]->m_Sprite.m_nPicture, -30310 - 200) << Log();
    EXPECT_EQ(s.m_apDealerCardPanels[1]->m_Sprite.m_nPicture, -30310 - 252);

    // The pointer would stand over the table.
    m_pScene->m_pControlContainer->m_pCursor->m_bVisible = 0;
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*m_pScene->m_pControlContainer, picture)) << Log();
    // The window at (600 / 2 - 560 / 2, 480 x 0.1); the table 10 and 32 in; the rows 26 and 148 lower.
    const uint32_t x0 = 20 + 10;
    const uint32_t y0 = 48 + 32;
    EXPECT_EQ(uint32_t(pRoot->m_fX), 20u);
    EXPECT_EQ(uint32_t(pRoot->m_fY), 48u);
    // The table's felt beside the cards, right of the dealer's line.
    EXPECT_TRUE(Near(picture.At(x0 + 400, y0 + 60), 0xFF1E5E3A, 2)) << std::hex << picture.At(x0 + 400, y0 + 60);
    // The card pictures are drawn texel for texel: the ace's face left of the next card, the six's red pip
    // (column 40, row 14 of the picture), the back's blue between two stripes.
    const uint32_t xPlayer = x0 + 10;
    const uint32_t yPlayer = y0 + 148;
    EXPECT_TRUE(Near(picture.At(xPlayer + 30, yPlayer + 80), sampledata::kBlackjackCardFace, 2))
        << std::hex << picture.At(xPlayer + 30, yPlayer + 80);
    EXPECT_TRUE(Near(picture.At(xPlayer + 36 + 44, yPlayer + 16), 0xFFC8202C, 2))
        << std::hex << picture.At(xPlayer + 36 + 44, yPlayer + 16);
    const uint32_t yDealer = y0 + 26;
    EXPECT_TRUE(Near(picture.At(xPlayer + 36 + 50, yDealer + 51), sampledata::kBlackjackCardBack, 2))
        << std::hex << picture.At(xPlayer + 36 + 50, yDealer + 51);
    // Light text on the dealer's and the player's lines.
    EXPECT_GT(CountBright(picture, x0 + 10, y0 + 6, x0 + 200, y0 + 22, 0xC0), 10);
    EXPECT_GT(CountBright(picture, x0 + 10, y0 + 128, x0 + 200, y0 + 144, 0xC0), 10);
    EXPECT_TRUE(gltest::MatchesExpected("../field/blackjack_table", picture, 24, 200));
}

} // namespace
