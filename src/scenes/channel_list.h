// The channel list ("channels.txt" under the UpdateURL setting): which channels are open, fetched on a
// short-lived worker thread and kept under g_ChannelListLock, and the castle channels of the weekly
// castle day ("UI\castle.txt" or the built-in weekly rule). The worker threads of the channel list and
// the server status share the tick source, the web fetch and the join at shut-down declared here.
#pragma once
#include <cstdint>
#include <shared_mutex>

constexpr uint32_t kChannelListRetryMs = 15000;
constexpr uint32_t kChannelMaskMaxAgeMs = 599999;
constexpr int kChannelListBytes = 1024;
constexpr int kChannelListUrlSize = 512;
constexpr int kMaxChannel = 10;

// The channel list cache. Times are tick counts with bit 0 forced to 1, so 0 means never.
extern std::shared_mutex g_ChannelListLock;
extern uint32_t g_nChannelMask; // bit c: channel c (1..10) is open
extern uint32_t g_nChannelMaskTime;
extern uint32_t g_nChannelListRequestTime;
extern bool g_bChannelListBusy;
extern char g_szChannelListUrl[kChannelListUrlSize];

// The castle file's day of the week (0..6; -2 not read yet, -1 none) and its channel mask.
extern int32_t g_nCastleDay;
extern int32_t g_nCastleChannelMask;

// Starts a download of the channel list when the base address is a web address, none runs and the last
// one began at least 15 s ago.
void FetchChannelList();
// 1 with the mask when one under 600 s old is known and not 0, else 0; asks for a fresh download either way.
int GetChannelMask(int* pnOut);
// The worker: fetches the text and stores the mask its header allows.
void ChannelListThread();
// Reads a channel-list text: false (mask untouched) without the "QELCH" header; otherwise the mask of
// the lines "channel state" with channel 1..10 and state 1.
bool ParseChannelListText(const char* szText, uint32_t* puMask);

// 1 when the channel (0-based) is a castle channel today. The first call reads "UI\castle.txt".
int IsCastleChannel(int nChannelIndex);
// The rule itself: with a castle day (0..6) the mask decides on that day of the week; without one
// (nCastleDay < 0) the weekly rule over the day number (GetDayNumber).
int IsCastleChannelOn(int nChannelIndex, int nCastleDay, int32_t nCastleMask, int nDayNumber, int nWeekDay);
// Reads the castle file's text into day and mask; false (both -1) unless it gives a day 0..6 and a mask >= 0.
bool ParseCastleText(const char* szText, int32_t* pnDay, int32_t* pnMask);

// The clock of the caches (GetTickCount); tests replace it. Null restores the system's.
using ChannelTickSource = uint32_t (*)();
// test seam: lets tests script the clock
ChannelTickSource SetChannelTickSource(ChannelTickSource pSource);
uint32_t GetChannelTickCount();
// Milliseconds from a stamp (a tick count with bit 0 forced to 1) to now. A stamp taken in this same
// millisecond lies one ahead of an even tick count: that is 0, not 49 days.
uint32_t ChannelTicksSince(uint32_t uNow, uint32_t uStamp);

// The fetch both workers use (FetchUrlToBuffer by default); tests give a fake one. Null restores it.
using ChannelUrlFetch = int (*)(const char* szUrl, char* pBuffer, int nSize);
// test seam: lets tests serve the channel list
ChannelUrlFetch SetChannelUrlFetch(ChannelUrlFetch pFetch);
int FetchChannelUrl(const char* szUrl, char* pBuffer, int nSize);

// Waits for every channel-list and server-status worker. Each fetch is bounded by its time-outs, so this
// returns within seconds; it also runs at the program's exit, before the locks and caches go away.
void JoinChannelListWorkers();
// Starts fn on a worker of the given slot (0 the channel list, 1 + group the status of a group), joining
// the slot's previous worker first. False when no thread could be made.
bool StartChannelWorker(int nSlot, void (*pfnWork)(void*), void* pContext);
