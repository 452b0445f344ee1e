// The rules text: its 16 lines, the bet range and daily limit lines, and the lines of the five tables
// whose settings the shell reads.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "casino/casino_format.h"
#include "casino/casino_rules.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"

namespace {

// Builds the rules text line by line from a table's settings. AddCasinoTableRules picks the
// table's function, which adds the fixed rules, then the odds and rates, and ends with the bet
// limits and, except for Tui Tong Zi, the daily limit. Wording is looked up by string id with a
// built-in default beside it. The add methods all end in AddFormatted, which writes the next free
// line of the CasinoRulesText, so the order of the calls is the order on screen.
constexpr int kTitleIds[kCasinoGameCount] = {2086, 2120, 2250, 2270, 2290, 2360, 2380, 2400};
constexpr const char* kTitleDefaults[kCasinoGameCount] = {"Tui Tong Zi", "Slot Machine", "Sic Bo", "Roulette",
                                                          "Blackjack",   "Baccarat",     "Hi-Lo",  "Horse Race"};
// Indexed by symbol number, in the same order as the first six slot machine pays.
constexpr const char* kSymbolDefaults[6] = {"Cherry", "Lemon", "Bell", "BAR", "7", "Diamond"};

const char* SymbolName(int nSymbol) {
    return GetCasinoSymbolText(nSymbol);
}

// A rate in tenths of a percent as its two "%d.%d" parts.
int Whole(int32_t nRate) {
    return nRate / 10;
}
// Together with Whole, a rate of 965 gives 96 and 5, printed as "96.5".
int Tenth(int32_t nRate) {
    return nRate % 10;
}

void AddTuiTongZi(const CasinoRulesSettings& s, CasinoRulesText& text) {
    text.AddPlainLine(2430, "Choose a currency and the bet, then press Deal; you play against the banker.");
    text.AddPlainLine(2431, "Tiles: 1-9 dots and the white dragon; two tiles each.");
    text.AddPlainLine(2432, "Dots count face value, white dragon 0.5; only the units digit counts (6+7=3).");
    text.AddPlainLine(2433, "More points wins; a win pays 1:1.");
    text.AddPlainLine(2434, "Equal points and the pair bonus follow the server settings.");
    // A fee of 0 or less prints "No fee" and leaves the threshold unread. With a fee, a threshold
    // of 13 half points prints as 6.5 and one of 12 as 6.0.
    if (s.feePercent >= 1) {
        // The threshold is in half points.
        text.AddTextLine(2435, "Fee %d%%: taken from a win with %d.%d points or more", s.feePercent, s.feeThreshold / 2,
                         s.feeThreshold % 2 != 0 ? 5 : 0);
    } else {
        text.AddPlainLine(2436, "No fee");
    }
    AppendCasinoBetLimits(text, s.offered, s.minimum, s.maximum);
}

void AddSlotMachine(const CasinoRulesSettings& s, CasinoRulesText& text) {
    text.AddPlainLine(2440, "Choose a currency and the bet per spin, then press Spin.");
    text.AddPlainLine(2441, "Three of a kind pays (bet x, stake included):");
    // Two symbols share a line to save space: pair 1 covers symbols 2 and 3, Bell and BAR. The
    // left entry is padded to 30 characters so that the right column lines up.
    for (int nPair = 0; nPair < 3; ++nPair) {
        char aszEntries[2][64];
        for (int k = 0; k < 2; ++k) {
            const int nSymbol = 2 * nPair + k;
            char szPay[24];
            FormatCasinoOddsValue(szPay, sizeof(szPay), s.pays[nSymbol]);
            FormatStringById(aszEntries[k], sizeof(aszEntries[k]), 2442, "Three %s x%s", SymbolName(nSymbol), szPay);
        }
        text.AddLine("  %-30s%s", aszEntries[0], aszEntries[1]);
    }
    char szTwo[24];
    char szOne[24];
    // The two cherry pays follow the six symbol pays, at indexes 6 and 7.
    FormatCasinoOddsValue(szTwo, sizeof(szTwo), s.pays[6]);
    FormatCasinoOddsValue(szOne, sizeof(szOne), s.pays[7]);
    char szTwoLine[64];
    char szOneLine[64];
    FormatStringById(szTwoLine, sizeof(szTwoLine), 2443, "Any two cherries x%s", szTwo);
    FormatStringById(szOneLine, sizeof(szOneLine), 2444, "One cherry x%s", szOne);
    text.AddLine("  %-30s%s", szTwoLine, szOneLine);
    text.AddTextLine(2139, "Return %d.%d%%", Whole(s.returns[0]), Tenth(s.returns[0]));
    text.AddPlainLine(2445, "The bet range is per spin.");
    AppendCasinoBetLimits(text, s.offered, s.minimum, s.maximum);
    AppendCasinoDailyLimit(text, s.roundsLeft);
}

// "  " and "%d=%s   " for each total of first..last, the odds of total t at pay index t + 2.
void AddSicBoTotals(const CasinoRulesSettings& s, CasinoRulesText& text, int nFirst, int nLast) {
    char szLine[kCasinoRulesLineBytes] = "  ";
    size_t uUsed = std::strlen(szLine);
    for (int t = nFirst; t <= nLast && uUsed + 1 < sizeof(szLine); ++t) {
        char szOdds[24];
        FormatCasinoOdds(szOdds, sizeof(szOdds), s.pays[t + 2]);
        const int n = std::snprintf(szLine + uUsed, sizeof(szLine) - uUsed, "%d=%s   ", t, szOdds);
        // snprintf returns the length it wanted to write, which can exceed the room left. Capping
        // it at the last byte keeps the next write inside szLine and ends the loop once the line
        // is full; a failed call adds nothing.
        uUsed = n > 0 ? std::min(sizeof(szLine) - 1, uUsed + size_t(n)) : uUsed;
    }
    text.AddLine("%s", szLine);
}

void AddSicBo(const CasinoRulesSettings& s, CasinoRulesText& text) {
    char aszOdds[6][24];
    // Indexes 0 to 5 are big/small, a single number on one, two and three dice, a specific triple
    // and any triple.
    for (int i = 0; i < 6; ++i) {
        FormatCasinoOdds(aszOdds[i], sizeof(aszOdds[i]), s.pays[i]);
    }
    text.AddPlainLine(2450, "Three dice are rolled. Pick one bet and the amount, then press Roll.");
    text.AddTextLine(2451, "Big (11-17) / Small (4-10): %s", aszOdds[0]);
    text.AddTextLine(2452, "Single number: on 1 die %s, 2 dice %s, 3 dice %s", aszOdds[1], aszOdds[2], aszOdds[3]);
    text.AddTextLine(2453, "Specific triple %s, any triple %s", aszOdds[4], aszOdds[5]);
    text.AddPlainLine(2454, "Total (total=odds):");
    // The totals are split where Small ends and Big begins, which also keeps each line short.
    AddSicBoTotals(s, text, 4, 10);
    AddSicBoTotals(s, text, 11, 17);
    if (s.flag != 0) {
        text.AddPlainLine(2260, "Big / Small lose on a triple.");
    } else {
        text.AddPlainLine(2455, "Big / Small still count on a triple.");
    }
    // The any triple rate is at index 3; index 2 is not printed.
    text.AddTextLine(2456, "Return: big/small %d.%d%%, single %d.%d%%, any triple %d.%d%%", Whole(s.returns[0]),
                     Tenth(s.returns[0]), Whole(s.returns[1]), Tenth(s.returns[1]), Whole(s.returns[3]),
                     Tenth(s.returns[3]));
    AppendCasinoBetLimits(text, s.offered, s.minimum, s.maximum);
    AppendCasinoDailyLimit(text, s.roundsLeft);
}

void AddRoulette(const CasinoRulesSettings& s, CasinoRulesText& text) {
    char aszOdds[3][24];
    // The order is even-money bets, dozens, single number, and the return rates below use the same
    // order.
    for (int i = 0; i < 3; ++i) {
        FormatCasinoOdds(aszOdds[i], sizeof(aszOdds[i]), s.pays[i]);
    }
    text.AddPlainLine(2460, "European wheel 0-36. Put chips on the table, then press Spin.");
    text.AddTextLine(2461, "Red/black, odd/even, 1-18/19-36: %s (0 loses)", aszOdds[0]);
    text.AddTextLine(2462, "Dozens 1-12 / 13-24 / 25-36: %s", aszOdds[1]);
    text.AddTextLine(2463, "Single number 0-36: %s", aszOdds[2]);
    text.AddTextLine(2284, "Return: outside %d.%d%%, dozens %d.%d%%, numbers %d.%d%%", Whole(s.returns[0]),
                     Tenth(s.returns[0]), Whole(s.returns[1]), Tenth(s.returns[1]), Whole(s.returns[2]),
                     Tenth(s.returns[2]));
    text.AddPlainLine(2464, "Bet several spots; minimum is per spot, maximum is the round total.");
    AppendCasinoBetLimits(text, s.offered, s.minimum, s.maximum);
    AppendCasinoDailyLimit(text, s.roundsLeft);
}

void AddBlackjack(const CasinoRulesSettings& s, CasinoRulesText& text) {
    text.AddPlainLine(2470, "Beat the dealer: get closer to 21 without going over.");
    text.AddPlainLine(2471, "A is 1 or 11, J/Q/K are 10. A win pays 1:1, a tie returns the bet.");
    // Only the exact value 220 prints 6:5; everything else, 0 included, prints 3:2.
    text.AddTextLine(2472, "Blackjack (21 with the first two cards) pays %s.", s.blackjackPay == 220 ? "6:5" : "3:2");
    text.AddPlainLine(2473, "Hit: one more card. Stand: stop. Double: twice the bet, one card only.");
    // The verb is looked up separately and inserted, so a translation of 2474 has to read well
    // with either word.
    text.AddTextLine(2474, "The dealer draws to 17 and %s on a soft 17.",
                     s.flag != 0 ? GetStringById(2303, "hits") : GetStringById(2304, "stands"));
    text.AddPlainLine(2475, "No action for a while (server setting) stands automatically.");
    text.AddTextLine(2139, "Return %d.%d%%", Whole(s.returns[0]), Tenth(s.returns[0]));
    AppendCasinoBetLimits(text, s.offered, s.minimum, s.maximum);
    AppendCasinoDailyLimit(text, s.roundsLeft);
}

} // namespace

