// The Guild Panel's sample server messages, for the tests, the fuzz seeds and the test server's
// scenarios, and a "GuildEmblem" folder with two pictures (w14-guild). The class names (texts 121..124)
// come from the field's own-data writer.
#pragma once
#include <cstdint>
#include <filesystem>

#include "sampledata/sample_data.h"

namespace sampledata {

// 3926 of nBytes (220 in full): guild nGuild "Lanterns", kingdom Blue, own rank and channel, a notice.
Bytes BuildGuildInfoMessage(int32_t nGuild, int32_t nOwnRank, int32_t nOwnChannel, int32_t nKind, size_t uBytes = 220);
// 3927 with nCount members "Member00".. (rank 9 for the first of page 0, ranks 4 and 0 after), claiming
// nClaimed entries (nCount when negative); the message holds only nCount entries.
Bytes BuildGuildMemberPageMessage(int32_t nGuild, int32_t nPage, int32_t nPageCount, int32_t nCount,
                                  int32_t nClaimed = -1);
Bytes BuildGuildRecordMessage(int32_t nGuild, int32_t nLevel, int32_t nEntries);
// 4038 with nCount guilds "Guild00".. (ids 100 + n), open or full in turn.
Bytes BuildGuildListMessage(int32_t nPage, int32_t nPageCount, int32_t nCount, int32_t nApplied, int32_t nApproving);
Bytes BuildGuildApplicationsMessage(int32_t nGuild, int32_t nPage, int32_t nPageCount, int32_t nCount);
Bytes BuildGuildStatusMessage(int32_t nKind, int32_t bBrowse, int32_t bEmblem, int32_t nCooldown, int32_t nApplications,
                              int32_t nEmblemGuild = 0);
Bytes BuildGuildValuesMessage(int32_t nCap, int32_t nMembers, int32_t nGoldPerFame);
// A 24-bit PNG emblem picture of 48 x 36: a shield of the colour on a dark ground.
Bytes BuildGuildEmblemPng(uint32_t dwRgb);

// "GuildEmblem" with "shield_red.png" and "shield_blue.png".
bool WriteGuildPanelFiles(const std::filesystem::path& folder);

} // namespace sampledata
