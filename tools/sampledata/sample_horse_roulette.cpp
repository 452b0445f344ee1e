// The horse race and the roulette table: message builders, pictures and texts.
#include "sampledata/sample_horse_roulette.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "casino/horse_race_messages.h"
#include "casino/roulette_messages.h"
#include "sampledata/sample_launcher.h"
#include "sampledata/sample_message_kit.h"
#include "sampledata/sample_pictures.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {
namespace {

using kit::Header;
using kit::Paint;
using kit::ToBytes;

// The same as a 32-bit Targa: texels the function gives 0 stay transparent, the others opaque.
template <typename F> Bytes Paint32(uint32_t w, uint32_t h, F f) {
    // The function returns 0xRRGGBB without alpha. Since 0 means transparent, pure black can't be
    // painted; a dark tone such as 0x101010 has to stand in for it.
    std::vector<uint32_t> v(size_t(w) * h);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t dw = f(int(x), int(y));
            v[size_t(y) * w + x] = dw == 0 ? 0u : (0xFF000000u | dw);
        }
    }
    return BuildTga32(w, h, v);
}

constexpr uint32_t kHorseRgb[6] = {0xD62828, 0x2860D6, 0xECC81E, 0x28A046, 0x8C3CBE, 0xF0821E};
// The numbers in the order of the pockets, clockwise from the top. BuildRouletteWheelPicture finds
// the pocket by angle and looks up its number here.
constexpr int kWheelOrder[37] = {0, 32, 15, 19, 4, 21, 2,  25, 17, 34, 6,  27, 13, 36, 11, 30, 8, 23, 10,
                                 5, 24, 16, 33, 1, 20, 14, 31, 9,  22, 18, 29, 7,  28, 12, 35, 3, 26};

// Gives false for 0 as well as for the black numbers, so a caller has to test for 0 first.
bool IsRed(int n) {
    static constexpr int kRed[18] = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    for (int r : kRed) {
        if (r == n) {
            return true;
        }
    }
    return false;
}

// Several texts are printf formats, so the count, order and type of their conversions must fit the
// values passed in. A doubled %% prints one percent sign, and "%d.%d%%" builds a decimal from two
// whole numbers.
const std::pair<int, const char*> kTexts[] = {
    {2093, "Close"},
    {2109, "Min"},
    {2110, "Max"},
    {2121, "Spin"},
    {2130, "No win (-%d)"},
    {2132, "This currency is not available"},
    {2133, "Bet out of range"},
    {2134, "Not enough funds"},
    {2137, "Balance would exceed the limit"},
    {2262, "Go back to the table and try again"},
    {2264, "No rounds left today"},
    {2265, "   Rounds left today: %d"},
    {2266, "This bet is not offered"},
    {2270, "Roulette"},
    {2271, "Clear"},
    {2272, "1st 12"},
    {2273, "2nd 12"},
    {2274, "3rd 12"},
    {2275, "Red"},
    {2276, "Black"},
    {2277, "Odd"},
    {2278, "Even"},
    {2279, "Chip: %s"},
    {2280, "Total bet: %s   (min %d per spot, max %d per round)"},
    {2281, "Bets: %s"},
    {2282, "Number %d %s"},
    {2283, "Outside bets pay %s, dozens %s, numbers %s"},
    {2284, "Return: outside %d.%d%%, dozens %d.%d%%, numbers %d.%d%%"},
    {2285, "Place your bets on the board first"},
    {2286, "The roulette table is not open right now"},
    {2287, "Please wait for the wheel to stop"},
    {2288, "Green"},
    {2289, "Last: %s"},
    {2309, "Please wait a moment"},
    {2400, "Horse Race"},
    {2401, "Red Hare"},
    {2402, "Dilu"},
    {2403, "Shadow"},
    {2404, "Yellow Flash"},
    {2405, "Black Wind"},
    {2406, "White Dragon"},
    {2407, "Race #%d   Betting closes in %d s"},
    {2408, "Race #%d   Racing..."},
    {2409, "Race #%d finished   Next race opens in %d s"},
    {2410, "Pool %s   Takeout %d.%d%%   Bettors %d (all refunded if fewer than %d)"},
    {2411, "Bet"},
    {2412, "%d. %s   win %d.%d%%   pool %s   odds %s   mine %s"},
    {2413, "Winner: %d. %s"},
    {2414, "   You got %s (net %s)"},
    {2415, "   Pool refunded"},
    {2416, "Betting is closed"},
    {2417, "Last winners: %s"},
    {2418, "The horse race is not open right now"},
    {2419, "Bets are taken at once; the pool less the takeout is shared by the bets on the winner"},
    {2500, "Each channel runs its own race; bet on the horse you think will win."},
    {2501, "Bets are taken at once; you may bet on several horses."},
    {2502, "The pool less %d.%d%% takeout is shared by the bets on the winner."},
    {2503, "Under %d bettors, or nobody / everybody on the winner: all refunded."},
    {2504, "Win chances:"},
    {2505, "The odds shown are estimates until betting closes."},
    {2506, "Leaving while betting refunds; leaving during the race pays at once."},
    {2507, "The minimum is per bet, the maximum is your total for one race."},
    {2508, "Races left today: %d"},
    {2529, "Paid %s (net %s)"},
};

} // namespace

