// The Hi-Lo table: its control ids, its messages (3959 table, 3960 guess, 3961 hand), the window's record
// and the card, multiplier and collect helpers.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"
#include "core/node_ref.h"

class CasinoSharedWindow;
class SFlatButton;
class SPanel;
class SText;

constexpr int32_t kHiLoWindowId = 61660;
constexpr int32_t kHiLoCurrencyFirstId = 61661; // .. 61663
constexpr int32_t kHiLoStepFirstId = 61664;     // -10000, -1000, +1000, +10000, Min, Max
constexpr int32_t kHiLoDealId = 61670;
constexpr int32_t kHiLoHigherId = 61671;
constexpr int32_t kHiLoLowerId = 61672;
constexpr int32_t kHiLoCollectId = 61673;
constexpr int32_t kHiLoCloseId = 61674;
constexpr int32_t kHiLoRankingId = 61675;
constexpr int32_t kHiLoGameIndex = 6;
constexpr int kHiLoHandCards = 21;
constexpr int kHiLoRowSlots = 13;
constexpr int32_t kHiLoCardPictureBase = 200; // + card 0..51
constexpr uint32_t kHiLoRevealMs = 350;
constexpr uint32_t kHiLoRequestHoldMs = 3000;

constexpr uint16_t MSG_HiLoState = 3959;
constexpr uint16_t MSG_HiLoGuess = 3960;
constexpr uint16_t MSG_HiLoResult = 3961;

#pragma pack(push, 1)
struct MsgHiLoState {
    MsgHeader m_header;
    uint32_t m_adwCurrencyOpen[3];
    int32_t m_anMinBet[3];
    int32_t m_anMaxBet[3];
    int32_t m_nStepEdge; // tenths of a percent
    int32_t m_nMaxSteps;
    int32_t m_nPayoutLimit;
    uint32_t m_dwUnread;
    int32_t m_nRoundsLeft; // negative: no daily limit
};
static_assert(sizeof(MsgHiLoState) == 68);

struct MsgHiLoGuess {
    MsgHeader m_header;
    int32_t m_nAction; // 0 deal, 1 higher, 2 lower, 3 collect
    int32_t m_nCurrency;
    int32_t m_nBet;
};
static_assert(sizeof(MsgHiLoGuess) == 24);

struct MsgHiLoResult {
    MsgHeader m_header;
    int32_t m_nResult;    // 0 success, else an error code
    int32_t m_nHandState; // 0 no hand, 1 in play
    int32_t m_nCurrency;
    int32_t m_nStake;
    int32_t m_nStep;
    int32_t m_nMultiplier; // ten-thousandths
    int32_t m_nCardCount;
    int32_t m_anCards[kHiLoHandCards];
    int32_t m_nHigherMultiplier;
    int32_t m_nLowerMultiplier;
    int32_t m_nOutcome;
    int32_t m_nPaid;
    int32_t m_nNet;
    uint32_t m_dwUnread;
    int32_t m_nRoundsLeft;
    int32_t m_nAutoCollectSeconds;
    uint32_t m_dwTimedOut;
};
static_assert(sizeof(MsgHiLoResult) == 160);
static_assert(offsetof(MsgHiLoResult, m_anCards) == 40);
static_assert(offsetof(MsgHiLoResult, m_nHigherMultiplier) == 124);
static_assert(offsetof(MsgHiLoResult, m_nRoundsLeft) == 148);
#pragma pack(pop)

// The window's controls: children of the root, alive while the root is.
struct HiLoControls {
    SPanel* cardPanels[kHiLoRowSlots] = {};
    SText* cardTexts[kHiLoRowSlots] = {};
    SText* stepLine = nullptr;
    SText* resultLine = nullptr;
    SText* rulesLine = nullptr;
    SText* limitsLine = nullptr;
    SText* betLine = nullptr;
    SFlatButton* currencyButtons[3] = {};
    SFlatButton* betSteps[6] = {};
    SFlatButton* dealButton = nullptr;
    SFlatButton* higherButton = nullptr;
    SFlatButton* lowerButton = nullptr;
    SFlatButton* collectButton = nullptr;
    SFlatButton* closeButton = nullptr;
};

struct HiLoTable {
    int32_t currency = 0;
    int32_t bet = 0;
    int32_t currencyOpen[3] = {};
    int32_t minBet[3] = {};
    int32_t maxBet[3] = {};
    int32_t stepEdge = 30;
    int32_t maxSteps = 10;
    int32_t payoutLimit = 0; // 0 or less: none
    int32_t roundsLeft = -1;
    int32_t handState = 0; // 0 no hand, 1 in play
    int32_t stake = 0;
    int32_t step = 0;
    int32_t multiplier = 10000;
    int32_t cards[kHiLoHandCards] = {};
    int32_t cardCount = 0;
    int32_t cardsShown = 0;
    int32_t higherMultiplier = 0;
    int32_t lowerMultiplier = 0;
    int32_t outcome = 0;
    int32_t paid = 0;
    int32_t net = 0;
    int32_t timedOut = 0;
    int32_t autoCollectSeconds = 0;
    int32_t awaitingReply = 0;
    int32_t resultShown = 1;
    uint32_t requestSentAt = 0;
    uint32_t nextRevealAt = 0;
    uint32_t handReceivedAt = 0;
    uint32_t lastCountdownSecond = 0;
};

// The table's record for the program's lifetime; the controls are forgotten with their window.
struct HiLoWindowState : HiLoTable {
    NodeRef<CasinoSharedWindow> root;
    HiLoControls ui;
    void ForgetControls() {
        root.Reset();
        ui = HiLoControls{};
    }
    // test seam: tests go back to the program's start state
    void Reset() {
        ForgetControls();
        static_cast<HiLoTable&>(*this) = HiLoTable{};
    }
};
extern HiLoWindowState g_HiLoWindowState;

// Card 0..51 as rank and suit ("10H", "AS"), at most 8 characters; any other value "?".
void FormatHiLoCardName(char* szOut, size_t uSize, int32_t nCard);
// Ten-thousandths as "%d.%02d" (12345 reads 1.23).
void FormatHiLoMultiplier(char* szOut, size_t uSize, int32_t nValue);
// Stake x multiplier / 10000 in 64 bits, lowered to the payout limit when that is above 0 and smaller.
int64_t GetHiLoCollectAmount(const HiLoTable& t);
// The extra picture of a card: 200 + card, -1 for a value outside 0..51.
int32_t GetHiLoCardPicture(int32_t nCard);
// Shows one card as its picture, or as its name on the plain panel; nothing without panel or text.
void ShowHiLoCard(SPanel* pPanel, SText* pText, int32_t nCard);
