// The server move (1322), the channel change (1985) and the recovery after a reconnect: the values they
// share under their own names (most of them are the reconnect panel's and the login road's), the 120-byte
// login request of a server move and its machine identifier, and the saved copy of the reconnect settings.
#pragma once
#include <cstddef>
#include <cstdint>

#include "scenes/login_state.h"
#include "ui/s_reconnect_panel.h"

constexpr uint16_t MSG_ServerMove = 1322;
constexpr uint16_t MSG_ChannelChange = 1985;
constexpr uint16_t MSG_FieldState658 = 658;
constexpr uint16_t MSG_PositionRecoveryFailed = 2458;
constexpr uint16_t MSG_PartyRecoveryData = 2459;
constexpr uint16_t MSG_PartyRecoveryFailed = 2460;
constexpr uint16_t MSG_RecoveryTimer = 39329;
constexpr uint16_t MSG_PartyRecoveryDone = 39361;
constexpr uint16_t MSG_PartyRecoveryEnd = 39362;
constexpr uint16_t kServerMoveLoginType = 525;

// The least sizes the dispatcher checks (the fields each handler reads).
constexpr uint16_t kServerMoveSize = 80;
constexpr uint16_t kChannelChangeSize = 16;
constexpr uint16_t kFieldState658Size = 18;
constexpr uint16_t kPartyRecoveryDataSize = 34;
constexpr uint16_t kRecoveryHeaderSize = 12;

constexpr size_t kServerMoveAccountOffset = 12;
constexpr size_t kServerMoveAccountBytes = 16;
constexpr size_t kServerMoveServerOffset = 28;
constexpr size_t kServerMoveServerBytes = 52;

constexpr size_t kServerMoveLoginSize = 120;
constexpr size_t kServerMoveLoginAccountOffset = 24;
constexpr size_t kServerMoveLoginServerOffset = 40;
constexpr size_t kServerMoveLoginVersionOffset = 92;
constexpr size_t kServerMoveLoginKindOffset = 96;
constexpr size_t kServerMoveLoginMachineOffset = 100;
constexpr int32_t kServerMoveClientVersion = 760;

constexpr int32_t kFieldChannelWindowId = 12288;
constexpr int32_t kFieldChannelListId = 12289;

// The reconnect panel's retry state: the recovery frame counter, which the recovery messages set to 200
// (position failed), 300 (party failed), 351 (party done) or -1 (ended; the counter stops there).
inline int32_t& g_nReconnectRetryState = g_nReconnectStep;
// A failed recovery asks the panel for the same recovery again.
inline uint8_t& g_bPositionRecoveryFailed = g_AutoReconnect.m_bPositionRecovery;
inline uint8_t& g_bPartyRecoveryFailed = g_AutoReconnect.m_bPartyRecovery;
// The party to rejoin (password at most 5 characters, leader at most 15).
inline char (&g_szRecoveryPartyPassword)[6] = g_AutoReconnect.m_szPartyPassword;
inline char (&g_szRecoveryLeaderName)[16] = g_AutoReconnect.m_szLeaderName;
// The character select's flag that 1961 sets.
inline int32_t& g_bCharacterFlag1961 = g_bSlotDeleteMode;

// The copy SaveReconnectState writes and RestoreReconnectState puts back once the player is in the field.
struct SavedReconnectState {
    uint8_t m_bValid = 0;
    uint8_t m_bAutoHunt = 0;
    int32_t m_nMode = 0;
    int32_t m_nFirstPercent = 0;
    int32_t m_nSecondPercent = 0;
    int32_t m_nButtonState = 0;
    int32_t m_nHuntMode = 0;
    int32_t m_nHuntAnchorX = 0;
    int32_t m_nHuntAnchorY = 0;
    int32_t m_nServerGroup = 0;
    int32_t m_nChannel = 0;
};
extern SavedReconnectState g_SavedReconnectState;

// Retry states from which the restore gives the saved copy up; the restore waits until the own character
// stands within this many cells of the saved position on both axes.
constexpr int32_t kRestoreGiveUpState = 1500;
constexpr int32_t kRestoreNearCells = 12;

// The server number of a server text ("*N"), 0 when it is not "*" and a number 1..10. The text is read
// within its uBytes only.
int32_t ReadServerMoveNumber(const char* pText, size_t uBytes);
// The eight machine identifier bytes of a server move's login request: the preferred adapter's address,
// else the first listed adapter's name read as four hexadecimal groups (a low byte each into bytes 0..3),
// else zero. A name that is not a braced GUID (every Linux interface name) gives zero.
void FillServerMoveMachineId(uint8_t* pOut);
// The 120-byte login request after a server move: the move's account and server texts, version 760,
// kind 1 and the machine identifier. pMove holds the 80 bytes of the move.
void BuildServerMoveLogin(const uint8_t* pMove, uint8_t* pOut);
// Clears the party password to rejoin (the recovery ended, or the player leaves).
void WipeRecoveryPartyPassword();
