// The file-system queries of file.h: existence, size and time, delete, move, folders and their
// listing, the current folder and the executable's path.
#include "platform/base/file.h"

#include "platform/base/cp936.h"
#include "platform/base/path.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

// The cast comes before the multiplication so the product is computed in 64 bits even where time_t
// is narrower: 2 s and 5 ns give 2000000005.
int64_t ToNanoseconds(const timespec& ts) {
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

} // namespace

// True for folders as well as files. stat follows symbolic links, so a dangling link counts as
// missing, and so does a path that cannot be examined for lack of permission.
bool FileExists(const char* szPath) {
    struct stat st {};
    return szPath != nullptr && *szPath != '\0' && stat(ResolvePath(szPath).c_str(), &st) == 0;
}

bool IsDirectory(const char* szPath) {
    struct stat st {};
    return szPath != nullptr && *szPath != '\0' && stat(ResolvePath(szPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Failure is -1, which keeps 0 free to mean an empty file.
int64_t GetFileSize(const char* szPath) {
    struct stat st {};
    if (szPath == nullptr || *szPath == '\0' || stat(ResolvePath(szPath).c_str(), &st) != 0) {
        return -1;
    }
    return static_cast<int64_t>(st.st_size);
}

// nNanoseconds is written only on success; after false it still holds the caller's old value.
bool GetLastWriteTime(const char* szPath, int64_t& nNanoseconds) {
    struct stat st {};
    if (szPath == nullptr || *szPath == '\0' || stat(ResolvePath(szPath).c_str(), &st) != 0) {
        return false;
    }
    nNanoseconds = ToNanoseconds(st.st_mtim);
    return true;
}

bool DeleteFile(const char* szPath) {
    if (szPath == nullptr || *szPath == '\0') {
        return false;
    }
    std::string strNative = ResolvePath(szPath);
    // IsDirectory gets the game path because it resolves the path itself. It follows links, so a
    // link to a folder is refused, while for a link to a file unlink removes the link and leaves
    // its target.
    if (IsDirectory(szPath) || unlink(strNative.c_str()) != 0) {
        return false;
    }
    InvalidatePathCache(strNative);
    return true;
}

// rename replaces an existing file at szTo in one step, but cannot cross file systems; such a move
// returns false with the source still in place.
bool MoveFile(const char* szFrom, const char* szTo) {
    if (szFrom == nullptr || szTo == nullptr || *szFrom == '\0' || *szTo == '\0') {
        return false;
    }
    std::string strFrom = ResolvePath(szFrom);
    std::string strTo = ResolvePath(szTo);
    if (rename(strFrom.c_str(), strTo.c_str()) != 0) {
        return false;
    }
    // Both ends are stale now: one folder's listing still holds the old name, the other lacks the
    // new one. For a moved folder this also drops the listings cached below it.
    InvalidatePathCache(strFrom);
    InvalidatePathCache(strTo);
    return true;
}

bool MakeDirectory(const char* szPath) {
    if (szPath == nullptr || *szPath == '\0') {
        return false;
    }
    std::string strNative = ResolvePath(szPath);
    if (mkdir(strNative.c_str(), 0777) == 0) {
        InvalidatePathCache(strNative);
        return true;
    }
    struct stat st {};
    // errno is still mkdir's, since it is tested before stat runs. EEXIST is reported for a plain
    // file of that name too, so only an existing folder counts as success.
    return errno == EEXIST && stat(strNative.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// True with an empty vOut means the folder was read and nothing matched; false means there was no
// pattern or the folder could not be opened.
bool FindFiles(const char* szPattern, std::vector<FindData>& vOut) {
    vOut.clear();
    if (szPattern == nullptr || *szPattern == '\0') {
        return false;
    }
    std::string strNative = ToNativePath(szPattern);
    size_t uSlash = strNative.rfind('/');
    // The slash stays on the folder part, so a pattern in the root keeps "/" rather than an empty
    // name. "Data\*.TXT" splits into "Data/" and "*.TXT".
    std::string strFolder = uSlash == std::string::npos ? std::string(".") : strNative.substr(0, uSlash + 1);
    std::string strLeaf = uSlash == std::string::npos ? strNative : strNative.substr(uSlash + 1);
    // The folder part goes back through resolution so that its letter case may differ on disk.
    std::string strDir = ResolvePath(Utf8ToCp936(strFolder));
    DIR* pDir = opendir(strDir.c_str());
    if (pDir == nullptr) {
        return false;
    }
    if (strDir.back() != '/') {
        strDir += '/';
    }
    while (dirent* pEntry = readdir(pDir)) {
        std::string_view strName = pEntry->d_name;
        if (strName == "." || strName == ".." || !MatchWildcard(strLeaf, strName)) {
            continue;
        }
        struct stat st {};
        if (stat((strDir + pEntry->d_name).c_str(), &st) != 0) {
            continue; // a dangling link or a file deleted meanwhile
        }
        FindData data;
        data.strName = Utf8ToCp936(strName);
        data.bDirectory = S_ISDIR(st.st_mode);
        data.uSize = data.bDirectory ? 0 : static_cast<uint64_t>(st.st_size);
        data.nLastWrite = ToNanoseconds(st.st_mtim);
        vOut.push_back(std::move(data));
    }
    closedir(pDir);
    // readdir gives no fixed order; sorting by the code page 936 bytes makes the result
    // repeatable.
    std::sort(vOut.begin(), vOut.end(), [](const FindData& a, const FindData& b) { return a.strName < b.strName; });
    return true;
}

std::string GetCurrentDirectory() {
    std::vector<char> vBuf(PATH_MAX + 1);
    if (getcwd(vBuf.data(), vBuf.size()) == nullptr) {
        return ".";
    }
    return Utf8ToCp936(vBuf.data());
}

// The current folder belongs to the whole process, so relative paths in every thread change with
// it.
bool SetCurrentDirectory(const char* szPath) {
    if (szPath == nullptr || *szPath == '\0' || chdir(ResolvePath(szPath).c_str()) != 0) {
        return false;
    }
    // Cached folders are keyed by relative paths too.
    ClearPathCache();
    return true;
}

std::string GetExecutablePath() {
    std::vector<char> vBuf(PATH_MAX + 1);
    // readlink adds no terminating zero, so the returned length n bounds the string.
    ssize_t n = readlink("/proc/self/exe", vBuf.data(), vBuf.size() - 1);
    if (n <= 0) {
        return std::string();
    }
    return Utf8ToCp936(std::string_view(vBuf.data(), static_cast<size_t>(n)));
}

std::string GetExecutableFolder() {
    std::string strPath = GetExecutablePath();
    // Searching the code page 936 form for '/' is sound because trail bytes start at 0x40, above
    // 0x2F. "/opt/game/run" gives "/opt/game".
    size_t uSlash = strPath.rfind('/');
    if (uSlash == std::string::npos) {
        return GetCurrentDirectory();
    }
    return strPath.substr(0, uSlash);
}

} // namespace plat
