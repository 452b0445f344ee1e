// The HUD lock (a code of 8 characters that locks up to eight interface functions, kept by the server) and
// the field scene's four fallback routines that end its key, grid, control and message chains.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t MSG_HudLock = 3888;    // client: unlock (24 bytes); server: the lock state
constexpr uint16_t MSG_HudLockSet = 3889; // client: lock (32 bytes)
constexpr int32_t kHudLockFunctions = 8;
constexpr int32_t kHudLockCodeLength = 8;
// The lock state's flags start here; a shorter state carries none.
constexpr size_t kHudLockStateFlagsOffset = 12;
constexpr size_t kHudLockStateBytes = kHudLockStateFlagsOffset + kHudLockFunctions;

#pragma pack(push, 1)
struct MsgHudLockSet {
    MsgHeader m_header;
    char m_acCode[8];
    uint8_t m_abyZero[2];
    uint8_t m_abyLock[8];
    uint8_t m_abyTail[2];
};
struct MsgHudLock {
    MsgHeader m_header;
    char m_acCode[8];
    uint8_t m_abyTail[4];
};
#pragma pack(pop)
static_assert(sizeof(MsgHudLockSet) == 32);
static_assert(sizeof(MsgHudLock) == 24);

struct HudLockState {
    bool lockedAny = false;
    uint8_t lockFlags[kHudLockFunctions] = {};
};
extern HudLockState g_HudLockState;
// The resolution type the message fallback last saw; -1 until the first message of the run.
extern int32_t g_nHudLockResolutionType;

// Controls of the lock window (the field layout's ids).
constexpr int32_t kHudLockWindowId = 78062;
constexpr int32_t kHudLockButtonId = 44001;
constexpr int32_t kHudLockCodeBoxId = 78066;
constexpr int32_t kHudLockFirstCaptionId = 78067;
constexpr int32_t kHudLockFirstToggleId = 78083;
constexpr int32_t kHudLockSendId = 78091;
constexpr int32_t kHudLockLockedPicture = 806;
constexpr int32_t kHudLockOpenPicture = 807;

// Hands the bag slot of the current page's cell, the grid kind and the control id to the point-shop side
// panel's grid routine; 1 when it takes the press (the grid then stops), else 0.
int32_t OnHudLockGridClick(int32_t nSceneId, int32_t nBagGridId, int32_t nColumn, int32_t nRow, int32_t nGridKind,
                           int32_t nGridId);

// The character-key chain's last row: 1 for the scene codes 30000, 30001 and 30004, whatever the key.
bool OnHudLockKey(int32_t nPage, int32_t nChar, int32_t nEvent);

// The field scene's last control route (30000 only): the point-shop side panel, the code panel, the drop
// list, the premium box, then the lock window's toggles, send button and HUD button; 1 when taken.
int32_t OnHudLockControl(int32_t nPageCode, int32_t nControlId, int32_t nValue);

// The field scene's default message route: a changed resolution type reloads the layout (every call);
// then, for 30000 only, the point-shop side panel's 945 and 2801, the drop list's 3253 and the lock state
// 3888; 1 when taken.
int32_t OnReceiveHudLockStatus(int32_t nPageCode, const uint8_t* pMessage);

// Clears the lock flags and the kept resolution type (a new run's state).
// test seam: tests go back to the program's start state
void ResetHudLockState();
