// The baccarat and Hi-Lo tests' fixture: a field scene on a fake clock with the recording socket, both
// tables built, the result banner built, the tables' messages made field by field, and the card
// pictures' slots filled with tokens where a test asks.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "casino/baccarat.h"
#include "casino/casino_pictures.h"
#include "casino/casino_result_banner.h"
#include "casino/casino_rules.h"
#include "casino/hi_lo.h"
#include "field/field_frame_support.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "world/kx_font2.h"

namespace cardtest {

// Copies the message's raw memory, so T has to be a plain struct with no pointers or owning
// members. The vector is exactly sizeof(m) bytes long, the same number each Message builder puts
// in the header's size field.
template <class T> std::vector<uint8_t> Bytes(const T& m) {
    std::vector<uint8_t> v(sizeof(m));
    std::memcpy(v.data(), &m, sizeof(m));
    return v;
}

// Index 0 to 2 of open, min and max is the currency. Index 0 to 4 of pays and returns is the spot:
// Player, Banker, Tie, Player Pair, Banker Pair.
struct BaccaratTableMsg {
    uint32_t open[3] = {1, 1, 1};
    int32_t min[3] = {100, 10, 1};
    int32_t max[3] = {50000, 5000, 500};
    // Hundredths of the stake with the stake included, so 195 on a bet of 1000 pays back 1950, a
    // win of 950. Zero or less means the spot is not offered.
    int32_t pays[5] = {200, 195, 900, 1200, 1200};
    // Tenths of a percent: 988 is shown as 98.8%.
    int32_t returns[5] = {988, 989, 856, 896, 896};
    int32_t decks = 8;
    // -1 keeps the rounds text off the table, while 0 is shown as a real count.
    int32_t roundsLeft = -1;
};

inline std::vector<uint8_t> Message(const BaccaratTableMsg& t) {
    // The braces zero the whole message, so a field not set below goes out as 0 and not as stack
    // garbage.
    MsgBaccaratState m{};
    m.m_header.m_wSize = sizeof(m);
    m.m_header.m_wType = MSG_BaccaratState;
    for (int i = 0; i < 3; ++i) {
        m.m_adwCurrencyOpen[i] = t.open[i];
        m.m_anMinBet[i] = t.min[i];
        m.m_anMaxBet[i] = t.max[i];
    }
    for (int i = 0; i < 5; ++i) {
        m.m_anSpotPays[i] = t.pays[i];
        m.m_anSpotReturns[i] = t.returns[i];
    }
    m.m_nDecks = t.decks;
    m.m_nRoundsLeft = t.roundsLeft;
    return Bytes(m);
}

// A baccarat hand; the counts are taken from the card lists unless set.
struct BaccaratHandMsg {
    // 0 brings a hand; another value is an error code, and the table then takes no cards from the
    // message.
    int32_t result = 0;
    int32_t currency = 0;
    // Cards run from 0 to 51, suit by suit in the order S, H, D, C, with the ace first. The
    // defaults are AS 2S against 3S 4S, which is where the 3 and 7 points below come from.
    std::vector<int32_t> player = {0, 1};
    std::vector<int32_t> banker = {2, 3};
    int32_t playerCount = -1000; // -1000: the list's size
    int32_t bankerCount = -1000;
    int32_t playerPoints = 3;
    int32_t bankerPoints = 7;
    // 0 is the player, 1 the banker, 2 a tie.
    int32_t winner = 1;
    uint32_t playerPair = 0;
    uint32_t bankerPair = 0;
    int32_t stake = 1000;
    // The default win on the banker: 1000 at 195 hundredths is 1950 paid, and 1950 less the stake
    // is the net of 950.
    int32_t paid = 1950;
    int32_t net = 950;
    int32_t roundsLeft = -1;
};

inline std::vector<uint8_t> Message(const BaccaratHandMsg& h) {
    MsgBaccaratResult m{};
    m.m_header.m_wSize = sizeof(m);
    m.m_header.m_wType = MSG_BaccaratResult;
    m.m_nResult = h.result;
    m.m_nCurrency = h.currency;
    // The marker is -1000 so that a test can still send counts such as -1, 9 or INT_MIN as they
    // are.
    m.m_nPlayerCardCount = h.playerCount != -1000 ? h.playerCount : int32_t(h.player.size());
    m.m_nBankerCardCount = h.bankerCount != -1000 ? h.bankerCount : int32_t(h.banker.size());
    // Cards past the third are dropped to stay inside the message's array, but the count above
    // still tells the list's full size.
    for (size_t i = 0; i < h.player.size() && i < 3; ++i) {
        m.m_anPlayerCards[i] = h.player[i];
    }
    for (size_t i = 0; i < h.banker.size() && i < 3; ++i) {
        m.m_anBankerCards[i] = h.banker[i];
    }
    m.m_nPlayerPoints = h.playerPoints;
    m.m_nBankerPoints = h.bankerPoints;
    m.m_nWinner = h.winner;
    m.m_dwPlayerPair = h.playerPair;
    m.m_dwBankerPair = h.bankerPair;
    m.m_nStake = h.stake;
    m.m_nPaid = h.paid;
    m.m_nNet = h.net;
    m.m_nRoundsLeft = h.roundsLeft;
    return Bytes(m);
}

struct HiLoTableMsg {
    uint32_t open[3] = {1, 1, 1};
    int32_t min[3] = {100, 10, 1};
    int32_t max[3] = {50000, 5000, 500};
    int32_t stepEdge = 30;
    int32_t maxSteps = 10;
    int32_t payoutLimit = 0;
    int32_t roundsLeft = -1;
};

inline std::vector<uint8_t> Message(const HiLoTableMsg& t) {
    MsgHiLoState m{};
    m.m_header.m_wSize = sizeof(m);
    m.m_header.m_wType = MSG_HiLoState;
    for (int i = 0; i < 3; ++i) {
        m.m_adwCurrencyOpen[i] = t.open[i];
        m.m_anMinBet[i] = t.min[i];
        m.m_anMaxBet[i] = t.max[i];
    }
    m.m_nStepEdge = t.stepEdge;
    m.m_nMaxSteps = t.maxSteps;
    m.m_nPayoutLimit = t.payoutLimit;
    m.m_nRoundsLeft = t.roundsLeft;
    return Bytes(m);
}

// A Hi-Lo hand; the count is taken from the card list unless set.
struct HiLoHandMsg {
    int32_t result = 0;
    int32_t state = 1;
    int32_t currency = 0;
    int32_t stake = 1000;
    int32_t step = 0;
    int32_t multiplier = 10000;
    std::vector<int32_t> cards = {5};
    int32_t count = -1000; // -1000: the list's size
    int32_t higher = 15000;
    int32_t lower = 20000;
    int32_t outcome = 0;
    int32_t paid = 0;
    int32_t net = 0;
    int32_t roundsLeft = -1;
    int32_t autoCollect = 0;
    uint32_t timedOut = 0;
};

inline std::vector<uint8_t> Message(const HiLoHandMsg& h) {
    MsgHiLoResult m{};
    m.m_header.m_wSize = sizeof(m);
    m.m_header.m_wType = MSG_HiLoResult;
    m.m_nResult = h.result;
    m.m_nHandState = h.state;
    m.m_nCurrency = h.currency;
    m.m_nStake = h.stake;
    m.m_nStep = h.step;
    m.m_nMultiplier = h.multiplier;
    // Same marker as in the baccarat hand: any count but -1000 goes out unchanged, even one that
    // disagrees with the list.
    m.m_nCardCount = h.count != -1000 ? h.count : int32_t(h.cards.size());
    // The bound keeps a long list from writing past the message's card array; the count is not cut
    // with it.
    for (size_t i = 0; i < h.cards.size() && i < kHiLoHandCards; ++i) {
        m.m_anCards[i] = h.cards[i];
    }
    m.m_nHigherMultiplier = h.higher;
    m.m_nLowerMultiplier = h.lower;
    m.m_nOutcome = h.outcome;
    m.m_nPaid = h.paid;
    m.m_nNet = h.net;
    m.m_nRoundsLeft = h.roundsLeft;
    m.m_nAutoCollectSeconds = h.autoCollect;
    m.m_dwTimedOut = h.timedOut;
    return Bytes(m);
}

// Both window states are globals that outlive the scene, so they are reset before and after each
// test; otherwise a chip or bet from one test would reach the next.
class CardTablesTest : public fieldtest::FieldFrameTest {
protected:
    static constexpr uint32_t kStart = 100000;

