// The login road's and the automatic reconnection's program-wide state.
#include "scenes/login_state.h"
#include "scenes/sky_state.h"

#include "core/music_player.h"
#include "ui/s_reconnect_panel.h"

uint8_t& g_bAutoReconnect = g_AutoReconnect.m_bEnabled;
uint32_t g_nReconnectStepTime = 0;
uint32_t g_nReconnectStartTime = 0;
int32_t g_nReconnectServer = 0;
int32_t g_nReconnectChannel = 0;
char g_szSavedAccount[kSavedAccountSize] = {};
ScrambledText g_SavedPassword;
uint8_t g_bAutoLoginAttempt = 0;
int32_t g_bRegisterOnLogin = 0;
uint32_t g_nFieldEnterTime = 0;
int32_t g_nQuickDropCount = 0;
int16_t& g_sLastPosX = g_AutoReconnect.m_nSavedX;
int16_t& g_sLastPosY = g_AutoReconnect.m_nSavedY;
int32_t g_nSecondPasswordState = 0;
int32_t g_bSlotDeleteMode = 0;
int32_t g_nLastFaceCode = 0;
int32_t& g_nFieldMusicTrack = g_nCurrentMusicTrack;
int32_t g_nSkyState = 0;
