// Doll statistics from the plain dolls' tables and the valued dolls' 80-bit records.
#include "fieldtools/doll_records.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "rules/safe_format.h"

namespace {

// A plain doll's base row by line (doll number % 10); life steal and regeneration only say whether the
// line has them, their amounts come from the tier.
struct PlainDollRow {
    // Amounts are those of tier 5, where the scale is 100 percent. Critical is a plain number, the
    // others are hundredths of a percent.
    int32_t nHp, nAttack, nDefence, nCritical;
    bool bLifeSteal, bRegeneration;
};
constexpr PlainDollRow kPlainDollRows[10] = {
    {600, 750, 0, 0, false, false},  {600, 0, 0, 60, false, false}, {1050, 450, 450, 18, false, false},
    {1200, 540, 0, 0, false, false}, {1650, 0, 0, 0, false, false}, {1050, 0, 600, 0, false, false},
    {0, 300, 0, 0, true, false},     {0, 450, 0, 36, false, false}, {900, 0, 0, 0, false, true},
    {600, 0, 750, 0, false, false},
};
constexpr int32_t kTierScalePercent[kDollTiers] = {10, 20, 40, 70, 100};
// These two tables hold final amounts per tier and are not passed through the tier scale.
constexpr int32_t kTierLifeSteal[kDollTiers] = {150, 300, 450, 660, 900};
constexpr int32_t kTierRegeneration[kDollTiers] = {30, 60, 90, 120, 150};

struct RollRange {
    int32_t nMin, nMax;
};
// Indexed by statistic, then by tier - 1. Both ends of a range can be reached, with roll 0 and
// roll 255.
constexpr RollRange kRollRanges[kDollStatistics][kDollTiers] = {
    {{53, 175}, {230, 325}, {350, 500}, {470, 675}, {580, 825}},
    {{21, 70}, {90, 130}, {140, 200}, {190, 270}, {230, 330}},
    {{32, 105}, {140, 195}, {210, 300}, {280, 405}, {350, 495}},
    {{42, 140}, {180, 260}, {280, 400}, {380, 540}, {460, 660}},
    {{17, 56}, {70, 104}, {110, 160}, {150, 216}, {180, 264}},
    {{6, 21}, {27, 39}, {42, 60}, {57, 81}, {69, 99}},
};

// The value's four bytes (little-endian) then the six effect bytes, read from bit 0 of the first byte up.
class DollBitStream {
public:
    DollBitStream(uint32_t dwValue, const uint8_t* pEffectBytes) {
        // Shifting the bytes out fixes their order whatever the machine's own. Without effect
        // bytes the last 48 bits read as zero.
        for (int i = 0; i < 4; ++i) {
            m_aby[i] = uint8_t(dwValue >> (8 * i));
        }
        if (pEffectBytes != nullptr) {
            std::memcpy(m_aby + 4, pEffectBytes, 6);
        }
    }
    // The first bit read becomes the lowest bit of the result. Fields may cross bytes, and bits
    // past the 80th read as zero.
    uint32_t Take(int nBits) {
        uint32_t u = 0;
        for (int i = 0; i < nBits && m_nNext < kBits; ++i, ++m_nNext) {
            u |= uint32_t((m_aby[m_nNext / 8] >> (m_nNext % 8)) & 1u) << i;
        }
        return u;
    }

private:
    static constexpr int kBits = 80;
    uint8_t m_aby[10] = {};
    int m_nNext = 0;
};

} // namespace

// Without rounding the result is cut towards zero: 13 at 150 percent gives 19, with rounding 20.
int32_t ScaleDollPercent(int32_t nValue, int32_t nPercent, bool bRounded) {
    // The percent may come from a server message: the product is taken wide and kept within an int.
    const int64_t n = (int64_t(nPercent) * nValue + (bRounded ? 50 : 0)) / 100;
    return n > INT32_MAX ? INT32_MAX : (n < INT32_MIN ? INT32_MIN : int32_t(n));
}

// Doll 23 is tier 3, row 3: 40 percent of 1200 and 540 gives 480 and 216. A number outside the
// plain dolls gives all zeros.
DollTierStats GetDollTierStats(int32_t nDoll, int32_t nShinyPercent) {
    DollTierStats stats{};
    if (nDoll < 0 || nDoll >= kPlainDolls) {
        return stats;
    }
    const int nTier = nDoll / 10 + 1;
    const int32_t s = kTierScalePercent[nTier - 1];
    const PlainDollRow& r = kPlainDollRows[nDoll % 10];
    int32_t* v = stats.m_anStats;
    v[kDollStatHp] = s * r.nHp / 100;
    v[kDollStatAttack] = s * r.nAttack / 100;
    v[kDollStatDefence] = s * r.nDefence / 100;
    // Critical values are small, so they are rounded: doll 12 gets 20 * 18 = 360, plus 50, over
    // 100 = 4, where cutting would give 3.
    v[kDollStatCritical] = (s * r.nCritical + 50) / 100;
    v[kDollStatLifeSteal] = r.bLifeSteal ? kTierLifeSteal[nTier - 1] : 0;
    v[kDollStatRegeneration] = r.bRegeneration ? kTierRegeneration[nTier - 1] : 0;
    // The shiny percent applies to the top tier only and is ignored for the others.
    if (nShinyPercent > 0 && nTier == kDollTiers) {
        for (int i = 0; i < kDollStatistics; ++i) {
            v[i] = ScaleDollPercent(v[i], nShinyPercent, i == kDollStatCritical);
        }
    }
    return stats;
}

