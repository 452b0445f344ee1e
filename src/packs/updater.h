// The updater: brings the game folder up to date from the UpdateURL server with a signed file
// list ("update.txt" + "update.sig", checked against the UpdatePublicKey setting), a local hash
// cache ("QEL_update.cache"), downloads to ".upd" files that replace their targets only after
// their MD5 matched, the self-update of the program, the log "QEL_update.log" and the notice.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/download.h"

// RunAutoUpdate results.
constexpr int kUpdateNothingDone = 0;
constexpr int kUpdateFilesReplaced = 1;
constexpr int kUpdateMustExit = 2;
constexpr int kUpdateFailed = 3;

// Progress of a run; implemented by the updater window and by the launcher.
class UPD_Progress {
public:
    virtual ~UPD_Progress() = default;
    virtual void Status(const char16_t* szText) = 0;
    virtual void FileStarted(int nIndex, int nCount, const char* szPath) = 0;
    virtual void Bytes(uint64_t uDone, uint64_t uTotal) = 0;
    // True when the run is to end now: the current download is cancelled and no further file starts.
    virtual bool StopRequested() { return false; }
};

// What a run reads of the settings, copied at its start under the settings lock, so that a reload on
// the main thread (after the launcher's dialogs saved) never races a run on the launcher's worker.
struct UpdaterSettings {
    std::string strUpdateURL;
    std::string strUpdatePublicKey;
    int nLanguage = 1;
};
UpdaterSettings CopyUpdaterSettings();

// The small window of the updater run with "-nolauncher". It is drawn by a window back end (the
// application shell's); the headless one only keeps the last text.
class UpdaterWindow {
public:
    virtual ~UpdaterWindow() = default;
    // Opens the window: class "QELUpdater", title "Q.E.L", a topmost 420 x 110 popup centred on
    // the screen with one centred static text (id 1) at (10, 38), 400 x 40.
    virtual bool Create() = 0;
    virtual void SetText(const char* szUtf8) = 0;
    // Dispatches every pending window message.
    virtual void PumpMessages() = 0;
};
std::unique_ptr<UpdaterWindow> CreateHeadlessUpdaterWindow();

// Shows "Updating game files... %d / %d" (per language) in its window, created on first use.
class UPD_WindowProgress : public UPD_Progress {
public:
    UPD_WindowProgress() = default;
    ~UPD_WindowProgress() override;
    void Status(const char16_t* szText) override;
    void FileStarted(int nIndex, int nCount, const char* szPath) override;
    void Bytes(uint64_t uDone, uint64_t uTotal) override;
    // The window's text, UTF-8 (empty before the first file).
    const std::string& Text() const { return m_strText; } // test seam

private:
    std::unique_ptr<UpdaterWindow> m_pWindow; // the window handle: null until the first file
    std::string m_strText;
};
// The per-language text of the window for a language index (outside 0..2: the zh-TW text).
std::string FormatUpdaterWindowText(int nLanguage, int nIndex, int nCount);

int RunAutoUpdate(UPD_Progress* pProgress, bool* pbPackUpdated);
bool GetUpdateRetryFlag();
bool RunUpdaterWindow();
// The notice text; a progress object may cancel the download (StopRequested).
bool DownloadNotice(std::u16string& strOut, UPD_Progress* pProgress = nullptr);

// The download status callback: reports the bytes of the run so far (the files before this one
// plus this one's progress, never above the total) to the progress object.
class UPD_BindCallback : public plat::DownloadProgress {
public:
    UPD_BindCallback(UPD_Progress* pProgress, uint64_t uDoneBefore, uint64_t uTotal)
        : m_pProgress(pProgress), m_uDoneBefore(uDoneBefore), m_uTotal(uTotal) {}
    bool OnBytes(uint64_t uDone, int64_t nAnnounced) override;

private:
    UPD_Progress* m_pProgress;
    uint64_t m_uDoneBefore;
    uint64_t m_uTotal;
};

// Downloads a URL (with "?t=" or "&t=" and a tick count added) to a file. nMaxBytes caps the body
// (-1: no cap). True only for full success.
bool DownloadToFile(const char* szUrl, const char* szPath, UPD_BindCallback* pCallback, int64_t nMaxBytes = -1);
bool VerifyUpdateSignature(const std::vector<uint8_t>& vList, const std::vector<uint8_t>& vSignature,
                           const std::vector<uint8_t>& vKey);

bool GetFileSizeAndTime(const char* szPath, uint64_t* puSize, uint64_t* puTime);
bool ComputeFileMd5(const char* szPath, char szOut[33]);
bool GetCachedFileMd5(const char* szPath, char szOut[33]);
void LoadHashCache();
void SaveHashCache();
void UpdateLog(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));

// The hash cache: lower-case path (A-Z folded) to size, last write time and MD5.
struct HashCacheEntry {
    uint64_t uSize = 0;
    uint64_t uTime = 0;
    std::string strMd5;
};
std::map<std::string, HashCacheEntry>& GetHashCache();
// Every path the cache holds, in key order.
std::vector<std::string> GetHashCachePaths();
std::string LowerPathKey(const std::string& strPath);

// Time limits of the downloads (the defaults suit players; tests make them short).
struct UpdaterTimeouts {
    uint32_t dwConnectMs = 15000;
    uint32_t dwStallMs = 30000;
    uint32_t dwRetryWaitMs = 2000; // before RunUpdaterWindow's second run
};
// test seam: tests put their own in place
void SetUpdaterTimeouts(const UpdaterTimeouts& rTimeouts);
const UpdaterTimeouts& GetUpdaterTimeouts();
