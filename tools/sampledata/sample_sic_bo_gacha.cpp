// Sic Bo and the prize machine: message builders, pictures, the Sic Bo track and texts.
#include "sampledata/sample_sic_bo_gacha.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "casino/gacha_messages.h"
#include "casino/sic_bo_messages.h"
#include "sampledata/sample_app.h"
#include "sampledata/sample_launcher.h"
#include "sampledata/sample_message_kit.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {
namespace {

using kit::Header;
using kit::InCircle;
using kit::Paint;
using kit::ToBytes;

// Value initialisation leaves the item's other fields zero, so a prize carries just its code,
// amount, chance and rarity.
GachaPrize ToPrize(const SampleGachaPrize& r) {
    GachaPrize p{};
    p.m_item.m_nItemCode = r.nItem;
    p.m_nAmount = r.nAmount;
    p.m_nChance = r.nChance;
    p.m_nRare = r.nRare;
    return p;
}

// The placeholders have to agree in number, order and type with the arguments of the code that
// formats each text; "%%" prints one percent sign. Some entries pack several texts divided by '|',
// such as 2676 with five, so adding or removing a bar shifts the parts behind it.
const std::pair<int, const char*> kTexts[] = {
    {2089, "Gold"},
    {2090, "Cash"},
    {2091, "Honor"},
    {2093, "Close"},
    {2109, "Min"},
    {2110, "Max"},
    {2122, "Bet: %d   (min %d, max %d)"},
    {2130, "No win (-%d)"},
    {2132, "This currency is not available"},
    {2133, "Bet out of range"},
    {2134, "Not enough funds"},
    {2137, "Balance would exceed the limit"},
    {2175, "Ranking"},
    {2227, "Play x%d"},
    {2228, "You got %d prizes!"},
    {2229, "Free %d slots in your bag first."},
    {2250, "Sic Bo"},
    {2251, "Roll"},
    {2252, "Big 11-17"},
    {2253, "Small 4-10"},
    {2254, "Any Triple"},
    {2255, "Single"},
    {2256, "Triple"},
    {2257, "Total"},
    {2258, "Bet on %s   pays %s   return %d.%d%%"},
    {2259, "Dice %d %d %d   total %d"},
    {2260, "Big / small lose on any triple."},
    {2261, "The Sic Bo table is not open right now"},
    {2262, "Go back to the table and try again"},
    {2263, "Please wait for the dice"},
    {2264, "No rounds left today"},
    {2265, "   Rounds left today: %d"},
    {2266, "This bet is not offered"},
    {2529, "Paid %s (net %s)"},
    {2665, "Gacha Machine|Claw Machine"},
    {2666, "Play"},
    {2667, "Cost per play: %s"},
    {2668, "gold"},
    {2669, "Today %d / %d|Today %d"},
    {2671, "A rare prize at the latest in %d plays"},
    {2672, "Prizes and chances (point at a prize for its name)"},
    {2674, "You got %s x%d!"},
    {2675, "Your bag was full: the prize was sent to your mailbox (/mail)."},
    {2676, "The machine is not open yet.|Go back to the machine.|Not enough tickets.|Not enough gold.|Today's plays "
           "are used up."},
    {2677, "Please wait a moment.|You cannot play now (dead, trading or own shop).|The machine has no prizes.|That "
           "cannot be done."},
    {2678, "Pity prize!"},
    {2679, "Free"},
};

// The pips of a die face on a 56 x 56 face, in a 3 x 3 grid.
bool OnPip(int n, int x, int y) {
    // Each layout is the 3 x 3 grid read row by row, with 'x' for a pip. Entry 0 just keeps the
    // index equal to the face. The loop reads nine characters, so n must be 1 to 6, which
    // BuildSicBoDiePicture checks before painting.
    static const char* const kLayouts[7] = {"",          "....x....", "x.......x", "x...x...x",
                                            "x.x...x.x", "x.x.x.x.x", "x.xx.xx.x"};
    const char* sz = kLayouts[n];
    for (int i = 0; i < 9; ++i) {
        // Column i % 3 and row i / 3 put the centres at 12, 28 and 44. Cell 8, the last pip of a
        // four, is centred on (44, 44) with radius 5.
        if (sz[i] == 'x' && InCircle(x, y, 12 + 16 * (i % 3), 12 + 16 * (i / 3), 5)) {
            return true;
        }
    }
    return false;
}

} // namespace

Bytes BuildSicBoStateMessage(const SampleSicBoTable& r) {
    auto msg = Header<MsgSicBoState>(MSG_SicBoState);
    for (size_t i = 0; i < 3; ++i) {
        msg.m_anEnabled[i] = r.anEnabled[i];
        msg.m_anMinBet[i] = r.anMinBet[i];
        msg.m_anMaxBet[i] = r.anMaxBet[i];
    }
    // The byte counts come from the message's arrays, so the sample's arrays must be at least as
    // large and hold elements of the same type.
    std::memcpy(msg.m_anPays, r.anPays.data(), sizeof(msg.m_anPays));
    std::memcpy(msg.m_anReturns, r.anReturns.data(), sizeof(msg.m_anReturns));
    msg.m_nTripleLoses = r.nTripleLoses;
    msg.m_nRoundsLeft = r.nRoundsLeft;
    return ToBytes(msg);
}

