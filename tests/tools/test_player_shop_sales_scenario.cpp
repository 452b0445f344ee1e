// The player shop sales scenario on a real test-server instance, driven by a plain socket client: each
// request of the shop's trading gets its page, flags or balances, built from the client's request where
// the answer repeats it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "core/protocol_profile.h"
#include "tools/scenario_session.h"

namespace {

using testserver::ScenarioHost;
using Bytes = std::vector<uint8_t>;

// Starts the sales scenario for each test, sends requests as a client would, and reads the answers
// in the order they arrive. Message builds a request carrying the own id, PutI32 fills in its
// numbers, and Expect takes the next answer and checks its size and type. Since answers are taken
// one at a time, a test has to consume each one before it looks for the next.
constexpr uint16_t kOwnId = 7;
// The first listing of a page begins here, and the next one follows 52 bytes later.
constexpr size_t kEntry0 = 20;

Bytes Message(uint16_t wType, size_t uSize) {
    return qeltest::ScenarioMessage(wType, uSize, kOwnId);
}

// Writes the low byte first, so 250 becomes FA 00 00 00. The cast to unsigned keeps the shifts
// plain for negative numbers. The buffer must already reach uOffset + 4.
void PutI32(Bytes& v, size_t uOffset, int32_t n) {
    for (int i = 0; i < 4; ++i) {
        v[uOffset + size_t(i)] = uint8_t(uint32_t(n) >> (8 * i));
    }
}

int32_t I32(const Bytes& v, size_t uOffset) {
    return int32_t(GetMsgU32(v.data(), uOffset));
}

Bytes ChatCommand(const char* szWord) {
    return qeltest::ScenarioChatCommand(szWord, kOwnId);
}

class PlayerShopSalesScenario : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_session.Start("player_shop_sales.txt", kOwnId));
    }
    // Googletest calls this even after a fatal failure in SetUp, so Stop also runs when Start has
    // failed.
    void TearDown() override {
        m_session.Stop();
    }
    Bytes Next(int nTimeoutMs = 3000) {
        return m_session.Next(nTimeoutMs);
    }
    // The next answer, which must be of that type and size.
    Bytes Expect(uint16_t wType, size_t uSize) {
        Bytes v = Next();
        EXPECT_EQ(v.size(), uSize);
        // The type is read only when a full 12-byte header arrived; anything shorter counts as
        // type 0.
        EXPECT_EQ(v.size() >= 12 ? GetMsgType(v.data()) : 0, wType);
        // After a wrong size the caller gets zeros of the requested length. Its reads at fixed
        // offsets stay in bounds, and the test is already marked as failed.
        return v.size() == uSize ? v : Bytes(uSize, 0);
    }

    qeltest::ScenarioSession m_session;
};

TEST_F(PlayerShopSalesScenario, AListRequestGetsOneListingOfAnotherSeller) {
    ASSERT_TRUE(m_session.Send(Message(2801, 24)));
    const Bytes v = Expect(14715, 2516);
    EXPECT_STREQ(reinterpret_cast<const char*>(v.data() + kEntry0), "Loja do Ze");
    EXPECT_EQ(I32(v, kEntry0 + 24), 1500);
    EXPECT_EQ(I32(v, kEntry0 + 28), 777);
    EXPECT_EQ(I32(v, kEntry0 + 36), 2);
    EXPECT_EQ(GetMsgU16(v.data(), kEntry0 + 44), 400);
    // The second entry's seller id lies at 20 + 52 + 28 = 100, and zero there means the entry is
    // empty.
    EXPECT_EQ(I32(v, kEntry0 + 52 + 28), 0) << "one listing only";
}

TEST_F(PlayerShopSalesScenario, TheOwnShopOpensClosesAndHidesItsListings) {
    ASSERT_TRUE(m_session.Send(Message(919, 2516)));
    // One opening request brings two answers, 14706 and then 14707. Both are taken here, or the
    // check after closeshop would read a leftover.
    EXPECT_EQ(I32(Expect(14706, 16), 12), 1);
    EXPECT_EQ(I32(Expect(14707, 16), 12), 1);
    ASSERT_TRUE(m_session.Send(ChatCommand("closeshop")));
    EXPECT_EQ(I32(Expect(14706, 16), 12), 0);
    ASSERT_TRUE(m_session.Send(ChatCommand("hideshop")));
    EXPECT_EQ(I32(Expect(14707, 16), 12), 0);
}

TEST_F(PlayerShopSalesScenario, AListedItemComesBackAsTheOwnListing) {
    // The answer moves the request's values to other places: offset 12 returns at entry + 36, 16
    // at + 32, 20 at + 24, and the item at 48 at + 44.
    Bytes vList = Message(14716, 56);
    PutI32(vList, 12, 3);
    PutI32(vList, 16, 47);
    PutI32(vList, 20, 250);
    // Low byte first, 0x0191 is 256 + 145 = 401.
    vList[48] = 0x91; // item 401
    vList[49] = 0x01;
    ASSERT_TRUE(m_session.Send(vList));
    const Bytes v = Expect(14715, 2516);
    EXPECT_EQ(I32(v, kEntry0 + 24), 250);
    // The request's body sets no seller, yet the listing must carry the own id.
    EXPECT_EQ(I32(v, kEntry0 + 28), kOwnId);
    EXPECT_EQ(I32(v, kEntry0 + 32), 47);
    EXPECT_EQ(I32(v, kEntry0 + 36), 3);
    EXPECT_EQ(GetMsgU16(v.data(), kEntry0 + 44), 401);
}

TEST_F(PlayerShopSalesScenario, AWithdrawalVisitAndPurchaseAreAnswered) {
    ASSERT_TRUE(m_session.Send(Message(47858, 20)));
    // Seller 0 in the first entry means that the page holds no listing after the withdrawal.
    EXPECT_EQ(I32(Expect(14715, 2516), kEntry0 + 28), 0);
    Bytes vVisit = Message(2802, 20);
    PutI32(vVisit, 12, 4321);
    ASSERT_TRUE(m_session.Send(vVisit));
    EXPECT_EQ(I32(Expect(14715, 2516), kEntry0 + 28), 4321) << "the asked seller's page";
    Bytes vBuy = Message(920, 68);
    // The purchase names the same seller as the visit, here at offset 32 instead of 12.
    PutI32(vBuy, 32, 4321);
    ASSERT_TRUE(m_session.Send(vBuy));
    const Bytes vBalances = Expect(3057, 24);
    EXPECT_EQ(I32(vBalances, 16), 98500);
    EXPECT_EQ(I32(Expect(14715, 2516), kEntry0 + 28), 0);
    // The answers alone don't show that the scenario's expectation was fulfilled, so the runner's
    // own line is awaited for up to two seconds.
    EXPECT_TRUE(m_session.m_pHost->Runner().WaitForLine("expect 920 met", 2000)) << "the purchase from the visited seller";
}

} // namespace
