// Tui Tong Zi and the slot machine: message builders, pictures and texts.
#include "sampledata/sample_ttz_slot.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "casino/slot_machine_messages.h"
#include "casino/tui_tong_zi_messages.h"
#include "sampledata/sample_launcher.h"
#include "sampledata/sample_message_kit.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {
namespace {

using kit::Header;
using kit::InCircle;
using kit::Paint;
using kit::ToBytes;

// The dot centres of a tile of n dots on a 56 x 76 face, in a 3 x 3 grid as dice and dominoes lay them.
bool OnDot(int n, int x, int y) {
    // Each layout lists the 3 x 3 grid row by row. n must be 1 to 9, as entry 0 has no nine
    // characters to read; the picture builder draws tile 0 before it gets here.
    static const char* const kLayouts[10] = {"",          "....x....", "x.......x", "x...x...x", "x.x...x.x",
                                             "x.x.x.x.x", "x.xx.xx.x", "x.xxxxx.x", "xxxx.xxxx", "xxxxxxxxx"};
    const char* sz = kLayouts[n];
    for (int i = 0; i < 9; ++i) {
        // Column i % 3 gives x = 12, 28 or 44 and row i / 3 gives y = 16, 38 or 60. For n = 2,
        // cells 0 and 8 are set, so the dots sit at (12, 16) and (44, 60).
        if (sz[i] == 'x' && InCircle(x, y, 12 + 16 * (i % 3), 16 + 22 * (i / 3), 5)) {
            return true;
        }
    }
    return false;
}

// Placeholders belong to the entry: code that formats a text must pass matching arguments in this
// order, and %% prints one percent sign.
const std::pair<int, const char*> kTexts[] = {
    {2086, "Tui Tong Zi"},
    {2087, "Player"},
    {2088, "Banker"},
    {2092, "Deal"},
    {2093, "Close"},
    {2094, "Bet: %d   (min %d, max %d)"},
    {2095, "%d Dots"},
    {2096, "White"},
    {2097, "%s: %d.%d pts"},
    {2099, "You lose %d"},
    {2100, "Push - bet returned"},
    {2101, "Not open right now"},
    {2102, "This currency is not available"},
    {2103, "Bet out of range"},
    {2104, "Not enough funds"},
    {2105, "Please wait a moment"},
    {2106, "Go back to the dealer and try again"},
    {2107, "Balance would exceed the limit"},
    {2108, "Fee: %d%% on wins of %d points or more"},
    {2109, "Min"},
    {2110, "Max"},
    {2120, "Slot Machine"},
    {2121, "Spin"},
    {2122, "Bet: %d   (min %d, max %d)"},
    {2123, "Cherry"},
    {2124, "Lemon"},
    {2125, "Bell"},
    {2126, "BAR"},
    {2127, "Seven"},
    {2128, "Diamond"},
    {2130, "No win (-%d)"},
    {2131, "The slot machine is not open right now"},
    {2132, "This currency is not available"},
    {2133, "Bet out of range"},
    {2134, "Not enough funds"},
    {2135, "Please wait for the reels to stop"},
    {2136, "Go back to the machine and try again"},
    {2137, "Balance would exceed the limit"},
    {2138, "No spins left today"},
    {2139, "Return %d.%d%%"},
    {2140, "   Spins left today: %d"},
    {2529, "Paid %s (net %s)"},
    {2920, "Paid %s (net %s, fee %s)"},
};

// All of these numbers lie above the binary table's 2000 entries: they go into "UI\strdef.txt".
bool WriteTexts(const std::filesystem::path& folder) {
    return AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), kTexts);
}

} // namespace

// Index i ties the offered flag to the bet limits of the same entry, so the three arrays must keep
// one order. Values are copied unchecked.
Bytes BuildTuiTongZiStateMessage(const SampleTuiTongZiTable& r) {
    auto msg = Header<MsgTuiTongZiState>(MSG_TuiTongZiState);
    for (int i = 0; i < 3; ++i) {
        msg.m_anOffered[i] = r.anOffered[size_t(i)];
        msg.m_anMinBet[i] = r.anMinBet[size_t(i)];
        msg.m_anMaxBet[i] = r.anMaxBet[size_t(i)];
    }
    msg.m_nFeePercent = r.nFeePercent;
    msg.m_nFeeThreshold = r.nFeeThreshold;
    return ToBytes(msg);
}

