// The Guild Panel's message codes, the three requests it sends, and the entry layouts of the lists the
// server sends it (all little-endian, read by offset from the start of their message).
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"

// Fixes the byte layout the Guild Panel shares with the server: message codes, message sizes,
// field offsets, packed list entries and packed requests. Single messages are kept as raw bytes
// and read through the offset constants, while list entries are copied out into the entry structs.
// The receivers check a message's length against the size constants before they read its fields,
// so an offset, its size constant and the server's layout must change together. The static_asserts
// stop the build when a struct no longer has its wire size.
constexpr uint16_t MSG_GuildPanelRequest = 3925;
constexpr uint16_t MSG_GuildPanelInfo = 3926;
constexpr uint16_t MSG_GuildMemberPage = 3927;
constexpr uint16_t MSG_GuildRecord = 4003;
constexpr uint16_t MSG_GuildBrowseRequest = 4037;
constexpr uint16_t MSG_GuildList = 4038;
constexpr uint16_t MSG_GuildApplications = 4039;
constexpr uint16_t MSG_GuildPanelStatus = 4040;
constexpr uint16_t MSG_GuildEmblemUpload = 4041;
constexpr uint16_t MSG_GuildPanelValues = 4046;

constexpr size_t kGuildInfoBytes = 220;
constexpr size_t kGuildMemberPageHead = 32;
constexpr int32_t kGuildMembersPerPage = 40;
// 36 bytes before the entries plus 16 entries of 104 bytes: 36 + 1664 = 1700.
constexpr size_t kGuildRecordBytes = 1700;
// 36 + 30 * 60 = 1836. The receiver wants exactly this length, so a page with fewer entries still
// has its full size.
constexpr size_t kGuildListBytes = 1836;
constexpr int32_t kGuildListPerPage = 30;
// 32 + 20 * 100 = 2032, again a fixed length whatever the entry count.
constexpr size_t kGuildApplicationsBytes = 2032;
constexpr int32_t kGuildApplicationsPerPage = 20;
constexpr size_t kGuildStatusBytes = 44;
constexpr size_t kGuildValuesBytes = 24;
constexpr int32_t kGuildLevelEntries = 16;
constexpr size_t kGuildEmblemPictureBytes = 630;

// Offsets in MSG_GuildPanelInfo.
namespace guildinfo {
// The notice is the last field and closes the message: 124 + 96 = 220, the value of
// kGuildInfoBytes.
constexpr size_t kKind = 12, kGuildId = 16, kName = 20, kKingdom = 36, kFame = 40, kCitizenChannel = 44, kWins = 48,
                 kAlly = 52, kOwnRank = 116, kOwnChannel = 120, kNotice = 124, kNoticeBytes = 96;
}
// Offsets in MSG_GuildRecord and its level entries.
namespace guildrecord {
constexpr size_t kGuildId = 12, kLevel = 16, kExperience = 20, kNextExperience = 24, kGoldPerPoint = 28, kCount = 32,
                 kEntries = 36, kEntryBytes = 104;
constexpr size_t kEntryLevel = 0, kEntryRequired = 4, kEntryName = 8, kEntryNameBytes = 24, kEntryText = 32,
                 kEntryTextBytes = 72;
} // namespace guildrecord
// Offsets in MSG_GuildPanelStatus and MSG_GuildPanelValues.
namespace guildstatus {
constexpr size_t kKind = 12, kBrowse = 16, kEmblem = 20, kCooldown = 24, kApplications = 28, kApprovalCost = 32,
                 kEmblemGuild = 36, kMostApplications = 40;
constexpr size_t kMemberCap = 12, kMemberCount = 16, kGoldPerFame = 20;
} // namespace guildstatus

#pragma pack(push, 1)
// Packed, so sizeof is also the step from one entry to the next in a page: a full page takes 32 +
// 40 * 40 = 1632 bytes.
struct GuildMemberEntry {
    char m_szName[16];
    int32_t m_nRank;
    int32_t m_nClass;
    int32_t m_nLevel;
    int32_t m_nUnread;
    int32_t m_nChannel;
    int32_t m_nLastSeen; // yyyymmdd
};
struct GuildListEntry {
    int32_t m_nGuildId;
    char m_szName[16];
    char m_szLeader[16];
    int32_t m_nKingdom;
    int32_t m_nLevel;
    int32_t m_nMembers;
    int32_t m_nOrder;
    int32_t m_nApplied;
    int32_t m_nStatus; // 0 open, 1 other kingdom, 2 unaligned, 4 full
};
struct GuildApplicationEntry {
    char m_szName[16];
    int32_t m_nClass;
    int32_t m_nLevel;
    int32_t m_nUnread;
    int32_t m_nChannel;
    int32_t m_nTime; // Unix time of the application
    char m_szNote[64];
};
struct MsgGuildPanelRequest {
    MsgHeader m_header;
    int32_t m_nOp; // 0 open, 1 invite, 2 kick, 3 notice
    char m_szName[16];
    char m_szText[96];
};
struct MsgGuildBrowseRequest {
    MsgHeader m_header;
    int32_t m_nOp;
    int32_t m_nValue;
    char m_szName[16];
    char m_szText[64];
};
// Packing adds no padding of its own, so the two spare bytes are spelled out: 12 + 4 + 630 + 2 =
// 648.
struct MsgGuildEmblemUpload {
    MsgHeader m_header;
    uint32_t m_dwLength;
    uint8_t m_abyPicture[kGuildEmblemPictureBytes];
    uint8_t m_abyPad[2];
};
#pragma pack(pop)
static_assert(sizeof(GuildMemberEntry) == 40);
static_assert(sizeof(GuildListEntry) == 60);
static_assert(sizeof(GuildApplicationEntry) == 100);
static_assert(sizeof(MsgGuildPanelRequest) == 128);
static_assert(offsetof(MsgGuildPanelRequest, m_szText) == 32);
static_assert(sizeof(MsgGuildBrowseRequest) == 100);
static_assert(offsetof(MsgGuildBrowseRequest, m_szText) == 36);
static_assert(sizeof(MsgGuildEmblemUpload) == 648);
static_assert(offsetof(MsgGuildEmblemUpload, m_abyPicture) == 16);
