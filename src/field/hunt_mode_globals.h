// The hunting and patrol modes of the own character (0 off) and the potion and mount-care thresholds in
// percent: the values the hunting controls set and the auto-reconnect panel keeps (g_MacroCc), read by
// the automatic hunting under these names. A new field scene starts with both modes off.
#pragma once
#include <cstdint>

#include "ui/s_reconnect_panel.h"

// 0 off, 1 weapon, 2 skill, 3 support only.
inline int32_t& g_nAutoHuntMode = g_MacroCc.m_nMode;
// 0 free, 1 patrol around the centre, 2 hold position (the patrol button's state).
inline int32_t& g_nPatrolMode = g_MacroCc.m_nOption;
// +10 a press, after 90 back to 0; 0 drinks nothing.
inline int32_t& g_nPotionPercent = g_MacroCc.m_nSecondPercent;
// +10 a press, after 90 back to 30.
inline int32_t& g_nMountCarePercent = g_MacroCc.m_nFirstPercent;
