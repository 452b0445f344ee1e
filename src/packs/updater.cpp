// RunAutoUpdate: the signed list, the comparison with this folder, the downloads to ".upd" files
// that replace their targets only after the MD5 matched, and the self-update of the program.
#include "packs/updater.h"
#include "packs/updater_internal.h"

#include "packs/language.h"
#include "packs/settings.h"
#include "platform/base/clock.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/net/download.h"
#include "platform/win/process.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <strings.h>
#include <system_error>

namespace {

constexpr int64_t kMaxListBytes = 64 << 20;
constexpr int64_t kMaxSignatureBytes = 4096;
constexpr const char* kCacheFile = "QEL_update.cache";
constexpr const char* kScriptName = "qel_selfupdate.sh";

bool g_bRetry = false;

// Moves the new program over the old one once the old one has ended, then starts it. The paths
// and the arguments arrive as the script's own arguments, never as text inside it.
constexpr const char kSelfUpdateScript[] =
    "#!/bin/sh\n"
    "# Written by the game's updater: $1 is the new program, $2 the program, then its arguments.\n"
    "sleep 2\n"
    "n=0\n"
    "while [ \"$n\" -lt 30 ]; do\n"
    "  mv -f -- \"$1\" \"$2\" 2>/dev/null && break\n"
    "  n=$((n + 1))\n"
    "  sleep 1\n"
    "done\n"
    "prog=\"$2\"\n"
    "shift 2\n"
    "rm -f -- \"$0\"\n"
    "exec \"$prog\" \"$@\"\n";

std::string NativeOf(const std::string& strGamePath) {
    return plat::ResolvePath(strGamePath);
}

// The new file gets the old one's permissions, so a replaced program stays runnable.
void CopyPermissions(const std::string& strFrom, const std::string& strTo) {
    std::error_code ec;
    auto status = std::filesystem::status(NativeOf(strFrom), ec);
    if (!ec && std::filesystem::exists(status)) {
        std::filesystem::permissions(NativeOf(strTo), status.permissions(), ec);
    }
}

void CreateFoldersAlong(const std::string& strPath) {
    for (size_t u = strPath.find('\\'); u != std::string::npos; u = strPath.find('\\', u + 1)) {
        plat::MakeDirectory(strPath.substr(0, u).c_str());
    }
}

std::string ToUrlPath(const std::string& strPath) {
    std::string str = strPath;
    for (char& c : str) {
        if (c == '\\') {
            c = '/';
        }
    }
    return plat::PercentEncodeUrlPath(str);
}

bool WriteScript(const std::string& strScript) {
    plat::DeleteFile(strScript.c_str());
    int nFd = plat::OpenFd(strScript.c_str(), plat::kO_WRONLY | plat::kO_CREAT | plat::kO_EXCL | plat::kO_BINARY,
                           plat::kS_IREAD | plat::kS_IWRITE);
    if (nFd < 0) {
        return false;
    }
    bool bOk = plat::WriteFd(nFd, kSelfUpdateScript, sizeof(kSelfUpdateScript) - 1) ==
               static_cast<int>(sizeof(kSelfUpdateScript) - 1);
    bOk = plat::CloseFd(nFd) == 0 && bOk;
    if (!bOk) {
        plat::DeleteFile(strScript.c_str());
    }
    return bOk;
}

// The self-update: P + ".old" keeps the running version; the new one takes P's place in one rename, so P
// exists at every moment, whatever interrupts the update.
int RunSelfUpdate(const std::string& strProgramFile, const std::string& strDownloaded, int nFailures) {
    std::string strProgram = GetProgramFilePath();
    std::string strOld = strProgram + ".old";
    // The downloaded file by its full path: the script runs on after this program.
    std::string strNew = plat::GetCurrentDirectory() + "/" + strDownloaded;
    std::string strNativeProgram = plat::ToNativePath(strProgram);
    std::string strFolder = plat::GetCurrentDirectory();
    std::vector<std::string> vArgs = BuildRestartArguments(GetCommandLineText());

    plat::DeleteFile(strOld.c_str());
    std::error_code ec;
    std::filesystem::create_hard_link(plat::ToNativePath(strProgram), plat::ToNativePath(strOld), ec);
    if (ec) {
        std::filesystem::copy_file(plat::ToNativePath(strProgram), plat::ToNativePath(strOld),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    CopyPermissions(strProgram, strNew);
    if (plat::MoveFile(strNew.c_str(), strProgram.c_str())) {
        plat::ProcessStart start;
        start.strProgram = strNativeProgram;
        start.vArgs = vArgs;
        start.strWorkingFolder = plat::ToNativePath(strFolder);
        if (plat::StartProcess(start) < 0) {
            UpdateLog("  cannot start the new %s: it will be used next time", strProgramFile.c_str());
            return kUpdateFilesReplaced;
        }
        UpdateLog("%s was updated: the new version starts right away (renamed, v141).", strProgramFile.c_str());
        return kUpdateMustExit;
    }
    UpdateLog("  rename of the running exe failed (error %lu): using the batch file",
              static_cast<unsigned long>(errno));
    size_t uSlash = strProgram.find_last_of('/');
    std::string strProgramFolder = uSlash == std::string::npos ? strFolder : strProgram.substr(0, uSlash);
    if (StartSelfUpdateScript(strNew, strProgram, vArgs, strProgramFolder, strFolder)) {
        UpdateLog("%s was updated: the game closes and starts again by itself.", strProgramFile.c_str());
        return kUpdateMustExit;
    }
    if (nFailures > 0) {
        g_bRetry = true;
        return kUpdateFailed;
    }
    return kUpdateFilesReplaced;
}

struct CheckResult {
    std::vector<UpdateEntry> vNeeded;
    uint64_t uTotal = 0;
    int nHashed = 0;
};

// Which entries differ from this folder.
CheckResult CompareWithFolder(const std::vector<uint8_t>& vList) {
    CheckResult result;
    std::string_view strList(reinterpret_cast<const char*>(vList.data()), vList.size());
    for (std::string_view strLine : SplitTextLines(strList)) {
        UpdateEntry entry;
        const char* szReason = "";
        ListLineKind eKind = ParseUpdateListLine(strLine, entry, &szReason);
        if (eKind == ListLineKind::Comment || (eKind == ListLineKind::Malformed && strLine.empty())) {
            continue;
        }
        if (eKind == ListLineKind::Malformed) {
            UpdateLog("  skipped a line of update.txt: %s", szReason);
            continue;
        }
        if (eKind == ListLineKind::Unsafe || !StaysInsideGameFolder(entry.strPath) ||
            !StaysInsideGameFolder(entry.strPath + ".upd")) {
            UpdateLog("  skipped %s: %s", PrintablePath(entry.strPath).c_str(),
                      eKind == ListLineKind::Unsafe ? szReason : "the path leads outside the game folder");
            continue;
        }
        uint64_t uSize = 0;
        uint64_t uTime = 0;
        if (GetFileSizeAndTime(entry.strPath.c_str(), &uSize, &uTime) &&
            (entry.nListedSize < 0 || static_cast<uint64_t>(entry.nListedSize) == uSize)) {
            auto it = GetHashCache().find(LowerPathKey(entry.strPath));
            if (it == GetHashCache().end() || it->second.uSize != uSize || it->second.uTime != uTime) {
                ++result.nHashed;
            }
            char szMd5[33];
            if (GetCachedFileMd5(entry.strPath.c_str(), szMd5) && strcasecmp(szMd5, entry.strMd5.c_str()) == 0) {
                continue;
            }
        }
        // Unknown sizes count nothing, so the progress total never wraps.
        result.uTotal += entry.nListedSize > 0 ? static_cast<uint64_t>(entry.nListedSize) : 0;
        result.vNeeded.push_back(entry);
    }
    return result;
}

} // namespace

bool StartSelfUpdateScript(const std::string& strNew, const std::string& strProgram,
                           const std::vector<std::string>& vArgs, const std::string& strScriptFolder,
                           const std::string& strWorkingFolder) {
    std::string strScript = strScriptFolder + "/" + kScriptName;
    if (!WriteScript(strScript)) {
        return false;
    }
    plat::ProcessStart start;
    start.strProgram = "/bin/sh";
    start.vArgs = {plat::ToNativePath(strScript), plat::ToNativePath(strNew), plat::ToNativePath(strProgram)};
    start.vArgs.insert(start.vArgs.end(), vArgs.begin(), vArgs.end());
    start.strWorkingFolder = plat::ToNativePath(strWorkingFolder);
    start.bHidden = true;
    if (plat::StartProcess(start) < 0) {
        plat::DeleteFile(strScript.c_str());
        return false;
    }
    return true;
}

bool GetUpdateRetryFlag() {
    return g_bRetry;
}

int RunAutoUpdate(UPD_Progress* pProgress, bool* pbPackUpdated) {
    g_bRetry = false;
    bool bPackUpdated = false;
    if (pbPackUpdated != nullptr) {
        *pbPackUpdated = false;
    }
    if (CommandLineHasOption("-noupdate")) {
        UpdateLog("-noupdate on the command line: update check skipped (normal right after QEL.exe updated itself)");
        return kUpdateNothingDone;
    }
    const UpdaterSettings settings = CopyUpdaterSettings();
    std::string strBase = settings.strUpdateURL;
    if (strBase.empty()) {
        UpdateLog("UpdateURL is EMPTY in GM.ini (inside the language .pak): auto update is off.");
        UpdateLog("Add UpdateURL=http://<server ip>:8282/ to GM_Lang\\common\\GM.ini, run the language packer and "
                  "give players the new Lang folder once.");
        return kUpdateNothingDone;
    }
    if (strBase.back() != '/') {
        strBase += '/';
    }
    UpdateLog("UpdateURL = %s", PrintablePath(strBase).c_str());
    // Without the operator's key no list can be trusted: nothing is downloaded.
    std::vector<uint8_t> vKey;
    const char* szKeyProblem = "";
    if (!GetUpdatePublicKey(settings.strUpdatePublicKey.c_str(), vKey, &szKeyProblem)) {
        UpdateLog("%s", szKeyProblem);
        UpdateLog("Add UpdatePublicKey=<base64 of the DER public key> to GM_Lang\\common\\GM.ini (see README).");
        return kUpdateFailed;
    }

    std::vector<uint8_t> vList;
    if (!DownloadToMemory((strBase + "update.txt").c_str(), kMaxListBytes, vList)) {
        UpdateLog("Cannot download %supdate.txt: the update server is not running / wrong IP or port / blocked by the "
                  "firewall.",
                  PrintablePath(strBase).c_str());
        g_bRetry = true;
        return kUpdateFailed;
    }
    std::vector<uint8_t> vSignature;
    bool bSignature = DownloadToMemory((strBase + "update.sig").c_str(), kMaxSignatureBytes, vSignature);
    if (!bSignature || !VerifyUpdateSignature(vList, vSignature, vKey)) {
        if (bSignature) {
            UpdateLog("update.sig does NOT match update.txt: update refused (run the update list generator on the GM "
                      "PC again, or the server / network was tampered with).");
        } else {
            UpdateLog("Cannot download %supdate.sig: update refused (run the update list generator on the GM PC; it "
                      "signs update.txt).",
                      PrintablePath(strBase).c_str());
            g_bRetry = true;
        }
        return kUpdateFailed;
    }
    UpdateLog("update.txt signature OK");
    LoadHashCache();
    uint32_t dwStart = plat::timeGetTime();
    CheckResult check = CompareWithFolder(vList);
    SaveHashCache();
    UpdateLog("check took %lu ms (%d file(s) hashed, the others from %s)",
              static_cast<unsigned long>(plat::timeGetTime() - dwStart), check.nHashed, kCacheFile);
    UpdateLog("update.txt read: %d file(s) differ from the files in this folder",
              static_cast<int>(check.vNeeded.size()));
    for (const UpdateEntry& entry : check.vNeeded) {
        UpdateLog("  needs update: %s", PrintablePath(entry.strPath).c_str());
    }
    if (check.vNeeded.empty()) {
        UpdateLog(
            "Everything is up to date (every file in update.txt has the same MD5 here). If you expected an update:");
        UpdateLog(
            "the file on the server must be in the Update folder AND in update.txt (run the update list generator "
            "again).");
        return kUpdateNothingDone;
    }

    std::string strProgramPath = GetProgramFilePath();
    size_t uSlash = strProgramPath.find_last_of("/\\");
    std::string strProgramFile = uSlash == std::string::npos ? strProgramPath : strProgramPath.substr(uSlash + 1);
    bool bSelfUpdate = false;
    std::string strSelfUpdateFile;
    uint64_t uDone = 0;
    int nFailures = 0;
    int nCount = static_cast<int>(check.vNeeded.size());
    bool bStopped = false;
    for (int n = 0; n < nCount; ++n) {
        if (pProgress != nullptr && pProgress->StopRequested()) {
            UpdateLog("update stopped: the program is closing (%d of %d file(s) not done)", nCount - n, nCount);
            bStopped = true;
            break;
        }
        const UpdateEntry& entry = check.vNeeded[n];
        const std::string strUpd = entry.strPath + ".upd";
        if (pProgress != nullptr) {
            pProgress->FileStarted(n, nCount, entry.strPath.c_str());
        }
        CreateFoldersAlong(entry.strPath);
        // A leftover ".upd" (or a link planted in its place) goes before anything is written.
        plat::DeleteFile(strUpd.c_str());
        if (strcasecmp(entry.strMd5.c_str(), kEmptyMd5) != 0) {
            UPD_BindCallback callback(pProgress, uDone, check.uTotal);
            int64_t nCap = entry.nListedSize >= 0 ? entry.nListedSize : -1;
            if (!DownloadToFile((strBase + ToUrlPath(entry.strPath)).c_str(), strUpd.c_str(),
                                pProgress != nullptr ? &callback : nullptr, nCap)) {
                plat::DeleteFile(strUpd.c_str());
            }
        } else {
            int nFd = plat::OpenFd(strUpd.c_str(), plat::kO_WRONLY | plat::kO_CREAT | plat::kO_TRUNC | plat::kO_BINARY,
                                   plat::kS_IREAD | plat::kS_IWRITE);
            if (nFd >= 0) {
                plat::CloseFd(nFd);
            }
        }
        uDone += entry.nListedSize > 0 ? static_cast<uint64_t>(entry.nListedSize) : 0;
        if (pProgress != nullptr) {
            pProgress->Bytes(uDone < check.uTotal ? uDone : check.uTotal, check.uTotal);
        }
        char szMd5[33];
        if (!ComputeFileMd5(strUpd.c_str(), szMd5) || strcasecmp(szMd5, entry.strMd5.c_str()) != 0) {
            UpdateLog(
                "  FAILED: %s (download error, or the file on the server differs from update.txt - regenerate the "
                "list)",
                PrintablePath(entry.strPath).c_str());
            plat::DeleteFile(strUpd.c_str());
            ++nFailures;
            continue;
        }
        UpdateLog("  downloaded: %s", PrintablePath(entry.strPath).c_str());
        if (strcasecmp(entry.strPath.c_str(), strProgramFile.c_str()) == 0) {
            bSelfUpdate = true;
            strSelfUpdateFile = strUpd;
            continue;
        }
        if (entry.strPath.size() > 4 && strcasecmp(entry.strPath.c_str() + entry.strPath.size() - 4, ".pak") == 0) {
            bPackUpdated = true;
        }
        CopyPermissions(entry.strPath, strUpd);
        if (!plat::MoveFile(strUpd.c_str(), entry.strPath.c_str())) {
            UpdateLog("  FAILED to replace %s (error %lu: file in use or no permission)",
                      PrintablePath(entry.strPath).c_str(), static_cast<unsigned long>(errno));
            plat::DeleteFile(strUpd.c_str());
            ++nFailures;
            continue;
        }
        uint64_t uSize = 0;
        uint64_t uTime = 0;
        if (GetFileSizeAndTime(entry.strPath.c_str(), &uSize, &uTime)) {
            GetHashCache()[LowerPathKey(entry.strPath)] = HashCacheEntry{uSize, uTime, LowerPathKey(entry.strMd5)};
        }
    }
    SaveHashCache();
    if (pbPackUpdated != nullptr) {
        *pbPackUpdated = bPackUpdated;
    }
    if (bStopped || (pProgress != nullptr && pProgress->StopRequested())) {
        // A closing program starts no new copy of itself; the rest waits for the next start.
        if (!strSelfUpdateFile.empty()) {
            plat::DeleteFile(strSelfUpdateFile.c_str());
        }
        return kUpdateFailed;
    }
    if (bSelfUpdate) {
        return RunSelfUpdate(strProgramFile, strSelfUpdateFile, nFailures);
    }
    if (nFailures > 0) {
        g_bRetry = true;
        return kUpdateFailed;
    }
    return kUpdateFilesReplaced;
}
