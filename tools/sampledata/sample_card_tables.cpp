// The baccarat and Hi-Lo tables' sample texts and server messages.
#include "sampledata/sample_card_tables.h"

#include <utility>

#include "sampledata/sample_text_table.h"

namespace sampledata {
namespace {

// Supplies the numbered texts of the baccarat and Hi-Lo tables and builds their server messages
// byte by byte at fixed offsets. Each builder gets a zeroed buffer with its header from Message
// and fills in fields with Put32; the two state messages share the currency limits through
// PutLimits. Fields a builder does not set therefore go out as 0. The texts take a separate path,
// through WriteCardTableFiles into the text table.
const std::pair<int, const char*> kTexts[] = {
    {2093, "Close"},
    {2109, "Min"},
    {2110, "Max"},
    {2122, "Bet: %d   (min %d, max %d)"},
    {2132, "This currency is not available"},
    {2133, "Bet out of range"},
    {2134, "Not enough funds"},
    {2137, "Balance would exceed the limit"},
    {2175, "Ranking"},
    {2262, "Go back to the table and try again"},
    {2264, "No rounds left today"},
    {2265, "   Rounds left today: %d"},
    {2266, "This bet is not offered right now"},
    {2271, "Clear"},
    {2279, "Chip: %s"},
    {2280, "Total bet: %s   (min %d per spot, max %d per round)"},
    {2285, "Place your bets on the table first"},
    {2291, "Deal"},
    {2308, "Finish the current hand first"},
    {2309, "Please wait a moment"},
    {2360, "Baccarat"},
    {2361, "Player"},
    {2362, "Banker"},
    {2363, "Tie"},
    {2364, "P Pair"},
    {2365, "B Pair"},
    {2366, "%s wins"},
    {2367, "Tie"},
    {2369, "Pays: Player %s  Banker %s  Tie %s  Pairs %s"},
    {2370, "Return: Player %d.%d%%  Banker %d.%d%%  Tie %d.%d%%  Pairs %d.%d%%"},
    {2371, "%d decks, reshuffled every round; a tie returns the player / banker bets"},
    {2372, "The baccarat table is not open right now"},
    {2373, "   Paid %d (net %s)"},
    {2380, "Hi-Lo"},
    {2381, "Higher"},
    {2382, "Lower"},
    {2383, "Collect"},
    {2384, "Step %d/%d   Multiplier x%s   Collect now: %s"},
    {2385, "Right! x%s"},
    {2386, "Wrong (-%d)"},
    {2387, "Collected %d (net %s)"},
    {2388, "Last step reached - collected automatically: %d"},
    {2389, "Payout limit reached - collected automatically: %d"},
    {2390, "Ace lowest, King highest, the same rank loses. Each step returns %d.%d%%"},
    {2391, "Up to %d steps, payout limit %s"},
    {2392, "   Auto collect in %d s"},
    {2393, "Time ran out - collected automatically"},
    {2394, "The hi-lo table is not open right now"},
    {2395, "That guess cannot win"},
    {2480, "Bet on Player, Banker, Tie or the pairs; several spots per round."},
    {2481, "A = 1, 2-9 face value, 10/J/Q/K = 0; only the units digit counts."},
    {2482, "Third cards follow the standard rules; the side closer to 9 wins."},
    {2483, "Pair: the first two cards of that side have the same rank."},
    {2484, "Pays: Player %s  Banker %s  Tie %s  P Pair %s  B Pair %s"},
    {2490, "Bet, then guess whether the next card is higher or lower."},
    {2491, "Each right guess raises the multiplier; collect at any time."},
    {2492, "A wrong guess loses; collecting before any guess returns the bet."},
    {2493, "Multiplier per step = 13 / winning ranks x (1 - %d.%d%%)"},
};

// Stores the low 32 bits, low byte first, so -1 becomes four FF bytes. The 64-bit parameter takes
// signed, unsigned and size values alike without a narrowing cast at the call. The offset is not
// checked: all four bytes must lie inside the message.
void Put32(Bytes& v, size_t uOffset, int64_t n) {
    const uint32_t dw = uint32_t(n);
    for (int i = 0; i < 4; ++i) {
        v[uOffset + size_t(i)] = uint8_t(dw >> (8 * i));
    }
}

// The size must be at least 4 for the header bytes and fit in 16 bits. It counts the header too:
// 112 is stored as 70 00.
Bytes Message(uint16_t wType, size_t uSize) {
    Bytes v(uSize, 0);
    v[0] = uint8_t(uSize);
    v[1] = uint8_t(uSize >> 8);
    v[2] = uint8_t(wType);
    v[3] = uint8_t(wType >> 8);
    return v;
}

// Three arrays of three, indexed by currency: open flags from 12, minimums from 24, maximums from
// 36. Currency 1 thus has its minimum 10 at 28 and its maximum 5000 at 40. The block ends at 48,
// where both state messages go on with their own fields.
void PutLimits(Bytes& v) {
    const int32_t anMin[3] = {100, 10, 1};
    const int32_t anMax[3] = {50000, 5000, 500};
    for (size_t i = 0; i < 3; ++i) {
        Put32(v, 12 + 4 * i, 1);
        Put32(v, 24 + 4 * i, anMin[i]);
        Put32(v, 36 + 4 * i, anMax[i]);
    }
}

} // namespace

Bytes BuildBaccaratStateMessage(int32_t nRoundsLeft) {
    Bytes v = Message(3956, 96);
    PutLimits(v);
    // Both arrays run Player, Banker, Tie, then the two pairs. Pays are hundredths of the bet with
    // the stake included, so 195 is 1.95 times the bet; returns are tenths of a percent, so 988 is
    // 98.8 %.
    const int32_t anPays[5] = {200, 195, 900, 1200, 1200};
    const int32_t anReturns[5] = {988, 989, 856, 896, 896};
    for (size_t i = 0; i < 5; ++i) {
        Put32(v, 48 + 4 * i, anPays[i]);
        Put32(v, 68 + 4 * i, anReturns[i]);
    }
    Put32(v, 88, 8);
    Put32(v, 92, nRoundsLeft);
    return v;
}

// A card is 13 * suit + rank with the ace as rank 0, as in the card pictures: 20 is the eight of
// hearts, 12 the king of spades. Card counts stand at 40 and 56, ahead of their cards, and the
// totals at 72 and 76. The player's 7 + 8 counts 5 and draws the 2 for 7; the banker's 6 stands
// against a third card of 2. Stake 1000 at 200 hundredths pays 2000, net 1000.
Bytes BuildBaccaratThirdCardMessage() {
    Bytes v = Message(3958, 112);
    Put32(v, 16, 0);
    Put32(v, 40, 3);
    Put32(v, 44, 6);
    Put32(v, 48, 20);
    Put32(v, 52, 1);
    Put32(v, 56, 2);
    Put32(v, 60, 12);
    Put32(v, 64, 18);
    Put32(v, 72, 7);
    Put32(v, 76, 6);
    Put32(v, 80, 0);
    Put32(v, 92, 1000);
    Put32(v, 96, 2000);
    Put32(v, 100, 1000);
    Put32(v, 108, 4);
    return v;
}

// Cards, totals and amounts stay 0; only the code and the rounds left are set, the latter at the
// same offset as in the result with cards.
Bytes BuildBaccaratErrorMessage(int32_t nCode, int32_t nRoundsLeft) {
    Bytes v = Message(3958, 112);
    Put32(v, 12, nCode);
    Put32(v, 108, nRoundsLeft);
    return v;
}

Bytes BuildHiLoStateMessage(int32_t nPayoutLimit, int32_t nRoundsLeft) {
    Bytes v = Message(3959, 68);
    PutLimits(v);
    Put32(v, 48, 30);
    Put32(v, 52, 10);
    Put32(v, 56, nPayoutLimit);
    Put32(v, 64, nRoundsLeft);
    return v;
}

// Copies the hand as given without checking that step, cards, multiplier and amounts agree, so a
// caller must set them to match if it wants a consistent hand.
Bytes BuildHiLoResultMessage(const HiLoSampleHand& h) {
    Bytes v = Message(3961, 160);
    Put32(v, 12, h.result);
    Put32(v, 16, h.state);
    Put32(v, 20, h.currency);
    Put32(v, 24, h.stake);
    Put32(v, 28, h.step);
    Put32(v, 32, h.multiplier);
    Put32(v, 36, int64_t(h.cards.size()));
    // There is room for 21 cards: 40 + 4 * 21 = 124, where the next field begins.
    for (size_t i = 0; i < h.cards.size() && i < 21; ++i) {
        Put32(v, 40 + 4 * i, h.cards[i]);
    }
    Put32(v, 124, h.higher);
    Put32(v, 128, h.lower);
    Put32(v, 132, h.outcome);
    Put32(v, 136, h.paid);
    Put32(v, 140, h.net);
    Put32(v, 148, h.roundsLeft);
    Put32(v, 152, h.autoCollectSeconds);
    Put32(v, 156, h.timedOut);
    return v;
}

bool WriteCardTableFiles(const std::filesystem::path& folder) {
    return AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), kTexts);
}

} // namespace sampledata