// Nothing is worked out here: points, outcome, net and fee must already agree. In the default
// round tiles 6 and 0 carry 13 half points, and net 950 is stake 1000 less fee 50.
Bytes BuildTuiTongZiResultMessage(const SampleTuiTongZiRound& r) {
    auto msg = Header<MsgTuiTongZiResult>(MSG_TuiTongZiResult);
    msg.m_nCode = r.nCode;
    msg.m_nCurrency = r.nCurrency;
    msg.m_nStake = r.nStake;
    msg.m_anPlayerTiles[0] = r.anPlayerTiles[0];
    msg.m_anPlayerTiles[1] = r.anPlayerTiles[1];
    msg.m_anBankerTiles[0] = r.anBankerTiles[0];
    msg.m_anBankerTiles[1] = r.anBankerTiles[1];
    msg.m_nPlayerPoints = r.nPlayerPoints;
    msg.m_nBankerPoints = r.nBankerPoints;
    msg.m_nOutcome = r.nOutcome;
    msg.m_nNet = r.nNet;
    msg.m_nFee = r.nFee;
    return ToBytes(msg);
}

Bytes BuildSlotMachineStateMessage(const SampleSlotMachineTable& r) {
    auto msg = Header<MsgSlotMachineState>(MSG_SlotMachineState);
    for (int i = 0; i < 3; ++i) {
        msg.m_anOpen[i] = r.anOpen[size_t(i)];
        msg.m_anMinBet[i] = r.anMinBet[size_t(i)];
        msg.m_anMaxBet[i] = r.anMaxBet[size_t(i)];
    }
    for (int i = 0; i < 8; ++i) {
        msg.m_anPayout[i] = r.anPayout[size_t(i)];
    }
    msg.m_nReturnRate = r.nReturnRate;
    msg.m_nSpinsLeft = r.nSpinsLeft;
    return ToBytes(msg);
}

// The payout is taken as given, not derived from the reels. The defaults agree with the default
// table: three symbols 4 have payout entry 2500, in hundredths of the stake, so 500 * 2500 / 100 =
// 12500.
Bytes BuildSlotMachineResultMessage(const SampleSlotMachineSpin& r) {
    auto msg = Header<MsgSlotMachineResult>(MSG_SlotMachineResult);
    msg.m_nCode = r.nCode;
    msg.m_nCurrency = r.nCurrency;
    msg.m_nStake = r.nStake;
    for (int j = 0; j < 3; ++j) {
        msg.m_anReels[j] = r.anReels[size_t(j)];
    }
    msg.m_nPayout = r.nPayout;
    msg.m_nSpinsLeft = r.nSpinsLeft;
    return ToBytes(msg);
}

// Picture 0 is the background, 1 to 10 are tiles 0 to 9 and 11 is the tile back; any other number
// gives empty bytes.
Bytes BuildTuiTongZiPicture(int32_t nPicture) {
    if (nPicture == 0) {
        // Green felt with a lighter band where the tiles lie.
        return Paint(420, 330, [](int, int y) { return y >= 140 && y < 232 ? 0x2E7D4Fu : 0x1F5C3Au; });
    }
    if (nPicture >= 1 && nPicture <= 10) {
        const int n = nPicture - 1;
        return Paint(56, 76, [n](int x, int y) {
            // The edge is two pixels wide on each side, and being tested first it wins over the
            // face.
            if (x < 2 || y < 2 || x >= 54 || y >= 74) {
                return 0x6B4F2Au; // the tile's edge
            }
            // Must be decided before OnDot, which has no layout for 0.
            if (n == 0) {
                // The white dragon: a blue frame inside the face.
                const bool bFrame =
                    (x >= 10 && x < 46 && y >= 12 && y < 64) && !(x >= 14 && x < 42 && y >= 16 && y < 60);
                // The frame is the 36 x 52 rectangle less the 28 x 44 one inside it, which leaves
                // a border four pixels thick.
                return bFrame ? 0x2050C0u : 0xF3EBD0u;
            }
            // The single dot of tile 1 is red, the dots of the other tiles blue.
            return OnDot(n, x, y) ? (n == 1 ? 0xC02020u : 0x203080u) : 0xF3EBD0u;
        });
    }
    if (nPicture == 11) {
        return Paint(56, 76, [](int x, int y) {
            if (x < 2 || y < 2 || x >= 54 || y >= 74) {
                return 0x6B4F2Au;
            }
            // Chequers of 7 x 7 pixels: the colour changes whenever x / 7 or y / 7 moves on by
            // one.
            return ((x / 7 + y / 7) % 2 == 0) ? 0x1F6E46u : 0x17543Au;
        });
    }
    return {};
}

