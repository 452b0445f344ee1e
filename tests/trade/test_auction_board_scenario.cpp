// The sample server's board scenario played against the real windows: every request the windows send is
// answered by the scenario's rules and each reply goes to its receiver, so the board's rows, tables, price
// history, offers and results are those a player of the sample server sees.
#include <string>
#include <vector>

#include "testserver/scenario.h"
#include "trade/auction_amounts.h"
#include "trade/auction_board.h"
#include "trade/auction_board_fixture.h"
#include "trade/auction_price_history.h"
#include "trade/auction_request.h"
#include "trade/auction_sell.h"

namespace {

using Bytes = std::vector<uint8_t>;
// Plays the auction windows against a scripted server without a network. A test clicks controls
// and moves the clock, Serve answers what the client has sent by the rules read from the scenario
// file, and Receive passes each reply to the field's handler. The list of reply types that Serve
// returns shows what was asked and in which order, after which the window texts are checked. Serve
// takes only the messages since its last call, so each step has to be served before the next one
// is judged.
constexpr int32_t kPotion = 412;
constexpr int32_t kShield = 1005;

// Adds the scenario and its variables to the shared board fixture; the names set here are those
// the expected texts and the search for an item rely on.
class AuctionBoardScenarioTest : public auctiontest::AuctionBoardTest {
protected:
    void SetUp() override {
        AuctionBoardTest::SetUp();
        std::strcpy(GetItemDef(kPotion).m_szName, "Healing Potion");
        std::strcpy(GetItemDef(752).m_szName, "Lantern");
        std::strcpy(GetItemDef(1001).m_szName, "Bronze Sword");
        std::strcpy(GetItemDef(kShield).m_szName, "Steel Shield");
        std::string strError;
        // A fatal failure in SetUp keeps the test body from running, so a file that cannot be read
        // is reported once, with its reason.
        ASSERT_TRUE(testserver::ReadScenarioFile(
            std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/auction_board.txt", m_Scenario, strError))
            << strError;
        // The scenario's own id must be that of the fixture's player.
        m_vars.wOwnId = auctiontest::kOwnId;
    }
    // Answers every message the client sent since the last call; returns the replies' types.
    std::vector<uint16_t> Serve() {
        std::vector<uint16_t> vTypes;
        for (const Bytes& vMessage : Sent()) {
            // The search does not stop at the first match: each rule that fits answers, in file
            // order. A message that no rule fits gets no reply and shows up as a type missing from
            // the returned list.
            for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
                if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                    !testserver::MeetsFields(r.vFields, m_vars, vMessage, vMessage)) {
                    continue;
                }
                for (const testserver::ScenarioStep& s : r.vSteps) {
                    Bytes v;
                    // Only the sending steps matter here; steps of other kinds are passed over.
                    if (s.eKind != testserver::ScenarioStep::Kind::Send) {
                        continue;
                    }
                    EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                    SetMsgU16(v.data(), 0, uint16_t(v.size())); // as framed on the wire
                    // A handler returns 1 when it takes the message, and Receive returns 0 for a
                    // type it does not know, so a reply of an unexpected type or size fails here.
                    EXPECT_EQ(Receive(v), 1);
                    vTypes.push_back(GetMsgType(v.data()));
                }
            }
        }
        return vTypes;
    }
    // The receiver of the reply's type (each checks the exact size itself).
    int32_t Receive(const Bytes& v) {
        switch (GetMsgType(v.data())) {
        case 3970:
            return m_pField->OnReceiveAuctionReply3970(v.data());
        case 3973:
            return m_pField->OnReceiveAuctionReply3973(v.data());
        case 3974:
            return m_pField->OnReceiveAuctionReply3974(v.data());
        case 3975:
            return m_pField->OnReceiveAuctionReply3975(v.data());
        case 3976:
            return m_pField->OnReceiveAuctionReply3976(v.data());
        default:
            return 0;
        }
    }
    // Brings the window to the requests tab with its first page loaded. The assertion ends only
    // this helper, not the calling test. The clock then moves on a second so that the next click
    // is not held back by the wait between requests.
    void OnBoard() {
        g_AuctionWindowState.m_bRequestsOpen = 1;
        m_pField->OnAuctionControl(kAuctionRequestsTabId);
        ASSERT_EQ(Serve(), std::vector<uint16_t>{3973});
        g_nGameTime += 1000;
    }

