// What the server-select scene asks of the channel-list and server-status downloads and of the launcher
// file swap (their own files hold them).
#pragma once
#include <cstddef>
#include <cstdint>

// Starts a channel-list download when one is allowed.
void FetchChannelList();
// 1 with the mask of open channels (bit c for channel c) when a recent one is known, else 0.
int GetChannelMask(int32_t* pnMask);
// Starts the status downloads of groups 0..9.
void FetchAllServerStatus();
// The last status text of a group (empty when none); asks for a fresh one.
void GetServerStatusText(int32_t nGroup, char* szOut, size_t uSize);
// 1 when channel index c (0-based) is a castle channel today.
int IsCastleChannel(int32_t nChannelIndex);
// Puts a downloaded companion launcher in place.
void SwapLauncherFiles();
