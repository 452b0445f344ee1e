// The orders of the member list and the guild list, the kick rule and the time-ago text.
#include <cstring>
#include <ctime>

#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "social/guild_panel_state.h"

// Orders members and guilds for display, decides who can be kicked and words the age of a time.
// Both compare functions are strict tests for sorting: true puts a first, and a key counts only
// when the keys before it are equal. Members go by online, rank group, level and name.
bool CompareGuildMembers(const GuildMemberEntry& a, const GuildMemberEntry& b) {
    const bool bOnlineA = a.m_nChannel > 0, bOnlineB = b.m_nChannel > 0;
    if (bOnlineA != bOnlineB) {
        return bOnlineA;
    }
    const int32_t nGroupA = GetGuildRankGroup(a.m_nRank), nGroupB = GetGuildRankGroup(b.m_nRank);
    if (nGroupA != nGroupB) {
        return nGroupA > nGroupB;
    }
    if (a.m_nLevel != b.m_nLevel) {
        return a.m_nLevel > b.m_nLevel;
    }
    return std::memcmp(a.m_szName, b.m_szName, sizeof(a.m_szName)) < 0;
}

// Guilds with the higher m_nApplied come first, then those with status 0, the higher level, more
// members and last the higher m_nOrder.
bool CompareGuildListEntries(const GuildListEntry& a, const GuildListEntry& b) {
    if (a.m_nApplied != b.m_nApplied) {
        return a.m_nApplied > b.m_nApplied;
    }
    if ((a.m_nStatus == 0) != (b.m_nStatus == 0)) {
        return a.m_nStatus == 0;
    }
    if (a.m_nLevel != b.m_nLevel) {
        return a.m_nLevel > b.m_nLevel;
    }
    if (a.m_nMembers != b.m_nMembers) {
        return a.m_nMembers > b.m_nMembers;
    }
    return a.m_nOrder > b.m_nOrder;
}

// Rank group 0 can kick nobody, and rank 9 and the player's own entry cannot be kicked. Members of
// group 1 can be kicked by rank 9 only. The target must also be online in the same channel as the
// player.
bool CanKickGuildMember(const GuildMemberEntry& rMember, const char* szOwnName) {
    const int32_t nOwnRank = GuildInfoI32(guildinfo::kOwnRank);
    if (GetGuildRankGroup(nOwnRank) == 0) {
        return false;
    }
    if (rMember.m_nRank == 9) {
        return false;
    }
    if (szOwnName != nullptr && strncmp(rMember.m_szName, szOwnName, sizeof(rMember.m_szName)) == 0) {
        return false;
    }
    if (GetGuildRankGroup(rMember.m_nRank) == 1 && nOwnRank != 9) {
        return false;
    }
    return rMember.m_nChannel > 0 && rMember.m_nChannel == GuildInfoI32(guildinfo::kOwnChannel);
}

// A time in the future counts as age 0. Units are cut, not rounded: 7199 s is 1 h, and less than
// two minutes reads as 1 min.
void FormatGuildTimeAgoAt(char* szOut, size_t uSize, int64_t nTime, int64_t nNow) {
    int64_t nAge = nNow - nTime;
    if (nAge < 0) {
        nAge = 0;
    }
    int32_t nItem = 0;
    int64_t nValue = 0;
    if (nAge >= 86400) {
        nItem = 2;
        nValue = nAge / 86400;
    } else if (nAge >= 3600) {
        nItem = 1;
        nValue = nAge / 3600;
    } else {
        nValue = nAge / 60 > 1 ? nAge / 60 : 1;
    }
    static const char* const kDefaults[3] = {"%d min ago", "%d h ago", "%d d ago"};
    char szItem[64];
    GetGuildListItem(GetStringById(2169, "%d min ago|%d h ago|%d d ago"), nItem, szItem, sizeof(szItem));
    FormatDataText(szOut, uSize, szItem, kDefaults[nItem], int(nValue));
}

void FormatGuildTimeAgo(char* szOut, size_t uSize, int64_t nTime) {
    FormatGuildTimeAgoAt(szOut, uSize, nTime, int64_t(std::time(nullptr)));
}
