// The updater's network side: downloads with the cache-busting suffix, the signature check of the
// list, the notice text and the progress callback.
#include "packs/updater.h"
#include "packs/updater_internal.h"

#include "packs/language.h"
#include "packs/settings.h"
#include "platform/crypto/signature.h"
#include "platform/net/download.h"

#include <chrono>
#include <cstring>

namespace {

// Fetches the updater's data over the network, to a file or into memory, and checks the list's
// signature. Both download functions add a changing suffix to the URL, apply the shared time
// limits and log a failure before returning false. Progress objects are asked during a transfer
// whether to go on, which is how a stop request ends it. DownloadNotice builds on the memory
// variant and on a locked copy of the settings.
constexpr size_t kSignatureSize = 256;
constexpr size_t kNoticeUsedBytes = 65536;
constexpr int64_t kNoticeMaxBytes = 1 << 20;

// Read when a request is built, so a change applies to the next download, not to one already
// running.
UpdaterTimeouts g_timeouts;

// The time in milliseconds makes the URL differ between calls, so a cache on the way does not
// answer with an old copy. "a.txt" becomes "a.txt?t=5000", and "a.txt?x=1" becomes
// "a.txt?x=1&t=5000".
std::string WithTickSuffix(const char* szUrl) {
    uint64_t uTicks = static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
    std::string strUrl = szUrl;
    strUrl += std::strchr(szUrl, '?') != nullptr ? '&' : '?';
    strUrl += "t=" + std::to_string(uTicks);
    return strUrl;
}

// Reports no bytes: only lets the progress object cancel (the notice is no part of the run's bytes).
class StopOnlyCallback final : public plat::DownloadProgress {
public:
    // The pointer is borrowed, so the progress object must outlive this callback. Null means that
    // nothing can cancel.
    explicit StopOnlyCallback(UPD_Progress* pProgress) : m_pProgress(pProgress) {}
    bool OnBytes(uint64_t, int64_t) override { return m_pProgress == nullptr || !m_pProgress->StopRequested(); }

private:
    UPD_Progress* m_pProgress;
};

} // namespace

bool UPD_BindCallback::OnBytes(uint64_t uDone, int64_t) {
    // The stop request is tested first, so no further bytes are reported once a stop was asked
    // for.
    if (m_pProgress != nullptr && m_pProgress->StopRequested()) {
        return false;
    }
    if (m_pProgress != nullptr) {
        // uDone counts the current file only, so the bytes of earlier files are added. The sum is
        // capped at the total: with 900 before, 200 done and a total of 1000, it reports 1000
        // rather than 1100.
        uint64_t uRunDone = m_uDoneBefore + uDone;
        m_pProgress->Bytes(uRunDone < m_uTotal ? uRunDone : m_uTotal, m_uTotal);
    }
    return true;
}

void SetUpdaterTimeouts(const UpdaterTimeouts& rTimeouts) {
    g_timeouts = rTimeouts;
}

const UpdaterTimeouts& GetUpdaterTimeouts() {
    return g_timeouts;
}

bool DownloadToFile(const char* szUrl, const char* szPath, UPD_BindCallback* pCallback, int64_t nMaxBytes) {
    std::string strUrl = WithTickSuffix(szUrl);
    plat::DownloadRequest request;
    // The request keeps a bare pointer into strUrl, which therefore has to live until the download
    // returns.
    request.szUrl = strUrl.c_str();
    request.szPath = szPath;
    request.nMaxBytes = nMaxBytes;
    request.dwConnectTimeoutMs = g_timeouts.dwConnectMs;
    request.dwStallTimeoutMs = g_timeouts.dwStallMs;
    request.pProgress = pCallback;
    plat::DownloadStatus status = plat::DownloadUrlToFile(request);
    if (status.eResult != plat::DownloadResult::Ok) {
        // The log names the URL without its suffix, with control bytes replaced so that the entry
        // stays on one line.
        UpdateLog("  download of %s failed: %s (HTTP %ld)", PrintablePath(szUrl).c_str(),
                  plat::DescribeDownloadResult(status.eResult), status.nHttpStatus);
        return false;
    }
    return true;
}

// The same into memory, for the list, its signature and the notice (no temporary files).
bool DownloadToMemory(const char* szUrl, int64_t nMaxBytes, std::vector<uint8_t>& vOut,
                      plat::DownloadProgress* pProgress) {
    std::string strUrl = WithTickSuffix(szUrl);
    plat::DownloadRequest request;
    request.szUrl = strUrl.c_str();
    request.nMaxBytes = nMaxBytes;
    request.dwConnectTimeoutMs = g_timeouts.dwConnectMs;
    request.dwStallTimeoutMs = g_timeouts.dwStallMs;
    request.pProgress = pProgress;
    plat::DownloadStatus status = plat::DownloadUrlToMemory(request, vOut);
    if (status.eResult != plat::DownloadResult::Ok) {
        UpdateLog("  download of %s failed: %s (HTTP %ld)", PrintablePath(szUrl).c_str(),
                  plat::DescribeDownloadResult(status.eResult), status.nHttpStatus);
        return false;
    }
    return true;
}

bool VerifyUpdateSignature(const std::vector<uint8_t>& vList, const std::vector<uint8_t>& vSignature,
                           const std::vector<uint8_t>& vKey) {
    // A 2048-bit RSA signature is always 256 bytes long, so any other length is refused before the
    // cryptography runs.
    if (vSignature.size() != kSignatureSize || vKey.empty()) {
        return false;
    }
    return plat::VerifyRsaSha256Signature(vKey.data(), vKey.size(), vList.data(), vList.size(), vSignature.data(),
                                          vSignature.size()) == plat::SignatureCheck::Valid;
}

UpdaterSettings CopyUpdaterSettings() {
    // The lock is held while the strings are copied. The caller then works on its own values,
    // which a later settings change does not touch.
    std::lock_guard<std::mutex> lock(GetSettingsMutex());
    UpdaterSettings settings;
    settings.strUpdateURL = GetSettings().m_szUpdateURL;
    settings.strUpdatePublicKey = GetSettings().m_szUpdatePublicKey;
    settings.nLanguage = g_nSelectedLanguage;
    return settings;
}

bool DownloadNotice(std::u16string& strOut, UPD_Progress* pProgress) {
    // Emptied first, so the early failures below also leave the caller with an empty text.
    strOut.clear();
    std::string strBase = CopyUpdaterSettings().strUpdateURL;
    if (strBase.empty()) {
        return false;
    }
    if (strBase.back() != '/') {
        strBase += '/';
    }
    std::vector<uint8_t> vNotice;
    StopOnlyCallback cancel(pProgress);
    if (!DownloadToMemory((strBase + "notice.txt").c_str(), kNoticeMaxBytes, vNotice,
                          pProgress != nullptr ? &cancel : nullptr) ||
        vNotice.empty()) {
        return false;
    }
    // The download limit is 1048576 bytes, but only the first 65536 are shown. The cut may split a
    // UTF-8 character, which the lenient conversion below tolerates.
    if (vNotice.size() > kNoticeUsedBytes) {
        vNotice.resize(kNoticeUsedBytes);
    }
    std::string_view strText(reinterpret_cast<const char*>(vNotice.data()), vNotice.size());
    // The UTF-8 byte order mark is dropped, or it would become a U+FEFF at the start of the text.
    // A notice holding nothing else ends up empty and returns false.
    if (strText.size() >= 3 && strText.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        strText.remove_prefix(3);
    }
    strOut = Utf8ToUtf16(strText);
    return !strOut.empty();
}
