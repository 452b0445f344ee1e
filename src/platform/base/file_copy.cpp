// CopyFileA and the whole-file rewrite through a temporary file in the target's folder, and the read-only
// flag as the owner's write permission. The root user may write any file, so the flag is read from the mode bits and
// never from access(2).
#include "platform/base/file_copy.h"

#include "platform/base/path.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat {
namespace {

constexpr mode_t kAllWrite = S_IWUSR | S_IWGRP | S_IWOTH;

bool WriteAll(int nFd, const char* pData, size_t uSize) {
    while (uSize > 0) {
        ssize_t nWritten = write(nFd, pData, uSize);
        if (nWritten < 0 && errno == EINTR) {
            continue;
        }
        if (nWritten <= 0) {
            if (nWritten == 0) {
                errno = EIO;
            }
            return false;
        }
        pData += nWritten;
        uSize -= static_cast<size_t>(nWritten);
    }
    return true;
}

bool CopyBytes(int nFrom, int nTo) {
    std::vector<char> vBuffer(64 * 1024);
    for (;;) {
        ssize_t nRead = read(nFrom, vBuffer.data(), vBuffer.size());
        if (nRead < 0 && errno == EINTR) {
            continue;
        }
        if (nRead < 0) {
            return false;
        }
        if (nRead == 0) {
            return true;
        }
        if (!WriteAll(nTo, vBuffer.data(), static_cast<size_t>(nRead))) {
            return false;
        }
    }
}

// Writes the source's bytes into a new file beside strTarget; its name, or "" on failure.
std::string WriteTemporaryCopy(int nSource, const struct stat& rSourceStat, const std::string& strTarget) {
    std::string strTemplate = strTarget + ".copy_XXXXXX";
    std::vector<char> vName(strTemplate.begin(), strTemplate.end());
    vName.push_back('\0');
    int nTemp = mkstemp(vName.data());
    if (nTemp < 0) {
        return std::string();
    }
    std::string strTemp(vName.data());
    const timespec aTimes[2] = {rSourceStat.st_atim, rSourceStat.st_mtim};
    bool bOk = CopyBytes(nSource, nTemp) && fsync(nTemp) == 0 && futimens(nTemp, aTimes) == 0 &&
               fchmod(nTemp, rSourceStat.st_mode & 07777) == 0;
    if (close(nTemp) != 0) {
        bOk = false;
    }
    if (!bOk) {
        unlink(strTemp.c_str());
        return std::string();
    }
    return strTemp;
}

std::string WithCrLf(std::string_view str) {
    std::string strOut;
    strOut.reserve(str.size() + str.size() / 16);
    for (char c : str) {
        if (c == '\n') {
            strOut += '\r';
        }
        strOut += c;
    }
    return strOut;
}

// "<what>: <error text>".
std::string ErrorText(const char* szWhat, int nError) {
    return std::string(szWhat) + ": " + std::strerror(nError);
}

// The file a path names after every symbolic link on its last component (a missing file ends the chain).
bool FollowLinks(const std::string& strPath, std::string& strOut) {
    constexpr int kMaxLinks = 40;
    strOut = strPath;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st {};
        if (lstat(strOut.c_str(), &st) != 0) {
            return errno == ENOENT;
        }
        if (!S_ISLNK(st.st_mode)) {
            return true;
        }
        std::vector<char> vLink(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 2);
        const ssize_t nLength = readlink(strOut.c_str(), vLink.data(), vLink.size());
        if (nLength < 0) {
            return false;
        }
        if (static_cast<size_t>(nLength) >= vLink.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        std::string strLink(vLink.data(), static_cast<size_t>(nLength));
        const size_t uSlash = strOut.rfind('/');
        if (!strLink.empty() && strLink[0] != '/' && uSlash != std::string::npos) {
            strLink = strOut.substr(0, uSlash + 1) + strLink;
        }
        strOut = strLink;
    }
    errno = ELOOP;
    return false;
}

// The process's file creation mask, read without changing it (umask(2) would race other threads' files).
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string strLine;
    while (std::getline(status, strLine)) {
        if (strLine.rfind("Umask:", 0) == 0) {
            return static_cast<mode_t>(std::strtoul(strLine.c_str() + 6, nullptr, 8) & 0777);
        }
    }
    return 022;
}

// Commits the folder's entry of a renamed file, so a power cut cannot bring the old file back.
bool SyncFolderOf(const std::string& strPath) {
    const size_t uSlash = strPath.rfind('/');
    const std::string strFolder = uSlash == std::string::npos ? std::string(".")
                                  : uSlash == 0               ? std::string("/")
                                                              : strPath.substr(0, uSlash);
    const int nFolder = open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (nFolder < 0) {
        return false;
    }
    const bool bOk = fsync(nFolder) == 0;
    const int nError = errno;
    close(nFolder);
    errno = nError;
    return bOk;
}

} // namespace

