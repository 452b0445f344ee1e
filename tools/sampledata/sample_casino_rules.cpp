// The casino history and gambling ranking replies, and the texts of the rules, history and ranking
// windows (w12-rules).
#include "sampledata/sample_casino_rules.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "casino/casino_rules_messages.h"
#include "sampledata/sample_app.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {

namespace {

// Builds casino history and gambling ranking replies from plain structs, and adds the texts of the
// rules, history and ranking windows. Both builders follow one path: Message makes a zeroed buffer
// with its header, the head fields are copied, then up to a fixed number of rows is written at a
// constant stride, and the row count is set last. The offsets come from the casino message header,
// so a layout change there reaches these samples as well. Values are copied unchecked, which lets
// a caller build replies with odd content.
void PutI32(std::vector<uint8_t>& v, size_t uOffset, int32_t n) {
    SetMsgU32(v.data(), uOffset, static_cast<uint32_t>(n));
}

// Writes the low half first and the high half four bytes on. The value is made unsigned before the
// shift, so a negative net keeps its two's complement bits: -5000000000 is stored as D5FA0E00,
// then FFFFFFFE.
void PutI64(std::vector<uint8_t>& v, size_t uOffset, int64_t n) {
    SetMsgU32(v.data(), uOffset, static_cast<uint32_t>(static_cast<uint64_t>(n)));
    SetMsgU32(v.data(), uOffset + 4, static_cast<uint32_t>(static_cast<uint64_t>(n) >> 32));
}

// The zero fill matters: rows beyond those given and the rest of a short name are left as zeros.
// The size must fit in 16 bits, as 684 and 348 do.
std::vector<uint8_t> Message(uint16_t wType, size_t uSize) {
    std::vector<uint8_t> v(uSize, 0);
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(uSize));
    SetMsgU16(v.data(), 4, wType);
    return v;
}

// All of these numbers lie above the binary table's 2000 entries: they go into "UI\strdef.txt".
const std::pair<int, const char*> kTexts[] = {
    {2093, "Close"},
    {2139, "Return %d.%d%%"},
    {2170, "Gambling Ranking"},
    {2171, "Rank"},
    {2172, "Character"},
    {2173, "Net"},
    {2174, "Rounds"},
    {2176, "Top Winners"},
    {2177, "Top Losers"},
    {2178, "The gambling ranking is not open right now"},
    {2179, "Period: all time"},
    {2180, "This week: %s - %s"},
    {2181, "This month: %s - %s"},
    {2182, "You: No. %d   net %s   %d rounds"},
    {2183, "You: not on this list   net %s   %d rounds"},
    {2184, "You: no rounds played yet"},
    {2185, "Page %d / %d"},
    {2186, "Nobody on this list yet"},
    {2420, "%s - Rules"},
    {2422, "Currencies and bet range (current server settings):"},
    {2423, "  %s: %s - %s"},
    {2424, "  %s: not available"},
    {2425, "Rounds left today: %d"},
    {2426, "No daily limit"},
    {2428, "All results are decided by the server."},
    {2430, "Choose a currency and the bet, then press Deal; you play against the banker."},
    {2431, "Tiles: 1-9 dots and the white dragon; two tiles each."},
    {2432, "Dots count face value, white dragon 0.5; only the units digit counts (6+7=3)."},
    {2433, "More points wins; a win pays 1:1."},
    {2434, "Equal points and the pair bonus follow the server settings."},
    {2435, "Fee %d%%: taken from a win with %d.%d points or more"},
    {2436, "No fee"},
    {2440, "Choose a currency and the bet per spin, then press Spin."},
    {2441, "Three of a kind pays (bet x, stake included):"},
    {2442, "Three %s x%s"},
    {2443, "Any two cherries x%s"},
    {2444, "One cherry x%s"},
    {2445, "The bet range is per spin."},
    {2470, "Beat the dealer: get closer to 21 without going over."},
    {2471, "A is 1 or 11, J/Q/K are 10. A win pays 1:1, a tie returns the bet."},
    {2472, "Blackjack (21 with the first two cards) pays %s."},
    {2473, "Hit: one more card. Stand: stop. Double: twice the bet, one card only."},
    {2474, "The dealer draws to 17 and %s on a soft 17."},
    {2475, "No action for a while (server setting) stands automatically."},
    {2303, "hits"},
    {2304, "stands"},
    {2510, "%s - History"},
    {2511, "Dice %d-%d-%d"},
    {2512, "No. %d (%d spots)"},
    {2513, "You %d : Dealer %d"},
    {2514, "Player %d : Banker %d"},
    {2515, "Collected after %d right"},
    {2516, "Wrong after %d right"},
    {2517, "Horse %d, winner %d"},
    {2518, "Horse %d, refunded"},
    {2520, "Player %d.%d : Banker %d.%d"},
    {2521, "This game|All games|Recent races"},
    {2522, "Time|Game|Bet|Result|Net"},
    {2523, "Today's net: %s"},
    {2524, "No records yet."},
    {2525, "Race %d"},
    {2526, "Race|Time|Finish (1st 2nd 3rd)|Gold pool|Gold pays"},
    {2527, "%d  %d  %d"},
    {2528, "Refunded"},
    {2792, "Page %d / %d"},
    {2793, "Loading..."},
};

bool WriteTexts(const std::filesystem::path& folder) {
    return AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), kTexts);
}

} // namespace

