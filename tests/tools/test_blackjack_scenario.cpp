// The blackjack scenario on a real test-server instance, played by the client's blackjack table: the
// table's actions go out through a plain socket client and every answer comes back in through the field
// scene's message handler, so the short forms meet the dispatcher's size rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "casino/blackjack_fixture.h"
#include "core/protocol_profile.h"
#include "tools/scenario_session.h"

namespace {

using bjtest::BlackjackTest;

class BlackjackScenario : public BlackjackTest {
protected:
    void SetUp() override {
        BlackjackTest::SetUp();
        ASSERT_TRUE(m_session.Start("casino_blackjack.txt", kOwnClientId));
    }
    void TearDown() override {
        m_session.Stop();
        BlackjackTest::TearDown();
    }
    // The next message from the server, handed to the field scene; its type (0 when none came).
    uint16_t Pass(int nTimeoutMs = 3000) {
        return qeltest::ScenarioSession::TypeOf(m_session.PassTo(*m_pScene, nTimeoutMs));
    }
    // Forwards what the table sent; the number of messages.
    size_t Forward() {
        return m_session.Forward(Sent());
    }
    // Clicks, forwards the action, takes the answer and lets every card come out.
    void Play(int32_t nId) {
        Click(nId);
        ASSERT_EQ(Forward(), 1u) << nId;
        ASSERT_EQ(Pass(), MSG_BlackjackResult) << nId;
        m_uNow += 10;
        RunUntil(m_uNow, m_uNow + 12 * 300);
        m_uNow += 12 * 300 + 10;
        Update(m_uNow);
        m_uNow += 10;
    }

    qeltest::ScenarioSession m_session;
    uint32_t m_uNow = 200000;
};

TEST_F(BlackjackScenario, PlaysTheScriptedRounds) {
    std::vector<uint8_t> vStart(16, 0);
    SetMsgType(vStart.data(), 1953);
    SetMsgId(vStart.data(), kOwnClientId);
    ASSERT_TRUE(m_session.Send(vStart));
    // The short forms (12 and 67 bytes, 12 and 179) are dropped: the window stays closed.
    for (uint16_t wType : {MSG_BlackjackState, MSG_BlackjackState, MSG_BlackjackResult, MSG_BlackjackResult}) {
        ASSERT_EQ(Pass(), wType);
        EXPECT_EQ(m_pScene->m_pBlackjackWindow->IsVisible(), 0);
    }
    ASSERT_EQ(Pass(), MSG_BlackjackState);
    ASSERT_EQ(m_pScene->m_pBlackjackWindow->IsVisible(), 1);
    EXPECT_EQ(TextOf(S().m_pInfoLine),
              "Blackjack pays 6:5   dealer hits soft 17   return 97.5%   Rounds left today: 5");
    EXPECT_EQ(S().m_nBet, 100);
    SetNow(m_uNow);

    // Gold: a soft 17 against a nine, a hit to a soft 18, then a stand that loses to 19.
    Play(61530);
    EXPECT_EQ(TextOf(S().m_pPlayerLine), "You  7/17");
    EXPECT_EQ(TextOf(S().m_pDealerLine), "Dealer  9");
    EXPECT_TRUE(Shown(S().m_pDoubleButton));
    Play(61531);
    EXPECT_EQ(TextOf(S().m_pPlayerLine), "You  8/18");
    EXPECT_EQ(TextOf(S().m_apPlayerCardTexts[2]), "AC");
    Play(61532);
    EXPECT_EQ(S().m_nPlayerCardsShown, 3);
    EXPECT_EQ(TextOf(S().m_pPlayerLine), "You  8/18");
    EXPECT_EQ(TextOf(S().m_pDealerLine), "Dealer  19");
    EXPECT_EQ(TextOf(S().m_pResultLine), "No win (-100)");

    // Gold again: doubled to 21, paid twice the doubled stake.
    Play(61530);
    Play(61533);
    EXPECT_EQ(TextOf(S().m_pPlayerLine), "You  21");
    EXPECT_EQ(TextOf(S().m_pResultLine), "Paid 4,000 (net +2,000)");

    // Cash: a hard 15, a hit to 25.
    Click(61522);
    Play(61530);
    EXPECT_EQ(S().m_nCurrency, 1);
    EXPECT_EQ(TextOf(S().m_pPlayerLine), "You  15");
    Play(61531);
    EXPECT_EQ(TextOf(S().m_pResultLine), "Bust (-100)");
    EXPECT_EQ(TextOf(S().m_apPlayerCardTexts[2]), "QC");

    // Honor: not enough funds.
    Click(61523);
    Play(61530);
    EXPECT_EQ(TextOf(S().m_pResultLine), "Not enough funds");

    // Cash: the stand is never answered; the table asks again only after 3000 ms.
    Click(61522);
    Play(61530);
    SetNow(m_uNow);
    Click(61532);
    EXPECT_EQ(Forward(), 1u);
    EXPECT_EQ(Pass(300), 0);
    SetNow(m_uNow + 2999);
    Click(61532);
    EXPECT_EQ(Forward(), 0u);
    SetNow(m_uNow + 3000);
    Click(61532);
    EXPECT_EQ(Forward(), 1u);
}

} // namespace