    testserver::Scenario m_Scenario;
    testserver::ScenarioVariables m_vars;
};

TEST_F(AuctionBoardScenarioTest, TheBoardShowsTheSampleRequests) {
    OnBoard();
    const AuctionWindowControls& c = g_AuctionWindowControls;
    EXPECT_EQ(Text(c.aRows[0].pName), "Healing Potion");
    EXPECT_EQ(Text(c.aRows[0].pSecond), "Buyer: Alvaro");
    EXPECT_EQ(Text(c.aRows[0].pPrice), "150 Cash");
    EXPECT_EQ(Text(c.aRows[0].pSecondPrice), "Wants 12 / 20");
    // Row 2 is another player's gear request, which can be offered on; row 3 is the player's own,
    // where the button opens the offers received.
    EXPECT_EQ(Caption(c.aRows[2].pAction), "Offer");
    EXPECT_EQ(Caption(c.aRows[3].pAction), "Offers");
    EXPECT_FALSE(Visible(c.aRows[4].pAction)) << "from the same computer";
    EXPECT_EQ(Text(c.pInfo), "Requests 2 / 10");
    m_pField->OnAuctionControl(kAuctionMyRequestsId);
    // The request for the new page is sent only after a delay, so the clock must pass it before
    // Serve finds anything.
    Advance(300);
    ASSERT_EQ(Serve(), std::vector<uint16_t>{3973});
    EXPECT_EQ(Text(c.aRows[0].pName), "Lantern");
    // The player has two requests, as the count above says, so the third row is hidden.
    EXPECT_FALSE(Visible(c.aRows[2].pPanel));
}

TEST_F(AuctionBoardScenarioTest, APostedRequestIsConfirmedAndTheBoardAskedAgain) {
    OnBoard();
    m_pField->OnAuctionControl(kAuctionActionId);
    // Two replies fill two tables, one for ordinary items and one for gear; the next two checks
    // prove that both arrived.
    EXPECT_EQ(Serve(), (std::vector<uint16_t>{3975, 3975})) << "the tables come first";
    EXPECT_TRUE(IsAskableItem(kPotion));
    EXPECT_TRUE(IsAskableGearItem(kShield));
    m_pField->OnAuctionControl(kAuctionPostChooseId);
    // Part of the name in lower case is enough: "potion" picks Healing Potion, item 412.
    ASSERT_TRUE(m_pField->OnAuctionInput("potion"));
    EXPECT_EQ(g_AuctionWindowState.m_nPostItem, kPotion);
    m_pField->OnAuctionControl(kAuctionPostFirstFieldId);
    ASSERT_TRUE(m_pField->OnAuctionInput("5"));
    m_pField->OnAuctionControl(kAuctionPostPriceFieldId);
    ASSERT_TRUE(m_pField->OnAuctionInput("150"));
    // The amount held is quantity times unit price: 5 * 150 = 750.
    EXPECT_EQ(Text(g_AuctionRequestControls.apPostLines[0]), "Held until used: 750 Cash");
    m_pField->OnAuctionControl(kAuctionPostSendId);
    EXPECT_EQ(Box()->IsVisible(), 0) << "within 400 ms of the tables' request";
    // The clock has stood still since the tables were asked for, so the first click did nothing;
    // at exactly 400 ms the same click is accepted.
    g_nGameTime += 400;
    m_pField->OnAuctionControl(kAuctionPostSendId);
    ASSERT_EQ(Box()->IsVisible(), 1);
    // Nothing is sent until the box is confirmed, and the confirmation must carry the code the box
    // was opened with.
    m_pField->OnAuctionRequestConfirm(Box()->GetRequestCode());
    EXPECT_EQ(Serve(), std::vector<uint16_t>{3970});
    EXPECT_EQ(Notice(), "Request posted");
    EXPECT_FALSE(Shown(kAuctionPostWindowId));
    Advance(400);
    EXPECT_EQ(Serve(), std::vector<uint16_t>{3973});
}

TEST_F(AuctionBoardScenarioTest, ARowsPriceHistoryShowsTheWeek) {
    OnBoard();
    // Clicking the first row opens the history of its item, whose request waits 300 ms.
    m_pField->OnAuctionListGridClick(kAuctionListGridId, 0, 0);
    Advance(300);
    ASSERT_EQ(Serve(), std::vector<uint16_t>{3974});
    const AuctionPriceHistoryControls& h = g_AuctionPriceHistoryControls;
    EXPECT_EQ(Text(h.pTitle), "Price history, 7 days: Healing Potion");
    EXPECT_EQ(Text(h.apLines[1]), "14 sales, 52 units (9 to buy requests)");
    // Six days ago 180 ... today 140; two days ago 2 is 1 % of the largest, 200.
    const float afHeight[7] = {90, 2, 60, 100, 3, 2, 70};
    // Bars run from the oldest day to today. With 200 as the largest, 180 gives 90 and 140 gives
    // 70; 2 gives 1, raised to 3, and a day without sales gets 2.
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(h.apBars[n]->m_fHeight, ScaleAuctionY(afHeight[n])) << n;
    }
}