// Copies the sample field by field and checks nothing, so a test can also send states that don't
// fit together.
Bytes BuildHorseRaceStateMessage(const SampleHorseRace& r) {
    auto msg = Header<MsgHorseRaceState>(MSG_HorseRaceState);
    msg.m_nResultCode = r.nResultCode;
    msg.m_nOpen = r.nOpen;
    msg.m_nPhase = r.nPhase;
    msg.m_nRaceNumber = r.nRaceNumber;
    msg.m_nMsLeft = r.nMsLeft;
    msg.m_nDuration = r.nDuration;
    msg.m_nMsRun = r.nMsRun;
    msg.m_nTakeout = r.nTakeout;
    msg.m_nMinBettors = r.nMinBettors;
    // Index c picks the same slot in all six arrays, so the settings and the results of one slot
    // stay together.
    for (size_t c = 0; c < 3; ++c) {
        msg.m_anEnabled[c] = r.anEnabled[c];
        msg.m_anMinBet[c] = r.anMinBet[c];
        msg.m_anMaxBet[c] = r.anMaxBet[c];
        msg.m_anBettors[c] = r.anBettors[c];
        msg.m_anRefunded[c] = r.anRefunded[c];
        msg.m_anPayout[c] = r.anPayout[c];
    }
    for (size_t h = 0; h < 6; ++h) {
        msg.m_anChance[h] = r.anChance[h];
        // The sample has only gold amounts, and they go into row 0 of the pools and of the own
        // stakes. The other rows keep what Header left in them.
        msg.m_anPool[0][h] = r.anGoldPool[h];
        msg.m_anOwnStake[0][h] = r.anGoldStake[h];
        msg.m_anFinishOrder[h] = r.anFinishOrder[h];
    }
    msg.m_dwSeed = r.dwSeed;
    for (size_t i = 0; i < 10; ++i) {
        msg.m_anLastWinners[i] = r.anLastWinners[i];
    }
    msg.m_nRoundsLeft = r.nRoundsLeft;
    return ToBytes(msg);
}

Bytes BuildRouletteStateMessage(const SampleRouletteTable& r) {
    auto msg = Header<MsgRouletteState>(MSG_RouletteState);
    // One index serves five arrays of three; the sample's order goes into the message unchanged.
    for (size_t i = 0; i < 3; ++i) {
        msg.m_anEnabled[i] = r.anEnabled[i];
        msg.m_anMinPerSpot[i] = r.anMinPerSpot[i];
        msg.m_anMaxPerRound[i] = r.anMaxPerRound[i];
        msg.m_anPays[i] = r.anPays[i];
        msg.m_anReturns[i] = r.anReturns[i];
    }
    msg.m_nRoundsLeft = r.nRoundsLeft;
    return ToBytes(msg);
}

Bytes BuildRouletteResultMessage(const SampleRouletteRound& r) {
    auto msg = Header<MsgRouletteResult>(MSG_RouletteResult);
    msg.m_nCode = r.nCode;
    msg.m_nCurrency = r.nCurrency;
    msg.m_nNumber = r.nNumber;
    msg.m_nStake = r.nStake;
    // The paid and net amounts are taken as given and not worked out from the stake, so the caller
    // must supply figures that agree.
    msg.m_nPaid = r.nPaid;
    msg.m_nNet = r.nNet;
    msg.m_nRoundsLeft = r.nRoundsLeft;
    return ToBytes(msg);
}

Bytes BuildHorsePicture(int32_t h, int32_t f) {
    // A horse outside 0 to 5 or a frame outside 0 to 3 gives an empty result. The check also
    // guards the colour table lookup below.
    if (h < 0 || h > 5 || f < 0 || f > 3) {
        return {};
    }
    const uint32_t dwBody = kHorseRgb[h];
    // A side view on the track's green: body, neck and head to the right, four legs that swing by frame.
    return Paint32(54, 36, [dwBody, f](int x, int y) {
        const bool bBody = x >= 10 && x < 40 && y >= 10 && y < 22;
        const bool bNeck = x >= 36 && x < 44 && y >= 4 && y < 14;
        const bool bHead = x >= 40 && x < 52 && y >= 2 && y < 9;
        // Frames 0 and 2 have no swing and give the same picture; frame 1 swings by 3 and frame 3
        // by -3. Played in order, the legs pass through the middle between the two strides.
        const int nSwing = (f == 1 || f == 3) ? (f == 1 ? 3 : -3) : 0;
        bool bLeg = false;
        for (int nLeg : {12, 18, 30, 36}) {
            // The legs at 12 and 30 move one way, and those at 18 and 36 the other.
            const int nOffset = (nLeg == 12 || nLeg == 30) ? nSwing : -nSwing;
            // The shift grows from 0 at row 22, where the leg meets the body. Whole-number
            // division makes it 1 from row 26 and 2 from row 30 in frame 1, so the leg at 12 ends
            // at column 14 and the one at 18 ends at column 16.
            const int nFootX = nLeg + nOffset * (y - 22) / 12;
            bLeg = bLeg || (y >= 22 && y < 34 && x >= nFootX && x < nFootX + 3);
        }
        // A slanted band four pixels high that moves down one row per column: rows 10 to 13 at
        // column 4, rows 15 to 18 at column 9, where it meets the body.
        const bool bTail = x >= 4 && x < 10 && y >= 10 + (x - 4) && y < 14 + (x - 4);
        // Tested before the body parts, or the head would cover it.
        if (bHead && x == 48 && y == 4) {
            return 0x101010u; // the eye
        }
        return bBody || bNeck || bHead || bLeg || bTail ? dwBody : 0u;
    });
}

