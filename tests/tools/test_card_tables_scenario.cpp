// The baccarat and Hi-Lo scenarios on a real test-server instance, played by the client's tables: the
// requests go out through a plain socket client and every answer comes back in through the field scene's
// message handler, so the short forms meet the dispatcher's size rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "casino/card_tables_fixture.h"
#include "core/protocol_profile.h"
#include "tools/scenario_session.h"

namespace {

using cardtest::CardTablesTest;

class CardTablesScenario : public CardTablesTest {
protected:
    void TearDown() override {
        m_session.Stop();
        CardTablesTest::TearDown();
    }
    void StartField(const char* szScenario) {
        ASSERT_TRUE(m_session.Start(szScenario, kOwnClientId));
        std::vector<uint8_t> vStart(16, 0);
        SetMsgType(vStart.data(), 1953);
        SetMsgId(vStart.data(), kOwnClientId);
        ASSERT_TRUE(m_session.Send(vStart));
    }
    // The next message from the server, handed to the field scene; its type (0 when none came).
    uint16_t Pass(int nTimeoutMs = 3000) {
        return qeltest::ScenarioSession::TypeOf(m_session.PassTo(*m_pScene, nTimeoutMs));
    }
    size_t Forward() { return m_session.Forward(Sent()); }
    // Forwards the request, takes the answer and lets the cards come out.
    void Answer(uint16_t wType) {
        ASSERT_EQ(Forward(), 1u);
        ASSERT_EQ(Pass(), wType);
        m_uNow += 10;
        RunUntil(m_uNow, m_uNow + 3000);
        m_uNow += 3010;
    }

    qeltest::ScenarioSession m_session;
    uint32_t m_uNow = 200000;
};

TEST_F(CardTablesScenario, BaccaratDealsAThirdPlayerCardATieAndARefusal) {
    StartField("casino_baccarat.txt");
    // The short forms (12 and 95 bytes, 12 and 111) are dropped: the window stays closed.
    for (uint16_t wType : {MSG_BaccaratState, MSG_BaccaratState, MSG_BaccaratResult, MSG_BaccaratResult}) {
        ASSERT_EQ(Pass(), wType);
        EXPECT_EQ(m_pScene->IsBaccaratWindowOpen(), 0);
    }
    ASSERT_EQ(Pass(), MSG_BaccaratState);
    ASSERT_EQ(m_pScene->IsBaccaratWindowOpen(), 1);
    EXPECT_EQ(TextOf(B().ui.lines[2]), "Pays: Player 1:1  Banker 0.95:1  Tie 8:1  Pairs 11:1");
    EXPECT_EQ(B().chip, 100);
    SetNow(m_uNow);

    ClickB(kBaccaratSpotFirstId);
    ClickB(kBaccaratDealId);
    Answer(MSG_BaccaratResult);
    EXPECT_EQ(B().cardsRevealed, 5);
    EXPECT_EQ(TextOf(B().ui.cardTexts[2]), "2S") << "the player's third card";
    EXPECT_EQ(TextOf(B().ui.sideLabels[0]), "Player  7");
    EXPECT_EQ(TextOf(B().ui.sideLabels[1]), "Banker  6");
    EXPECT_EQ(TextOf(B().ui.lines[1]), "Player wins  7 : 6   Paid 200 (net 100)");

    ClickB(kBaccaratCurrencyFirstId + 1);
    ClickB(kBaccaratClearId);
    ClickB(kBaccaratSpotFirstId + 2);
    ClickB(kBaccaratDealId);
    Answer(MSG_BaccaratResult);
    EXPECT_EQ(TextOf(B().ui.lines[1]), "Tie  4 : 4   P Pair B Pair   Paid 10 (net 0)");

    ClickB(kBaccaratCurrencyFirstId + 2);
    ClickB(kBaccaratDealId);
    Answer(MSG_BaccaratResult);
    EXPECT_EQ(TextOf(B().ui.lines[1]), "No rounds left today");
    EXPECT_NE(TextOf(B().ui.lines[4]).find("Rounds left today: 0"), std::string::npos);
}

TEST_F(CardTablesScenario, HiLoGuessesUpToACollect) {
    StartField("casino_hilo.txt");
    for (uint16_t wType : {MSG_HiLoState, MSG_HiLoState, MSG_HiLoResult, MSG_HiLoResult}) {
        ASSERT_EQ(Pass(), wType);
        EXPECT_EQ(m_pScene->IsHiLoWindowOpen(), 0);
    }
    ASSERT_EQ(Pass(), MSG_HiLoState);
    ASSERT_EQ(m_pScene->IsHiLoWindowOpen(), 1);
    EXPECT_EQ(H().bet, 100);
    SetNow(m_uNow);

    ClickH(kHiLoDealId);
    Answer(MSG_HiLoResult);
    EXPECT_EQ(TextOf(H().ui.cardTexts[0]), "6S");
    EXPECT_EQ(TextOf(H().ui.stepLine), "Step 0/10   Multiplier x1.00   Collect now: 100");
    ClickH(kHiLoHigherId);
    Answer(MSG_HiLoResult);
    EXPECT_EQ(TextOf(H().ui.cardTexts[1]), "10H");
    EXPECT_EQ(TextOf(H().ui.resultLine), "Right! x1.61");
    EXPECT_EQ(TextOf(H().ui.stepLine), "Step 1/10   Multiplier x1.61   Collect now: 161");
    ClickH(kHiLoCollectId);
    Answer(MSG_HiLoResult);
    EXPECT_EQ(TextOf(H().ui.resultLine), "Collected 161 (net 61)");
    EXPECT_TRUE(Shown(H().ui.dealButton));
    EXPECT_STREQ(g_CasinoResultBanner.Text()->GetText(), "WIN +61 Gold");
}

} // namespace
