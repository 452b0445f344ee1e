// The updater's local state: the hash cache "QEL_update.cache", file MD5s, the log
// "QEL_update.log", and the public key setting.
#include "packs/language.h"
#include "packs/settings.h"
#include "packs/updater.h"
#include "packs/updater_internal.h"

#include "platform/base/clock.h"
#include "platform/base/file.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/hash.h"
#include "platform/crypto/signature.h"
#include "rules/text_lines.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Remembers each file's MD5 with its size and last write time, so that an unchanged file need not
// be hashed again. LoadHashCache fills one shared map from disk, GetCachedFileMd5 answers from it
// or hashes the file and adds the result, and SaveHashCache writes the map back. Load and lookup
// both lower-case the path first, so the two agree on the key. Beside the cache, UpdateLog writes
// one timed line per call, and GetUpdatePublicKey turns the setting's text into checked key bytes.
constexpr const char* kCacheFile = "QEL_update.cache";
constexpr const char* kLogFile = "QEL_update.log";
constexpr size_t kCacheLineCapacity = 1024; // lines up to 1023 bytes

std::map<std::string, HashCacheEntry> g_mHashCache;
bool g_bLogStarted = false;

// "MD5\tsize\ttime\tpath": false for anything else, or an MD5 that is not 32 characters.
bool ParseCacheLine(const char* szLine, std::string& rKey, HashCacheEntry& rEntry) {
    const char* pTab1 = std::strchr(szLine, '\t');
    if (pTab1 == nullptr || pTab1 == szLine || pTab1 - szLine > 63) {
        return false;
    }
    char* pEnd = nullptr;
    // strtoull reports overflow only through errno and never clears it, so a stale value would
    // reject a good line. One reset serves both numbers.
    errno = 0;
    unsigned long long uSize = std::strtoull(pTab1 + 1, &pEnd, 10);
    if (pEnd == pTab1 + 1 || *pEnd != '\t' || errno != 0) {
        return false;
    }
    const char* pTime = pEnd + 1;
    unsigned long long uTime = std::strtoull(pTime, &pEnd, 10);
    // The last test refuses an empty path. Whatever follows the third tab is the path, even if it
    // holds more tabs.
    if (pEnd == pTime || *pEnd != '\t' || errno != 0 || pEnd[1] == '\0') {
        return false;
    }
    if (pTab1 - szLine != 32) {
        return false;
    }
    // Both outputs are written only after the last check, so a refused line leaves them untouched.
    rEntry.strMd5.assign(szLine, 32);
    rEntry.uSize = uSize;
    rEntry.uTime = uTime;
    rKey = LowerPathKey(pEnd + 1);
    return true;
}

} // namespace

std::map<std::string, HashCacheEntry>& GetHashCache() {
    return g_mHashCache;
}

std::vector<std::string> GetHashCachePaths() {
    std::vector<std::string> vPaths;
    vPaths.reserve(g_mHashCache.size());
    for (const auto& [strKey, entry] : g_mHashCache) {
        vPaths.push_back(strKey);
    }
    return vPaths;
}

std::string LowerPathKey(const std::string& strPath) {
    std::string str = strPath;
    // Only ASCII letters change: "Data\A.PAK" becomes "data\a.pak", while the bytes of multi-byte
    // UTF-8 characters stay as they are.
    for (char& c : str) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return str;
}

bool GetFileSizeAndTime(const char* szPath, uint64_t* puSize, uint64_t* puTime) {
    if (!plat::FileExists(szPath) || plat::IsDirectory(szPath)) {
        return false;
    }
    int64_t nSize = plat::GetFileSize(szPath);
    int64_t nTime = 0;
    // The outputs are set only on success; a negative size counts as failure and must not reach
    // the unsigned cast.
    if (nSize < 0 || !plat::GetLastWriteTime(szPath, nTime)) {
        return false;
    }
    *puSize = static_cast<uint64_t>(nSize);
    *puTime = static_cast<uint64_t>(nTime);
    return true;
}

bool ComputeFileMd5(const char* szPath, char szOut[33]) {
    return plat::Md5File(szPath, szOut);
}