Bytes BuildRouletteWheelPicture() {
    return Paint(200, 200, [](int x, int y) {
        // The half pixel measures from the middle of each pixel, which makes the wheel symmetric
        // around 100.
        const double dx = x + 0.5 - 100.0;
        const double dy = y + 0.5 - 100.0;
        const double r = std::sqrt(dx * dx + dy * dy);
        if (r > 98.0) {
            return 0x3A2410u;
        }
        // The pockets fill the ring between radius 50 and 90. What is left is the rim outside it,
        // the wood inside it and a hub of radius 20.
        if (r > 90.0 || r < 50.0) {
            return r < 20.0 ? 0xC8A040u : 0x5A3A1Eu;
        }
        // Angle 0 at the top, growing clockwise, as the ball's placement counts it.
        double a = std::atan2(dx, -dy) * 180.0 / 3.14159265358979;
        // atan2 gives -180 to 180 degrees; the left half is moved up so that the angle runs from 0
        // to 360.
        if (a < 0) {
            a += 360.0;
        }
        // A pocket is 360 / 37, about 9.73 degrees wide. Adding half of that centres pocket 0 on
        // the top. At 10 degrees, 14.86 / 9.73 gives pocket 1, number 32. At 358 degrees the
        // division gives 37, which the remainder turns back into pocket 0.
        const int nPocket = int((a + 360.0 / 74.0) / (360.0 / 37.0)) % 37;
        const int n = kWheelOrder[nPocket];
        // Zero is tested first because IsRed would class it with the black numbers.
        return n == 0 ? 0x00803Au : (IsRed(n) ? 0xB01E24u : 0x1C1C20u);
    });
}

Bytes BuildRouletteBallPicture() {
    return Paint32(12, 12, [](int x, int y) {
        // Distances are doubled to stay in whole numbers, since the centre lies between two
        // pixels. The limit 100 is 10 squared, a radius of 5 pixels, and the corners stay
        // transparent.
        const int dx = 2 * x + 1 - 12;
        const int dy = 2 * y + 1 - 12;
        return dx * dx + dy * dy <= 100 ? 0xF0F0F0u : 0u;
    });
}

Bytes BuildRouletteChipPicture() {
    return Paint32(14, 14, [](int x, int y) {
        const int dx = 2 * x + 1 - 14;
        const int dy = 2 * y + 1 - 14;
        const int d = dx * dx + dy * dy;
        // In the same doubled units 36 is a radius of 3 for the light middle and 169 one of 6.5
        // for the whole chip. The smaller limit must be tested first, as the larger one includes
        // it.
        return d <= 36 ? 0xFFF0C0u : (d <= 169 ? 0xE8C040u : 0u);
    });
}

// Stops at the first write that fails and returns false; what was written before stays on disk.
// The texts come last, so they are added only when all the pictures are in place.
bool WriteHorseRouletteFiles(const std::filesystem::path& folder) {
    for (int32_t h = 0; h < 6; ++h) {
        for (int32_t f = 0; f < 4; ++f) {
            char szName[64];
            // File names count horses from 1 and frames from 0, so the files run from horse_1_0 to
            // horse_6_3, while BuildHorsePicture counts both from 0.
            std::snprintf(szName, sizeof(szName), "UI\\HorseRace\\horse_%d_%d.tga", h + 1, f);
            if (!WriteFileBytes(GameFilePath(folder, szName), BuildHorsePicture(h, f))) {
                return false;
            }
        }
    }
    if (!WriteFileBytes(GameFilePath(folder, "UI\\Roulette\\wheel.png"), BuildRouletteWheelPicture()) ||
        !WriteFileBytes(GameFilePath(folder, "UI\\Roulette\\ball.tga"), BuildRouletteBallPicture()) ||
        !WriteFileBytes(GameFilePath(folder, "UI\\Roulette\\chip.tga"), BuildRouletteChipPicture())) {
        return false;
    }
    return AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), kTexts);
}

} // namespace sampledata