// Lines past the last one are dropped without notice, so a table's text has to fit the line count
// together with its limit lines. The caller starts and ends the va_list, which must not be reused
// after this call because formatting consumes it.
void CasinoRulesText::AddFormatted(const char* szCandidate, const char* szDefault, va_list args) {
    if (count < 0 || count >= kCasinoRulesLineCount) {
        return;
    }
    VFormatDataText(lines[count], sizeof(lines[count]), szCandidate, szDefault, args);
    ++count;
}

// The same string serves as candidate and default, as there is no table text to choose from.
void CasinoRulesText::AddLine(const char* szFormat, ...) {
    va_list args;
    va_start(args, szFormat);
    AddFormatted(szFormat, szFormat, args);
    va_end(args);
}

// The arguments are written to match szDefault, so a string table entry for nId needs the same
// conversions in the same order.
void CasinoRulesText::AddTextLine(int nId, const char* szDefault, ...) {
    va_list args;
    va_start(args, szDefault);
    AddFormatted(GetStringById(nId, szDefault), szDefault, args);
    va_end(args);
}

// The text goes through "%s" as an argument, so a percent sign in it is printed as it stands. Use
// this for text without values.
void CasinoRulesText::AddPlainLine(int nId, const char* szDefault) {
    AddLine("%s", GetStringById(nId, szDefault));
}