Bytes BuildSicBoResultMessage(const SampleSicBoRoll& r) {
    auto msg = Header<MsgSicBoResult>(MSG_SicBoResult);
    msg.m_nCode = r.nCode;
    msg.m_nCurrency = r.nCurrency;
    msg.m_nStake = r.nStake;
    for (size_t i = 0; i < 3; ++i) {
        msg.m_anDice[i] = r.anDice[i];
    }
    msg.m_nPaid = r.nPaid;
    msg.m_nNet = r.nNet;
    msg.m_nRoundsLeft = r.nRoundsLeft;
    return ToBytes(msg);
}

Bytes BuildGachaStateMessage(const SampleGachaMachine& r) {
    auto msg = Header<MsgGachaState>(MSG_GachaState);
    msg.m_nOpen = r.nOpen;
    msg.m_nShowNow = r.nShowNow;
    msg.m_anMachineId[0] = r.anMachineId[0];
    msg.m_anMachineId[1] = r.anMachineId[1];
    msg.m_nKind = r.nKind;
    msg.m_nTicketItem = r.nTicketItem;
    msg.m_nTicketsPerPlay = r.nTicketsPerPlay;
    msg.m_nTicketsOwned = r.nTicketsOwned;
    msg.m_nGoldPerPlay = r.nGoldPerPlay;
    msg.m_nDailyLimit = r.nDailyLimit;
    msg.m_nPlaysToday = r.nPlaysToday;
    msg.m_nPityThreshold = r.nPityThreshold;
    msg.m_nPityCounter = r.nPityCounter;
    msg.m_nPrizeCount = r.nPrizeCount;
    msg.m_nResultCode = r.nResultCode;
    msg.m_nMultiPlays = r.nMultiPlays;
    msg.m_nBagSlotsNeeded = r.nBagSlotsNeeded;
    // A name too long for the field is cut and still terminated. Passing it through "%s" keeps a
    // percent sign in the name from being read as a format.
    std::snprintf(msg.m_szName, sizeof(msg.m_szName), "%s", r.strName.c_str());
    // Prizes beyond the message's slots are dropped. The prize count sent is r.nPrizeCount and not
    // the vector's size, so a caller who wants the two to agree must set both.
    for (size_t i = 0; i < r.vPrizes.size() && i < size_t(kGachaPrizeSlots); ++i) {
        msg.m_aPrizes[i] = ToPrize(r.vPrizes[i]);
    }
    return ToBytes(msg);
}

Bytes BuildGachaResultMessage(const SampleGachaPlay& r) {
    auto msg = Header<MsgGachaResult>(MSG_GachaResult);
    msg.m_nResult = r.nResult;
    msg.m_nKind = r.nKind;
    msg.m_nPrizeIndex = r.nPrizeIndex;
    msg.m_nPity = r.nPity;
    msg.m_nPityCounter = r.nPityCounter;
    msg.m_nPlaysToday = r.nPlaysToday;
    msg.m_nTicketsOwned = r.nTicketsOwned;
    msg.m_nBagFull = r.nBagFull;
    msg.m_item.m_nItemCode = r.nItem;
    msg.m_nAmount = r.nAmount;
    msg.m_nRare = r.nRare;
    return ToBytes(msg);
}

Bytes BuildGachaMultiResultMessage(const SampleGachaMultiPlay& r) {
    auto msg = Header<MsgGachaMultiResult>(MSG_GachaMultiResult);
    msg.m_nResult = r.nResult;
    msg.m_nKind = r.nKind;
    msg.m_nPrizeCount = r.nPrizeCount;
    msg.m_nPityCounter = r.nPityCounter;
    msg.m_nPlaysToday = r.nPlaysToday;
    msg.m_nTicketsOwned = r.nTicketsOwned;
    msg.m_nBagFull = r.nBagFull;
    msg.m_nBagSlotsNeeded = r.nBagSlotsNeeded;
    for (size_t i = 0; i < 10; ++i) {
        msg.m_anPityBits[i] = r.anPityBits[i];
    }
    // The list is cut to the slots the message shows, while the count field above keeps the
    // caller's number.
    for (size_t i = 0; i < r.vPrizes.size() && i < size_t(kGachaMultiShown); ++i) {
        msg.m_aPrizes[i] = ToPrize(r.vPrizes[i]);
    }
    return ToBytes(msg);
}

Bytes BuildSicBoDiePicture(int32_t nFace) {
    // A face outside 1 to 6 gives empty bytes instead of a picture, which also keeps OnPip inside
    // its layout table.
    if (nFace < 1 || nFace > 6) {
        return {};
    }
    // The outer two pixels on each side form the border. All returns must have one type for the
    // lambda to compile, hence the u suffix on the colours.
    return Paint(56, 56, [nFace](int x, int y) {
        if (x < 2 || y < 2 || x >= 54 || y >= 54) {
            return 0x8A7A60u;
        }
        // One and four are red, as on Chinese dice.
        const uint32_t dwPip = nFace == 1 || nFace == 4 ? 0xC01818u : 0x181818u;
        return OnPip(nFace, x, y) ? dwPip : 0xF6F0E0u;
    });
}

