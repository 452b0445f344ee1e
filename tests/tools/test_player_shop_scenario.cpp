// The player shop scenario on a real test-server instance, browsed by the client's shop window: the
// window's requests go out through a plain socket client and every answer comes back in through the field
// scene's message handler.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/protocol_profile.h"
#include "tools/scenario_session.h"
#include "trade/player_shop_fixture.h"

namespace {

using shoptest::PlayerShopTest;

class PlayerShopScenario : public PlayerShopTest {
protected:
    void SetUp() override {
        PlayerShopTest::SetUp();
        ASSERT_TRUE(m_session.Start("player_shop.txt", shoptest::kOwnId));
    }
    void TearDown() override {
        m_session.Stop();
        PlayerShopTest::TearDown();
    }
    // The next message from the server, handed to the field scene; its type (0 when none came).
    uint16_t Pass(int nTimeoutMs = 3000) {
        return qeltest::ScenarioSession::TypeOf(m_session.PassTo(*m_pField, nTimeoutMs));
    }
    // Forwards what the window sent; the number of messages.
    size_t Forward() {
        return m_session.Forward(Sent());
    }
    int VisibleRows() {
        int n = 0;
        for (SPanel* p : Panel().m_apRowPanels) {
            n += p->IsVisible() != 0 ? 1 : 0;
        }
        return n;
    }

    qeltest::ScenarioSession m_session;
};

TEST_F(PlayerShopScenario, BrowsesTheListingsPageByPage) {
    std::vector<uint8_t> vStart(16, 0);
    SetMsgType(vStart.data(), 1953);
    SetMsgId(vStart.data(), shoptest::kOwnId);
    ASSERT_TRUE(m_session.Send(vStart));
    SGridControlItem* pCap = Store(47, 1101); // the sample storage's cap, listed by the own shop
    m_pField->OpenPlayerShop(-1);
    for (uint16_t wType : {MSG_ShopList3057, MSG_PlayerShop14706, MSG_PlayerShop14707}) {
        ASSERT_EQ(Pass(), wType);
    }
    EXPECT_EQ(TextOf(m_pGold), "1,234,567");
    EXPECT_EQ(TextOf(m_pListingsLabel), "Nao quero ver meus Anuncios");

    // The all-listings tab's request: 17 listings of several sellers on server page 1 of 2.
    g_nPlayerShopSaleType = 0;
    g_nPlayerShopPage = 1;
    m_pField->SendPlayerShopPrice(0);
    ASSERT_EQ(Forward(), 1u);
    ASSERT_EQ(Pass(), MSG_PlayerShop14715);
    EXPECT_EQ(TextOf(m_pPageLabel), "1/3");
    EXPECT_EQ(VisibleRows(), 8);
    EXPECT_EQ(pCap->m_Sprite.m_dwColor, 0xffff0000u) << "entry 4 is the own cap of slot 47";
    EXPECT_EQ(Panel().m_apRowPanels[4]->m_Sprite.m_dwColor, 0x55ff0000u);
    m_pField->PlayerShopNextPage();
    m_pField->PlayerShopNextPage();
    EXPECT_EQ(TextOf(m_pPageLabel), "3/3");
    EXPECT_EQ(VisibleRows(), 1);
    EXPECT_EQ(Forward(), 0u) << "local pages ask nothing";

    // Past the last local page: server page 2, 48 listings of one other seller.
    m_pField->PlayerShopNextPage();
    ASSERT_EQ(Forward(), 1u);
    ASSERT_EQ(Pass(), MSG_PlayerShop14715);
    EXPECT_EQ(g_nPlayerShopPage, 2);
    EXPECT_EQ(m_pSaleGrid->m_nGridKind, 30) << "one other seller's shop";
    EXPECT_EQ(TextOf(m_pPageLabel), "1/6");

    // A search: three listings.
    m_pField->SendPlayerShopText(0, "Loja");
    ASSERT_EQ(Forward(), 1u);
    ASSERT_EQ(Pass(), MSG_PlayerShop14715);
    EXPECT_EQ(VisibleRows(), 3);
    EXPECT_EQ(m_pSaleGrid->m_nGridKind, 29);
    EXPECT_EQ(TextOf(m_pPageLabel), "1/1") << "the search's own page words";
}

} // namespace