bool ReplaceFileWhole(const std::string& strNativePath, std::string_view strBytes, bool bText, std::string& strReason) {
    strReason.clear();
    if (strNativePath.empty()) {
        strReason = "no file name";
        return false;
    }
    // A linked file stays linked: its target is the file replaced, with the temporary beside the target.
    std::string strTarget;
    if (!FollowLinks(strNativePath, strTarget)) {
        strReason = ErrorText("cannot follow the link", errno);
        return false;
    }
    struct stat stOld {};
    const bool bExists = stat(strTarget.c_str(), &stOld) == 0;
    if (!bExists && errno != ENOENT) {
        strReason = ErrorText("cannot look at the file", errno);
        return false;
    }
    if (bExists && !S_ISREG(stOld.st_mode)) {
        strReason = "not a plain file";
        return false;
    }
    // The read-only flag holds for the root user too.
    if (bExists && (stOld.st_mode & S_IWUSR) == 0) {
        strReason = "the file is read-only";
        return false;
    }
    const std::string strText = bText ? WithCrLf(strBytes) : std::string();
    const std::string_view str = bText ? std::string_view(strText) : strBytes;
    std::string strTemplate = strTarget + ".new_XXXXXX";
    std::vector<char> vName(strTemplate.begin(), strTemplate.end());
    vName.push_back('\0');
    const int nTemp = mkostemp(vName.data(), O_CLOEXEC);
    if (nTemp < 0) {
        strReason = ErrorText("cannot create a file beside it", errno);
        return false;
    }
    const std::string strTemp(vName.data());
    const char* szStep = "cannot write";
    bool bOk = WriteAll(nTemp, str.data(), str.size());
    if (bOk) {
        szStep = "cannot flush";
        bOk = fsync(nTemp) == 0;
    }
    if (bOk) {
        // The old file's permissions and, where allowed, its owner; a new file's follow the umask as fopen's do.
        szStep = "cannot set the permissions";
        bOk = fchmod(nTemp, bExists ? (stOld.st_mode & 07777) : (0666 & ~CurrentUmask())) == 0;
        if (bOk && bExists && (stOld.st_uid != geteuid() || stOld.st_gid != getegid())) {
            (void)!fchown(nTemp, stOld.st_uid, stOld.st_gid);
        }
    }
    int nError = bOk ? 0 : errno;
    if (close(nTemp) != 0 && bOk) {
        bOk = false;
        szStep = "cannot write";
        nError = errno;
    }
    if (bOk && rename(strTemp.c_str(), strTarget.c_str()) != 0) {
        bOk = false;
        szStep = "cannot replace it";
        nError = errno;
    }
    if (!bOk) {
        unlink(strTemp.c_str());
        strReason = ErrorText(szStep, nError);
    } else if (!SyncFolderOf(strTarget)) {
        // The new name is in place but may not survive a power cut.
        bOk = false;
        strReason = ErrorText("cannot flush the folder", errno);
    }
    InvalidatePathCache(strNativePath);
    InvalidatePathCache(strTarget);
    return bOk;
}

uint32_t GetFileAttributesA(const char* szPath) {
    struct stat st {};
    if (szPath == nullptr || *szPath == '\0' || stat(ResolvePath(szPath).c_str(), &st) != 0) {
        return INVALID_FILE_ATTRIBUTES;
    }
    uint32_t dwAttributes = 0;
    if (S_ISDIR(st.st_mode)) {
        dwAttributes |= FILE_ATTRIBUTE_DIRECTORY;
    }
    if ((st.st_mode & S_IWUSR) == 0) {
        dwAttributes |= FILE_ATTRIBUTE_READONLY;
    }
    return dwAttributes != 0 ? dwAttributes : FILE_ATTRIBUTE_NORMAL;
}

bool SetFileAttributesA(const char* szPath, uint32_t dwAttributes) {
    struct stat st {};
    if (szPath == nullptr || *szPath == '\0') {
        return false;
    }
    std::string strNative = ResolvePath(szPath);
    if (stat(strNative.c_str(), &st) != 0) {
        return false;
    }
    mode_t uMode = st.st_mode & 07777;
    uMode = (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? (uMode & ~kAllWrite) : (uMode | S_IWUSR);
    return chmod(strNative.c_str(), uMode) == 0;
}

bool CopyFileA(const char* szExisting, const char* szNew, bool bFailIfExists) {
    if (szExisting == nullptr || szNew == nullptr || *szExisting == '\0' || *szNew == '\0') {
        return false;
    }
    const std::string strSource = ResolvePath(szExisting);
    const std::string strTarget = ResolvePath(szNew);
    int nSource = open(strSource.c_str(), O_RDONLY | O_CLOEXEC);
    if (nSource < 0) {
        return false;
    }
    struct stat stSource {};
    struct stat stTarget {};
    bool bOk = fstat(nSource, &stSource) == 0 && S_ISREG(stSource.st_mode);
    if (bOk && stat(strTarget.c_str(), &stTarget) == 0) {
        // An existing target must be a writable file, as on Windows; a copy onto itself changes nothing.
        bOk = !bFailIfExists && S_ISREG(stTarget.st_mode) && (stTarget.st_mode & S_IWUSR) != 0 &&
              !(stTarget.st_dev == stSource.st_dev && stTarget.st_ino == stSource.st_ino);
    }
    std::string strTemp = bOk ? WriteTemporaryCopy(nSource, stSource, strTarget) : std::string();
    close(nSource);
    if (strTemp.empty()) {
        return false;
    }
    // link() refuses an existing name, which keeps bFailIfExists true to its word against a late arrival.
    const bool bPlaced = bFailIfExists ? (link(strTemp.c_str(), strTarget.c_str()) == 0)
                                       : (rename(strTemp.c_str(), strTarget.c_str()) == 0);
    if (bFailIfExists || !bPlaced) {
        unlink(strTemp.c_str());
    }
    InvalidatePathCache(strTarget);
    return bPlaced;
}

} // namespace plat