Bytes BuildGachaFramePicture(int32_t nKind, int32_t nFrame) {
    // Each kind has 36 frames, 0 to 35; another frame or kind gives empty bytes.
    if (nFrame < 0 || nFrame > 35 || (nKind != 0 && nKind != 1)) {
        return {};
    }
    constexpr int kSize = 100;
    if (nKind == 0) {
        // A glass globe on a red stand; a capsule circles inside it, ten degrees a frame, and drops out of the
        // chute in the last frames.
        const double a = nFrame * 10.0 * 3.14159265358979 / 180.0;
        // Frame 0 puts the capsule at (72, 38) and frame 9, at 90 degrees, at (50, 60). The orbit
        // of 22 plus the capsule's radius of 8 stays within the globe's radius of 34.
        const int cx = 50 + int(std::lround(22.0 * std::cos(a)));
        const int cy = 38 + int(std::lround(22.0 * std::sin(a)));
        const bool bOut = nFrame >= 30;
        // The first test that matches decides the pixel, so shapes are listed from front to back.
        // The capsule has to come before the globe, which would otherwise cover it. From frame 30
        // it is drawn at the chute and no longer in the globe.
        return Paint(kSize, kSize, [=](int x, int y) {
            if (bOut && InCircle(x, y, 50, 86, 7)) {
                return 0xF0C040u;
            }
            if (!bOut && InCircle(x, y, cx, cy, 8)) {
                return (y < cy) ? 0xE04040u : 0xF6F0E0u;
            }
            if (InCircle(x, y, 50, 38, 34)) {
                return 0xBFD8E8u;
            }
            if (y >= 70 && x >= 24 && x < 76) {
                return 0xB02828u;
            }
            return 0x2A241Du;
        });
    }
    // A claw moving right for 18 frames, then down and up again with a bear.
    const int clawX = 20 + std::min(nFrame, 17) * 3;
    // The claw goes down from 20 at frame 18 to 60 at frame 26, is still at 60 at frame 27 and is
    // back at 20 at frame 35. The change of direction at 27 is also where the bear first appears,
    // so it is picked up at the lowest point.
    const int clawY = nFrame < 18 ? 20 : 20 + (nFrame < 27 ? (nFrame - 18) * 5 : (35 - nFrame) * 5);
    return Paint(kSize, kSize, [=](int x, int y) {
        if (y < 6) {
            return 0x7A5E36u;
        }
        if (std::abs(x - clawX) <= 1 && y >= 6 && y < clawY) {
            return 0xC0C0C0u;
        }
        // Two prongs, three pixels wide and eight tall, stand five pixels to either side of the
        // cable.
        if (y >= clawY && y < clawY + 8 && (std::abs(x - clawX + 5) <= 1 || std::abs(x - clawX - 5) <= 1)) {
            return 0xE0E0E0u;
        }
        // At the lowest point the bear's centre is at 72 and its edge at 78, just above the floor
        // that starts at 80.
        if (nFrame >= 27 && InCircle(x, y, clawX, clawY + 12, 6)) {
            return 0x8B5A2Bu;
        }
        if (y >= 80) {
            // Integer division makes squares of ten pixels: (0, 80) sums to 8 and takes the first
            // colour, (10, 80) sums to 9 and takes the second.
            return (x / 10 + y / 10) % 2 == 0 ? 0xD06080u : 0x60A0D0u;
        }
        return 0x1E2A36u;
    });
}

// Stops at the first file that cannot be written and returns false; files written before that stay
// on disk. The texts come last, so they are added only after the pictures and the track were
// written.
bool WriteSicBoGachaFiles(const std::filesystem::path& folder) {
    for (int i = 1; i <= 6; ++i) {
        if (!WriteFileBytes(GameFilePath(folder, "UI\\SicBo\\die_" + std::to_string(i) + ".png"),
                            BuildSicBoDiePicture(i))) {
            return false;
        }
    }
    for (int nKind = 0; nKind < 2; ++nKind) {
        for (int f = 0; f < 36; ++f) {
            char szPath[64];
            // The frame number is padded to two digits, giving names from "capsule_00.png" to
            // "claw_35.png".
            std::snprintf(szPath, sizeof(szPath), "UI\\Gacha\\%s_%02d.png", nKind == 0 ? "capsule" : "claw", f);
            if (!WriteFileBytes(GameFilePath(folder, szPath), BuildGachaFramePicture(nKind, f))) {
                return false;
            }
        }
    }
    if (!WriteFileBytes(GameFilePath(folder, "music\\casino_sicbo.mp3"), BuildSilentMp3(1500))) {
        return false;
    }
    return AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), kTexts);
}

} // namespace sampledata
