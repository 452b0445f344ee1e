// The blackjack table's sample pictures and texts.
#include "sampledata/sample_blackjack.h"

#include <cstdio>
#include <string>
#include <utility>

#include "sampledata/sample_data.h"
#include "sampledata/sample_text_table.h"
#include "sampledata/sample_pictures.h"

namespace sampledata {
namespace {

// Draws the 52 card faces and the card back as plain rectangles and stores them as Targa pictures,
// then adds the table's numbered texts. WriteBlackjackFiles loops over the cards, takes the texels
// of each from BuildBlackjackCardTexels and ends with WriteTexts. The drawing works on one texel
// vector that starts out in the frame colour; later rectangles cover earlier ones, so the order of
// the FillRect calls decides what stays visible.
constexpr uint32_t kFrame = 0xFF403A30;
constexpr uint32_t kRed = 0xFFC8202C;
constexpr uint32_t kBlack = 0xFF101010;
constexpr uint32_t kBackStripe = 0xFF3A5CB0;

// Some numbers, such as 2093 and 2291, also stand in the baccarat and Hi-Lo list with the same
// words. Keep them equal, or the text would depend on which writer runs first.
const std::pair<int, const char*> kTexts[] = {
    {2093, "Close"},
    {2109, "Min"},
    {2110, "Max"},
    {2122, "Bet: %d   (min %d, max %d)"},
    {2130, "No win (-%d)"},
    {2132, "This currency is not available"},
    {2133, "Bet out of range"},
    {2134, "Not enough funds"},
    {2137, "Balance would exceed the limit"},
    {2262, "Go back to the table and try again"},
    {2264, "No rounds left today"},
    {2265, "   Rounds left today: %d"},
    {2290, "Blackjack"},
    {2291, "Deal"},
    {2292, "Hit"},
    {2293, "Stand"},
    {2294, "Double"},
    {2295, "Dealer  %s"},
    {2296, "You  %s"},
    {2297, "Push - your bet %d is returned"},
    {2299, "Bust (-%d)"},
    {2301, "Dealer has blackjack (-%d)"},
    {2302, "Blackjack pays %s   dealer %s soft 17   return %d.%d%%"},
    {2303, "hits"},
    {2304, "stands"},
    {2305, "   Auto stand in %d s"},
    {2306, "Time ran out - the hand was stood automatically"},
    {2307, "The blackjack table is not open right now"},
    {2308, "Finish the current hand first"},
    {2309, "Please wait a moment"},
    {2529, "Paid %s (net %s)"},
    {2538, "Blackjack! Paid %s (net %s)"},
    {2539, "Dealer busts - paid %s (net %s)"},
};

// Clips at the right and bottom edges only. The vector must hold a full card, since the row stride
// is the card width.
void FillRect(std::vector<uint32_t>& v, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h, uint32_t dw) {
    for (uint32_t y = y0; y < y0 + h && y < kBlackjackCardHeight; ++y) {
        for (uint32_t x = x0; x < x0 + w && x < kBlackjackCardWidth; ++x) {
            v[y * kBlackjackCardWidth + x] = dw;
        }
    }
}

// The numbered texts lie above the binary table's 2000 entries: they go into "UI\strdef.txt".
bool WriteTexts(const std::filesystem::path& folder) {
    return AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), kTexts);
}

} // namespace

std::vector<uint32_t> BuildBlackjackCardTexels(int32_t nCard) {
    std::vector<uint32_t> v(size_t(kBlackjackCardWidth) * kBlackjackCardHeight, kFrame);
    if (nCard < 0 || nCard > 51) {
        FillRect(v, 2, 2, kBlackjackCardWidth - 4, kBlackjackCardHeight - 4, kBlackjackCardBack);
        // Eleven stripes, at y = 6, 14 and so on up to 86; the last covers rows 86 to 88 and stays
        // inside the blue field.
        for (uint32_t y = 6; y < kBlackjackCardHeight - 6; y += 8) {
            FillRect(v, 6, y, kBlackjackCardWidth - 12, 3, kBackStripe);
        }
        return v;
    }
    FillRect(v, 1, 1, kBlackjackCardWidth - 2, kBlackjackCardHeight - 2, kBlackjackCardFace);
    const int32_t nSuit = nCard / 13;
    const uint32_t dwInk = nSuit == 1 || nSuit == 2 ? kRed : kBlack;
    // The corner mark: one bar per suit index, so the four suits differ at a glance.
    for (int32_t i = 0; i <= nSuit; ++i) {
        FillRect(v, 4, 4 + 5 * uint32_t(i), 10, 3, dwInk);
    }
    // Pips: rank + 1 of them in two columns of up to seven rows (an ace one big pip).
    const int32_t nPips = nCard % 13 + 1;
    if (nPips == 1) {
        FillRect(v, 25, 37, 20, 20, dwInk);
        return v;
    }
    // Even pips go left and odd ones right, a new row every second pip. Card 30 is suit 2, rank 4:
    // three red bars and five pips, at y = 14, 24 and 34 on the left, 14 and 24 on the right. A
    // king's 13th pip ends at y = 80, still on the card.
    for (int32_t i = 0; i < nPips; ++i) {
        const uint32_t x = i % 2 == 0 ? 22 : 40;
        const uint32_t y = 14 + 10 * uint32_t(i / 2);
        FillRect(v, x, y, 8, 7, dwInk);
    }
    return v;
}

bool WriteBlackjackFiles(const std::filesystem::path& folder) {
    // Index 52 stands for the back, which the builder draws for -1. The first failed write ends
    // the loop, leaving the pictures already written and adding no texts.
    for (int32_t nCard = 0; nCard <= 52; ++nCard) {
        char szName[64];
        if (nCard < 52) {
            std::snprintf(szName, sizeof(szName), "UI\\Blackjack\\card_%02d.tga", nCard);
        } else {
            std::snprintf(szName, sizeof(szName), "UI\\Blackjack\\card_back.tga");
        }
        const std::vector<uint32_t> v = BuildBlackjackCardTexels(nCard < 52 ? nCard : -1);
        if (!WriteFileBytes(GameFilePath(folder, szName), BuildTga32(kBlackjackCardWidth, kBlackjackCardHeight, v))) {
            return false;
        }
    }
    return WriteTexts(folder);
}

} // namespace sampledata
