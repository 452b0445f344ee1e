// The server status texts: one web text per server group (at the address in entry 0 of the group's
// server list) with the load of each channel, fetched on short-lived workers and kept under
// g_ServerStatusLock.
#pragma once
#include <cstdint>
#include <shared_mutex>

constexpr int kServerStatusGroups = 10;
constexpr int kServerStatusTextSize = 1024;
constexpr uint32_t kServerStatusRetryMs = 30000;
constexpr int kServerStatusNumbers = 12;
// Loads are in 1/600 of a full channel.
constexpr int kFullChannelLoad = 600;

extern std::shared_mutex g_ServerStatusLock;
extern char g_aServerStatusText[kServerStatusGroups][kServerStatusTextSize];
extern uint32_t g_aServerStatusTime[kServerStatusGroups]; // tick count | 1 of the last stored text, 0 never
extern bool g_aServerStatusBusy[kServerStatusGroups];

// What a status worker owns: the group and its address (63 characters and a NUL).
struct ServerStatusRequest {
    int32_t nGroup;
    char szAddress[64];
};

// Starts a download of the group's status when its address is a web address, none runs for the group
// and the last text is at least 30 s old (or there is none).
void FetchServerStatus(int nGroup);
void FetchAllServerStatus();
// The group's last text (at most nSize - 1 characters, "" for a group outside 0..9); asks for a fresh one.
void GetServerStatusText(int nGroup, char* szOut, int nSize);
// The worker: fetches the text into the group's slot and frees the request.
void ServerStatusThread(ServerStatusRequest* pRequest);

// The numbers of a status text: "%d" followed by the two characters '\' and 'n', up to twelve times;
// number k (1..12) lands in anOut[k - 1], and every number not read is -1. Returns how many were read.
int ParseServerStatusText(const char* szText, int (&anOut)[kServerStatusNumbers]);
