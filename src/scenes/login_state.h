// The program-wide state of the login road and the automatic reconnection: it survives the scene switches
// (server select, character select, field). Some of it lives in the reconnect panel's settings and the
// music player under other names; the names below are the same values.
#pragma once
#include <cstdint>

#include "packs/scrambled_text.h"

// Account names keep 15 characters; passwords 11 (the login request's fields).
constexpr int kSavedAccountSize = 16;

// The automatic reconnection is on (the reconnect panel's switch).
extern uint8_t& g_bAutoReconnect;
// Game clock when the current automatic login step began, 0 not set.
extern uint32_t g_nReconnectStepTime;
// Game clock when the automatic reconnection began (the first lost connection), 0 not set.
extern uint32_t g_nReconnectStartTime;
// Server group and channel of the account data, kept by the field scene for the next automatic login.
extern int32_t g_nReconnectServer;
extern int32_t g_nReconnectChannel;
// Kept for automatic logins; the password only ever scrambled.
extern char g_szSavedAccount[kSavedAccountSize];
extern ScrambledText g_SavedPassword;
// The current login was started by the automatic loop.
extern uint8_t g_bAutoLoginAttempt;
// The next login request asks the server to register the account.
extern int32_t g_bRegisterOnLogin;
// Game clock of the last field scene start, 0 none; lost connections within 120 s of it count as quick.
extern uint32_t g_nFieldEnterTime;
extern int32_t g_nQuickDropCount;
// The own character's cell kept for the reconnection (the reconnect panel's saved position); 0 or less: none.
extern int16_t& g_sLastPosX;
extern int16_t& g_sLastPosY;
// Character select: the second password's state 0..5, the slot delete mode and the last face shown.
extern int32_t g_nSecondPasswordState;
extern int32_t g_bSlotDeleteMode;
extern int32_t g_nLastFaceCode;
// The music track now playing (the music player's current track), -1 none.
extern int32_t& g_nFieldMusicTrack;
