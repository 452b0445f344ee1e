// Guild emblem downloads: the request record that characters, ground items and guild lists keep for the
// panel that shows an emblem, the cache over the texture manager's 64 guild mark slots, the download
// workers (at most four at once, each on its own thread) and the result list that the field scene drains
// once per frame into textures.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class SceneInterface;
class SPanel;

constexpr int kEmblemFileNameSize = 128;
// The panel kind of the ground items' emblem panels.
constexpr int16_t kEmblemPanelGroundItem = 1;
constexpr int32_t kMaxGuildEmblemDownloads = 4;
// A worker asks for this many bytes; 630 of them make a picture (2 bytes of padding may follow).
constexpr uint32_t kGuildEmblemReadBytes = 632;
constexpr uint32_t kGuildEmblemMinBytes = 630;
constexpr size_t kGuildEmblemResultBytes = 1024;
constexpr size_t kGuildEmblemUrlBytes = 512;
// The worker's HTTP limits: a stalled server gives its place back after these.
constexpr uint32_t kGuildEmblemConnectTimeoutMs = 5000;
constexpr uint32_t kGuildEmblemReceiveTimeoutMs = 5000;
constexpr uint32_t kGuildEmblemTotalTimeoutMs = 10000;

struct GuildEmblemRequest {
    SPanel* m_pPanel = nullptr; // the panel that draws the emblem; not owned
    int32_t m_nGroupIndex = 0;  // the caller's own value; not read here
    int32_t m_nGroup = 0;       // high 4 bits of the guild code
    int32_t m_nGuildIndex = -1; // low 12 bits of the guild code; -1: no guild
    char m_szFileName[kEmblemFileNameSize] = {};
    int32_t m_nSlot = -1;
    uint8_t m_bHidden = 0;
    // 1 once served from the cache or a download started; 0 asks again.
    int32_t m_nRequested = 0;
    // The owner's guild grade or a frame code; chooses the emblem's frame.
    int16_t m_nPanelKind = 0;
};

// The key of an emblem slot: (group << 16) + guild index.
inline int32_t GuildEmblemKey(const GuildEmblemRequest& rRequest) {
    return static_cast<int32_t>(static_cast<uint32_t>(rRequest.m_nGroup) << 16) + rRequest.m_nGuildIndex;
}

// Shows the guild's cached emblem on the request's panel, or reserves a slot and starts its download.
// 0 for a null scene, a missing panel or no guild; 1 otherwise, also when nothing could be started.
int32_t StartGuildEmblemDownload(SceneInterface* pScene, GuildEmblemRequest& rRequest);

// The slots of the texture manager's guild mark table; -1 when none fits (or there is no manager).
int32_t FindGuildEmblemSlot(int32_t nKey);
int32_t FindFreeGuildEmblemSlot();
// Frees the least recently drawn slot (a never drawn one first) and returns it.
int32_t EvictGuildEmblemSlot();
// The panel's emblem slot and frame: 2 (silver) for codes 3..8 and 526..531, 1 (gold) for 9 and 509,
// 3 (none) for the rest. Nothing for a null panel.
void SetGuildEmblemTarget(SPanel* pPanel, int32_t nSlot, int16_t nStyleCode);
// "b0100000<guild>.bmp" into a buffer of kEmblemFileNameSize bytes; nothing for a null buffer.
void FormatGuildEmblemFileName(char* szBuffer, int32_t nGuild);
// The emblem's address from the two settings and the file name into a buffer of uSize bytes; false when
// both settings are empty or the address does not fit.
bool BuildGuildEmblemUrl(char* szOut, size_t uSize, const char* szGuildMarkUrl, const char* szUpdateUrl,
                         const char* szFileName);
// 1 for the bytes of a 16 x 12 24-bit uncompressed bitmap file of 630 or 632 bytes; 0 otherwise (and for
// null or fewer than 30 bytes).
int32_t IsValidGuildEmblemPicture(const uint8_t* pBytes, size_t uSize);

// Every slot of the guild number (the key's low 16 bits) is freed, its texture released; every character
// of the guild in the scene's object group gets requested 0. Returns the number of textures released.
int32_t InvalidateGuildEmblem(SceneInterface* pScene, int32_t nGuild);

// What a worker is handed (it owns and frees it) and what it gives back.
struct GuildEmblemThreadParams {
    int32_t m_nSlot = -1;
    int32_t m_nKey = -1;
    char m_szFileName[kEmblemFileNameSize] = {};
};
struct GuildEmblemResult {
    int32_t m_nSlot = -1;
    int32_t m_nKey = -1;
    uint8_t m_bOk = 0;
    uint8_t m_abyBytes[kGuildEmblemResultBytes] = {};
};

// The worker: builds the address, downloads, pushes its result (always exactly one).
void GuildEmblemDownloadThread(std::unique_ptr<GuildEmblemThreadParams> pBlock);
// Appends a copy of the result under the list's lock, then lowers the running count.
void PushGuildEmblemResult(const GuildEmblemResult& rResult);
// The results pushed since the last call, in arrival order (the lock is held only for the swap).
std::vector<GuildEmblemResult> TakeGuildEmblemResults();
int32_t GetActiveGuildEmblemDownloads();
// Applies the results to the texture manager's slots as the field scene's frame does; pScene is the
// current scene (a scene other than the field scene creates no texture).
void ApplyGuildEmblemResults(SceneInterface* pScene);

// How a worker thread is started: takes the block (leaves it with the caller on failure) and says whether
// the thread runs. Tests replace it; null restores the default (std::thread). Returns the previous one.
using GuildEmblemThreadStarter = bool (*)(std::unique_ptr<GuildEmblemThreadParams>& rpBlock);
// test seam: lets tests run the workers inline
GuildEmblemThreadStarter SetGuildEmblemThreadStarter(GuildEmblemThreadStarter pStarter);
// Starts a worker with the current starter; false leaves the block with the caller.
bool StartGuildEmblemWorker(std::unique_ptr<GuildEmblemThreadParams>& rpBlock);
// Waits for every running worker (each ends within its time-outs) and forgets finished ones. Also run at
// program exit, before the result list goes.
// test seam: lets tests wait for the workers
void WaitForGuildEmblemDownloads();
// Drops undrained results (tests).
// test seam: tests drop undrained results
void ClearGuildEmblemResults();