TEST_F(AuctionBoardScenarioTest, TheOwnGearRequestsOffersCanBeAgreedTo) {
    OnBoard();
    // The row buttons have consecutive ids, so this is the button of row 3, the player's own gear
    // request.
    m_pField->OnAuctionControl(kAuctionRowActionFirstId + 3);
    ASSERT_EQ(Serve(), std::vector<uint16_t>{3976});
    ASSERT_TRUE(Shown(kAuctionOffersWindowId));
    const AuctionRequestControls& c = g_AuctionRequestControls;
    EXPECT_EQ(Text(c.apOfferTexts[0][0]), "Beatriz  +6");
    EXPECT_EQ(Text(c.apOfferTexts[1][1]), "2,900 Cash  1:00");
    m_pField->OnAuctionControl(kAuctionOffersAgreeFirstId);
    ASSERT_EQ(Box()->IsVisible(), 1);
    m_pField->OnAuctionRequestConfirm(Box()->GetRequestCode());
    EXPECT_EQ(Serve(), std::vector<uint16_t>{3970});
    EXPECT_EQ(Notice(), "Agreed - the item is in your collection box");
    // The two reloads are spaced out, not sent together; serving between the clock steps is what
    // proves their order.
    Advance(400);
    EXPECT_EQ(Serve(), std::vector<uint16_t>{3973}) << "the board first";
    Advance(500);
    EXPECT_EQ(Serve(), std::vector<uint16_t>{3976}) << "then the offers again";
}

TEST_F(AuctionBoardScenarioTest, ASellWindowListingIsListed) {
    PutInBag(0, Item(kPotion, 3));
    // The board has not been opened here, so the same action button leads to selling instead of
    // posting a request.
    m_pField->OnAuctionControl(kAuctionActionId);
    ClickBag(0);
    m_pField->OnAuctionControl(kAuctionSellStartPriceId);
    ASSERT_TRUE(m_pField->OnAuctionInput("100"));
    // Unlike a buy request, the listing goes out without a confirmation box, and its result also
    // comes as a 3970 reply.
    m_pField->OnAuctionControl(kAuctionSellPostId);
    EXPECT_EQ(Serve(), std::vector<uint16_t>{3970});
    EXPECT_EQ(Notice(), "Listed");
}

} // namespace