bool DecodeDollRecord(int32_t nDoll, uint32_t dwValue, const uint8_t* pEffectBytes, DollRecord* pRecord) {
    if (pRecord == nullptr) {
        return false;
    }
    *pRecord = DollRecord{};
    if (nDoll < 0 || nDoll >= kPlainDolls || nDoll % 10 > 5) {
        return false;
    }
    const int nTier = nDoll / 10 + 1;
    pRecord->m_byTier = uint8_t(nTier);
    pRecord->m_abyLine[nTier - 1] = uint8_t(nDoll % 10);

    DollBitStream bits(dwValue, pEffectBytes);
    // The bit is taken before the tier is tested. Every field must be read in this order, wanted
    // or not, or all later fields would shift.
    pRecord->m_byShiny = bits.Take(1) != 0 && nTier == kDollTiers ? 1 : 0;
    for (int t = 2; t <= kDollTiers; ++t) {
        const uint32_t uPick = bits.Take(3);
        // Picks are read for all tiers, whatever the doll's own. Three bits can hold 6 and 7,
        // which are no statistic and become 0.
        pRecord->m_abyPick[t - 2] = uint8_t(uPick > 5 ? 0 : uPick);
    }
    uint32_t c = bits.Take(4);
    uint32_t b = bits.Take(4);
    // Zero means no passive and 1-10 name one; 11-15 are treated as none. The nibble read first
    // ends up in the low half.
    c = c > 10 ? 0 : c;
    b = b > 10 ? 0 : b;
    pRecord->m_byPassives = uint8_t(b * 16 + c);
    for (uint8_t& rRoll : pRecord->m_abyBaseRoll) {
        // Five bits are spread over the 0-255 roll scale at the middle of each step of 8: 0
        // becomes 4 and 31 becomes 252.
        rRoll = uint8_t(bits.Take(5) * 8 + 4);
    }
    for (uint8_t& rRoll : pRecord->m_abyPickRoll) {
        rRoll = uint8_t(bits.Take(5) * 8 + 4);
    }
    return true;
}

int32_t GetDollRollValue(int32_t nStatistic, int32_t nTier, int32_t nRoll) {
    if (nStatistic < 0 || nStatistic >= kDollStatistics || nTier < 1 || nTier > kDollTiers) {
        return 0;
    }
    const int32_t nClamped = nRoll < 0 ? 0 : (nRoll > 255 ? 255 : nRoll);
    const RollRange& r = kRollRanges[nStatistic][nTier - 1];
    // Linear between the ends and cut down: statistic 0, tier 1, roll 132 gives 53 + 122 * 132 /
    // 255 = 116.
    return r.nMin + (r.nMax - r.nMin) * nClamped / 255;
}

int32_t GetDollStat(const DollRecord& rRecord, int32_t nStatistic) {
    if (rRecord.m_byTier == 0 || rRecord.m_byTier > kDollTiers || nStatistic < 0 || nStatistic >= kDollStatistics) {
        return 0;
    }
    // Every statistic has a tier 1 base roll. Each tier from 2 up to the doll's own adds its roll
    // to the one statistic it picked, so repeated picks add up.
    int32_t nSum = GetDollRollValue(nStatistic, 1, rRecord.m_abyBaseRoll[nStatistic]);
    for (int t = 2; t <= rRecord.m_byTier; ++t) {
        if (rRecord.m_abyPick[t - 2] == nStatistic) {
            nSum += GetDollRollValue(nStatistic, t, rRecord.m_abyPickRoll[t - 2]);
        }
    }
    return nSum;
}

bool IsShinyDoll(const DollRecord& rRecord) {
    return rRecord.m_byTier == kDollTiers && (rRecord.m_byShiny & 1) != 0;
}

int32_t GetSlotNibbleIndex(const DollRecord& rRecord, bool bHigh) {
    const int32_t nNibble = bHigh ? rRecord.m_byPassives >> 4 : rRecord.m_byPassives & 0x0F;
    // Turns the stored 1-10 into a 0-9 index for the passive texts, with -1 for none.
    return nNibble == 0 || nNibble > 10 ? -1 : nNibble - 1;
}

std::string FormatHundredths(int32_t n) {
    char sz[32];
    // The fraction is padded to two digits, so 5 becomes "0.05%" and not "0.5%".
    std::snprintf(sz, sizeof(sz), "%d.%02d%%", n / 100, n % 100);
    return sz;
}

std::string FormatChatLinkText(const char* szFormat, ...) {
    char sz[160];
    va_list args;
    va_start(args, szFormat);
    // Our own format is its own reference; the formatter's cut never splits a double-byte character.
    VFormatDataText(sz, sizeof(sz), szFormat, szFormat, args);
    va_end(args);
    return sz;
}
