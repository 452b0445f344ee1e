// The Sic Bo table: its control ids, timings and the bets' tables and texts that need no field scene.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t kSicBoWindowId = 61410;
constexpr int32_t kSicBoCurrencyFirstId = 61411; // .. 61413
constexpr int32_t kSicBoStepFirstId = 61414;     // -10000, -1000, +1000, +10000, Min, Max
constexpr int32_t kSicBoRollId = 61420;
constexpr int32_t kSicBoCloseId = 61421;
constexpr int32_t kSicBoBetFirstId = 61422; // .. 61450
constexpr int32_t kSicBoRankingId = 61451;
constexpr int32_t kSicBoGameIndex = 2;
constexpr int32_t kSicBoBetButtons = 29;

constexpr uint32_t kSicBoUnansweredHoldMs = 5000;
constexpr uint32_t kSicBoGiveUpMs = 6000;
constexpr uint32_t kSicBoRevealDelayMs = 1000;
constexpr uint32_t kSicBoRevealLeadMs = 200;
constexpr uint32_t kSicBoRevealStepMs = 250;

enum SicBoBetKind : int32_t {
    kSicBoBig = 0,
    kSicBoSmall = 1,
    kSicBoSingle = 2,
    kSicBoTriple = 3,
    kSicBoAnyTriple = 4,
    kSicBoTotal = 5,
};

// The bet of button 0..28; false (kind and value untouched) for any other button.
bool GetSicBoButtonBet(int32_t nButton, int32_t* pnKind, int32_t* pnValue);
// The entry of the pays table (0..19) and of the returns table (0..17) for a bet; -1 for a bet that has
// none (an unknown kind, or a total outside 4..17).
int32_t GetSicBoPayIndex(int32_t nKind, int32_t nValue);
int32_t GetSicBoReturnIndex(int32_t nKind, int32_t nValue);
// A pay in hundredths, stake included, as odds: "%d:1", or "%d.%d:1" when not whole.
void FormatSicBoOdds(char* szOut, size_t uSize, int32_t nPay);
// The bet's name: "Big 11-17", "Single 3", "Triple 222", "Total 9" ...; empty for an unknown kind.
void GetSicBoBetLabel(char* szOut, size_t uSize, int32_t nKind, int32_t nValue);
// The error text of a non-zero result code.
const char* GetSicBoErrorText(int32_t nCode);