// Entry 0 is the background and entries 1 to 6 are symbols 0 to 5, hence the shift by one below.
// Other entries, negative ones included, reach the default case and give empty bytes.
Bytes BuildSlotMachinePicture(int32_t nIndex) {
    if (nIndex == 0) {
        // Diagonal stripes eight pixels wide, since x + y is constant along a diagonal.
        return Paint(227, 421, [](int x, int y) { return (x + y) % 16 < 8 ? 0x5A1E1Eu : 0x4A1818u; });
    }
    const int s = nIndex - 1;
    constexpr uint32_t kBack = 0xF6F0E0u;
    switch (s) {
    case 0: // Cherry: two red circles on a green stalk
        return Paint(60, 60, [](int x, int y) {
            // Tested before the stalks, so the fruit covers them where they meet.
            if (InCircle(x, y, 20, 40, 10) || InCircle(x, y, 40, 40, 10)) {
                return 0xD01818u;
            }
            // Both stalks lean outward going up: the left runs from x = 20 at y = 30 to x = 11 at
            // y = 11, the right from 40 to 49. Each is three pixels wide.
            const bool bStalk = (std::abs((x - 20) - (y - 30) * 1 / 2) < 2 && y > 10 && y < 31) ||
                                (std::abs((x - 40) + (y - 30) * 1 / 2) < 2 && y > 10 && y < 31);
            return bStalk ? 0x208020u : kBack;
        });
    case 1: // Lemon: a yellow ellipse
        return Paint(60, 60, [](int x, int y) {
            // The divisors are the half axes, 24 across and 16 down. They must be floating point,
            // as integer division would turn the curve into coarse steps.
            const double dx = (x - 30) / 24.0;
            const double dy = (y - 30) / 16.0;
            return dx * dx + dy * dy <= 1.0 ? 0xF0D020u : kBack;
        });
    case 2: // Bell: a golden dome with a clapper
        return Paint(60, 60, [](int x, int y) {
            // The clapper comes first because its top overlaps the dome's last row.
            if (InCircle(x, y, 30, 50, 5)) {
                return 0x805010u;
            }
            // The half width grows from 6 at y = 8 to 22 at y = 45, so the dome widens from 13 to
            // 45 pixels.
            const int nHalf = 6 + (y - 8) * 16 / 36;
            return y >= 8 && y < 46 && std::abs(x - 30) <= nHalf ? 0xE0A820u : kBack;
        });
    case 3: // BAR: a black bar with a white line
        return Paint(60, 60, [](int x, int y) {
            if (x >= 6 && x < 54 && y >= 20 && y < 40) {
                return y == 29 || y == 30 ? 0xFFFFFFu : 0x101010u;
            }
            return kBack;
        });
    case 4: // Seven: a red seven
        return Paint(60, 60, [](int x, int y) {
            const bool bTop = y >= 10 && y < 18 && x >= 14 && x < 46;
            // The stem's centre slides left from x = 46 at y = 18 to x = 27 at y = 51, with four
            // pixels on either side.
            const bool bStem = y >= 18 && y < 52 && std::abs(x - (46 - (y - 18) * 20 / 34)) < 5;
            return bTop || bStem ? 0xC81010u : kBack;
        });
    case 5: // Diamond: a cyan rhombus
        // The factor 3 / 2 narrows the shape: it reaches 26 pixels up and down but only 17
        // sideways, where 17 * 3 / 2 = 25 still passes and 18 gives 27.
        return Paint(
            60, 60, [](int x, int y) { return std::abs(x - 30) * 3 / 2 + std::abs(y - 30) <= 26 ? 0x30C0E0u : kBack; });
    default:
        return {};
    }
}

bool WriteTuiTongZiSlotFiles(const std::filesystem::path& folder) {
    // A name's position is the picture number passed to the builder, so reordering the names would
    // store pictures under the wrong files.
    const char* const kTuiTongZiNames[12] = {"bg",     "tile_0", "tile_1", "tile_2", "tile_3", "tile_4",
                                             "tile_5", "tile_6", "tile_7", "tile_8", "tile_9", "tile_back"};
    for (int i = 0; i < 12; ++i) {
        const std::string strPath = std::string("UI\\TuiTongZi\\") + kTuiTongZiNames[i] + ".png";
        // The first failed write ends the run; files already written stay and the texts are not
        // added.
        if (!WriteFileBytes(GameFilePath(folder, strPath), BuildTuiTongZiPicture(i))) {
            return false;
        }
    }
    for (int i = 0; i < 7; ++i) {
        // Entry 0 is bg.png; entry 1 becomes sym_0.png and entry 6 sym_5.png.
        const std::string strPath =
            i == 0 ? std::string("UI\\SlotMachine\\bg.png") : "UI\\SlotMachine\\sym_" + std::to_string(i - 1) + ".png";
        if (!WriteFileBytes(GameFilePath(folder, strPath), BuildSlotMachinePicture(i))) {
            return false;
        }
    }
    return WriteTexts(folder);
}

} // namespace sampledata
