// Small start-up services: the game server's host and port from the server list and the settings,
// the language code message, and the warming of the file cache on eight threads.
#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "packs/packs_messages.h"

// Group 0..9, index 1..10, and a first byte that is not zero.
bool IsServerListEntrySet(int nGroup, int nIndex);
// The entry itself, else (0, index), else the first usable entry; null when there is none.
const char* GetServerListEntry(int nGroup, int nIndex);
// The ServerIP override, else the entry's host part; "127.0.0.1" without an entry. The text stays
// valid until the next call.
const char* GetServerHost(int nGroup, int nIndex);
// The entry's port 1..65535, else 8281.
int GetServerPort(int nGroup, int nIndex);

// The 16 bytes of message 1953 for a language index.
MsgLanguageCode BuildLanguageCodeMessage(int nLanguageIndex);
// Sends message 1953 on the main connection, when there is one.
void SendLanguageCode();

// Reads the first bytes of every "mesh\*.ani" and "mesh\*.bon" file.
void StartMeshFileWarmup(const std::atomic<bool>* pbStop = nullptr);
// Reads the first bytes of every file the updater's hash cache knows.
void WarmUpCachedFiles(const std::atomic<bool>* pbStop = nullptr);
// Eight threads share the list through an atomic index; returns when all have ended. Once *pbStop is set
// (when given) each ends after the file in hand: a read-ahead nobody waits for.
void WarmUpFiles(const std::vector<std::string>& vPaths, const std::atomic<bool>* pbStop = nullptr);