    // The base goes first because it provides m_pScene. The states are reset before the windows
    // are built, since a reset after the build would drop the root handles that the two asserts
    // check.
    void SetUp() override {
        FieldFrameTest::SetUp();
        ClearPictures();
        g_BaccaratWindowState.Reset();
        g_HiLoWindowState.Reset();
        BuildCasinoResultBanner(m_pScene->m_pControlContainer.get());
        m_pScene->BuildBaccaratWindow();
        m_pScene->BuildHiLoWindow();
        ASSERT_TRUE(B().root);
        ASSERT_TRUE(H().root);
        // Tests give their times relative to kStart, so the clock is set last, once everything is
        // built.
        SetNow(kStart);
    }
    void TearDown() override {
        // The slots may hold the address of m_nToken, which dies with this fixture, so they must
        // be emptied before the next test.
        ClearPictures();
        g_CasinoResultBanner.Reset();
        FieldFrameTest::TearDown();
        g_BaccaratWindowState.Reset();
        g_HiLoWindowState.Reset();
    }
    static void ClearPictures() {
        for (CasinoPicture& r : g_aExtraPictures) {
            r = CasinoPicture{};
        }
    }

    static BaccaratWindowState& B() { return g_BaccaratWindowState; }
    static HiLoWindowState& H() { return g_HiLoWindowState; }
    // The byte vector is a temporary that lives only until the call returns, so the handler gets a
    // pointer that is good for the length of the call. The message's type picks the overload.
    void Open(const BaccaratTableMsg& t) { m_pScene->OnReceiveBaccaratOpen(Message(t).data()); }
    void Deal(const BaccaratHandMsg& h) { EXPECT_EQ(m_pScene->OnReceiveBaccaratResult(Message(h).data()), 1); }
    void Open(const HiLoTableMsg& t) { m_pScene->OnReceiveHiLoOpen(Message(t).data()); }
    void Deal(const HiLoHandMsg& h) { EXPECT_EQ(m_pScene->OnReceiveHiLoResult(Message(h).data()), 1); }
    // Calls the control handler directly with the id, so a click on a hidden button reaches the
    // handler too.
    void ClickB(int32_t nId) { EXPECT_EQ(m_pScene->OnBaccaratControl(nId), 1); }
    void ClickH(int32_t nId) { EXPECT_EQ(m_pScene->OnHiLoControl(nId), 1); }
    // One frame of both tables at the game time given.
    void Update(uint32_t uNow) {
        // The clock is moved first so that code reading the game time and code using the argument
        // see the same moment.
        SetNow(uNow);
        m_pScene->UpdateBaccaratWindow(uNow);
        m_pScene->UpdateHiLoWindow(uNow);
    }
    // Frames every 10 ms from uFrom up to and including uUntil.
    void RunUntil(uint32_t uFrom, uint32_t uUntil) {
        // uUntil gets a frame only when it lies a multiple of 10 ms after uFrom: 0 to 1800 gives
        // 181 frames, the last at 1800.
        for (uint32_t t = uFrom; t <= uUntil; t += 10) {
            Update(t);
        }
    }
    static std::string TextOf(SText* p) { return p != nullptr && p->GetText() != nullptr ? p->GetText() : ""; }
    static bool Shown(const SControl* p) { return p != nullptr && p->IsVisible() != 0; }
    // Reads the first label's colour and does not check for null, so the text must exist.
    static uint32_t ColourOf(const SText* p) { return p->m_aLabels[0].m_dwTextColor; }
    // The sent messages of one type, each checked for its size and header, as their 32-bit fields after it.
    std::vector<std::vector<int32_t>> SentOf(uint16_t wType, size_t uSize) {
        std::vector<std::vector<int32_t>> v;
        // Reading takes the messages out of the record: a second call sees only what was sent in
        // between, and messages of other types are lost with it.
        for (const std::vector<uint8_t>& m : Sent()) {
            if (GetMsgType(m.data()) != wType) {
                continue;
            }
            EXPECT_EQ(m.size(), uSize);
            EXPECT_EQ(GetMsgSize(m.data()), uSize);
            EXPECT_EQ(GetMsgId(m.data()), kOwnClientId);
            std::vector<int32_t> vFields;
            // The header fills the first 12 bytes. A 36-byte bet therefore gives (36 - 12) / 4 = 6
            // fields.
            for (size_t o = 12; o + 4 <= m.size(); o += 4) {
                vFields.push_back(int32_t(GetMsgU32(m.data(), o)));
            }
            v.push_back(vFields);
        }
        return v;
    }
    // A token texture in an extra picture slot, so a card there shows as a picture.
    void FillPicture(int32_t nIndex) {
        // The address of an int stands in for a texture. It is good for a null test but must never
        // be used as a real texture.
        g_aExtraPictures[nIndex].m_pTexture = reinterpret_cast<plat::IDirect3DTexture9*>(&m_nToken);
        g_aExtraPictures[nIndex].m_nWidth = 70;
        g_aExtraPictures[nIndex].m_nHeight = 95;
    }

private:
    int m_nToken = 0;
};

} // namespace cardtest