// Adds a heading and then one line for each currency, offered or not, so the number of lines does
// not depend on the settings.
void AppendCasinoBetLimits(CasinoRulesText& text, const int32_t offered[3], const int32_t minimum[3],
                           const int32_t maximum[3]) {
    text.AddPlainLine(2422, "Currencies and bet range (current server settings):");
    for (int c = 0; c < kCasinoCurrencyCount; ++c) {
        if (offered[c] != 0) {
            char szMin[48];
            char szMax[48];
            FormatGroupedNumber(szMin, sizeof(szMin), minimum[c]);
            FormatGroupedNumber(szMax, sizeof(szMax), maximum[c]);
            text.AddTextLine(2423, "  %s: %s - %s", GetCurrencyText(c), szMin, szMax);
        } else {
            text.AddTextLine(2424, "  %s: not available", GetCurrencyText(c));
        }
    }
}

// A negative count means no limit, while 0 is a real value and prints "Rounds left today: 0".
void AppendCasinoDailyLimit(CasinoRulesText& text, int32_t roundsLeft) {
    if (roundsLeft >= 0) {
        text.AddTextLine(2425, "Rounds left today: %d", roundsLeft);
    } else {
        text.AddPlainLine(2426, "No daily limit");
    }
}

// Games 5 to 7 have titles but no case here, so for them and for unknown numbers the text is left
// unchanged.
void AddCasinoTableRules(int32_t nGame, const CasinoRulesSettings& settings, CasinoRulesText& text) {
    switch (nGame) {
    case 0:
        AddTuiTongZi(settings, text);
        break;
    case 1:
        AddSlotMachine(settings, text);
        break;
    case 2:
        AddSicBo(settings, text);
        break;
    case 3:
        AddRoulette(settings, text);
        break;
    case 4:
        AddBlackjack(settings, text);
        break;
    default:
        break;
    }
}

// An unknown symbol falls back to 0, the cherry, which keeps both the string id and the default
// index in range. Symbol 5 gives id 2128 and "Diamond".
const char* GetCasinoSymbolText(int32_t nSymbol) {
    if (nSymbol < 0 || nSymbol > 5) {
        nSymbol = 0;
    }
    return GetStringById(2123 + nSymbol, kSymbolDefaults[nSymbol]);
}

// An unknown game gives an empty string, not null, so the result can be printed directly.
const char* GetCasinoGameTitle(int32_t nGame) {
    if (nGame < 0 || nGame >= kCasinoGameCount) {
        return "";
    }
    return GetStringById(kTitleIds[nGame], kTitleDefaults[nGame]);
}
