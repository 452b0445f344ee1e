// The casino history (3964/3965) and gambling ranking (3936/3937) messages: the two requests as records,
// the two replies by offset (they are kept whole and read in place).
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t MSG_GamblingRankingRequest = 3936;
constexpr uint16_t MSG_GamblingRanking = 3937;
constexpr uint16_t MSG_CasinoHistoryRequest = 3964;
constexpr uint16_t MSG_CasinoHistory = 3965;

#pragma pack(push, 1)
struct MsgCasinoHistoryRequest {
    MsgHeader m_header;
    int32_t m_nKind; // 1 recent races, else 0
    int32_t m_nGame; // history index, or -1 for all games
    int32_t m_nPage;
};
struct MsgGamblingRankingRequest {
    MsgHeader m_header;
    int32_t m_nCurrency;
    int32_t m_nBoard;
    int32_t m_nPage;
};
#pragma pack(pop)
static_assert(sizeof(MsgCasinoHistoryRequest) == 24);
static_assert(sizeof(MsgGamblingRankingRequest) == 24);

// 3965, exactly this size.
constexpr size_t kCasinoHistorySize = 684;
constexpr size_t kCasinoHistoryKind = 12;
constexpr size_t kCasinoHistoryPage = 20;
constexpr size_t kCasinoHistoryTotal = 24;
constexpr size_t kCasinoHistoryNetToday = 28; // 3 x int32
constexpr size_t kCasinoHistoryRows = 40;
constexpr size_t kCasinoHistoryFirstRow = 44;
constexpr size_t kCasinoHistoryRowBytes = 64;
constexpr int kCasinoHistoryRowCount = 10;
// Round row
constexpr size_t kHistoryRowTime = 0;
constexpr size_t kHistoryRowGame = 4;
constexpr size_t kHistoryRowCurrency = 8;
constexpr size_t kHistoryRowBet = 12;
constexpr size_t kHistoryRowNet = 16;
constexpr size_t kHistoryRowDetails = 32; // 8 x int32
// Race row
constexpr size_t kRaceRowTime = 0;
constexpr size_t kRaceRowPool = 20;
constexpr size_t kRaceRowPlaced = 32; // 3 x int32
constexpr size_t kRaceRowNumber = 56;
constexpr size_t kRaceRowPays = 60;
static_assert(kCasinoHistoryFirstRow + kCasinoHistoryRowCount * kCasinoHistoryRowBytes == kCasinoHistorySize);

// 3937, at least this size (the dispatcher drops shorter ones).
constexpr size_t kGamblingRankingSize = 348;
constexpr size_t kRankingClosed = 12;
constexpr size_t kRankingCurrency = 16;
constexpr size_t kRankingBoard = 20;
constexpr size_t kRankingPage = 24;
constexpr size_t kRankingPageCount = 28;
constexpr size_t kRankingPeriodKind = 36;
constexpr size_t kRankingPeriodStart = 40;
constexpr size_t kRankingPeriodEnd = 44;
constexpr size_t kRankingRows = 48;
constexpr size_t kRankingFirstRow = 52;
constexpr size_t kRankingRowBytes = 28;
constexpr int kRankingRowCount = 10;
constexpr size_t kRankingRowName = 0; // 16 bytes, NUL-padded, may be full
constexpr size_t kRankingRowRounds = 16;
constexpr size_t kRankingRowNet = 20; // int64, low word first
constexpr size_t kRankingOwnPlace = 332;
constexpr size_t kRankingOwnRounds = 336;
constexpr size_t kRankingOwnNet = 340; // int64
static_assert(kRankingFirstRow + kRankingRowCount * kRankingRowBytes == kRankingOwnPlace);
static_assert(kRankingOwnNet + 8 == kGamblingRankingSize);

inline int32_t ReadCasinoI32(const uint8_t* p, size_t uOffset) {
    return static_cast<int32_t>(GetMsgU32(p, uOffset));
}
inline int64_t ReadCasinoI64(const uint8_t* p, size_t uOffset) {
    return static_cast<int64_t>(uint64_t(GetMsgU32(p, uOffset)) | (uint64_t(GetMsgU32(p, uOffset + 4)) << 32));
}
