// The blackjack table's tests' fixture: a field scene on a fake clock with the recording socket, the
// table built, the result banner built, table and hand messages made field by field, and the card
// pictures' slots filled with tokens where a test asks.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "casino/blackjack.h"
#include "casino/blackjack_messages.h"
#include "casino/casino_pictures.h"
#include "casino/casino_result_banner.h"
#include "field/field_frame_support.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace bjtest {

// A table message: open flags, limits, pay, soft-17 rule, return rate and rounds left.
struct Table {
    uint32_t open[3] = {1, 1, 1};
    int32_t min[3] = {100, 10, 1};
    int32_t max[3] = {50000, 5000, 500};
    int32_t pay = 250;
    uint32_t soft17 = 0;
    int32_t returnRate = 995;
    int32_t roundsLeft = -1;
};

inline std::vector<uint8_t> TableMessage(const Table& t) {
    MsgBlackjackState m{};
    m.m_header.m_wSize = sizeof(m);
    m.m_header.m_wType = MSG_BlackjackState;
    for (int i = 0; i < 3; ++i) {
        m.m_adwCurrencyOpen[i] = t.open[i];
        m.m_anMinBet[i] = t.min[i];
        m.m_anMaxBet[i] = t.max[i];
    }
    m.m_nBlackjackPay = t.pay;
    m.m_dwDealerHitsSoft17 = t.soft17;
    m.m_nReturnRate = t.returnRate;
    m.m_nRoundsLeft = t.roundsLeft;
    std::vector<uint8_t> v(sizeof(m));
    std::memcpy(v.data(), &m, sizeof(m));
    return v;
}

// A hand message; the counts are taken from the card lists unless set.
struct Hand {
    int32_t result = 0;
    int32_t state = 1;
    int32_t currency = 0;
    int32_t stake = 1000;
    std::vector<int32_t> player = {};
    std::vector<int32_t> dealer = {};
    int32_t playerCount = -1000; // -1000: the list's size
    int32_t dealerCount = -1000;
    int32_t total = 0;
    uint32_t soft = 0;
    uint32_t doubleAllowed = 0;
    int32_t outcome = 0;
    int32_t paid = 0;
    int32_t roundsLeft = -1;
    int32_t autoStand = 0;
    uint32_t stoodAutomatically = 0;
};

inline std::vector<uint8_t> HandMessage(const Hand& h) {
    MsgBlackjackResult m{};
    m.m_header.m_wSize = sizeof(m);
    m.m_header.m_wType = MSG_BlackjackResult;
    m.m_nResult = h.result;
    m.m_nHandState = h.state;
    m.m_nCurrency = h.currency;
    m.m_nStake = h.stake;
    m.m_nPlayerCardCount = h.playerCount != -1000 ? h.playerCount : int32_t(h.player.size());
    m.m_nDealerCardCount = h.dealerCount != -1000 ? h.dealerCount : int32_t(h.dealer.size());
    for (size_t i = 0; i < h.player.size() && i < kBlackjackHandCards; ++i) {
        m.m_anPlayerCards[i] = h.player[i];
    }
    for (size_t i = 0; i < h.dealer.size() && i < kBlackjackHandCards; ++i) {
        m.m_anDealerCards[i] = h.dealer[i];
    }
    m.m_nPlayerTotal = h.total;
    m.m_dwPlayerSoft = h.soft;
    m.m_dwDoubleAllowed = h.doubleAllowed;
    m.m_nOutcome = h.outcome;
    m.m_nPaid = h.paid;
    m.m_nRoundsLeft = h.roundsLeft;
    m.m_nAutoStandSeconds = h.autoStand;
    m.m_dwStoodAutomatically = h.stoodAutomatically;
    std::vector<uint8_t> v(sizeof(m));
    std::memcpy(v.data(), &m, sizeof(m));
    return v;
}

class BlackjackTest : public fieldtest::FieldFrameTest {
protected:
    void SetUp() override {
        FieldFrameTest::SetUp();
        for (CasinoPicture& r : g_aExtraPictures) {
            r = CasinoPicture{};
        }
        BuildCasinoResultBanner(m_pScene->m_pControlContainer.get());
        m_pScene->BuildBlackjackWindow();
        ASSERT_NE(m_pScene->m_pBlackjackWindow, nullptr);
    }
    void TearDown() override {
        for (CasinoPicture& r : g_aExtraPictures) {
            r = CasinoPicture{};
        }
        g_CasinoResultBanner.Reset();
        FieldFrameTest::TearDown();
    }

    KXFieldScene::BlackjackWindowState& S() { return m_pScene->m_Blackjack; }
    void Open(const Table& t = Table{}) { m_pScene->OnReceiveBlackjackOpen(TableMessage(t).data()); }
    void Deal(const Hand& h) { m_pScene->OnReceiveBlackjackResult(HandMessage(h).data()); }
    void Click(int32_t nId) { EXPECT_EQ(m_pScene->OnBlackjackControl(nId), 1); }
    // The frame's update at the game time given.
    void Update(uint32_t uNow) {
        SetNow(uNow);
        m_pScene->UpdateBlackjackWindow(uNow);
    }
    // Frames every 10 ms from now up to and including uUntil.
    void RunUntil(uint32_t uFrom, uint32_t uUntil) {
        for (uint32_t t = uFrom; t <= uUntil; t += 10) {
            Update(t);
        }
    }
    static std::string TextOf(SText* p) { return p != nullptr && p->GetText() != nullptr ? p->GetText() : ""; }
    static bool Shown(const SControl* p) { return p != nullptr && p->IsVisible() != 0; }
    // The sent blackjack actions as (action, currency, bet), each checked for its size and header.
    std::vector<std::vector<int32_t>> SentActions() {
        std::vector<std::vector<int32_t>> v;
        for (const std::vector<uint8_t>& m : Sent()) {
            if (GetMsgType(m.data()) != MSG_BlackjackAction) {
                continue;
            }
            EXPECT_EQ(m.size(), 24u);
            EXPECT_EQ(GetMsgSize(m.data()), 24u);
            EXPECT_EQ(GetMsgId(m.data()), kOwnClientId);
            v.push_back(
                {int32_t(GetMsgU32(m.data(), 12)), int32_t(GetMsgU32(m.data(), 16)), int32_t(GetMsgU32(m.data(), 20))});
        }
        return v;
    }
    // A token texture in an extra picture slot, so the card shows as a picture.
    void FillPicture(int32_t nIndex) {
        g_aExtraPictures[nIndex].m_pTexture = reinterpret_cast<plat::IDirect3DTexture9*>(&m_nToken);
        g_aExtraPictures[nIndex].m_nWidth = 70;
        g_aExtraPictures[nIndex].m_nHeight = 95;
    }

private:
    int m_nToken = 0;
};

} // namespace bjtest
