// The Guild Panel's record and its field readers, the rank rules and the small text routines.
#include "social/guild_panel_state.h"

#include <cstring>

#include "casino/casino_format.h"
#include "rules/string_table.h"

// Holds the panel's one state record and the rules that read it. The field readers take an offset
// from guild_messages.h and return 0 for fields not yet received, and the rank and guild tests are
// built on them, so they follow the latest stored message. The text routines beside them work on
// caller-owned buffers and don't touch the record.
GuildPanelState g_GuildPanelState;
// Kept outside GuildPanelState so that a panel reset can't disturb a picker thread still at work.
std::atomic<int32_t> g_nGuildEmblemPickState{0};
// Plain memory shared with the picker thread; its content is meaningful only once the state reads
// 2.
char g_szGuildEmblemPickedPath[kGuildPickedPathBytes] = {};

// Empties the lists and pending values and sets the control pointers to null. It doesn't destroy
// the controls themselves.
void ResetGuildPanelState() {
    g_GuildPanelState = GuildPanelState{};
}

namespace {
// An offset that would run past the buffer reads as 0: in the 220-byte info message 216 is the
// last offset accepted.
int32_t ReadI32(const uint8_t* p, size_t uSize, size_t uOffset) {
    if (uOffset + 4 > uSize) {
        return 0;
    }
    return int32_t(uint32_t(p[uOffset]) | uint32_t(p[uOffset + 1]) << 8 | uint32_t(p[uOffset + 2]) << 16 |
                   uint32_t(p[uOffset + 3]) << 24);
}
} // namespace

int32_t GuildInfoI32(size_t uOffset) {
    return ReadI32(g_GuildPanelState.abyInfo, sizeof(g_GuildPanelState.abyInfo), uOffset);
}
int32_t GuildRecordI32(size_t uOffset) {
    return ReadI32(g_GuildPanelState.abyRecord, sizeof(g_GuildPanelState.abyRecord), uOffset);
}
int32_t GuildStatusI32(size_t uOffset) {
    return ReadI32(g_GuildPanelState.abyStatus, sizeof(g_GuildPanelState.abyStatus), uOffset);
}
int32_t GuildValuesI32(size_t uOffset) {
    return ReadI32(g_GuildPanelState.abyValues, sizeof(g_GuildPanelState.abyValues), uOffset);
}
int32_t GuildOwnGuildId() {
    return GuildInfoI32(guildinfo::kGuildId);
}

// Ranks outside 3 to 5 and 9, for example 0 or 7, fall into group 0.
int32_t GetGuildRankGroup(int32_t nRank) {
    if (nRank == 9) {
        return 2;
    }
    return nRank >= 3 && nRank <= 5 ? 1 : 0;
}
bool IsGuildLeader() {
    return GuildOwnGuildId() > 0 && GuildInfoI32(guildinfo::kOwnRank) == 9;
}
bool IsGuildOfficer() {
    const int32_t nRank = GuildInfoI32(guildinfo::kOwnRank);
    return GuildOwnGuildId() > 0 && nRank >= 3 && nRank <= 9;
}
// Clearing the guild id in the kept record is enough to switch the level data off, which
// OnReceiveGuildInfo relies on.
bool HasGuildLevelInfo() {
    return GuildOwnGuildId() > 0 && GuildRecordI32(guildrecord::kGuildId) == GuildOwnGuildId();
}

// Reads 16 bytes whatever the name's length and writes 17, so the destination needs 17 bytes.
void CopyGuildName(char* szDestination, const char* szSource) {
    std::memcpy(szDestination, szSource, 16);
    szDestination[16] = 0;
}

void CopyTextClipped(char* szDestination, size_t uSize, const char* szSource, size_t uMaximum) {
    if (szDestination == nullptr || uSize == 0) {
        return;
    }
    szDestination[0] = 0;
    if (szSource == nullptr) {
        return;
    }
    const size_t n = uSize - 1 < uMaximum ? uSize - 1 : uMaximum;
    size_t i = 0;
    while (szSource[i] != 0) {
        // A byte above 0x80 is taken together with its successor, so clipping never halves a
        // two-byte character. With room for 5 bytes, three such characters are cut to two, 4
        // bytes.
        const bool bDouble = uint8_t(szSource[i]) > 0x80 && szSource[i + 1] != 0;
        const size_t uStep = bDouble ? 2 : 1;
        if (i + uStep > n) {
            break;
        }
        std::memcpy(szDestination + i, szSource + i, uStep);
        i += uStep;
    }
    szDestination[i] = 0;
}

// Steps over nIndex separators: item 1 of "No kingdom|Blue|Red" is "Blue". A missing item leaves
// an empty string, and a long one is cut to the buffer.
void GetGuildListItem(const char* szList, int32_t nIndex, char* szOut, size_t uSize) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    szOut[0] = 0;
    if (szList == nullptr || nIndex < 0) {
        return;
    }
    const char* p = szList;
    for (int32_t i = 0; i < nIndex; ++i) {
        p = std::strchr(p, '|');
        if (p == nullptr) {
            return;
        }
        ++p;
    }
    const char* pEnd = std::strchr(p, '|');
    size_t uLength = pEnd != nullptr ? size_t(pEnd - p) : std::strlen(p);
    if (uLength > uSize - 1) {
        uLength = uSize - 1;
    }
    std::memcpy(szOut, p, uLength);
    szOut[uLength] = 0;
}

// "1,250,000" gives 1250000. Another character, a minus sign included, or an eleventh digit makes
// the whole result 0. Ten digits can exceed 32 bits, hence the 64-bit value.
int64_t ParseGoldAmount(const char* szText) {
    if (szText == nullptr) {
        return 0;
    }
    int64_t nValue = 0;
    int32_t nDigits = 0;
    for (const char* p = szText; *p != 0; ++p) {
        if (*p == ',' || *p == ' ') {
            continue;
        }
        if (*p < '0' || *p > '9' || ++nDigits > 10) {
            return 0;
        }
        nValue = nValue * 10 + (*p - '0');
    }
    return nValue;
}

GuildGoldText FormatGoldText(int64_t nAmount) {
    GuildGoldText text{};
    FormatGroupedNumber(text.sz, sizeof(text.sz), nAmount);
    return text;
}

const char* GetGuildClassName(int32_t nClass) {
    const int32_t n = nClass >= 0 && nClass <= 3 ? nClass : 0;
    return GetStringById(121 + n, "");
}

void GetGuildKingdomName(int32_t nKingdom, char* szOut, size_t uSize) {
    // Kingdom code 7 picks "Blue" and 8 picks "Red"; other codes give "No kingdom".
    const int32_t nItem = nKingdom == 7 ? 1 : nKingdom == 8 ? 2 : 0;
    GetGuildListItem(GetStringById(2193, "No kingdom|Blue|Red"), nItem, szOut, uSize);
}
