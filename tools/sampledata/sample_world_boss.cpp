/*
 * Turns plain sample structs into the bytes of three fixed-layout server messages, and writes the
 * texts, sound and effect definitions that go with them. Each message builder takes a zeroed
 * buffer with a header from Start and fills it at absolute offsets through Put and PutText, which
 * drop what lies past the end, so a caller can ask for a shortened message. SampleBossFight and
 * SampleBossRewards supply ready input for the ranking and rewards builders. WriteWorldBossFiles
 * is a separate path that touches only the game folder.
 */
#include "sampledata/sample_world_boss.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "sampledata/sample_app.h"
#include "sampledata/sample_items.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {

namespace {

// The header holds the size in bytes 0 and 1 and the type in bytes 4 and 5, low byte first; the
// rest stays zero. For 1228 bytes of type 4009 that is CC 04 00 00 A9 0F. A buffer under six bytes
// gets no header at all.
Bytes Start(uint16_t wType, size_t uBytes) {
    Bytes v(uBytes, 0);
    if (uBytes >= 6) {
        v[0] = uint8_t(uBytes);
        v[1] = uint8_t(uBytes >> 8);
        v[4] = uint8_t(wType);
        v[5] = uint8_t(wType >> 8);
    }
    return v;
}

// Writes all four bytes or none, so a number is never split at the end of a shortened message.
void Put(Bytes& v, size_t uOffset, int32_t n) {
    if (uOffset + 4 <= v.size()) {
        std::memcpy(v.data() + uOffset, &n, 4);
    }
}

// The text's bytes, at most the field's width (a text as long as its field fills it).
void PutText(Bytes& v, size_t uOffset, const std::string& str, size_t uWidth) {
    // No terminator is written; a shorter text ends in the zeros that Start left. Unlike a number,
    // a text may be cut in the middle by the buffer's end.
    for (size_t i = 0; i < str.size() && i < uWidth && uOffset + i < v.size(); ++i) {
        v[uOffset + i] = uint8_t(str[i]);
    }
}

// Several captions can share one entry, split by '|': 2682 holds five column heads.
constexpr std::pair<int, const char*> kWorldBossTexts[] = {
    {2681, "World Boss Damage Ranking"},
    {2682, "Rank|Name|Damage|Share|Reward"},
    {2683, "HP %d.%d%%"},
    {2684, "%d:%02d left"},
    {2685, "%d players"},
    {2686, "Fighting"},
    {2687, "Defeated"},
    {2688, "Left (not defeated)"},
    {2689, "You: rank %d"},
    {2690, "You: not ranked"},
    {2691, "No world boss right now."},
    {2693, "Final result"},
    {2867, "Appeared at (%d, %d)!"},
    {2868, "View ranking"},
    {2869, "Rank %d  %s"},
    {2870, "Not ranked"},
    {3240, "Ranking|Rewards"},
    {3241, "Rank %d"},
    {3242, "Rank %d - %d"},
    {3243, "Rank %d and below"},
    {3244, "Last hit"},
    {3245, "Sure|Chance"},
    {3246, "Gold %s|Cash %s|Honor %s|%s x%d|Random item"},
    {3247, "G %s|C %s|H %s|+%d"},
    {3248, "%sM|1000000"},
    {3249, "Your rank"},
    {3250, "Green: sure, blue: chance. Mailed (/mail) after the kill; rewards for all included."},
    {3251, "No reward list from the server."},
    {3252, "Refreshed every 3 s. Full rewards: see the Rewards tab."},
};

// The numbers 250 and 251 repeat kSampleBossGroundEffect and kSampleBossLandingEffect as plain
// text, so a change to either constant has to be made here too.
std::string WorldBossFx3DText() {
    return "# The world boss events: a ground burst and the landing of a lifted character\r\n"
           "SKILL 250 1500 1\r\n"
           "L DISC cell=circle_02 col=ffff6030 r0=1 r1=4 spin=60 d=1500\r\n"
           "L PART cell=spark_01 col=ffffc080 n=12 life=1200 vo=2 vy=1.5 s0=0.5 seed=11 d=1500\r\n"
           "SKILL 251 1000 1\r\n"
           "L DISC cell=magic_01 col=ffc0e0ff r0=0.5 r1=3 d=1000 fi=0\r\n"
           "L PART cell=smoke_09 col=a0ffffff n=8 life=900 spread=600 vy=0.8 s0=0.4 s1=1 d=1000\r\n";
}

} // namespace

Bytes BuildWorldBossRankingMessage(const SampleBossStatus& s, size_t uBytes) {
    Bytes v = Start(4009, uBytes);
    Put(v, 12, s.nFlags);
    Put(v, 16, s.nState);
    PutText(v, 20, s.strName, 16);
    Put(v, 36, s.nHp);
    Put(v, 40, s.nSecondsLeft);
    Put(v, 44, s.nPlayers);
    // A count of zero or more overrides the real one, so a message can announce a number of rows
    // that differs from what it carries.
    Put(v, 48, s.nRowCount >= 0 ? s.nRowCount : int32_t(s.vRows.size()));
    // A row takes 16 + 4 + 4 + 32 = 56 bytes. Twenty of them end at 52 + 1120 = 1172, exactly
    // where the own rank starts, so a further row would overwrite the player's own fields.
    for (size_t i = 0; i < s.vRows.size() && i < 20; ++i) {
        const size_t u = 52 + 56 * i;
        PutText(v, u, s.vRows[i].strName, 16);
        Put(v, u + 16, s.vRows[i].nDamage);
        Put(v, u + 20, s.vRows[i].nShare);
        PutText(v, u + 24, s.vRows[i].strReward, 32);
    }
    Put(v, 1172, s.nOwnRank);
    Put(v, 1176, s.nOwnDamage);
    Put(v, 1180, s.nOwnShare);
    PutText(v, 1184, s.strOwnReward, 32);
    Put(v, 1216, s.nKey);
    Put(v, 1220, s.nX);
    Put(v, 1224, s.nY);
    return v;
}

