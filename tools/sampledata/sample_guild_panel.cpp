/*
 * Builds guild messages as byte buffers, and writes two shield pictures to disk. A message builder
 * gets a zeroed buffer with its length and type from Start, then sets fields at fixed offsets with
 * Put and PutText. Both of these leave out a field that would run past the end, and bytes that no
 * call sets stay zero. List entries are computed from their index, and from the page where there
 * is one, so equal arguments give equal bytes.
 */
#include "sampledata/sample_guild_panel.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "sampledata/sample_launcher.h"

namespace sampledata {

namespace {

// The length and the type are 16 bits each, low byte first: type 3926 (0x0F56) is stored as 0x56,
// 0x0F. uBytes must be at least 6 for the type to fit and below 65536 for the length to hold it.
Bytes Start(uint16_t wType, size_t uBytes) {
    Bytes v(uBytes, 0);
    v[0] = uint8_t(uBytes);
    v[1] = uint8_t(uBytes >> 8);
    v[4] = uint8_t(wType);
    v[5] = uint8_t(wType >> 8);
    return v;
}
void Put(Bytes& v, size_t uOffset, int32_t n) {
    if (uOffset + 4 <= v.size()) {
        std::memcpy(v.data() + uOffset, &n, 4);
    }
}
// Copies no terminator and knows no field width. The zeros from Start end the text, so it must be
// shorter than its field.
void PutText(Bytes& v, size_t uOffset, const std::string& str) {
    if (uOffset + str.size() <= v.size()) {
        std::memcpy(v.data() + uOffset, str.data(), str.size());
    }
}
std::string Numbered(const char* szStem, int32_t n) {
    char sz[32];
    // Two digits at most, so names repeat after a hundred: 103 gives the same ending as 3.
    std::snprintf(sz, sizeof(sz), "%s%02d", szStem, n % 100);
    return sz;
}

} // namespace

// A smaller uBytes gives a cut message: with 118 the rank at 116 would end at 120, so it is
// dropped whole along with all that follows. Without a guild the three texts are empty, but the
// numbers are still filled in.
Bytes BuildGuildInfoMessage(int32_t nGuild, int32_t nOwnRank, int32_t nOwnChannel, int32_t nKind, size_t uBytes) {
    Bytes v = Start(3926, uBytes);
    Put(v, 12, nKind);
    Put(v, 16, nGuild);
    PutText(v, 20, nGuild > 0 ? "Lanterns" : "");
    Put(v, 36, 7);
    Put(v, 40, 1250);
    Put(v, 44, 2);
    Put(v, 48, 14);
    PutText(v, 52, nGuild > 0 ? "Owls" : "");
    Put(v, 116, nOwnRank);
    Put(v, 120, nOwnChannel);
    PutText(v, 124, nGuild > 0 ? "Siege practice at dusk, bring potions." : "");
    return v;
}

Bytes BuildGuildMemberPageMessage(int32_t nGuild, int32_t nPage, int32_t nPageCount, int32_t nCount, int32_t nClaimed) {
    // The buffer grows with the entries really written: three members take 32 + 3 * 40 = 152
    // bytes, even if nClaimed says 200. A negative count adds none.
    Bytes v = Start(3927, 32 + 40 * size_t(nCount > 0 ? nCount : 0));
    Put(v, 12, nGuild);
    Put(v, 16, nPage);
    Put(v, 20, nPageCount);
    Put(v, 28, nClaimed >= 0 ? nClaimed : nCount);
    for (int32_t i = 0; i < nCount; ++i) {
        const size_t u = 32 + 40 * size_t(i);
        const int32_t n = nPage * 40 + i;
        PutText(v, u, Numbered("Member", n));
        // Numbers 1, 6, 11 and so on get 4. Only number 0 gets 9, so later pages have no 9.
        Put(v, u + 16, n == 0 ? 9 : n % 5 == 1 ? 4 : 0);
        Put(v, u + 20, n % 4);
        Put(v, u + 24, 80 - n % 60);
        // Every third member (2, 5, 8...) has 0 here and a value in the next field; the others
        // have 1 or 2 here and 0 there.
        Put(v, u + 32, n % 3 == 2 ? 0 : 1 + n % 2);
        Put(v, u + 36, n % 3 == 2 ? 20261201 + n % 28 : 0);
    }
    return v;
}

Bytes BuildGuildRecordMessage(int32_t nGuild, int32_t nLevel, int32_t nEntries) {
    Bytes v = Start(4003, 1700);
    Put(v, 12, nGuild);
    Put(v, 16, nLevel);
    Put(v, 20, 45000);
    Put(v, 24, 60000);
    Put(v, 28, 300);
    Put(v, 32, nEntries);
    // The 1700 bytes hold 36 + 16 * 104, hence the limit. The count field above still carries
    // nEntries unclamped.
    for (int32_t i = 0; i < nEntries && i < 16; ++i) {
        const size_t u = 36 + 104 * size_t(i);
        Put(v, u, i + 1);
        Put(v, u + 4, i * 15000);
        PutText(v, u + 8, Numbered("Rank ", i + 1));
        PutText(v, u + 32, "+1% experience for every member");
    }
    return v;
}

Bytes BuildGuildListMessage(int32_t nPage, int32_t nPageCount, int32_t nCount, int32_t nApplied, int32_t nApproving) {
    Bytes v = Start(4038, 1836);
    Put(v, 12, nPage);
    Put(v, 16, nPageCount);
    Put(v, 24, nCount);
    Put(v, 28, nApplied);
    Put(v, 32, nApproving);
    for (int32_t i = 0; i < nCount && i < 30; ++i) {
        const size_t u = 36 + 60 * size_t(i);
        // Numbers run on across pages: the first entry of page 1 is 30, with id 130. The 1836
        // bytes have room for 30 entries.
        const int32_t n = nPage * 30 + i;
        Put(v, u, 100 + n);
        PutText(v, u + 4, Numbered("Guild", n));
        PutText(v, u + 20, Numbered("Leader", n));
        Put(v, u + 36, n % 2 == 0 ? 7 : 8);
        Put(v, u + 40, 1 + n % 9);
        Put(v, u + 44, 5 + n % 40);
        Put(v, u + 48, n);
        Put(v, u + 52, n == 1 ? 1 : 0);
        Put(v, u + 56, n % 7 == 6 ? 4 : 0);
    }
    return v;
}

Bytes BuildGuildApplicationsMessage(int32_t nGuild, int32_t nPage, int32_t nPageCount, int32_t nCount) {
    Bytes v = Start(4039, 2032);
    Put(v, 12, nGuild);
    Put(v, 16, nPage);
    Put(v, 20, nPageCount);
    Put(v, 28, nCount);
    for (int32_t i = 0; i < nCount && i < 20; ++i) {
        const size_t u = 32 + 100 * size_t(i);
        PutText(v, u, Numbered("Hopeful", nPage * 20 + i));
        // From here on the fields use i and not the page, so pages differ only in their names.
        Put(v, u + 16, i % 4);
        Put(v, u + 20, 30 + i);
        Put(v, u + 28, i % 2);
        Put(v, u + 32, 1766000000 - 3600 * i);
        PutText(v, u + 36, "I can tank and I log in every evening.");
    }
    return v;
}

Bytes BuildGuildStatusMessage(int32_t nKind, int32_t bBrowse, int32_t bEmblem, int32_t nCooldown, int32_t nApplications,
                              int32_t nEmblemGuild) {
    Bytes v = Start(4040, 44);
    Put(v, 12, nKind);
    Put(v, 16, bBrowse);
    Put(v, 20, bEmblem);
    Put(v, 24, nCooldown);
    Put(v, 28, nApplications);
    Put(v, 32, 50000);
    Put(v, 36, nEmblemGuild);
    Put(v, 40, 5);
    return v;
}

Bytes BuildGuildValuesMessage(int32_t nCap, int32_t nMembers, int32_t nGoldPerFame) {
    Bytes v = Start(4046, 24);
    Put(v, 12, nCap);
    Put(v, 16, nMembers);
    Put(v, 20, nGoldPerFame);
    return v;
}

Bytes BuildGuildEmblemPng(uint32_t dwRgb) {
    constexpr int kWidth = 48, kHeight = 36;
    std::vector<uint32_t> vPixels(kWidth * kHeight, 0x202020u);
    for (int y = 4; y < 32; ++y) {
        // A shield: straight sides down to row 18, then narrowing to a point.
        const int nHalf = y < 18 ? 16 : 16 - (y - 18) * 16 / 14;
        // The half width is 16 down to row 18, 8 at row 25 and 2 at row 31, so the tip is four
        // pixels wide. The range is half open, which makes 23 + nHalf the last column and the
        // right edge.
        for (int x = 24 - nHalf; x < 24 + nHalf; ++x) {
            const bool bEdge = x == 24 - nHalf || x == 23 + nHalf || y == 4;
            vPixels[size_t(y * kWidth + x)] = bEdge ? 0xF0C878u : dwRgb;
        }
    }
    return BuildPng24(kWidth, kHeight, vPixels);
}

bool WriteGuildPanelFiles(const std::filesystem::path& folder) {
    // If the first picture fails, the second is not tried.
    return WriteFileBytes(folder / "GuildEmblem" / "shield_red.png", BuildGuildEmblemPng(0xB02020u)) &&
           WriteFileBytes(folder / "GuildEmblem" / "shield_blue.png", BuildGuildEmblemPng(0x2050B0u));
}

} // namespace sampledata