// Rounds and races use the same row area, and nKind does not choose between them here. A caller
// should fill just the vector that matches the kind it sets.
std::vector<uint8_t> BuildCasinoHistoryMessage(const SampleCasinoHistory& h) {
    std::vector<uint8_t> v = Message(MSG_CasinoHistory, kCasinoHistorySize);
    PutI32(v, kCasinoHistoryKind, h.nKind);
    PutI32(v, kCasinoHistoryPage, h.nPage);
    PutI32(v, kCasinoHistoryTotal, h.nTotal);
    for (size_t c = 0; c < 3; ++c) {
        PutI32(v, kCasinoHistoryNetToday + 4 * c, h.aNetToday[c]);
    }
    // Rows past the limit are dropped without an error, which keeps the writes inside the message:
    // 12 rounds give 10 rows and a count of 10.
    const size_t uRounds = std::min<size_t>(h.vRounds.size(), kCasinoHistoryRowCount);
    for (size_t r = 0; r < uRounds; ++r) {
        const size_t o = kCasinoHistoryFirstRow + kCasinoHistoryRowBytes * r;
        const SampleHistoryRound& row = h.vRounds[r];
        SetMsgU32(v.data(), o + kHistoryRowTime, row.uTime);
        PutI32(v, o + kHistoryRowGame, row.nGame);
        PutI32(v, o + kHistoryRowCurrency, row.nCurrency);
        PutI32(v, o + kHistoryRowBet, row.nBet);
        PutI32(v, o + kHistoryRowNet, row.nNet);
        for (size_t d = 0; d < 8; ++d) {
            PutI32(v, o + kHistoryRowDetails + 4 * d, row.aDetails[d]);
        }
    }
    const size_t uRaces = std::min<size_t>(h.vRaces.size(), kCasinoHistoryRowCount);
    // Starts again at the first row, so where both vectors are filled the races are written over
    // the rounds.
    for (size_t r = 0; r < uRaces; ++r) {
        const size_t o = kCasinoHistoryFirstRow + kCasinoHistoryRowBytes * r;
        const SampleHistoryRace& row = h.vRaces[r];
        SetMsgU32(v.data(), o + kRaceRowTime, row.uTime);
        PutI32(v, o + kRaceRowPool, row.nPool);
        for (size_t p = 0; p < 3; ++p) {
            PutI32(v, o + kRaceRowPlaced + 4 * p, row.aPlaced[p]);
        }
        PutI32(v, o + kRaceRowNumber, row.nNumber);
        PutI32(v, o + kRaceRowPays, row.nPays);
    }
    // One of the two is normally 0, so the larger is the number of rows written.
    const int32_t nRows = static_cast<int32_t>(std::max(uRounds, uRaces));
    // An override changes the count alone, not the rows: three rounds with an override of 11 still
    // give three rows under a count of 11. As -1 means no override, it cannot itself be sent as a
    // count; other negative values can.
    PutI32(v, kCasinoHistoryRows, h.nRowsOverride != -1 ? h.nRowsOverride : nRows);
    return v;
}

// The period, page count and own place are taken as given and not derived from the rows, so a
// caller must keep them in step where that matters.
std::vector<uint8_t> BuildGamblingRankingMessage(const SampleGambleRanking& g) {
    std::vector<uint8_t> v = Message(MSG_GamblingRanking, kGamblingRankingSize);
    PutI32(v, kRankingClosed, g.nClosed);
    PutI32(v, kRankingCurrency, g.nCurrency);
    PutI32(v, kRankingBoard, g.nBoard);
    PutI32(v, kRankingPage, g.nPage);
    PutI32(v, kRankingPageCount, g.nPageCount);
    PutI32(v, kRankingPeriodKind, g.nPeriodKind);
    PutI32(v, kRankingPeriodStart, g.nPeriodStart);
    PutI32(v, kRankingPeriodEnd, g.nPeriodEnd);
    const size_t uRows = std::min<size_t>(g.vRows.size(), kRankingRowCount);
    for (size_t r = 0; r < uRows; ++r) {
        const size_t o = kRankingFirstRow + kRankingRowBytes * r;
        const SampleRankingRow& row = g.vRows[r];
        // Copies bytes without a terminator. A shorter name is ended by the zeros already in the
        // buffer, while one of 16 bytes or more is cut to 16 and gets no zero from this copy, so a
        // reader has to limit the length itself.
        std::memcpy(v.data() + o + kRankingRowName, row.strName.data(), std::min<size_t>(row.strName.size(), 16));
        PutI32(v, o + kRankingRowRounds, row.nRounds);
        PutI64(v, o + kRankingRowNet, row.nNet);
    }
    // Counts the rows after the cut to the limit, unless the caller overrides it as in the history
    // reply.
    PutI32(v, kRankingRows, g.nRowsOverride != -1 ? g.nRowsOverride : static_cast<int32_t>(uRows));
    PutI32(v, kRankingOwnPlace, g.nOwnPlace);
    PutI32(v, kRankingOwnRounds, g.nOwnRounds);
    // Nets here take 64 bits, in the rows too, unlike the 32-bit nets of the history, so the next
    // field must lie at least eight bytes on.
    PutI64(v, kRankingOwnNet, g.nOwnNet);
    return v;
}

// Only texts reach the disk; the two replies exist just in memory for their callers. Texts 2303
// and 2304 are also in the blackjack list with the same words, so either writer may run first.
bool WriteCasinoRulesFiles(const std::filesystem::path& folder) {
    return WriteTexts(folder);
}

} // namespace sampledata
