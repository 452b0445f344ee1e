// The baccarat table: its control ids, its messages (3956 table, 3957 bet, 3958 hand), the window's record
// and the card, points, deal order and odds helpers.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"
#include "core/node_ref.h"

class CasinoSharedWindow;
class SButton;
class SFlatButton;
class SPanel;
class SText;

constexpr int32_t kBaccaratWindowId = 61610;
constexpr int32_t kBaccaratCurrencyFirstId = 61611; // .. 61613
constexpr int32_t kBaccaratStepFirstId = 61614;     // -10000, -1000, +1000, +10000, Min, Max
constexpr int32_t kBaccaratDealId = 61620;
constexpr int32_t kBaccaratClearId = 61621;
constexpr int32_t kBaccaratCloseId = 61622;
constexpr int32_t kBaccaratRankingId = 61623;
constexpr int32_t kBaccaratSpotFirstId = 61624; // .. 61628
constexpr int32_t kBaccaratGameIndex = 5;
constexpr int kBaccaratSpotCount = 5;
constexpr int kBaccaratSideCards = 3;
constexpr int32_t kBaccaratCardPictureBase = 200; // + card 0..51
constexpr uint32_t kBaccaratRevealMs = 450;
constexpr uint32_t kBaccaratRequestHoldMs = 3000;

constexpr uint16_t MSG_BaccaratState = 3956;
constexpr uint16_t MSG_BaccaratBet = 3957;
constexpr uint16_t MSG_BaccaratResult = 3958;

#pragma pack(push, 1)
struct MsgBaccaratState {
    MsgHeader m_header;
    uint32_t m_adwCurrencyOpen[3];
    int32_t m_anMinBet[3];      // per spot
    int32_t m_anMaxBet[3];      // per round
    int32_t m_anSpotPays[5];    // hundredths of the stake, stake included
    int32_t m_anSpotReturns[5]; // tenths of a percent
    int32_t m_nDecks;
    int32_t m_nRoundsLeft; // negative: no daily limit
};
static_assert(sizeof(MsgBaccaratState) == 96);

struct MsgBaccaratBet {
    MsgHeader m_header;
    int32_t m_nCurrency;
    int32_t m_anBets[5]; // Player, Banker, Tie, Player Pair, Banker Pair
};
static_assert(sizeof(MsgBaccaratBet) == 36);

struct MsgBaccaratResult {
    MsgHeader m_header;
    int32_t m_nResult; // 0 success, else an error code
    int32_t m_nCurrency;
    uint8_t m_abyUnread1[20];
    int32_t m_nPlayerCardCount;
    int32_t m_anPlayerCards[3];
    int32_t m_nBankerCardCount;
    int32_t m_anBankerCards[3];
    int32_t m_nPlayerPoints;
    int32_t m_nBankerPoints;
    int32_t m_nWinner; // 0 Player, 1 Banker, 2 Tie
    uint32_t m_dwPlayerPair;
    uint32_t m_dwBankerPair;
    int32_t m_nStake;
    int32_t m_nPaid;
    int32_t m_nNet;
    uint32_t m_dwUnread2;
    int32_t m_nRoundsLeft;
};
static_assert(sizeof(MsgBaccaratResult) == 112);
static_assert(offsetof(MsgBaccaratResult, m_nPlayerCardCount) == 40);
static_assert(offsetof(MsgBaccaratResult, m_nBankerCardCount) == 56);
static_assert(offsetof(MsgBaccaratResult, m_nPlayerPoints) == 72);
static_assert(offsetof(MsgBaccaratResult, m_nStake) == 92);
static_assert(offsetof(MsgBaccaratResult, m_nRoundsLeft) == 108);
#pragma pack(pop)

// The window's controls: children of the root, alive while the root is.
struct BaccaratControls {
    SPanel* cardPanels[6] = {}; // player positions 0..2, then banker positions 0..2
    SText* cardTexts[6] = {};
    SText* sideLabels[2] = {};
    SText* spotAmounts[kBaccaratSpotCount] = {};
    SButton* spotButtons[kBaccaratSpotCount] = {};
    SText* lines[5] = {}; // 0 totals, 1 result line, 2 pays, 3 returns, 4 decks and rounds
    SText* chipLine = nullptr;
    SFlatButton* currencyButtons[3] = {};
    SFlatButton* chipSteps[6] = {};
};

struct BaccaratTable {
    int32_t currency = 0;
    int32_t chip = 0;
    int32_t spotBets[kBaccaratSpotCount] = {};
    int32_t currencyOpen[3] = {};
    int32_t minPerSpot[3] = {};
    int32_t maxPerRound[3] = {};
    int32_t spotPays[kBaccaratSpotCount] = {};
    int32_t spotReturns[kBaccaratSpotCount] = {};
    int32_t decks = 8;
    int32_t roundsLeft = -1;
    int32_t handPresent = 0;
    int32_t cards[6] = {}; // player cards, then banker cards
    int32_t playerCardCount = 0;
    int32_t bankerCardCount = 0;
    int32_t playerPoints = 0;
    int32_t bankerPoints = 0;
    int32_t winner = -1;
    int32_t playerPair = 0;
    int32_t bankerPair = 0;
    int32_t stake = 0;
    int32_t paid = 0;
    int32_t net = 0;
    int32_t cardsRevealed = 0;
    int32_t resultShown = 1;
    int32_t awaitingReply = 0;
    uint32_t dealSentAt = 0;
    uint32_t nextRevealAt = 0;
};

// The table's record for the program's lifetime; the controls are forgotten with their window.
struct BaccaratWindowState : BaccaratTable {
    NodeRef<CasinoSharedWindow> root;
    BaccaratControls ui;
    // Forgets the window and its controls, keeping the table and the last hand.
    void ForgetControls() {
        root.Reset();
        ui = BaccaratControls{};
    }
    // Forgets everything.
    // test seam: tests go back to the program's start state
    void Reset() {
        ForgetControls();
        static_cast<BaccaratTable&>(*this) = BaccaratTable{};
    }
};
extern BaccaratWindowState g_BaccaratWindowState;

// Card 0..51 as rank and suit ("10H", "AS"), at most 8 characters; any other value "?".
void FormatBaccaratCardName(char* szOut, size_t uSize, int32_t nCard);
// Ranks A..9 count 1..9, 10 to K count 0; a value outside 0..51 counts 0.
int32_t GetBaccaratCardPoints(int32_t nCard);
// Where dealt card n goes: side 0 Player or 1 Banker, position 0..2.
void GetBaccaratDealSlot(int32_t n, int32_t nPlayerCount, int32_t* pnSide, int32_t* pnPosition);
int32_t GetBaccaratCardCount(const BaccaratTable& t);
// The five spot bets added in 64 bits.
int64_t GetBaccaratTotalBet(const BaccaratTable& t);
// A pay in hundredths, stake included, as "q.rr:1" or "q:1" (200 reads 1:1).
void FormatBaccaratOdds(char* szOut, size_t uSize, int32_t nPay);
// Spot 0..4's name; an index outside gives "".
const char* GetBaccaratSpotName(int32_t nSpot);
// The extra picture of a card: 200 + card, -1 for a value outside 0..51.
int32_t GetBaccaratCardPicture(int32_t nCard);
// Shows one card as its picture, or as its name on the plain panel; nothing without panel or text.
void ShowBaccaratCard(SPanel* pPanel, SText* pText, int32_t nCard);
