// Path mapping and the case-insensitive resolution with its per-directory cache.
#include "platform/base/path.h"

#include "platform/base/cp936.h"

#include <algorithm>
#include <ctime>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace plat {
namespace {

std::string LowerAscii(std::string_view str) {
    std::string out(str);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// One directory's names by their lower-case form, valid while the directory is unchanged.
struct DirListing {
    timespec tmModified{};
    bool bRacy = false; // read so soon after a change that a further change could keep the time
    std::unordered_map<std::string, std::string> mNames;
};

int64_t Nanoseconds(const timespec& ts) {
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// File times come from a coarse clock (a few milliseconds), so a listing read within this margin
// of the folder's last change is not trusted next time.
constexpr int64_t kRacyMarginNs = 50 * 1000000;

bool IsRacy(const timespec& tmModified) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now) - Nanoseconds(tmModified) < kRacyMarginNs;
}

class PathCache {
public:
    // The real name in strDir that matches strName without case, or empty.
    std::string Find(const std::string& strDir, std::string_view strName) {
        struct stat st {};
        if (stat(strDir.empty() ? "." : strDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            return {};
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_mDirs.find(strDir);
        if (it == m_mDirs.end() || it->second.bRacy || Nanoseconds(it->second.tmModified) != Nanoseconds(st.st_mtim)) {
            DirListing listing;
            listing.tmModified = st.st_mtim;
            listing.bRacy = IsRacy(st.st_mtim);
            Read(strDir, listing);
            it = m_mDirs.insert_or_assign(strDir, std::move(listing)).first;
        }
        auto found = it->second.mNames.find(LowerAscii(strName));
        return found != it->second.mNames.end() ? found->second : std::string();
    }

    void Drop(const std::string& strDir) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mDirs.erase(strDir);
    }

    // Drops a folder and everything cached below it (after a folder was renamed or removed).
    void DropTree(const std::string& strDir) {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string strPrefix = strDir + "/";
        for (auto it = m_mDirs.begin(); it != m_mDirs.end();) {
            if (it->first == strDir || it->first.compare(0, strPrefix.size(), strPrefix) == 0) {
                it = m_mDirs.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mDirs.clear();
    }

private:
    static void Read(const std::string& strDir, DirListing& listing) {
        DIR* pDir = opendir(strDir.empty() ? "." : strDir.c_str());
        if (pDir == nullptr) {
            return;
        }
        std::vector<std::string> vNames;
        while (dirent* pEntry = readdir(pDir)) {
            vNames.emplace_back(pEntry->d_name);
        }
        closedir(pDir);
        // Several names may differ only in case on Linux; the byte-wise smallest wins, so the
        // choice does not depend on the directory order.
        std::sort(vNames.begin(), vNames.end());
        for (auto& strName : vNames) {
            listing.mNames.emplace(LowerAscii(strName), strName);
        }
    }

    std::mutex m_mutex;
    std::unordered_map<std::string, DirListing> m_mDirs;
};

PathCache& Cache() {
    static PathCache cache;
    return cache;
}

bool Exists(const std::string& strPath) {
    struct stat st {};
    return lstat(strPath.c_str(), &st) == 0;
}

// Cache key of a folder: the path as resolved, without a trailing '/', "" for the current folder.
std::string DirKey(std::string_view strNative) {
    std::string strKey(strNative);
    while (strKey.size() > 1 && strKey.back() == '/') {
        strKey.pop_back();
    }
    if (strKey == ".") {
        strKey.clear();
    }
    return strKey;
}

} // namespace

std::string ToNativePath(std::string_view strGamePath) {
    std::string out = Cp936ToUtf8(strGamePath);
    for (char& c : out) {
        if (c == '\\') {
            c = '/';
        }
    }
    return out;
}

std::string ResolvePath(std::string_view strGamePath) {
    std::string strNative = ToNativePath(strGamePath);
    if (strNative.empty() || Exists(strNative)) {
        return strNative;
    }
    std::string strOut;
    size_t uPos = 0;
    if (strNative[0] == '/') {
        strOut = "/";
        uPos = 1;
    }
    bool bMissing = false;
    while (uPos <= strNative.size()) {
        size_t uEnd = strNative.find('/', uPos);
        if (uEnd == std::string::npos) {
            uEnd = strNative.size();
        }
        std::string_view strPart(strNative.data() + uPos, uEnd - uPos);
        bool bLast = uEnd == strNative.size();
        if (!strPart.empty()) {
            std::string strDir = DirKey(strOut);
            std::string strCandidate = strOut + std::string(strPart);
            if (!bMissing && strPart != "." && strPart != ".." && !Exists(strCandidate)) {
                std::string strReal = Cache().Find(strDir, strPart);
                if (!strReal.empty()) {
                    strCandidate = strOut + strReal;
                } else {
                    bMissing = true; // nothing below a missing component can exist
                }
            }
            strOut = strCandidate;
            if (!bLast) {
                strOut += '/';
            }
        } else if (!bLast && !strOut.empty() && strOut.back() != '/') {
            strOut += '/';
        }
        uPos = uEnd + 1;
    }
    return strOut;
}

std::string ParentFolder(std::string_view strNativePath) {
    std::string_view str = strNativePath;
    while (str.size() > 1 && str.back() == '/') {
        str.remove_suffix(1);
    }
    size_t uSlash = str.rfind('/');
    if (uSlash == std::string_view::npos) {
        return ".";
    }
    if (uSlash == 0) {
        return "/";
    }
    return std::string(str.substr(0, uSlash));
}

void InvalidatePathCache(std::string_view strNativePath) {
    Cache().Drop(DirKey(ParentFolder(strNativePath)));
    Cache().DropTree(DirKey(strNativePath));
}

void ClearPathCache() {
    Cache().Clear();
}

bool MatchWildcard(std::string_view strPattern, std::string_view strName) {
    if (strPattern == "*.*" || strPattern == "*") {
        return true;
    }
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    size_t p = 0;
    size_t n = 0;
    size_t uStar = std::string_view::npos;
    size_t uMark = 0;
    while (n < strName.size()) {
        if (p < strPattern.size() && (strPattern[p] == '?' || lower(strPattern[p]) == lower(strName[n]))) {
            ++p;
            ++n;
        } else if (p < strPattern.size() && strPattern[p] == '*') {
            uStar = p++;
            uMark = n;
        } else if (uStar != std::string_view::npos) {
            p = uStar + 1;
            n = ++uMark;
        } else {
            return false;
        }
    }
    while (p < strPattern.size() && strPattern[p] == '*') {
        ++p;
    }
    return p == strPattern.size();
}

} // namespace plat