bool GetCachedFileMd5(const char* szPath, char szOut[33]) {
    uint64_t uSize = 0;
    uint64_t uTime = 0;
    if (!GetFileSizeAndTime(szPath, &uSize, &uTime)) {
        return false;
    }
    std::string strKey = LowerPathKey(szPath);
    auto it = g_mHashCache.find(strKey);
    // Size and time must both match; a change in either falls through to a new hash, which
    // replaces the entry.
    if (it != g_mHashCache.end() && it->second.uSize == uSize && it->second.uTime == uTime) {
        std::snprintf(szOut, 33, "%s", it->second.strMd5.c_str());
        return true;
    }
    if (!ComputeFileMd5(szPath, szOut)) {
        return false;
    }
    // The size and time were read before hashing. If the file is written meanwhile, its new time
    // no longer matches this entry and the next call hashes again.
    g_mHashCache[strKey] = HashCacheEntry{uSize, uTime, szOut};
    return true;
}

void LoadHashCache() {
    // Cleared before the option is looked at, so "-fullcheck" starts with an empty map and files
    // are hashed afresh.
    g_mHashCache.clear();
    if (CommandLineHasOption("-fullcheck")) {
        return;
    }
    FILE* pFile = plat::OpenStream(kCacheFile, "r");
    if (pFile == nullptr) {
        return;
    }
    char szLine[kCacheLineCapacity];
    bool bCut = false;
    while (ReadTextLine(pFile, szLine, sizeof(szLine), &bCut)) {
        if (bCut) {
            continue; // a line longer than the buffer is dropped whole, not read in pieces
        }
        StripLineEnd(szLine);
        std::string strKey;
        HashCacheEntry entry;
        if (ParseCacheLine(szLine, strKey, entry)) {
            // When two lines give the same key, the later one wins.
            g_mHashCache[strKey] = entry;
        }
    }
    std::fclose(pFile);
}

void SaveHashCache() {
    // The new cache is built beside the old one and moved over it only when complete, so a failed
    // write leaves the previous cache in place.
    std::string strTemp = std::string(kCacheFile) + ".tmp";
    FILE* pFile = plat::OpenStream(strTemp.c_str(), "w");
    if (pFile == nullptr) {
        return;
    }
    for (const auto& [strKey, entry] : g_mHashCache) {
        std::fprintf(pFile, "%s\t%" PRIu64 "\t%" PRIu64 "\t%s\n", entry.strMd5.c_str(), entry.uSize, entry.uTime,
                     strKey.c_str());
    }
    bool bOk = std::ferror(pFile) == 0;
    // fclose flushes the last buffered bytes and can fail itself. It stands left of && so that the
    // stream is closed even after an earlier error.
    bOk = std::fclose(pFile) == 0 && bOk;
    if (!bOk || !plat::MoveFile(strTemp.c_str(), kCacheFile)) {
        plat::DeleteFile(strTemp.c_str());
    }
}

void UpdateLog(const char* szFormat, ...) {
    // The first line of a process replaces the previous log; later lines are appended.
    FILE* pFile = plat::OpenStream(kLogFile, g_bLogStarted ? "a" : "w");
    if (pFile == nullptr) {
        return;
    }
    // Set only after a successful open, so if the first open fails, the next call still starts a
    // new log.
    g_bLogStarted = true;
    plat::SystemTime now{};
    plat::GetLocalTime(&now);
    std::fprintf(pFile, "[%02d:%02d:%02d] ", now.wHour, now.wMinute, now.wSecond);
    va_list args;
    va_start(args, szFormat);
    std::vfprintf(pFile, szFormat, args);
    va_end(args);
    std::fputc('\n', pFile);
    std::fclose(pFile);
}

bool GetUpdatePublicKey(const char* szText, std::vector<uint8_t>& vKey, const char** pszReason) {
    vKey.clear();
    if (szText == nullptr || szText[0] == '\0') {
        *pszReason = "UpdatePublicKey is EMPTY in GM.ini (inside the language .pak): every update list is refused.";
        return false;
    }
    // Valid base64 is not enough: the bytes must also parse as an RSA key of exactly 2048 bits. On
    // failure the key is emptied again, and VerifyUpdateSignature refuses an empty key.
    if (!plat::DecodeBase64(szText, vKey) || plat::GetRsaPublicKeyBits(vKey.data(), vKey.size()) != 2048) {
        vKey.clear();
        *pszReason = "UpdatePublicKey in GM.ini is not the base64 of a 2048-bit RSA public key (DER "
                     "SubjectPublicKeyInfo): every update list is refused.";
        return false;
    }
    *pszReason = "";
    return true;
}
