// What the recovery after a reconnection asks of the hunting: the saved hunting settings to put back and
// the hunting to resume. They are the valid and auto-hunt flags of the copy KXFieldScene::SaveReconnectState
// keeps; KXFieldScene::RestoreReconnectState puts the copy back and clears them.
#pragma once
#include <cstdint>

#include "fieldinput/field_server_move.h"

inline uint8_t& g_bMacroRestorePending = g_SavedReconnectState.m_bValid;
inline uint8_t& g_bMacroResumePending = g_SavedReconnectState.m_bAutoHunt;