SampleBossStatus SampleBossFight(int32_t nRows, int32_t nOwnRank, int32_t nFlags) {
    SampleBossStatus s;
    s.nFlags = nFlags;
    for (int32_t i = 0; i < nRows && i < 20; ++i) {
        char szName[16];
        std::snprintf(szName, sizeof(szName), "Hero%02d", i + 1);
        // Whole-number division makes the values fall with the rank: 2400000, 1200000, 800000,
        // with shares of 300, 150 and 100.
        const int32_t nDamage = 2400000 / (i + 1);
        s.vRows.push_back(SampleBossRow{szName, nDamage, 300 / (i + 1), i < 10 ? "Drake scale" : "Chance box"});
    }
    s.nOwnRank = nOwnRank;
    if (nOwnRank > 0 && nOwnRank <= nRows) {
        // Renames the row first, then copies its figures, so the own line agrees with the list:
        // rank 3 shows 800000 damage and share 100 in both.
        s.vRows[size_t(nOwnRank - 1)].strName = "Aldric";
        s.nOwnDamage = s.vRows[size_t(nOwnRank - 1)].nDamage;
        s.nOwnShare = s.vRows[size_t(nOwnRank - 1)].nShare;
        s.strOwnReward = s.vRows[size_t(nOwnRank - 1)].strReward;
    }
    return s;
}

Bytes BuildWorldBossRewardsMessage(const std::vector<SampleBossReward>& vEntries, const std::string& strLastHit,
                                   int32_t nCount, size_t uBytes) {
    Bytes v = Start(4083, uBytes);
    Put(v, 12, nCount >= 0 ? nCount : int32_t(vEntries.size()));
    PutText(v, 16, strLastHit, 16);
    // Six numbers and a 24-byte text make 48 bytes an entry; 48 entries from offset 32 end at
    // 2336, the default message size.
    for (size_t i = 0; i < vEntries.size() && i < 48; ++i) {
        const size_t u = 32 + 48 * i;
        const SampleBossReward& e = vEntries[i];
        Put(v, u, e.nFirst);
        Put(v, u + 4, e.nLast);
        Put(v, u + 8, e.nKind);
        Put(v, u + 12, e.nItem);
        Put(v, u + 16, e.nAmount);
        Put(v, u + 20, e.nChance);
        PutText(v, u + 24, e.strDescription, 24);
    }
    return v;
}

// Rank ranges overlap on purpose of coverage: rank 1 falls in three entries, rank 5 in two. 99999
// serves as the open end, and -1 to -1 marks the last hit. Entries without nChance take the
// default 1000, which is sure.
std::vector<SampleBossReward> SampleBossRewards() {
    return {
        {.nFirst = 1, .nLast = 1, .nKind = 1, .nAmount = 1000000},
        {.nFirst = 1, .nLast = 1, .nKind = 2, .nAmount = 1234},
        {.nFirst = 1, .nLast = 10, .nKind = 4, .nItem = kSampleSword, .nAmount = 1},
        {.nFirst = 2, .nLast = 10, .nKind = 3, .nAmount = 500},
        {.nFirst = 11, .nLast = 99999, .nKind = 4, .nItem = kSamplePotion, .nAmount = 2, .nChance = 250},
        {.nFirst = 11, .nLast = 99999, .nKind = 5, .nChance = 125},
        {.nFirst = -1, .nLast = -1, .nKind = 5, .strDescription = "Slayer title"},
    };
}

Bytes BuildWorldBossEventMessage(int32_t nKind, int32_t a, int32_t b, int32_t c, int32_t nTime, int32_t nEffect,
                                 uint32_t dwColour, const std::string& strText, size_t uBytes) {
    Bytes v = Start(4008, uBytes);
    Put(v, 12, nKind);
    Put(v, 16, a);
    Put(v, 20, b);
    Put(v, 24, c);
    Put(v, 28, nTime);
    Put(v, 32, nEffect);
    Put(v, 36, int32_t(dwColour));
    // The text field ends at 40 + 64 = 104, the default size; a longer uBytes leaves zeros behind
    // it.
    PutText(v, 40, strText, 64);
    return v;
}

// Stops at the first failure, so the track and the effect text are written only once the texts are
// in.
bool WriteWorldBossFiles(const std::filesystem::path& folder) {
    return AddMissingStrdefTexts(folder, kWorldBossTexts) &&
           WriteFileBytes(GameFilePath(folder, "music\\worldboss\\worldboss.mp3"), BuildSilentMp3(2000)) &&
           WriteFileText(GameFilePath(folder, "Effect\\worldboss_fx3d.txt"), WorldBossFx3DText());
}

} // namespace sampledata
