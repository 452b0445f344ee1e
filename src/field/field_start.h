// The field start's program-wide values and helpers: the kept base cooldown of skill 102, the start tile's
// file names, the three start messages, and the auto-reconnect and "tab" values the start reads.
#pragma once
#include <cstddef>
#include <cstdint>

#include "field/field_auto_reconnect.h"

#include "core/core_messages.h"

static_assert(offsetof(MsgAutoReconnectState, m_dwAutoReconnect) == 12);

// Skill 102's cooldown (250 ms steps) before the evolution rule changed it; negative until first kept.
extern int32_t g_nSavedSkill102Cooldown;

// "env\Field%02d%02d.trn" and ".dat" of the tile holding the world cell (x >> 7, y >> 7).
void FormatStartTilePaths(int32_t nCellX, int32_t nCellY, char* szTrn, char* szDat, size_t uSize);

// The auto-reconnect state the start reads and writes, beside g_bAutoReconnect (switched on) and
// g_MacroCc (the settings): the player's last choice, the server's refusal, a reconnect running, the
// grace end after one, its outcome (1 reconnected, -1 a fresh start) and the option button's state. The
// kept login the start asks for is the server select's (IsSavedLoginComplete).
extern uint32_t g_nReconnectGraceEnd;
extern int32_t g_nReconnectOutcome;
// The three-state button 66821's state: one value with the reconnect panel's option.
inline int32_t& g_nReconnectButtonState = g_MacroCc.m_nOption;

// The name of the character that last sent a "tab" chat command and that command's text.
constexpr int kTabOwnerNameBytes = 16;
constexpr int kTabTextBytes = 128;
extern char g_szTabOwnerName[kTabOwnerNameBytes];
extern char g_szTabText[kTabTextBytes];
